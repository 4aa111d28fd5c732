#pragma once
// The pages of the book files that the page links of jobs 2 and 3 open,
// counted once a run at set-up, before the first page is written, and handed
// to the page mapping (params::book().file_pages), which links no page past a
// book's end:
//
//   tools::hand_book_pages_to_mapping({{0, "/books/atlas.djvu", false}});
//
// A book file is checked as the embedding checks it (companions::check_book:
// of its kind, whole, its pages counted by djvused or libqpdf), a folder of
// DjVu page files counted by its page files (page_files.hpp). A book file the
// embedding's check has counted already, as it stands, is not read again.

#include <filesystem>
#include <string>
#include <vector>

namespace quillary::tools {

// What a book's page links open.
struct LinkedBook {
    int volume = 0;           // 0: a book of one file, else its volume
    std::string path;         // the book file, or the folder of its page files
    bool page_files = false;  // a folder of DjVu page files
};

// Counts the pages of each and hands them to the page mapping. One whose
// pages cannot be known (no such file, as for a book on a web site; a book
// that is not whole or that its reader does not open; djvused that cannot be
// started) is said on the console with why: the page numbers into it are
// linked without that check.
void hand_book_pages_to_mapping(const std::vector<LinkedBook>& books);

// Keeps the pages counted in a book file as it was written at `written`
// (state().counted_pages; -1: its reader does not open it, -2: djvused
// cannot be started), so that the run counts each file once.
void note_counted_pages(const std::string& path, std::filesystem::file_time_type written, int pages);

}  // namespace quillary::tools
