#pragma once
// The console: records in code page 866 or in windows-1251, a colour
// attribute, a window title. On a terminal the records are shown as UTF-8 and
// attributes as ANSI colours; tests install a sink that keeps the records.
//
// A windows-1251 record (a path, a name, a user's text) reaches a terminal
// whose charset is UTF-8 character for character, so that a path can be
// copied from it and a command printed for pasting runs as printed; a console
// of another charset gets each character's 866 form or plain look-alike
// (kConsoleOf1251), as a console of code page 866 would show it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

struct ConsoleRecord {
    std::string text;   // code page 866 bytes (look-alikes for what 866 lacks), without the line end
    int attribute = 0;  // the attribute in force when the record was written
    std::string shown;  // UTF-8: the record as a terminal of charset UTF-8 shows it
};

// The windows-1251 text as 866 bytes: every character's 866 form or its
// look-alike (kConsoleOf1251).
std::string console_866_of_1251(std::string_view cp1251);
// What a UTF-8 terminal shows for an 866 record, and for a windows-1251
// record: every character as itself, a control character as the glyph a
// console of code page 866 draws for it (only the tab keeps its meaning).
std::string terminal_text_of_866(std::string_view cp866);
std::string terminal_text_of_1251(std::string_view cp1251);
// True when the locale's charset (LC_ALL, else LC_CTYPE, else LANG: the first
// that is set and not empty) is UTF-8, or when none names a charset ("C",
// "POSIX", unset): the program writes UTF-8 to the terminal either way.
// False for a locale that names another charset ("ru_RU.KOI8-R").
bool terminal_shows_every_1251_character();

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void record(std::string_view cp866, int attribute) = 0;
    // A record of windows-1251 text; a sink that shows only 866 gets its 866 form.
    virtual void record_1251(std::string_view cp1251, int attribute) { record(console_866_of_1251(cp1251), attribute); }
    virtual void attribute(int /*attribute*/) {}
    virtual void title(std::string_view /*cp866*/) {}
};

// Writes one output record (a line end is added).
void console_record(std::string_view cp866);
// Writes one output record of windows-1251 text (a line end is added).
void console_record_1251(std::string_view cp1251);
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
        records.push_back({std::string(cp866), attribute, terminal_text_of_866(cp866)});
    }
    void record_1251(std::string_view cp1251, int attribute) override {
        records.push_back({console_866_of_1251(cp1251), attribute, terminal_text_of_1251(cp1251)});
    }
    void title(std::string_view cp866) override { titles.emplace_back(cp866); }
    std::vector<ConsoleRecord> records;
    std::vector<std::string> titles;
};

}  // namespace quillary::platform
