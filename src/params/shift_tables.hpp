#pragma once
// The page-shift table of book() (shift=): the book-wide row list and the
// per-volume lines. GET_PARAMETERS calls the parsers; a syntax error prints
// its messages, pauses and stops the run (Stop).

#include <string_view>

namespace quillary::params {

// A "{(a,b,s),(a,b,s)...}" list (at least two rows) of the line into shift_table.
void FORM_PARAMETER_TABLE_SHIFT(std::string_view text);
// A per-volume shift= line ("shift=II,-5" or "shift=II,{(...),(...)}") into
// the named volume's table; the current table is left holding it. A tag that
// names no volume of the book stops the run with a message naming the line.
void FORM_PARAMETER_TABLE_SHIFT_VOL(std::string_view line);
// Gives every volume the default table (0, 10000, 0).
void INIT_VOLUME_PAGE_SHIFT();

}  // namespace quillary::params
