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
#include "text/text.hpp"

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

}  // namespace quillary::params
