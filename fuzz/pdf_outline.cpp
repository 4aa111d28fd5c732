// Fuzz target: the reader of quillary-embed-pdf: an outline text
// (bookmarks.txt) read with the program's indent and separator, applied to a
// small PDF in memory, the PDF written and its outline read back.
//
// Input: the outline text.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "harness.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/pdf_outline.hpp"

using namespace quillary;

namespace {

// An empty PDF of five pages.
void add_pages(QPDF& pdf) {
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < 5; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>");
        pages.addPage(pdf.makeIndirectObject(page), false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    companions::TextOutline outline = companions::read_outline_text(fuzz::lines_of(all), "~", "|");
    QPDF pdf;
    pdf.emptyPDF();
    add_pages(pdf);
    companions::apply_outline(pdf, outline.items, outline.warnings);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDeterministicID(true);
    writer.write();
    std::unique_ptr<Buffer> written(writer.getBuffer());
    QPDF back;
    back.processMemoryFile("outline.pdf", reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    companions::read_pdf_bookmarks(back);
    return 0;
}
