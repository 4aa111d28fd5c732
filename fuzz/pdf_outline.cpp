// Fuzz target: the reader of quillary-embed-pdf: an outline text
// (bookmarks.txt) read with the program's indent and separator, its items
// applied to a small PDF in memory, the PDF written and its outline read
// back: every item must come back with its title, level and page.
//
// Input: the outline text.
#include <functional>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "harness.hpp"
#include "pdf_check.hpp"
#include "tools/companions/outline_text.hpp"

using namespace quillary;

namespace {

void apply_to_a_pdf(const companions::TextOutline& outline) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < 5; ++i)
        pages.addPage(pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>")),
                      false);
    if (!fuzz::check_applied_outline(pdf, outline.items)) fuzz::fail("a sound PDF could not be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> records = fuzz::lines_of(all);
    companions::TextOutline outline = companions::read_outline_text(records, "~", "|");
    // Every item comes from a record of the text, in order.
    int previous = 0;
    std::function<void(const std::vector<companions::TextItem>&)> check = [&](const auto& items) {
        for (const companions::TextItem& item : items) {
            if (item.line <= previous || item.line > static_cast<int>(records.size()))
                fuzz::fail("an outline item does not come from a later record");
            previous = item.line;
            check(item.children);
        }
    };
    check(outline.items);
    apply_to_a_pdf(outline);
    return 0;
}
