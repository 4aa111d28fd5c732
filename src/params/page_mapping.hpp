#pragma once
// Page mapping: a printed page number, with its volume, to the file page that
// a hyperlink opens; and the page-number neighbour tests and marking.
//
// The page generator, for each page number it links:
//   auto& b = params::book();
//   b.current_text_line = line;  b.row_segments = segments;  b.text_kind = 1;
//   params::load_volume_tables(volume);  b.current_volume = volume;
//   std::string field = "0012      ";           // printed number, 10 characters
//   params::NOMER_SHIFT(field, text_file_name);
//   if (b.page_link_failed) ... write the number without a link
//   else ... field's first four characters are the file page, right-aligned
//
// Numbers without a file page are reported on the console and in
// "Error_value_of_a_page.txt" of the current folder (page_error_report_written).

#include <span>
#include <string>
#include <string_view>

#include "params/parameters.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

// Maps the printed number in the first five characters of `num` (digits,
// blanks ignored). On success the file page (1..9999) stands right-aligned in
// num's first four characters, the rest blank, and page_link_failed is 0; a
// number without a file page leaves num unchanged and sets page_link_failed.
// `text_file_name` is the text being converted; reports show it.
void NOMER_SHIFT(std::string& num, std::string_view text_file_name);

// May the last digit run (tab[n-1]) of the line be a page number, judged by
// the characters that touch it?
bool VERIFY_NUMBER_PAGE(std::string_view line, int n, std::span<const text::DigitRun> tab);

// Reads the text command "// valid characters around the page number=no" or
// "...={before,after}" from the line and sets valid_characters_on and
// valid_characters.
void VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER(std::string_view line);

// While valid_characters_on is 1: turns the allowed characters directly
// before and after each of the first n digit runs of tab into "~" (and a "."
// right after such a character). Prints each run's two positions.
void EXPANDING_THE_LIST_OF_VALID_CHARACTERS(std::string& line, int n, std::span<const text::DigitRun> tab);
// The same for one run: ib the position before it, ia the one after it.
void REPLACE_SYMBOL_BEFORE_AFTER_NUMBER(std::string& line, int ib, int ia);

}  // namespace quillary::params
