#pragma once
// The page files of a DjVu book kept as one file per page (Format_doc=indirect):
// which files of its folder are pages, and the number each one's name gives
// it. The page-file renaming of jobs 2 and 3 numbers them so; their count is
// the book's pages, which the page links may not pass.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::tools {

struct PageFileNames {
    struct Numbered {
        unsigned long long number;  // the last digit run of its stem (a run too long for a number: the largest)
        std::string name;
    };
    std::vector<Numbered> numbered;       // in the order of their numbers, equal numbers by name
    std::vector<std::string> unnumbered;  // page files without a number in their names
    std::size_t count() const { return numbered.size() + unnumbered.size(); }
};

// The page files among `names` (own file names of one folder): those ending in
// `extension` (".djvu", ".pdf"; any case), except the index file
// "directory.djvu" and names holding "txt".
PageFileNames page_file_names(const std::vector<std::string>& names, std::string_view extension);

}  // namespace quillary::tools
