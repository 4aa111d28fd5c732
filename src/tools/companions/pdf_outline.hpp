#pragma once
// PDF outlines through libqpdf: applying a text outline to a book, writing
// the book, checking that what was written reads back as the book, and
// reading a book's outline back.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/companions/outline_text.hpp"

class Buffer;
class QPDF;

namespace quillary::companions {

// Replaces the outline of `pdf` by `items` (none: the outline is removed).
// Items whose page lies outside the book lose their destination; a warning
// per item goes to `warnings`.
void apply_outline(QPDF& pdf, const std::vector<TextItem>& items, std::vector<TextMessage>& warnings);

// `pdf` as the bytes of a new book file (bytes_of views them), its trailer
// whole. The same book gives the same bytes, except that an encrypted one
// keeps its encryption under a new identifier. Throws std::exception when the
// library cannot write it.
std::shared_ptr<Buffer> write_pdf_book(QPDF& pdf);
std::string_view bytes_of(const Buffer& buffer);

// Why the bytes of a written book do not read back as the book of `pages`
// pages with the outline `items` applied: "" when they do (the same number of
// pages; every entry of the outline with its title, level and page, as
// read_pdf_bookmarks reads them). Otherwise a reason in Russian
// (windows-1251); the library's own words, if any, go to `words`.
std::string written_book_fault(std::string_view written, int pages, const std::vector<TextItem>& items,
                               std::string& words);

// The pages of a PDF book file; nullopt when libqpdf cannot read it (a user
// password, a file beyond repair), `error` then holds the library's words.
std::optional<int> pdf_page_count(const std::string& book, std::string& error);
// The same, telling a book that opens only with its user password.
struct PdfPages {
    std::optional<int> pages;
    bool password_needed = false;
    std::string error;  // the library's words when it cannot read the book
};
PdfPages read_pdf_pages(const std::string& book);
// The pages of a book already read.
int pdf_page_count(QPDF& pdf);

// An entry of an existing outline: title (UTF-8), depth (0 for the top), and
// the 1-based page of this book it leads to (0 when none).
struct BookmarkLine {
    int depth = 0;
    std::string title;
    int page = 0;
};
// The outline of `pdf` in reading order. Loops and shared entries of a
// damaged outline are visited once.
std::vector<BookmarkLine> read_pdf_bookmarks(QPDF& pdf);

}  // namespace quillary::companions
