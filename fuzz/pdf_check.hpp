#pragma once
// What the PDF targets share: an outline applied to a book as
// quillary-embed-pdf applies it, the book written and read again as
// quillary-bookmarks reads it, and the two outlines compared. A file that
// includes this is C++17 in the fuzz build (libqpdf's headers).

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "platform/codepage.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace quillary::fuzz {

inline int pdf_pages(QPDF& pdf) { return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size()); }

// An outline read from a book is in reading order: it starts at the top and
// goes down one level at a time; its pages are pages of the book.
inline void check_read_outline(const std::vector<companions::BookmarkLine>& lines, int pages) {
    int previous = -1;
    for (const companions::BookmarkLine& line : lines) {
        if (line.depth < 0 || line.depth > previous + 1) fail("an outline entry below no parent");
        if (line.page < 0 || line.page > pages) fail("an outline entry leads to a page the book does not have");
        previous = line.depth;
    }
}

// The entries the items give when read back: a title in UTF-8, a depth, and
// the page of this book an item without another action leads to.
inline void expected_lines(const std::vector<companions::TextItem>& items, int depth, int pages,
                           std::vector<companions::BookmarkLine>& out) {
    for (const companions::TextItem& item : items) {
        const bool local = item.action == companions::TextItem::Action::none && item.page >= 1 && item.page <= pages;
        out.push_back({depth, platform::cp1251_to_utf8(item.title), local ? item.page : 0});
        expected_lines(item.children, depth + 1, pages, out);
    }
}

// The entries a viewer shows below items whose parent is open: each item and,
// when the item is open, the entries shown below it.
inline int shown_entries(const std::vector<companions::TextItem>& items) {
    int shown = 0;
    for (const companions::TextItem& item : items) shown += 1 + (item.closed ? 0 : shown_entries(item.children));
    return shown;
}

// The written outline's links as a viewer walks them both ways (/Parent,
// /Prev, /Last) and its counts: an item with children counts the entries
// shown below it, negative when it is closed.
inline void check_outline_links(QPDFObjectHandle parent, const std::vector<companions::TextItem>& items) {
    QPDFObjectHandle entry = parent.getKey("/First");
    QPDFObjectHandle previous;
    for (const companions::TextItem& item : items) {
        if (!entry.isDictionary()) fail("the written outline misses an entry");
        if (entry.getKey("/Parent").getObjGen() != parent.getObjGen()) fail("an outline entry names another parent");
        QPDFObjectHandle prev = entry.getKey("/Prev");
        if (previous.isInitialized() ? prev.getObjGen() != previous.getObjGen() : !prev.isNull())
            fail("an outline entry names another entry before it");
        if (!item.children.empty()) {
            const int below = shown_entries(item.children);
            QPDFObjectHandle count = entry.getKey("/Count");
            if (!count.isInteger() || count.getIntValue() != (item.closed ? -below : below))
                fail("an outline entry counts other entries than it shows");
            check_outline_links(entry, item.children);
        }
        previous = entry;
        entry = entry.getKey("/Next");
    }
    if (!entry.isNull()) fail("the written outline has an entry too many");
    if (previous.isInitialized() && parent.getKey("/Last").getObjGen() != previous.getObjGen())
        fail("an outline's last entry is not its /Last");
}

// Applies `items` to `pdf`, writes the book into memory as quillary-embed-pdf
// writes it, reads it again and checks that its outline gives back every
// title, level and page, and that the companion's own check of the written
// book agrees. Returns false when the library cannot write this book (the
// program reports that).
inline bool check_applied_outline(QPDF& pdf, const std::vector<companions::TextItem>& items) {
    std::vector<companions::TextMessage> warnings;
    companions::apply_outline(pdf, items, warnings);
    std::shared_ptr<Buffer> written;
    try {
        written = companions::write_pdf_book(pdf);
    } catch (const std::runtime_error&) {
        return false;
    }
    QPDF back;
    back.setSuppressWarnings(true);
    int pages = 0;
    std::vector<companions::BookmarkLine> read;
    try {
        back.processMemoryFile("written.pdf", reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
        pages = pdf_pages(back);
        read = companions::read_pdf_bookmarks(back);
    } catch (const std::runtime_error&) {
        fail("the written book cannot be read");
    }
    if (pages != pdf_pages(pdf)) fail("the written book has another number of pages");
    QPDFObjectHandle outlines = back.getRoot().getKey("/Outlines");
    if (items.empty() != outlines.isNull()) fail("the written book's outline is not the one applied");
    if (!items.empty()) {
        check_outline_links(outlines, items);
        if (!outlines.getKey("/Count").isInteger() || outlines.getKey("/Count").getIntValue() != shown_entries(items))
            fail("the outline counts other entries than it shows");
    }
    check_read_outline(read, pages);
    std::vector<companions::BookmarkLine> expected;
    expected_lines(items, 0, pages, expected);
    if (read.size() != expected.size()) fail("the outline read back has another number of entries");
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (read[k].title != expected[k].title) fail("an outline title changed on its way through the book");
        if (read[k].depth != expected[k].depth) fail("an outline entry changed its level");
        if (read[k].page != expected[k].page) fail("an outline entry leads to another page");
    }
    std::string words;
    if (!companions::written_book_fault(companions::bytes_of(*written), pdf_pages(pdf), items, words).empty())
        fail("the companion refuses a written book that reads back whole");
    return true;
}

}  // namespace quillary::fuzz
