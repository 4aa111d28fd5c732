#pragma once
// Page tables of book(): the page-shift table (shift=, missing_pages=), the
// unnumbered-page table (not_numbered_pages=) and the spread-mode table
// (shift_mode=), each current table with one copy per volume.
//
// The parameter reader (GET_PARAMETERS) is the usual caller of the parsers.
// The page generator makes a volume's tables current before it maps that
// volume's page numbers:
//
//     params::load_volume_tables(volume);   // all three, as the book needs
//
// which is READ_TABLE_SHIFT_FOR_CURR_VOL, plus READ_TABLE_ISHIFT_FOR_CURR_VOL
// when not_numbered_pages_vol is 1, plus READ_TABLE_MODE_SHIFT_FOR_CURR_VOL.
//
// The parsers of each table's lines are in shift_tables.hpp, missing_pages.hpp,
// unnumbered_pages.hpp and spread_modes.hpp. Every syntax error prints its
// messages, pauses and stops the run (Stop).
// Lines are parameter-file lines (windows-1251); positions in messages are
// 1-based.

#include <array>
#include <string_view>

#include "params/parameters.hpp"

namespace quillary::params {

// The tags of a per-volume line: "=I," to "=XX," (entry v-1 is volume v).
extern const std::array<std::string_view, kMaxVolumes> shift_volume_tag;

// The first volume v of 1..volumes whose tag occurs in the line; 0 for none.
int volume_of_line(std::string_view line);

// A "volume_name_list=" line into volume_name_list; returns the names stored.
int FORM_ARRAY_NAME_VOLUMES(std::string_view text);
// Make volume vol's (1..20) table the current one.
void READ_TABLE_SHIFT_FOR_CURR_VOL(int vol);
void READ_TABLE_ISHIFT_FOR_CURR_VOL(int vol);
// The spread-mode table of volume vol: its own (from a per-volume
// shift_mode= line), else the book-wide "shift_mode={(" table, else none (the
// spread=/two_page= settings decide). Does nothing when the file has no
// per-volume shift_mode= line.
void READ_TABLE_MODE_SHIFT_FOR_CURR_VOL(int vol);
// All tables of volume vol that the book keeps per volume.
void load_volume_tables(int vol);

}  // namespace quillary::params
