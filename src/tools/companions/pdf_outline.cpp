#include "tools/companions/pdf_outline.hpp"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <set>

#include "platform/codepage.hpp"
#include "platform/files.hpp"

namespace quillary::companions {
namespace {

// Outlines deeper than this are cut when read (a damaged file may nest
// without end).
constexpr int kMaxReadDepth = 200;

QPDFObjectHandle real(double value) { return QPDFObjectHandle::newReal(value, 4); }

QPDFObjectHandle text_string(const std::string& cp1251) {
    return QPDFObjectHandle::newUnicodeString(platform::cp1251_to_utf8(cp1251));
}

class OutlineWriter {
public:
    OutlineWriter(QPDF& pdf, std::vector<TextMessage>& warnings) : pdf_(pdf), warnings_(warnings) {
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) pages_.push_back(page.getObjectHandle());
    }

    // Writes the items under `parent`; returns the number of entries that
    // are visible when `parent` is open.
    int write_children(QPDFObjectHandle parent, const std::vector<TextItem>& items) {
        QPDFObjectHandle previous;
        int visible = 0;
        for (const auto& item : items) {
            QPDFObjectHandle entry = pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
            entry.replaceKey("/Title", text_string(item.title));
            entry.replaceKey("/Parent", parent);
            fill(entry, item);
            if (previous.isInitialized()) {
                previous.replaceKey("/Next", entry);
                entry.replaceKey("/Prev", previous);
            } else {
                parent.replaceKey("/First", entry);
            }
            previous = entry;
            ++visible;
            if (!item.children.empty()) {
                const int below = write_children(entry, item.children);
                entry.replaceKey("/Count", QPDFObjectHandle::newInteger(item.closed ? -below : below));
                if (!item.closed) visible += below;
            }
        }
        if (previous.isInitialized()) parent.replaceKey("/Last", previous);
        return visible;
    }

private:
    void fill(QPDFObjectHandle entry, const TextItem& item) {
        if (item.has_color) {
            QPDFObjectHandle c = QPDFObjectHandle::newArray();
            for (double v : item.color) c.appendItem(real(v));
            entry.replaceKey("/C", c);
        }
        const int style = (item.italic ? 1 : 0) | (item.bold ? 2 : 0);
        if (style) entry.replaceKey("/F", QPDFObjectHandle::newInteger(style));

        switch (item.action) {
        case TextItem::Action::uri: {
            QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
            a.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
            a.replaceKey("/URI", QPDFObjectHandle::newString(platform::cp1251_to_utf8(item.target)));
            entry.replaceKey("/A", a);
            return;
        }
        case TextItem::Action::launch: {
            QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
            a.replaceKey("/S", QPDFObjectHandle::newName("/Launch"));
            a.replaceKey("/F", text_string(item.target));
            entry.replaceKey("/A", a);
            return;
        }
        case TextItem::Action::go_to_file: {
            QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
            a.replaceKey("/S", QPDFObjectHandle::newName("/GoToR"));
            a.replaceKey("/F", text_string(item.target));
            QPDFObjectHandle d = QPDFObjectHandle::newArray();
            d.appendItem(QPDFObjectHandle::newInteger(item.page > 0 ? item.page - 1 : 0));
            append_view(d, item, item.has_view_value ? real(item.view_value) : QPDFObjectHandle::newNull());
            a.replaceKey("/D", d);
            entry.replaceKey("/A", a);
            return;
        }
        case TextItem::Action::none:
            break;
        }
        if (item.page == 0) return;
        if (item.page > static_cast<int>(pages_.size())) {
            warnings_.push_back({item.line, platform::utf8_to_cp1251("страница " + std::to_string(item.page) +
                                                                     " за концом книги (страниц: " +
                                                                     std::to_string(pages_.size()) +
                                                                     "): закладка ни на что не ведет")});
            return;
        }
        QPDFObjectHandle page = pages_[static_cast<std::size_t>(item.page - 1)];
        QPDFObjectHandle d = QPDFObjectHandle::newArray();
        d.appendItem(page);
        // A local view shows the page from its top (fit width) or its left edge (fit height).
        auto box = QPDFPageObjectHelper(page).getMediaBox();
        QPDFObjectHandle::Rectangle r;
        if (box.isRectangle()) r = box.getArrayAsRectangle();
        append_view(d, item, real(item.view == TextItem::View::fit_width ? r.ury : r.llx));
        entry.replaceKey("/Dest", d);
    }

