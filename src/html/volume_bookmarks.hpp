#pragma once
// Outlines of a book of several volumes: the items of one text line, linked
// into the volume files (written into bookmarks.htm while the page generator
// runs), and the cutting of the finished bookmarks.htm into one outline per
// volume.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::html {

// One page reference of the current line that got its link.
struct VolumeReference {
    std::string page;  // file page, without leading zeros
    int segment = 0;   // its row of params::book().row_segments (1-based)
    int first = 0;     // its columns in the line
    int last = 0;
};

// Writes the outline items of params::book().current_text_line: a link item,
// a heading item (no reference), a page item into the volume file (one
// reference, with `single_page_text`), or a first item and a sub-list of one
// item per further reference. References come from the left of the line to
// its right. Writes nothing while bookmarks is not 1 or on the second
// contents pass.
void VOL_BOOKMARKS(const std::vector<VolumeReference>& references, std::string_view single_page_text);

// Writes bookmarks_<NN>.htm for the volumes the user chooses (all, or a range
// asked for), each a copy of bookmarks.htm in which the volume's own file name
// is dropped from its links (unless Vol_equal_bookmarks is 1); for a PDF book
// also bookmarks_<NN>.txt. Sets state().first_volume and last_volume.
void BOOKMARKS_FOR_VOLUMES(int volumes);

}  // namespace quillary::html
