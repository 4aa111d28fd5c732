#include "book_fixtures.hpp"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "support.hpp"

namespace fs = std::filesystem;

namespace quillary::testing {
namespace {

// Arguments of run_program are windows-1251; the fixtures hold UTF-8 paths.
std::string arg(const fs::path& p) { return platform::from_fs_path(p); }

platform::ProcessResult run_tool(const std::vector<std::string>& argv, const std::string* input = nullptr) {
    platform::RunOptions options;
    options.capture_output = true;
    options.capture_errors = true;
    if (input) options.input = *input;
    auto result = platform::run_program(argv, options);
    if (!result.ok()) {
        std::string command;
        for (const auto& a : argv) command += platform::cp1251_to_utf8(a) + " ";
        throw std::runtime_error("fixture tool failed (status " + std::to_string(result.exit_status) +
                                 "): " + command + "\n" + result.errors);
    }
    return result;
}

// A page image: a frame and `page` vertical bars, so every page differs.
std::string page_bitmap(int page) {
    const int width = 200, height = 100;
    std::string pbm = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool ink = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            for (int bar = 0; bar < page && !ink; ++bar) ink = x >= 10 + bar * 8 && x < 14 + bar * 8 && y > 20 && y < 80;
            pbm += ink ? "1 " : "0 ";
        }
        pbm += '\n';
    }
    return pbm;
}

// A djvused string: quotes, backslashes and every byte outside printable
// ASCII written as octal escapes.
std::string djvused_string(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// ---- a small reader of djvused's S-expressions --------------------------------

struct Sexp {
    bool is_list = false;
    std::string atom;  // a string's bytes or a symbol
    std::vector<Sexp> items;
};

class SexpReader {
public:
    explicit SexpReader(const std::string& text) : s_(text) {}
    bool at_end() {
        skip_blanks();
        return i_ >= s_.size();
    }
    Sexp read() {
        skip_blanks();
        if (i_ >= s_.size()) throw std::runtime_error("outline: unexpected end");
        Sexp out;
        if (s_[i_] == '(') {
            ++i_;
            out.is_list = true;
            for (;;) {
                skip_blanks();
                if (i_ >= s_.size()) throw std::runtime_error("outline: unclosed list");
                if (s_[i_] == ')') {
                    ++i_;
                    return out;
                }
                out.items.push_back(read());
            }
        }
        if (s_[i_] == '"') {
            ++i_;
            while (i_ < s_.size() && s_[i_] != '"') {
                char c = s_[i_++];
                if (c == '\\' && i_ < s_.size()) {
                    char e = s_[i_++];
                    if (e >= '0' && e <= '7') {
                        int v = e - '0';
                        for (int k = 0; k < 2 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++k)
                            v = v * 8 + (s_[i_++] - '0');
                        c = static_cast<char>(v);
                    } else if (e == 'n') {
                        c = '\n';
                    } else if (e == 't') {
                        c = '\t';
                    } else {
                        c = e;
                    }
                }
                out.atom += c;
            }
            ++i_;
            return out;
        }
        while (i_ < s_.size() && s_[i_] != '(' && s_[i_] != ')' && !std::isspace(static_cast<unsigned char>(s_[i_])))
            out.atom += s_[i_++];
        return out;
    }

private:
    void skip_blanks() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    const std::string& s_;
    std::size_t i_ = 0;
};

OutlineNode djvu_node(const Sexp& e) {
    OutlineNode node;
    if (!e.is_list || e.items.size() < 2) throw std::runtime_error("outline: malformed entry");
    node.title = e.items[0].atom;
    node.link = e.items[1].atom;
    for (std::size_t k = 2; k < e.items.size(); ++k) node.children.push_back(djvu_node(e.items[k]));
    return node;
}

// ---- PDF outline --------------------------------------------------------------

std::string file_spec(QPDFObjectHandle f) {
    if (f.isString()) return f.getUTF8Value();
    if (f.isDictionary() && f.getKey("/F").isString()) return f.getKey("/F").getUTF8Value();
    return "?";
}

OutlineNode pdf_node(QPDFOutlineObjectHelper& item, const std::map<QPDFObjGen, int>& page_numbers) {
    OutlineNode node;
    node.title = item.getTitle();
    QPDFObjectHandle obj = item.getObjectHandle();
    QPDFObjectHandle dest = item.getDest();
    if (dest.isArray() && dest.getArrayNItems() >= 2) {
        QPDFObjectHandle target = dest.getArrayItem(0);
        auto found = page_numbers.find(target.getObjGen());
        node.link = found != page_numbers.end() ? "#" + std::to_string(found->second) : "#?";
        node.view = dest.getArrayItem(1).getName().substr(1);
    }
    QPDFObjectHandle action = obj.getKey("/A");
    if (action.isDictionary()) {
        const std::string kind = action.getKey("/S").isName() ? action.getKey("/S").getName() : "";
        if (kind == "/URI") {
            node.link = "uri:" + action.getKey("/URI").getStringValue();
        } else if (kind == "/Launch") {
            node.link = "launch:" + file_spec(action.getKey("/F"));
        } else if (kind == "/GoToR") {
            QPDFObjectHandle d = action.getKey("/D");
            std::string page = "?";
            if (d.isArray() && d.getArrayNItems() >= 2) {
                if (d.getArrayItem(0).isInteger()) page = std::to_string(d.getArrayItem(0).getIntValue() + 1);
                node.view = d.getArrayItem(1).getName().substr(1);
            }
            node.link = "gotor:" + file_spec(action.getKey("/F")) + "#" + page;
        }
    }
    QPDFObjectHandle c = obj.getKey("/C");
    if (c.isArray() && c.getArrayNItems() == 3) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f", c.getArrayItem(0).getNumericValue(),
                      c.getArrayItem(1).getNumericValue(), c.getArrayItem(2).getNumericValue());
        node.color = buf;
    }
    if (obj.getKey("/F").isInteger()) node.style = static_cast<int>(obj.getKey("/F").getIntValue());
    if (obj.getKey("/Count").isInteger()) node.open = obj.getKey("/Count").getIntValue() >= 0;
    for (auto& kid : item.getKids()) node.children.push_back(pdf_node(kid, page_numbers));
    return node;
}

