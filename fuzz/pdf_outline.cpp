// Fuzz target: the reader of quillary-embed-pdf: an outline text
// (bookmarks.txt) read with the program's indent and separator. Where the
// build has libqpdf (the corpus replay), the items are also applied to a
// small PDF in memory, the PDF written and its outline read back.
//
// Input: the outline text.
#include <functional>

#include "harness.hpp"
#include "tools/companions/outline_text.hpp"

#if QUILLARY_FUZZ_APPLY_PDF
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "tools/companions/pdf_outline.hpp"
#endif

using namespace quillary;

namespace {

#if QUILLARY_FUZZ_APPLY_PDF
void apply_to_a_pdf(companions::TextOutline& outline) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < 5; ++i)
        pages.addPage(pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>")),
                      false);
    companions::apply_outline(pdf, outline.items, outline.warnings);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDeterministicID(true);
    writer.write();
    std::unique_ptr<Buffer> written(writer.getBuffer());
    QPDF back;
    back.processMemoryFile("outline.pdf", reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    companions::read_pdf_bookmarks(back);
}
#endif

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
#if QUILLARY_FUZZ_APPLY_PDF
    apply_to_a_pdf(outline);
#endif
    return 0;
}
