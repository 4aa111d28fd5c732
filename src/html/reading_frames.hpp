#pragma once
// The reading frames of a book's interface, written once a run (with the
// contents page, or at the first page link): the frameset page Read_<book>.htm (the contents
// in the frame "menu", the book in the frame "main") and the start page
// Init_<book>.htm, which the page links open with the page (and volume) in
// its query and which shows the book at that page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_writes.hpp"
#include "tools/embed.hpp"

namespace quillary::html {

// One line of the start page's script: the volume file "../" + name, as a string.
void WRITE_NAME(platform::OutputFile& page, std::string_view name);
// Hands the file page of a reference (the first four characters of
// number_field) to state().file_page_text; the first call of a run in which
// the reading frames were not yet written writes them (see below).
void AUTONAME(std::string_view book_name, std::string_view number_field, std::string_view page_file_name);
// The frameset page "Read_" + book + ".htm" whose "menu" frame shows the page.
void MAIN_FRAME(std::string_view page_file_name, std::string_view book_name);
// The frameset page and the start page "Init_" + book + ".htm", once a run:
// the book name gets the document's extension when it lacks it.
void write_reading_frames(std::string_view page_file_name, std::string_view book_name);
// A copy with the outline that the start page does not name: the book file
// (or a volume's) was replaced after the copy was made.
struct StaleCopy {
    int volume = 0;    // 0 for the book of one file
    std::string book;  // the book file's path
    tools::DjvuCopy copy;
};
// A DjVu start page names the file to open in a DjVu viewer where the browser
// has none: the book's copy with its outline (<stem>.new.djvu) where it lies
// beside the book when the page is written and holds the book as it is now
// (tools::judge_djvu_copy), else the book file. Written again after the
// embedding, it names what the run left (nothing for a PDF book or a run
// that wrote no start page); returns the copies it does not name for being
// out of date, each once (a book of page files names none).
std::vector<StaleCopy> name_viewer_files();
// The book file name with the document's extension (".djvu", ".pdf").
std::string full_book_name(std::string_view book_name);
// "Init_" + full book name + ".htm": the start page, which the page links
// open with the page (and volume) in its query.
std::string start_page_name(std::string_view book_name);

}  // namespace quillary::html