    static void append_view(QPDFObjectHandle d, const TextItem& item, QPDFObjectHandle value) {
        switch (item.view) {
        case TextItem::View::fit:
            d.appendItem(QPDFObjectHandle::newName("/Fit"));
            break;
        case TextItem::View::fit_width:
            d.appendItem(QPDFObjectHandle::newName("/FitH"));
            d.appendItem(value);
            break;
        case TextItem::View::fit_height:
            d.appendItem(QPDFObjectHandle::newName("/FitV"));
            d.appendItem(value);
            break;
        }
    }

    QPDF& pdf_;
    std::vector<TextMessage>& warnings_;
    std::vector<QPDFObjectHandle> pages_;
};

class OutlineReader {
public:
    explicit OutlineReader(QPDF& pdf) : pdf_(pdf) {
        int n = 0;
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) page_numbers_[page.getObjectHandle().getObjGen()] = ++n;
    }

    void read(QPDFObjectHandle first, int depth, std::vector<BookmarkLine>& out) {
        if (depth > kMaxReadDepth) return;
        for (QPDFObjectHandle item = first; item.isDictionary(); item = item.getKey("/Next")) {
            if (item.isIndirect() && !seen_.insert(item.getObjGen()).second) return;
            BookmarkLine line;
            line.depth = depth;
            QPDFObjectHandle title = item.getKey("/Title");
            if (title.isString()) line.title = title.getUTF8Value();
            line.page = page_of(item);
            out.push_back(std::move(line));
            read(item.getKey("/First"), depth + 1, out);
        }
    }

private:
    int page_of(QPDFObjectHandle item) {
        QPDFObjectHandle dest = item.getKey("/Dest");
        if (dest.isNull()) {
            QPDFObjectHandle a = item.getKey("/A");
            if (a.isDictionary() && a.getKey("/S").isName() && a.getKey("/S").getName() == "/GoTo") dest = a.getKey("/D");
        }
        if (dest.isName() || dest.isString()) dest = named_dest(dest);
        if (dest.isDictionary()) dest = dest.getKey("/D");
        if (!dest.isArray() || dest.getArrayNItems() < 1) return 0;
        QPDFObjectHandle target = dest.getArrayItem(0);
        if (!target.isIndirect()) return 0;
        auto found = page_numbers_.find(target.getObjGen());
        return found == page_numbers_.end() ? 0 : found->second;
    }

    // A named destination: a name looks in the catalog's /Dests dictionary,
    // a string in the /Dests name tree. (The library's outline helper walks
    // the whole outline first, which a looping outline never lets it finish.)
    QPDFObjectHandle named_dest(QPDFObjectHandle name) {
        QPDFObjectHandle root = pdf_.getRoot();
        if (name.isName()) {
            QPDFObjectHandle dests = root.getKey("/Dests");
            return dests.isDictionary() ? dests.getKey(name.getName()) : QPDFObjectHandle::newNull();
        }
        QPDFObjectHandle names = root.getKey("/Names");
        if (!names.isDictionary() || !names.getKey("/Dests").isDictionary()) return QPDFObjectHandle::newNull();
        try {
            QPDFNameTreeObjectHelper tree(names.getKey("/Dests"), pdf_);
            QPDFObjectHandle found;
            if (tree.findObject(name.getUTF8Value(), found)) return found;
        } catch (const std::exception&) {
            // A damaged name tree: no destination.
        }
        return QPDFObjectHandle::newNull();
    }

    QPDF& pdf_;
    std::map<QPDFObjGen, int> page_numbers_;
    std::set<QPDFObjGen> seen_;
};

