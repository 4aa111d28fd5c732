#pragma once
// The console: records in code page 866, a colour attribute, a window title.
// On a terminal the 866 bytes are shown as UTF-8 and attributes as ANSI
// colours; tests install a sink that keeps the records.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

struct ConsoleRecord {
    std::string text;   // code page 866 bytes, without the line end
    int attribute = 0;  // the attribute in force when the record was written
};

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void record(std::string_view cp866, int attribute) = 0;
    virtual void attribute(int /*attribute*/) {}
    virtual void title(std::string_view /*cp866*/) {}
};

// Writes one output record (a line end is added).
void console_record(std::string_view cp866);
// Sets the attribute of all later output (Windows console attribute bits).
void console_attribute(int attribute);
int console_current_attribute();
// Sets the window title; a terminal gets the title sequence only on change.
void console_title(std::string_view cp866);

// The ANSI escape sequence for a Windows console attribute.
std::string ansi_for_attribute(int attribute);

// Replaces the sink (nullptr restores the terminal). Returns the old one.
std::unique_ptr<ConsoleSink> set_console_sink(std::unique_ptr<ConsoleSink> sink);

// Keeps every record; for tests.
class RecordingSink : public ConsoleSink {
public:
    void record(std::string_view cp866, int attribute) override {
        records.push_back({std::string(cp866), attribute});
    }
    void title(std::string_view cp866) override { titles.emplace_back(cp866); }
    std::vector<ConsoleRecord> records;
    std::vector<std::string> titles;
};

}  // namespace quillary::platform
