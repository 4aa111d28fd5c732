// quillary-bookmarks [BOOK [OUT.txt]]
// Saves the outline of a DjVu book (a bundled book's outline chunk read
// directly, other books through djvused) or of a PDF (through libqpdf) as indented text in windows-1251: one entry per line, two blanks
// per level, the title and, when the entry leads to a page, a blank and the
// page number. Without arguments it asks for the book on standard input and
// saves bookmarks_<book stem>.txt in the current folder.

#include <qpdf/QPDF.hh>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "tools/companions/common.hpp"
#include "tools/companions/djvu_navm.hpp"
#include "tools/companions/djvu_outline.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace {

using namespace quillary;
using namespace quillary::literals;
constexpr const char* kProgram = "quillary-bookmarks";

void usage(std::FILE* to) {
    std::fputs(
        "Usage: quillary-bookmarks [BOOK [OUT.txt]]\n"
        "Saves the outline (bookmarks) of a DjVu or PDF book as indented text in\n"
        "windows-1251: one entry per line, two blanks per level, the title and the\n"
        "page number. OUT.txt defaults to bookmarks_<book stem>.txt in the current\n"
        "folder. Without arguments the book's path is read from standard input.\n"
        "Exit status 0 only on success.\n",
        to);
}

enum class Kind { djvu, pdf, unknown };

Kind kind_of(const std::string& path) {
    if (companions::ends_with_no_case(path, ".djvu") || companions::ends_with_no_case(path, ".djv")) return Kind::djvu;
    if (companions::ends_with_no_case(path, ".pdf")) return Kind::pdf;
    std::string head;
    try {
        head = platform::read_file(path).substr(0, 8);
    } catch (const platform::FileError&) {
        return Kind::unknown;
    }
    if (head.rfind("AT&TFORM", 0) == 0) return Kind::djvu;
    if (head.rfind("%PDF", 0) == 0) return Kind::pdf;
    return Kind::unknown;
}

// The outline through djvused: for the books whose layout the direct reader
// does not know.
std::vector<companions::BookmarkLine> djvused_bookmarks(const std::string& book) {
    platform::RunOptions options;
    options.capture_output = true;
    options.capture_errors = true;
    // One run: the page list (for links that name pages by id or title), then the outline.
    const auto run = platform::run_program({"djvused", "-u", book, "-e", "ls; print-outline"}, options);
    if (!run.ok())
        throw std::runtime_error("djvused could not read the outline (exit status " +
                                 std::to_string(run.exit_status) + "): " + run.errors);
    // The outline begins at the first line that begins with "(bookmarks".
    std::size_t outline = run.output.rfind("(bookmarks", 0) == 0 ? 0 : run.output.find("\n(bookmarks");
    outline = outline == std::string::npos ? run.output.size() : outline;
    const auto pages = companions::parse_page_list(std::string_view(run.output).substr(0, outline));
    return companions::parse_djvu_outline(std::string_view(run.output).substr(outline), pages);
}

// A bundled book's outline chunk, decompressed; "" when the book has none,
// nullopt when the chunk cannot be read here.
std::optional<std::string> navm_of(const std::string& book) {
    const std::string file = platform::read_file(book);
    const auto layout = companions::find_bundled_layout(file);
    if (!layout) return std::nullopt;
    if (layout->navm_begin == layout->navm_end) return std::string();
    std::string errors;
    auto payload = companions::bzz_decode(layout->navm, errors);
    if (!payload) std::fprintf(stderr, "%s: %s\n", kProgram, errors.c_str());
    return payload;
}