// The entries `items` give when read back from a book of `pages` pages: an
// item without another action leads to its page when the book has it.
void expected_bookmarks(const std::vector<TextItem>& items, int depth, int pages, std::vector<BookmarkLine>& out) {
    for (const TextItem& item : items) {
        const bool local = item.action == TextItem::Action::none && item.page >= 1 && item.page <= pages;
        out.push_back({depth, platform::cp1251_to_utf8(item.title), local ? item.page : 0});
        expected_bookmarks(item.children, depth + 1, pages, out);
    }
}

}  // namespace

void apply_outline(QPDF& pdf, const std::vector<TextItem>& items, std::vector<TextMessage>& warnings) {
    QPDFObjectHandle root = pdf.getRoot();
    root.removeKey("/Outlines");
    if (items.empty()) return;
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    OutlineWriter writer(pdf, warnings);
    const int visible = writer.write_children(outlines, items);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visible));
    root.replaceKey("/Outlines", outlines);
}

std::shared_ptr<Buffer> write_pdf_book(QPDF& pdf) {
    // The writer keeps the trailer's keys, and gives /Size its true value only
    // when the trailer has one. A damaged book's trailer may lack it; a copy
    // without it sends readers to rebuild its cross-reference table by
    // scanning for "N 0 obj", which text inside a stream can fake.
    pdf.getTrailer().replaceKey("/Size", QPDFObjectHandle::newInteger(0));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // The same input gives the same file; a book whose encryption is kept
    // gets a new identifier, which the encryption needs.
    if (!pdf.isEncrypted()) writer.setDeterministicID(true);
    writer.write();
    return writer.getBufferSharedPointer();
}

std::string_view bytes_of(const Buffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.getBuffer()), buffer.getSize()};
}

std::string written_book_fault(std::string_view written, int pages, const std::vector<TextItem>& items,
                               std::string& words) {
    // The reasons are made windows-1251 when said: this file is C++17 in the
    // fuzz build, where the compile-time "_w" is not at hand.
    QPDF back;
    back.setSuppressWarnings(true);
    int read_pages = 0;
    std::vector<BookmarkLine> read;
    try {
        back.processMemoryFile("new book", written.data(), written.size());
        read_pages = pdf_page_count(back);
        read = read_pdf_bookmarks(back);
    } catch (const std::exception& e) {
        words = e.what();
        return platform::utf8_to_cp1251("копия не читается");
    }
    if (read_pages != pages)
        return platform::utf8_to_cp1251("страниц в копии: " + std::to_string(read_pages) +
                                        ", а в книге: " + std::to_string(pages));
    std::vector<BookmarkLine> expected;
    expected_bookmarks(items, 0, pages, expected);
    if (read.size() != expected.size())
        return platform::utf8_to_cp1251("закладок в оглавлении копии: " + std::to_string(read.size()) +
                                        ", а внедрялось: " + std::to_string(expected.size()));
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (read[k].title == expected[k].title && read[k].depth == expected[k].depth && read[k].page == expected[k].page)
            continue;
        return platform::utf8_to_cp1251("закладка " + std::to_string(k + 1) + " \"" + expected[k].title +
                                        "\" читается из копии иначе");
    }
    return "";
}

int pdf_page_count(QPDF& pdf) { return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size()); }

PdfPages read_pdf_pages(const std::string& book) {
    PdfPages out;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(platform::fs_path(book).string().c_str());
        out.pages = pdf_page_count(pdf);
    } catch (const QPDFExc& e) {
        out.password_needed = e.getErrorCode() == qpdf_e_password;
        out.error = e.what();
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

std::optional<int> pdf_page_count(const std::string& book, std::string& error) {
    PdfPages read = read_pdf_pages(book);
    if (!read.pages) error = std::move(read.error);
    return read.pages;
}

std::vector<BookmarkLine> read_pdf_bookmarks(QPDF& pdf) {
    std::vector<BookmarkLine> out;
    QPDFObjectHandle outlines = pdf.getRoot().getKey("/Outlines");
    if (!outlines.isDictionary()) return out;
    OutlineReader reader(pdf);
    reader.read(outlines.getKey("/First"), 0, out);
    return out;
}

}  // namespace quillary::companions
