#pragma once
// Embedding the outline into the book: a DjVu book gets bookmarks.htm through
// quillary-embed-djvu, a PDF book gets bookmarks.txt through
// quillary-embed-pdf (their tool records: Path_to_EmbedBookmarks.dat and
// Path_to_jpdfbookmarkse.dat). Each book file (or each volume) gives a new
// file beside it, "<book stem>.new.djvu" or "<book stem>.new.pdf"; the book
// files lie in the folder above the interface folder, which holds the
// parameter file. Before any run every outline is checked against the pages
// of the books its items lead into: when one leads past a book's last page,
// the console says how many do and the first, and nothing is embedded. The
// console shows a block per run with its timing and the result, or the
// failing command. A result of an earlier run is replaced only by a whole
// new one: a companion that refuses a damaged book or a copy that would not
// read back says so by its exit status, and the console says why in Russian.

#include <string>
#include <string_view>

namespace quillary::tools {

// The DjVu book (or the volumes first_volume..last_volume of state()). The
// outline files are taken from the current folder. Returns true when every
// book file was embedded.
bool EMBED_UNIVERSAL();

// The PDF book (or the volumes first_volume..last_volume of state()). In job
// 3 the book's interface folder is made current first. Returns true when
// every book file was embedded.
bool EMBED_P_UNIVERSAL();

// "<folder>/<stem>.new<extension>" for a book file: its own stem (the name
// without its last extension) and its own folder.
std::string embedded_result_name(std::string_view book, std::string_view extension);

// The copy with the outline that an embedding leaves beside a DjVu book file
// (embedded_result_name), judged against the book file as it is now. The copy
// is written from the book file as it stands, so a copy that holds the book is
// no older than the book file and opens in DjVuLibre with the book's pages; a
// book file replaced by another scan after the copy was made (written later,
// or of another page count) leaves a copy of the earlier one. The times cost
// two looks at the folder; only a copy no older than its book is opened, with
// the book, by djvused (one short run each, once a run for each file as it was
// written, the book's pages taken from the check before an embedding).
struct DjvuCopy {
    enum class Verdict {
        none,         // no copy beside the book file
        current,      // the copy holds the book as it is now
        older,        // the book file was written after the copy
        other_pages,  // the copy has copy_pages pages, the book book_pages
        unreadable,   // DjVuLibre does not open the copy
    };
    Verdict verdict = Verdict::none;
    std::string path;  // the copy's path
    int copy_pages = 0;
    int book_pages = 0;
};
DjvuCopy judge_djvu_copy(std::string_view book);

// Before the first write of a run that embeds (jobs 2 and 3): every book file
// the embedding will read, in `books_folder` (the book `book_name`, or each
// volume of params::book()), checked as the companions check a book
// (companions::check_book: of its kind, whole, opened by DjVuLibre or
// libqpdf). The first that is not ends the run, status 1: the console names
// it, says why and what to do, and that nothing was changed.
void refuse_books_not_whole(std::string_view books_folder, std::string_view book_name);

}  // namespace quillary::tools
