// Fuzz target: a PDF book's own bytes, as the PDF companions read them
// (libqpdf): quillary-bookmarks reads its outline, quillary-embed-pdf
// applies an outline text to it and writes it. The written book is read
// again and must give back every title, level and page that was applied.
// Without an outline text the outline read from the book is applied again.
//
// Input: the PDF "@@" the outline text (indent "~", separator "|").
#include <qpdf/QPDF.hh>

#include "harness.hpp"
#include "pdf_check.hpp"
#include "platform/codepage.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/pdf_outline.hpp"

using namespace quillary;

namespace {

// The read outline as items: titles in windows-1251, nesting from the depths.
std::vector<companions::TextItem> items_of(const std::vector<companions::BookmarkLine>& lines) {
    std::vector<companions::TextItem> items;
    std::vector<std::vector<companions::TextItem>*> levels{&items};
    for (const companions::BookmarkLine& line : lines) {
        levels.resize(static_cast<std::size_t>(line.depth) + 1);
        companions::TextItem item;
        item.title = platform::utf8_to_cp1251(line.title);
        item.page = line.page;
        levels.back()->push_back(std::move(item));
        levels.push_back(&levels.back()->back().children);
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    std::vector<companions::BookmarkLine> lines;
    int pages = 0;
    try {
        pdf.processMemoryFile("book.pdf", parts[0].data(), parts[0].size());
        pages = fuzz::pdf_pages(pdf);
        lines = companions::read_pdf_bookmarks(pdf);
    } catch (const std::runtime_error&) {
        return 0;  // a damaged book: the companions name it and end with status 1
    }
    fuzz::check_read_outline(lines, pages);
    const std::vector<companions::TextItem> items =
        parts[1].empty() ? items_of(lines)
                         : companions::read_outline_text(fuzz::lines_of(parts[1]), "~", "|").items;
    try {
        fuzz::check_applied_outline(pdf, items);
    } catch (const std::runtime_error&) {
        // A book whose page tree the library gives up on while the outline is applied.
    }
    return 0;
}
