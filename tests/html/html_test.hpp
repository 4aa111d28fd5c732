#pragma once
// Shared set-up of the interface generator's tests: a fresh temporary folder
// made current, the console captured, and every area's values back at their
// program-start state.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "params/parameters.hpp"
#include "support/support.hpp"

namespace quillary::html::test {

using Lines = std::vector<std::string>;

// A windows-1251 literal as a string, for building expected lines.
inline std::string w(std::string_view s) { return std::string(s); }

// The line end and the hard blank of a page line.
inline const std::string kBr = "    <br>";
inline const std::string kNb = "&nbsp;";

using quillary::testing::reset_all_areas;

class HtmlTest : public ::testing::Test {
protected:
    HtmlTest() { reset_all_areas(); }
    ~HtmlTest() override { reset_all_areas(); }

    quillary::testing::TempDir dir;
    quillary::testing::ConsoleCapture console;
};

// `count` lines made of the pieces, line n of n % longest pieces, chosen by a
// fixed sequence from `seed` (the same lines every run): inputs for checking
// a routine against the rule it follows.
std::vector<std::string> mixed_lines(const std::vector<std::string>& pieces, int count, int longest, unsigned seed);

// The records of a file (windows-1251), as read back.
std::vector<std::string> lines_of(std::string_view path);
// Writes windows-1251 records, each ended by "\n".
void write_lines(std::string_view path, const std::vector<std::string>& lines);
// The lines of a page after its head.
std::vector<std::string> body_of(std::string_view path);

// The settings of a small one-volume book: local, bundled DjVu, every printed
// page p at file page p + 2, no outline, no structuring.
void small_book();

// A subject index as a letter set in the given alphabets
// under the given page naming ("Index    " or "name_base").
void letter_set(params::IndexCharset charset, std::string_view page_naming);

// The outline on for a per-letter index, its bracket stack empty.
void outline_on();

// The text kind the tables number 1 (the contents) and 2 (the subject index).
inline params::TextKind text_kind_numbered(int kind) {
    return kind == 2 ? params::TextKind::index : params::TextKind::contents;
}

// Converts the lines as a table of contents (text_kind 1) into page "p.htm"
// and returns the page's body lines. The page is closed afterwards.
std::vector<std::string> convert_lines(const std::vector<std::string>& lines, int text_kind = 1);

// The page link of the first book form: file page, printed number.
std::string script_link(std::string_view page, std::string_view printed);

}  // namespace quillary::html::test
