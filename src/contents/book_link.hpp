#pragma once
// What the structuring takes from the book parameters and the page mapping
// (params), in the few calls the passes need.

#include <string>
#include <string_view>
#include <vector>

#include "text/numbers.hpp"

namespace quillary::contents {

// Writes the "probably no pages = " line into the book parameter file.
void write_probable_pages(std::string_view line, int job2_subtask);
int book_volumes();         // volumes
bool valid_characters_on();
// Marks the permitted characters around each digit run of the line by "~".
void expand_valid_characters(std::string& line, const std::vector<text::DigitRun>& runs);
// Whether the last of the runs may be a page number.
bool is_page_number(std::string_view line, const std::vector<text::DigitRun>& runs);

}  // namespace quillary::contents
