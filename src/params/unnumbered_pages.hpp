#pragma once
// Unnumbered pages (not_numbered_pages=): the table of pages without a printed
// number and the shift each adds, book-wide and per volume. GET_PARAMETERS
// calls the parsers; a syntax error prints its messages, pauses and stops the run.

#include <string_view>

namespace quillary::params {

// A "not_numbered_pages=(n,k),(n,k)..." line without a volume prefix.
void SHIFT_INSERT_NOT_NUMBERED_PAGES(std::string_view line);
// The pair list of a text into ishift_table.
void SHIFT_INSERT_NOT_NUMBERED_PAGES_C(std::string_view text);
void INIT_VOLUME_INSERT_SHIFT();
// "not_numbered_pages=II,{(n,k),...}" into volume 2's table; sets
// not_numbered_pages_vol.
void FORM_PARAMETER_TABLE_ISHIFT_VOL(std::string_view line);

}  // namespace quillary::params
