#pragma once
// Page mapping: a printed page number, with its volume, to the file page that
// a hyperlink opens; and the page-number neighbour tests and marking.
//
// The page generator, for each page number it links:
//   params::load_volume_tables(volume);
//   const params::PrintedPage printed{"0012      ", volume, segments, 1, text_file_name};
//   if (const std::optional<int> page = params::NOMER_SHIFT(printed, line)) ... link to *page
//   else ... write the number without a link
//
// Numbers without a file page (one past the book's last page included) are
// reported on the console and in "Error_value_of_a_page.txt" of the current
// folder (page_error_report_written).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "params/parameters.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

// A printed page number to map, with what its reports show.
struct PrintedPage {
    std::string_view number;                   // the printed number's digits, blanks ignored
    int volume = 0;                            // the volume whose tables are loaded (load_volume_tables)
    std::span<const RowSegment> row_segments;  // the volume-tag segments of the line
    TextKind text_kind = TextKind::none;       // the text the number stands in
    std::string_view text_file_name;           // the text being converted
};

// The file page (1..9999) of a printed page number under the book's tables,
// or nothing for a number without one (then reported): a printed number
// outside 1..maximum (never above 9999, the most a link shows) included, and
// a file page past the last page of the book file it opens, where
// book().file_pages knows that file's pages. `text_line` is the
// line being converted; a number outside 1..maximum turns the "~" of its
// first 79 characters back into blanks, as the report shows it.
std::optional<int> NOMER_SHIFT(const PrintedPage& printed, std::string& text_line);

// May the last digit run (tab[n-1]) of the line be a page number, judged by
// the characters that touch it?
bool VERIFY_NUMBER_PAGE(std::string_view line, int n, std::span<const text::DigitRun> tab);

}  // namespace quillary::params
