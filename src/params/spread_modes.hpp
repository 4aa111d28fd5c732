#pragma once
// Spread modes (shift_mode=): which file pages show a spread or two book
// pages, book-wide and per volume. GET_PARAMETERS calls the parsers; a syntax
// error prints its messages, pauses and stops the run.

#include <string>
#include <string_view>

namespace quillary::params {

// Every "norm" becomes "0", "spread" "1", "two_page" "2".
std::string REPLACE_NORM_SPREAD_TWO_PAGE_012(std::string_view line);
// A "{(a,b,m),(a,b,m)...}" list of the line into shift_mode_table.
void FORM_PARAMETER_TABLE_MODE_SHIFT(std::string_view line);
void INIT_VOLUME_MODE_PAGE_SHIFT();
// "shift_mode=II,1" or "shift_mode=II,{(...),(...)}" into volume 2's table.
void FORM_PARAMETER_TABLE_MODE_SHIFT_VOL(std::string_view line);

}  // namespace quillary::params
