#pragma once
// The page-file renaming of a local page-set book, offered at the end of jobs
// 2 and 3: the page files of one folder get four-digit names in page order.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::frame {

// One page file and the name it gets.
struct PageRename {
    std::string from;
    std::string to;
};
struct RenamePlan {
    std::vector<PageRename> renames;      // in page order
    std::vector<std::string> unnumbered;  // page files without a number in their names
    bool too_many = false;                // more than 9999 page files
};

// The page files among `names` (own file names of one folder), as
// tools::page_file_names tells them, are numbered in the order of the last
// number in their names (p1, p2, p10 give 0001, 0002, 0003; equal numbers by
// name); files without a number are listed apart.
RenamePlan plan_page_renames(const std::vector<std::string>& names, std::string_view extension);

// Gives the page files of one folder their four-digit names: the user picks
// any file of the folder, sees the table of renamings and confirms it; no
// file is renamed onto an existing one, and every failure is reported. The
// current folder is left as it was.
void RENAME_DOC();

}  // namespace quillary::frame