// The links that hold a PDF outline together, checked against the chain that
// /First and /Next give (the chain a reader of those two keys alone follows):
// every entry names its parent, /Prev names the entry before it, the parent's
// /Last is its last child, and /Count gives the entries shown below an entry
// (negative for a closed one; none for an entry without children). Viewers
// walk the outline by the other keys too, so a break there must fail a test.
// Returns the number of entries visible below `parent` when it is open.
std::string entry_name(QPDFObjectHandle entry) {
    QPDFObjectHandle title = entry.getKey("/Title");
    return title.isString() ? "\"" + title.getUTF8Value() + "\"" : "the outline root";
}

[[noreturn]] void outline_fault(QPDFObjectHandle entry, const std::string& what) {
    throw std::runtime_error("PDF outline: " + entry_name(entry) + " " + what);
}

bool same_object(QPDFObjectHandle a, QPDFObjectHandle b) {
    return a.isIndirect() && b.isIndirect() && a.getObjGen() == b.getObjGen();
}

int check_outline_links(QPDFObjectHandle parent, std::set<QPDFObjGen>& seen) {
    int visible = 0;
    QPDFObjectHandle previous;
    for (QPDFObjectHandle entry = parent.getKey("/First"); !entry.isNull(); entry = entry.getKey("/Next")) {
        if (!entry.isDictionary() || !entry.isIndirect()) outline_fault(parent, "has a child that is no entry");
        if (!seen.insert(entry.getObjGen()).second) outline_fault(entry, "is reached twice");
        if (!same_object(entry.getKey("/Parent"), parent)) outline_fault(entry, "does not name its parent");
        QPDFObjectHandle prev = entry.getKey("/Prev");
        if (previous.isInitialized() ? !same_object(prev, previous) : !prev.isNull())
            outline_fault(entry, "has a wrong /Prev");
        const int below = check_outline_links(entry, seen);
        QPDFObjectHandle count = entry.getKey("/Count");
        const bool has_children = !entry.getKey("/First").isNull();
        if (!has_children) {
            if (!count.isNull() && !(count.isInteger() && count.getIntValue() == 0))
                outline_fault(entry, "has a /Count but no children");
        } else if (!count.isInteger() || (count.getIntValue() != below && count.getIntValue() != -below)) {
            outline_fault(entry, "has /Count " + (count.isInteger() ? std::to_string(count.getIntValue()) : "none") +
                                     " for " + std::to_string(below) + " entries below it");
        }
        visible += 1 + (has_children && count.getIntValue() > 0 ? below : 0);
        previous = entry;
    }
    QPDFObjectHandle last = parent.getKey("/Last");
    if (previous.isInitialized() ? !same_object(last, previous) : !last.isNull())
        outline_fault(parent, "has a /Last that is not its last child");
    return visible;
}

void append_outline_text(const std::vector<OutlineNode>& nodes, int depth, std::string& out) {
    for (const auto& n : nodes) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + n.title + " -> " + n.link + "\n";
        append_outline_text(n.children, depth + 1, out);
    }
}

}  // namespace

