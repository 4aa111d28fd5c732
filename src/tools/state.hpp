#pragma once
// The shared values of the outside-tool routines. Others set some of them:
// the per-volume outline splitter (html/volume_bookmarks.cpp) sets the volume
// range that the PDF embedding reads; the bundled-to-indirect conversion
// keeps its target folder for the download list.

#include <filesystem>
#include <string>
#include <vector>

namespace quillary::tools {

// The pages counted in a book file (by DjVuLibre, or libqpdf for a PDF), for
// the time the file was last written: counted once a run while the file stays
// as it was.
struct CountedPages {
    std::string path;
    std::filesystem::file_time_type written;
    int pages = 0;  // -1: DjVuLibre does not open the file; -2: djvused cannot be started
};

struct ToolsState {
    // Target folder of the last bundled-to-indirect conversion.
    std::string indirect_folder;
    // The volumes whose outlines were made, and which the PDF embedding embeds.
    int first_volume = 1;
    int last_volume = 0;
    // Marks of a library catalog's outline, met by the outline-text
    // conversion; once set they hold for the rest of the run.
    bool catalog_outline = false;
    bool section_catalog = false;
    // The book file's path: an opening double quote and the path (see
    // commands.hpp, book_path()).
    std::string book_path;
    // The book files whose pages this run counted (book_pages.hpp, embed.hpp).
    std::vector<CountedPages> counted_pages;
};

ToolsState& state();   // the values of this run
void reset_state();    // back to program-start values (tests)

}  // namespace quillary::tools
