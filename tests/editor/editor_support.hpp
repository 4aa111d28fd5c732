#pragma once
// Helpers of the editor tests: contents texts are written here in UTF-8 and
// become windows-1251 files in a temporary book folder; answers are typed
// as UTF-8 lines, as a user would.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::editor::test {

std::string w(std::string_view utf8);
std::vector<std::string> wv(const std::vector<std::string>& utf8_lines);
std::string u(std::string_view cp1251);
std::vector<std::string> uv(const std::vector<std::string>& lines);
std::string oem(std::string_view utf8);

// Puts every area back at program start (testing::reset_all_areas) and names
// the book "book".
void reset_all();

// A book folder made current, with the parameter file param_book.txt (the
// book's name_base is "book") and the contents file content_book.txt.
class BookFolder {
public:
    explicit BookFolder(const std::vector<std::string>& contents_utf8);
    ~BookFolder();
    static constexpr const char* kContents = "content_book.txt";
    static constexpr const char* kParams = "param_book.txt";

    void write_contents(const std::vector<std::string>& contents_utf8);
    // The contents file's records, in UTF-8.
    std::vector<std::string> contents() const;
    std::string contents_bytes() const;
    std::string params_bytes() const;
    bool marked_done() const;  // remove_leadering=yes in the parameter file
    const quillary::testing::TempDir& dir() const { return dir_; }

private:
    quillary::testing::TempDir dir_;
};

// How a routine ended: normally, or with a Stop of the given status.
struct Outcome {
    std::optional<platform::ExitStatus> stop;
    std::size_t answers_used = 0;
    bool ok() const { return !stop.has_value(); }
};

// Runs the editor on the book folder's contents with the scripted answers
// (the size passed is the record count + 10, as the main program passes it).
Outcome run_editor(const BookFolder& book, const std::vector<std::string>& answers);
// Runs the editor on a fresh book folder holding `text` (UTF-8) with the
// answers, and checks that it ends normally, takes every answer and writes
// back `out`.
void expect_edited(const std::vector<std::string>& text, const std::vector<std::string>& answers,
                   const std::vector<std::string>& out);
// Runs the dot-leader removal with the scripted answers.
Outcome run_dot_leaders(const BookFolder& book, const std::vector<std::string>& answers);

// The console records of a capture in UTF-8.
std::vector<std::string> console_utf8(const quillary::testing::ConsoleCapture& c);
// True when some console record holds the UTF-8 text.
bool console_has(const quillary::testing::ConsoleCapture& c, std::string_view utf8);
// How many console records hold the UTF-8 text.
int console_count(const quillary::testing::ConsoleCapture& c, std::string_view utf8);

}  // namespace quillary::editor::test
