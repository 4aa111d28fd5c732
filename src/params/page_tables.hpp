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
// Every syntax error prints its messages, pauses and stops the run (Stop).
// Lines are parameter-file lines (windows-1251); positions in messages are
// 1-based.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameters.hpp"

namespace quillary::params {

// The tags of a per-volume line: "=I," to "=XX," (entry v-1 is volume v).
extern const std::array<std::string_view, kMaxVolumes> shift_volume_tag;

// The first volume v of 1..volumes whose tag occurs in the line; 0 for none.
int volume_of_line(std::string_view line);

// ---- page-shift tables ---------------------------------------------------

// A "{(a,b,s),(a,b,s)...}" list (at least two rows) of the line into shift_table.
void FORM_PARAMETER_TABLE_SHIFT(std::string_view text);
// A per-volume shift= line ("shift=II,-5" or "shift=II,{(...),(...)}") into
// the named volume's table; the current table is left holding it. A tag that
// names no volume of the book stops the run with a message naming the line.
void FORM_PARAMETER_TABLE_SHIFT_VOL(std::string_view line);
// A "volume_name_list=" line into volume_name_list; returns the names stored.
int FORM_ARRAY_NAME_VOLUMES(std::string_view text);
// Gives every volume the default table (0, 10000, 0).
void INIT_VOLUME_PAGE_SHIFT();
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

// ---- missing pages -------------------------------------------------------

// Stores one missing_pages= / missed_pages= line (per_volume: it holds a
// capital I, V or X).
void SAVE_LIST_DELETE(std::string_view line, bool per_volume);
// Notes the base shift (first row's shift) of the book or of every volume.
void EXTRACT_INIT_SHIFT_AND_TXT_PAR();
// Derives the page-shift tables from the stored lists and installs them.
void SHIFT_MISSED_PAGES();
// Missing printed pages first..last (a single page is a range of one; a range
// written backwards holds no page).
struct PageRange {
    int first = 0;
    int last = 0;
    bool operator==(const PageRange&) const = default;
};
// The missing pages of a list text as ranges in the order written, followed
// by the end mark 9999. Ranges are kept whole, so the work stays proportional
// to the length of the list, not to the number of pages it names.
std::vector<PageRange> TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(std::string_view text);
// The table derived from a page list and a base shift, and its "shift={(...)}"
// text. In spread mode a run of odd length stops the run.
struct DerivedShift {
    PageTable rows;
    std::string text;
};
DerivedShift DEL_SHIFT(int base_shift, std::vector<PageRange> pages);

// ---- unnumbered pages ----------------------------------------------------

// A "not_numbered_pages=(n,k),(n,k)..." line without a volume prefix.
void SHIFT_INSERT_NOT_NUMBERED_PAGES(std::string_view line);
// The pair list of a text into ishift_table.
void SHIFT_INSERT_NOT_NUMBERED_PAGES_C(std::string_view text);
void INIT_VOLUME_INSERT_SHIFT();
// "not_numbered_pages=II,{(n,k),...}" into volume 2's table; sets
// not_numbered_pages_vol.
void FORM_PARAMETER_TABLE_ISHIFT_VOL(std::string_view line);

// ---- spread modes ----------------------------------------------------------

// Every "norm" becomes "0", "spread" "1", "two_page" "2".
std::string REPLACE_NORM_SPREAD_TWO_PAGE_012(std::string_view line);
// A "{(a,b,m),(a,b,m)...}" list of the line into shift_mode_table.
void FORM_PARAMETER_TABLE_MODE_SHIFT(std::string_view line);
void INIT_VOLUME_MODE_PAGE_SHIFT();
// "shift_mode=II,1" or "shift_mode=II,{(...),(...)}" into volume 2's table.
void FORM_PARAMETER_TABLE_MODE_SHIFT_VOL(std::string_view line);

}  // namespace quillary::params
