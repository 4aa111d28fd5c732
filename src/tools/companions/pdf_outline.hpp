#pragma once
// PDF outlines through libqpdf: applying a text outline to a book, and
// reading a book's outline back.

#include <optional>
#include <string>
#include <vector>

#include "tools/companions/outline_text.hpp"

class QPDF;

namespace quillary::companions {

// Replaces the outline of `pdf` by `items` (none: the outline is removed).
// Items whose page lies outside the book lose their destination; a warning
// per item goes to `warnings`.
void apply_outline(QPDF& pdf, const std::vector<TextItem>& items, std::vector<TextMessage>& warnings);

// The pages of a PDF book file; nullopt when libqpdf cannot read it (a user
// password, a file beyond repair), `error` then holds the library's words.
std::optional<int> pdf_page_count(const std::string& book, std::string& error);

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
