#pragma once
// Missing pages (missing_pages=, missed_pages=): the page-shift tables derived
// from the lists of printed pages the scan lacks. GET_PARAMETERS stores the
// lines; SHIFT_MISSED_PAGES derives and installs the tables once the file is read.

#include <string>
#include <string_view>
#include <vector>

#include "params/page_table.hpp"
#include "params/parameters.hpp"

namespace quillary::params {

// Stores one missing_pages= / missed_pages= line (per_volume: it holds a
// capital I, V or X).
void SAVE_LIST_DELETE(std::string_view line, bool per_volume);
// Notes the base shift (first row's shift) of the book or of every volume.
void EXTRACT_INIT_SHIFT_AND_TXT_PAR();
// Derives the page-shift tables from the stored lists and installs them.
// Returns the stored lines whose lists hold a range that cannot be used as
// written (UnusedPageLine::Why::unusable_range), each with the line mended.
std::vector<UnusedPageLine> SHIFT_MISSED_PAGES();
// Missing printed pages first..last (a single page is a range of one; a range
// written backwards holds no page).
struct PageRange {
    int first = 0;
    int last = 0;
    bool operator==(const PageRange&) const = default;
};
// The missing pages of a list text as ranges in the order written (a range
// written backwards kept as it is), followed by the end mark 9999. Ranges are
// kept whole, so the work stays proportional to the length of the list, not
// to the number of pages it names. A range is written with a hyphen, or with
// the en or em dash of a word processor; zeros before a page's digits are no
// part of its number.
std::vector<PageRange> TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(std::string_view text);
// The table derived from a page list and a base shift, and its "shift={(...)}"
// text; a range written backwards adds no page. In spread mode a run of odd
// length stops the run.
struct DerivedShift {
    PageTable rows;
    std::string text;
};
DerivedShift DEL_SHIFT(int base_shift, std::vector<PageRange> pages);

}  // namespace quillary::params
