#pragma once
// Whether a book file can take an outline: a book of its kind, whole, and one
// that the embedding's own reader opens (DjVuLibre for a DjVu book, libqpdf
// for a PDF). One check for every caller: quillary-embed-djvu before it
// writes anything, jobs 2 and 3 for every book file they will embed into
// before their first write, and job 6 for a catalog document the library
// already has.
//
//   const BookCheck check = check_book(BookKind::djvu, path, "djvused");
//   if (check.verdict != BookVerdict::whole) ... path + ": " + check.what, check.words
//
// A DjVu book: its first bytes, its chunks (djvu_structure.hpp: every chunk
// within what holds it, the directory's names decompressed and counted, an
// indirect book's files there and whole), then djvused's page count, which
// opens the book as DjVuLibre opens it. A PDF: its first bytes, then libqpdf
// opens it (repairing what it can, as the PDF companion does) and counts its
// pages.

#include <string>

#include "tools/companions/common.hpp"
#include "tools/companions/page_links.hpp"

namespace quillary::companions {

enum class BookVerdict {
    whole,       // `pages` holds the book's pages
    not_a_book,  // by its first bytes another kind of file (`content` says which)
    damaged,     // cut short, a chunk or a directory that does not hold together, a book its reader cannot open
    locked,      // a PDF that opens only with its user password
    unreadable,  // the file cannot be read (`what` says why)
    unchecked,   // a tool of the check (bzz, djvused) cannot be started
};

struct BookCheck {
    BookVerdict verdict = BookVerdict::whole;
    FileContent content = FileContent::unreadable;  // what its first bytes say
    // Why it is not whole, in Russian (windows-1251), to follow the file's
    // name: "файл обрезан (...)", "DjVuLibre не открывает книгу"; "" when whole.
    std::string what;
    std::string words;  // the outside tool's or library's own words, when it gave any
    int pages = 0;
    // Its chunks held together, but djvused did not open it: a book DjVuLibre
    // cannot read, or a djvused that is some other program.
    bool djvused_refused = false;
};

// `djvused`: the program that opens a DjVu book (a path, or a name found on
// PATH; "" for djvused on PATH, as the companions run it).
BookCheck check_book(BookKind kind, const std::string& path, const std::string& djvused);

// DjVuLibre's reading of a DjVu book alone, the last step of check_book:
// djvused opens it and counts its pages (`whole` with `pages`; `damaged` when
// it cannot, `unchecked` when djvused cannot be started). One short run, the
// book's chunks not read. The one reading of djvused's page count.
BookCheck djvulibre_pages(const std::string& path, const std::string& djvused);

// The pages of a book file as its reader counts them, without check_book's
// look at its bytes: djvulibre_pages for a DjVu book, libqpdf for a PDF
// (`locked` for one that opens only with its user password, `damaged` for one
// libqpdf cannot read, with its words).
BookCheck book_pages(BookKind kind, const std::string& path, const std::string& djvused);

}  // namespace quillary::companions
