#pragma once
// The text command "// valid characters around the page number" (which
// characters may stand directly before and after a page number) and the
// marking of the characters it allows beside the page numbers of a line.

#include <span>
#include <string>
#include <string_view>

#include "text/numbers.hpp"

namespace quillary::params {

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