fs::path make_djvu_book(const fs::path& path, const std::vector<PageText>& pages) {
    if (pages.empty()) throw std::runtime_error("a DjVu book needs a page");
    const fs::path work = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(work);
    const std::string stem = ".fixture-" + path.stem().string();
    std::vector<std::string> djvm{"djvm", "-c", arg(path)};
    std::vector<fs::path> scratch;
    for (std::size_t n = 1; n <= pages.size(); ++n) {
        const fs::path pbm = work / (stem + "-" + std::to_string(n) + ".pbm");
        const fs::path page = work / (stem + "-" + std::to_string(n) + ".djvu");
        std::ofstream(pbm, std::ios::binary) << page_bitmap(static_cast<int>(n));
        run_tool({"cjb2", arg(pbm), arg(page)});
        djvm.push_back(arg(page));
        scratch.push_back(pbm);
        scratch.push_back(page);
    }
    run_tool(djvm);
    for (const auto& p : scratch) fs::remove(p);

    std::string script;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (pages[n].empty()) continue;
        script += "select " + std::to_string(n + 1) + "\nset-txt\n(page 0 0 200 100\n";
        const int count = static_cast<int>(pages[n].size());
        for (int k = 0; k < count; ++k) {
            const int top = 100 - k * 100 / count;
            const int bottom = 100 - (k + 1) * 100 / count;
            script += " (line 0 " + std::to_string(bottom) + " 200 " + std::to_string(top) + " " +
                      djvused_string(pages[n][static_cast<std::size_t>(k)]) + ")\n";
        }
        script += ")\n.\n";
    }
    if (!script.empty()) {
        script += "save\n";
        run_tool({"djvused", arg(path)}, &script);
    }
    return path;
}

fs::path make_djvu_book(const fs::path& path) {
    return make_djvu_book(path, {{"Страница 1", "Page 1 text"}, {"Страница 2", "Page 2 text"}, {"Страница 3", "Page 3 text"}});
}

fs::path make_indirect_djvu(const fs::path& bundled, const fs::path& folder, const std::string& index_name) {
    fs::create_directories(folder);
    run_tool({"djvmcvt", "-i", arg(bundled), arg(folder), index_name});
    return folder / index_name;
}

DirectoryNames directory_names(const std::string& book) {
    const auto be = [&book](std::size_t at, int bytes) {
        std::size_t v = 0;
        for (int k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(book[at + static_cast<std::size_t>(k)]);
        return v;
    };
    if (book.size() < 27 || book.compare(12, 8, "DJVMDIRM") != 0)
        throw std::runtime_error("directory_names: not a book with its directory first");
    // A bundled book lists its components' offsets before the names.
    const bool bundled = (static_cast<unsigned char>(book[24]) & 0x80) != 0;
    const std::size_t begin = 27 + (bundled ? 4 * be(25, 2) : 0);
    return {begin, 24 + be(20, 4) - begin};
}

std::string with_directory_names(const std::string& book, const std::function<std::string(std::string)>& change) {
    const DirectoryNames names = directory_names(book);
    const std::string packed = book.substr(names.at, names.size);
    const std::string plain = run_tool({"bzz", "-d", "-", "-"}, &packed).output;
    const std::string changed = change(plain);
    const std::string repacked = run_tool({"bzz", "-e1024", "-", "-"}, &changed).output;
    const auto put = [](std::string& s, std::size_t at, std::size_t v) {
        for (int k = 3; k >= 0; --k, v >>= 8) s[at + static_cast<std::size_t>(k)] = static_cast<char>(v & 0xFF);
    };
    // The chunk with its pad byte, before and after (a last chunk may end the file without one).
    const std::size_t old_end = std::min(book.size(), names.at + names.size + ((names.at + names.size) & 1));
    const std::size_t data = names.at - 24 + repacked.size();
    std::string chunk = book.substr(16, names.at - 16) + repacked;
    if (data & 1) chunk += '\0';
    put(chunk, 4, data);
    const std::size_t moved = 16 + chunk.size() - old_end;  // the difference, modulo 2^N
    for (std::size_t k = 0; 11 + 4 * k < names.at - 16; ++k) {
        const std::size_t at = 11 + 4 * k;
        std::size_t offset = 0;
        for (int b = 0; b < 4; ++b) offset = (offset << 8) | static_cast<unsigned char>(chunk[at + static_cast<std::size_t>(b)]);
        put(chunk, at, offset + moved);
    }
    std::string out = book.substr(0, 16) + chunk + book.substr(old_end);
    put(out, 8, out.size() - 12);
    return out;
}

fs::path make_pdf_book(const fs::path& path, int pages) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper doc(pdf);
    for (int n = 1; n <= pages; ++n) {
        const std::string content = "BT /F1 24 Tf 72 720 Td (Page " + std::to_string(n) + ") Tj ET\n";
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        resources.replaceKey("/Font", fonts);
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] >>"));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        doc.addPage(QPDFPageObjectHelper(page), false);
    }
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path());
    const std::string name = path.string();  // the writer keeps the pointer until it writes
    QPDFWriter writer(pdf, name.c_str());
    writer.setDeterministicID(true);
    writer.write();
    return path;
}