std::vector<companions::BookmarkLine> djvu_bookmarks(const std::string& book) {
    const auto payload = navm_of(book);
    if (!payload) return djvused_bookmarks(book);
    std::vector<companions::NavmItem> items;
    try {
        if (!payload->empty()) items = companions::read_navm_payload(*payload);
    } catch (const std::runtime_error&) {
        return djvused_bookmarks(book);  // djvused says what it makes of the chunk
    }
    // Links that name a page by id or title need the book's page list.
    companions::PageNames pages;
    for (const auto& item : items) {
        if (item.link.size() > 1 && item.link[0] == '#' && companions::page_of_link(item.link, {}) == 0) {
            platform::RunOptions options;
            options.capture_output = true;
            options.capture_errors = true;
            const auto run = platform::run_program({"djvused", "-u", book, "-e", "ls"}, options);
            if (!run.ok())
                throw std::runtime_error("djvused could not list the pages (exit status " +
                                         std::to_string(run.exit_status) + "): " + run.errors);
            pages = companions::parse_page_list(run.output);
            break;
        }
    }
    std::vector<companions::BookmarkLine> lines;
    lines.reserve(items.size());
    for (auto& item : items) lines.push_back({item.depth, std::move(item.title), companions::page_of_link(item.link, pages)});
    return lines;
}

std::vector<companions::BookmarkLine> pdf_bookmarks(const std::string& book) {
    QPDF pdf;
    pdf.processFile(platform::fs_path(book).string().c_str());
    return companions::read_pdf_bookmarks(pdf);
}

int run(std::string book, std::string out) {
    if (book.empty()) {
        std::fputs(platform::cp1251_to_utf8("Файл книги (djvu или pdf): "_w).c_str(), stdout);
        std::fflush(stdout);
        const std::string typed = platform::read_line("quillary-bookmarks: путь к книге"_w);
        auto path = companions::path_argument(typed);
        if (!path) {
            std::fprintf(stderr, "%s: %s: the name cannot be used\n", kProgram, typed.c_str());
            return 1;
        }
        book = *path;
        while (!book.empty() && book.back() == ' ') book.pop_back();
        while (!book.empty() && book.front() == ' ') book.erase(0, 1);
        if (book.size() >= 2 && book.front() == '"' && book.back() == '"') book = book.substr(1, book.size() - 2);
        if (book.empty()) {
            companions::report(kProgram, "no book given");
            return 1;
        }
    }
    if (out.empty()) out = "bookmarks_" + companions::stem_of(book) + ".txt";
    if (!platform::is_regular_file(book)) {
        companions::report(kProgram, book + ": no such book file");
        return 1;
    }
    std::vector<companions::BookmarkLine> lines;
    switch (kind_of(book)) {
    case Kind::djvu: lines = djvu_bookmarks(book); break;
    case Kind::pdf: lines = pdf_bookmarks(book); break;
    case Kind::unknown:
        companions::report(kProgram, book + ": neither a DjVu nor a PDF file");
        return 1;
    }
    std::string text, missing;
    for (const auto& line : lines) {
        text += std::string(static_cast<std::size_t>(line.depth) * 2, ' ');
        std::string title = platform::utf8_to_cp1251(line.title, '?', &missing);
        // A title is one line: breaks inside it become blanks.
        for (char& c : title)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        text += title;
        if (line.page > 0) text += " " + std::to_string(line.page);
        text += "\n";
    }
    if (!missing.empty())
        std::fprintf(stderr, "%s: characters without a windows-1251 form were written as \"?\": %s\n", kProgram,
                     missing.c_str());
    // An outline saved before (perhaps edited since) is replaced only by a
    // complete new one.
    platform::replace_file(out, text);
    const std::string_view said = lines.empty() ? "В книге нет закладок. Создан пустой файл: "_w
                                                : "Закладки сохранены в файле: "_w;
    std::printf("%s\n", platform::cp1251_to_utf8(std::string(said) + out).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> raw(argv + 1, argv + argc);
    if (raw.size() == 1 && (raw[0] == "--help" || raw[0] == "-h")) {
        usage(stdout);
        return 0;
    }
    if (raw.size() > 2) {
        usage(stderr);
        return 2;
    }
    std::vector<std::string> args;
    for (const auto& r : raw) {
        auto p = companions::path_argument(r);
        if (!p || p->empty()) {
            std::fprintf(stderr, "%s: %s: the name cannot be used\n", kProgram, r.c_str());
            return 2;
        }
        args.push_back(*p);
    }
    try {
        return run(args.size() > 0 ? args[0] : "", args.size() > 1 ? args[1] : "");
    } catch (const platform::Stop& stop) {
        return static_cast<int>(stop.status);
    } catch (const platform::FileError& e) {
        companions::report(kProgram, e.path + ": " + e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    }
    return 1;
}
