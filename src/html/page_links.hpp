#pragma once
// Page references of a text line and their hyperlinks: where a printed page
// number of the book's text becomes a link to its file page. GENER_HTML runs
// every line of a text through link_page_numbers, which finds the numbers,
// maps each through params::NOMER_SHIFT and writes page_link in its place.

#include <string>
#include <string_view>

#include "html/outline.hpp"

namespace quillary::html {

// The page line made from a text line (blanks carried as "~"), with its page
// numbers linked and "<br>" added; `refs` receives what the outline needs.
// `search_column` is the first column of the number search.
std::string link_page_numbers(std::string line, int search_column, std::string_view text_name,
                              std::string_view book_name, std::string_view page_file_name, LineReferences& refs);
// The page line of a text line that carries no page reference (a block label
// of the structured index): as link_page_numbers writes a line whose numbers
// all stay text. The line is used up.
std::string unlinked_page_line(std::string& line);

// The link written in place of a page number: `page` is the four-digit file
// page, `printed` the number as printed (at most 4 digits), `volume` 0 for a
// link without a volume tag.
std::string page_link(std::string_view page, std::string_view printed, int volume, std::string_view book_name);

}  // namespace quillary::html
