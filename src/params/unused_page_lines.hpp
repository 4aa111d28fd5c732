#pragma once
// The lines of the parameter file that would move page numbers but that the
// rules of the page tables leave unused: the links would be off without a
// word. Each reason is one value of UnusedPageLine::Why below; its words and
// the line to write instead are say_why_unused's, beside the detection.
//
//   GET_PARAMETERS notes every page-table line it reads (detail::PageTableLines),
//   lists the unused ones with unused_page_lines once the file is read, and
//   adds the missing_pages= lists SHIFT_MISSED_PAGES cannot use as written;
//   jobs 2 and 3 refuse such a file before they write, naming each line:
//
//       for (const UnusedPageLine& u : names.unused_page_lines) { <file and line>; say_why_unused(u); }

#include <string>
#include <vector>

namespace quillary::params {

namespace detail {
struct PageTableLines;
}

// A range or a page of a missing_pages= or not_numbered_pages= list that
// cannot be used as written: the links behind it would be off.
struct PageRangeFault {
    enum class Kind {
        reversed,            // missing pages a-z with z below a: the range holds no page
        page_zero,           // missing page 0: the pages of a book start at 1
        beyond_last_page,    // a page above 9999, the highest page number
        pairs_out_of_order,  // unnumbered pages: a pair's page below the page of the pair before it
    };
    Kind kind = Kind::reversed;
    std::string written;  // as the list has it: "9-7", "12345", "(120,4),(50,2)"
    std::string fixed;    // what to write in its place; empty when no page can be told
    bool operator==(const PageRangeFault&) const = default;
};

// A page-table line left unused, why, and what the advice needs to say so.
struct UnusedPageLine {
    enum class Why {
        // shift= without a volume, moving pages, in a book of volumes: the
        // volumes' own tables (default: no shift) are used.
        plain_shift_in_volumes,
        // A shift table of several rows beside missing_pages=: the missing
        // pages are counted from its first row's shift alone.
        rows_beside_missing_pages,
        // The same key (for the same volume) again further down with another
        // value: the later line counts.
        repeated,
        // A line without a volume beside per-volume lines of its key that
        // replace it in every volume (not_numbered_pages=; shift_mode= when
        // every volume has its own).
        plain_beside_volume_lines,
        // A value the reader passes over: not_numbered_pages= of a volume
        // without braces, shift_mode= with neither a list nor a volume.
        value_not_read,
        // A missing_pages= or not_numbered_pages= list that holds a range
        // that cannot be used as written (range_faults).
        unusable_range,
    };
    Why why = Why::repeated;
    int record = 0;              // the unused line (1-based)
    std::string text;            // as it stands in the file
    std::string key;             // "shift=", "not_numbered_pages=", "shift_mode=" or "missing_pages="
    int volume = 0;              // the volume a per-volume line names, 0 for none
    int other_record = 0;        // the line that leaves it unused (the later one, the missing_pages= line)
    std::string other_text;      // that line's text
    int first_row_shift = 0;     // rows_beside_missing_pages: the shift the missing pages start from
    std::vector<PageRangeFault> range_faults;  // unusable_range: each faulty range, in the order written
    std::string instead;         // unusable_range: the line with every fault mended; empty when one cannot be
};

// The page-table lines of the file that the tables leave unused, in the order
// of the file, once the whole file is read and before the missing pages
// replace the shift tables (the book's volumes and tables as read).
std::vector<UnusedPageLine> unused_page_lines(const detail::PageTableLines& lines);

// The console lines after the one that names the file and the line: the line
// as it stands, why it is left unused, the line to write instead (or what to
// mend in it), and an empty line.
void say_why_unused(const UnusedPageLine& u);

}  // namespace quillary::params