fs::path make_damaged_pdf_book(const fs::path& path, int pages) {
    const std::string metadata =
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n<x:xmpmeta xmlns:x='adobe:ns:meta/'><!--\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [ ] /Count 0 >> endobj\n"
        "--></x:xmpmeta>\n<?xpacket end='w'?>\n";
    // Objects in file order: the metadata first, so that the book's own
    // catalog (1) and page tree (2) come after the texts that fake them.
    std::vector<std::pair<int, std::string>> objects;
    auto stream = [](const std::string& head, const std::string& data) {
        return "<< " + head + "/Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    objects.push_back({3, stream("/Type /Metadata /Subtype /XML ", metadata)});
    objects.push_back({1, "<< /Type /Catalog /Pages 2 0 R /Metadata 3 0 R >>"});
    std::string kids;
    for (int n = 0; n < pages; ++n) kids += std::to_string(10 + 2 * n) + " 0 R ";
    objects.push_back({2, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>"});
    objects.push_back({4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
    for (int n = 0; n < pages; ++n) {
        objects.push_back({10 + 2 * n, "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Resources << /Font << "
                                       "/F1 4 0 R >> >> /Contents " + std::to_string(11 + 2 * n) + " 0 R >>"});
        objects.push_back({11 + 2 * n, stream("", "BT /F1 24 Tf 72 720 Td (Page " + std::to_string(n + 1) + ") Tj ET")});
    }
    std::string pdf = "%PDF-1.4\n";
    std::map<int, std::size_t> offsets;
    for (const auto& [number, body] : objects) {
        offsets[number] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    const int size = offsets.rbegin()->first + 1;
    pdf += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (int number = 1; number < size; ++number) {
        char entry[32];
        if (offsets.count(number)) std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[number]);
        else std::snprintf(entry, sizeof entry, "0000000000 65535 f \n");
        pdf += entry;
    }
    pdf += "trailer\n<< /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path());
    write_bytes(path, pdf);
    return path;
}

std::vector<OutlineNode> read_djvu_outline(const fs::path& book) {
    const auto result = run_tool({"djvused", "-u", arg(book), "-e", "print-outline"});
    std::vector<OutlineNode> nodes;
    SexpReader reader(result.output);
    if (reader.at_end()) return nodes;
    const Sexp top = reader.read();
    if (!top.is_list || top.items.empty() || top.items[0].atom != "bookmarks")
        throw std::runtime_error("outline: no (bookmarks ...) list");
    for (std::size_t k = 1; k < top.items.size(); ++k) nodes.push_back(djvu_node(top.items[k]));
    return nodes;
}

std::vector<OutlineNode> read_pdf_outline(const fs::path& book) {
    QPDF pdf;
    pdf.processFile(book.string().c_str());
    std::map<QPDFObjGen, int> page_numbers;
    int n = 0;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) page_numbers[page.getObjectHandle().getObjGen()] = ++n;
    QPDFObjectHandle root = pdf.getRoot().getKey("/Outlines");
    if (root.isDictionary()) {
        std::set<QPDFObjGen> seen;
        const int visible = check_outline_links(root, seen);
        QPDFObjectHandle count = root.getKey("/Count");
        if (visible > 0 && (!count.isInteger() || count.getIntValue() != visible))
            outline_fault(root, "has a /Count other than its " + std::to_string(visible) + " visible entries");
    }
    QPDFOutlineDocumentHelper outlines(pdf);
    std::vector<OutlineNode> nodes;
    for (auto& item : outlines.getTopLevelOutlines()) nodes.push_back(pdf_node(item, page_numbers));
    return nodes;
}

std::string outline_text(const std::vector<OutlineNode>& nodes) {
    std::string out;
    append_outline_text(nodes, 0, out);
    return out;
}

int djvu_page_count(const fs::path& book) {
    const auto result = run_tool({"djvused", arg(book), "-e", "n"});
    return std::stoi(result.output);
}

int pdf_page_count(const fs::path& book) {
    QPDF pdf;
    pdf.processFile(book.string().c_str());
    return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

std::string djvu_page_text(const fs::path& book, int page) {
    const auto result = run_tool({"djvused", arg(book), "-e", "select " + std::to_string(page) + "; print-pure-txt"});
    return result.output;
}

}  // namespace quillary::testing
