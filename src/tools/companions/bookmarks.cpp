// quillary-bookmarks [BOOK [OUT.txt]]
// Saves the outline of a DjVu book (a bundled book's outline chunk read
// directly, other books through djvused) or of a PDF (through libqpdf) as indented text in windows-1251: one entry per line, two blanks
// per level, the title and, when the entry leads to a page, a blank and the
// page number. Without arguments it asks for the book on standard input (again
// for a name of no file) and saves bookmarks_<book stem>.txt in the current
// folder. A text already there
// with other content is kept as <name>.old (.old2...); a book without an
// outline writes nothing.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/signals.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "text/files.hpp"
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
        "folder (bookmarks_<book file name>.txt when another DjVu or PDF book of that\n"
        "stem lies beside the book). An earlier OUT.txt with other content is kept as\n"
        "OUT.txt.old (.old2...). Without arguments the book's path is read from\n"
        "standard input. Exit status 0 only when the outline was saved; a book without\n"
        "an outline writes nothing and gives 1. When QUILLARY_SAVED_OUTLINE names a\n"
        "file, the saved text's full path (nothing when none was saved) is written there.\n",
        to);
}

enum class Kind { djvu, pdf, unknown };

// The kind of a book by its content, whatever its name says.
Kind kind_of(const std::string& path) {
    switch (companions::content_of(path)) {
        case companions::FileContent::djvu: return Kind::djvu;
        case companions::FileContent::pdf: return Kind::pdf;
        default: return Kind::unknown;
    }
}

bool book_name(std::string_view name) {
    return companions::ends_with_no_case(name, ".djvu") || companions::ends_with_no_case(name, ".djv") ||
           companions::ends_with_no_case(name, ".pdf");
}

// The text's name in the current folder: bookmarks_<book stem>.txt, or
// bookmarks_<book file name>.txt when another DjVu or PDF book of that stem
// lies beside the book (war.djvu and war.pdf), so that the two never write
// one text.
std::string text_name_for(const std::string& book) {
    const std::string name = platform::name_of(book);
    const std::string stem = companions::stem_of(book);
    const std::string folder = platform::folder_of(book);
    for (const std::string& other : platform::list_folder(folder.empty() ? "." : folder)) {
        if (other == name || companions::stem_of(other) != stem || !book_name(other)) continue;
        if (platform::is_regular_file(companions::beside(book, other))) return "bookmarks_" + name + ".txt";
    }
    return "bookmarks_" + stem + ".txt";
}

// An outside tool's failure: the Russian line and the tool's own words.
struct ToolFailure {
    std::string message;  // windows-1251
    std::string words;
};

std::string djvused_failure(const std::string& book, const platform::ProcessResult& run) {
    if (!run.started) return book + std::string(": не удается запустить djvused"_w);
    return book + std::string(": djvused не смог прочитать закладки книги (код завершения "_w) +
           std::to_string(run.exit_status) + "):";
}

// The outline through djvused: for the books whose layout the direct reader
// does not know.
std::vector<companions::BookmarkLine> djvused_bookmarks(const std::string& book) {
    platform::RunOptions options;
    options.capture_output = true;
    options.capture_errors = true;
    // One run: the page list (for links that name pages by id or title), then the outline.
    const auto run = platform::run_program({"djvused", "-u", book, "-e", "ls; print-outline"}, options);
    if (!run.ok()) throw ToolFailure{djvused_failure(book, run), run.errors};
    // The outline begins at the first line that begins with "(bookmarks".
    std::size_t outline = run.output.rfind("(bookmarks", 0) == 0 ? 0 : run.output.find("\n(bookmarks");
    outline = outline == std::string::npos ? run.output.size() : outline;
    const auto pages = companions::parse_page_list(std::string_view(run.output).substr(0, outline));
    try {
        return companions::parse_djvu_outline(std::string_view(run.output).substr(outline), pages);
    } catch (const std::runtime_error&) {
        throw ToolFailure{book + std::string(": оглавление книги, выданное djvused, не читается; закладки не сохранены"_w), ""};
    }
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
    if (!payload)
        companions::report(kProgram, book + std::string(": bzz не распаковал оглавление книги; оно читается через djvused:"_w),
                           errors);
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
            if (!run.ok()) throw ToolFailure{djvused_failure(book, run), run.errors};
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
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(platform::fs_path(book).string().c_str());
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password)
            throw ToolFailure{book + std::string(": книга открывается только с паролем пользователя; закладки не прочитаны"_w), ""};
        throw ToolFailure{book + std::string(": не удается прочитать книгу PDF:"_w), e.what()};
    }
    std::vector<companions::BookmarkLine> lines = companions::read_pdf_bookmarks(pdf);
    std::string words;
    for (const QPDFExc& w : pdf.getWarnings()) words += w.what() + std::string("\n");
    if (!words.empty())
        companions::report(kProgram, book + std::string(": книга повреждена; взято то, что удалось восстановить:"_w), words);
    return lines;
}

// The program's job 8 names in QUILLARY_SAVED_OUTLINE a file in which the
// extractor says which text it saved (its full path; nothing when it saved
// none), so that two runs in one folder never take each other's text.
void tell_saved(const std::string& saved) {
    const char* report = std::getenv("QUILLARY_SAVED_OUTLINE");
    if (report == nullptr || *report == '\0') return;
    const auto path = platform::utf8_to_cp1251_exact(report);
    if (!path) return;
    std::string full = saved;
    if (!full.empty() && full.front() != '/') full = platform::in_folder(platform::current_dir(), full);
    try {
        platform::write_file(*path, full.empty() ? "" : full + "\n");
    } catch (const platform::FileError& e) {
        companions::report(kProgram, companions::file_error_text(e));
    }
}

// The book typed on standard input, asked as an Open-file dialog asks: a name
// that names nothing, or that the system cannot take, is said and asked
// again; an empty line is Cancel (nullopt, said). Each line is read once.
std::optional<std::string> asked_book() {
    for (;;) {
        std::fputs(platform::cp1251_to_utf8("Файл книги (djvu или pdf): "_w).c_str(), stdout);
        std::fflush(stdout);
        const std::string typed = platform::read_line("quillary-bookmarks: путь к книге"_w);
        auto path = companions::path_argument(typed);
        if (!path) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, typed.c_str(),
                         platform::cp1251_to_utf8("в имени есть знаки вне кодировки windows-1251"_w).c_str());
            return std::nullopt;
        }
        std::string book = *path;
        while (!book.empty() && book.back() == ' ') book.pop_back();
        while (!book.empty() && book.front() == ' ') book.erase(0, 1);
        if (book.size() >= 2 && book.front() == '"' && book.back() == '"') book = book.substr(1, book.size() - 2);
        if (book.empty()) {
            companions::report(kProgram, "файл книги не задан"_w);
            return std::nullopt;
        }
        if (platform::name_too_long(book)) {
            companions::report(kProgram, std::string("имя слишком длинное: "_w) + text::shortened_name(book));
            companions::report(
                kProgram, "в имени файла или папки не больше 255 байт (русская буква - 2 байта), во всем пути не больше 4095."_w);
        } else if (platform::names_nothing(book)) {
            companions::report(kProgram, book + std::string(": нет такого файла книги"_w));
        } else {
            return book;
        }
        companions::report(kProgram, "выберите существующий файл; пустая строка - отмена"_w);
    }
}

// Saves the outline; `saved` gets the text's name once it is written.
int run(std::string book, std::string out, std::string& saved) {
    if (book.empty()) {
        std::optional<std::string> asked = asked_book();
        if (!asked) return 1;
        book = std::move(*asked);
    }
    // Each case that leaves no text is named; nothing is written.
    if (const std::string why = companions::unreadable_book(book); !why.empty()) {
        companions::report(kProgram, why);
        return 1;
    }
    const Kind kind = platform::is_regular_file(book) ? kind_of(book) : Kind::unknown;
    if (kind == Kind::unknown) {
        companions::report(kProgram, book + std::string(": это не файл книги DjVu или PDF"_w));
        return 1;
    }
    if (out.empty()) out = text_name_for(book);
    const std::vector<companions::BookmarkLine> lines = kind == Kind::djvu ? djvu_bookmarks(book) : pdf_bookmarks(book);
    if (lines.empty()) {
        // An empty text would replace the one saved (and perhaps edited) before.
        companions::report(kProgram,
                           book + std::string(": в книге нет закладок; текст "_w) + out + std::string(" не записан"_w));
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
        std::fprintf(stderr, "%s: %s%s\n", kProgram,
                     platform::cp1251_to_utf8(out + std::string(": знаки без формы в windows-1251 записаны как \"?\": "_w))
                         .c_str(),
                     missing.c_str());
    // A text saved before (and perhaps edited since) is kept first; the new
    // one replaces it only when complete, and the kept copy stays (and is
    // said) only then.
    const std::string kept = platform::keep_earlier_text(out, text);
    try {
        platform::replace_file(out, text);
    } catch (const platform::FileError&) {
        if (!kept.empty()) platform::remove_file(kept);
        throw;
    }
    if (!kept.empty())
        std::printf("%s\n",
                    platform::cp1251_to_utf8(std::string(" Прежний файл "_w) + out + std::string(" сохранен как "_w) + kept)
                        .c_str());
    saved = out;
    std::printf("%s\n", platform::cp1251_to_utf8(std::string("Закладки сохранены в файле: "_w) + out).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A signal ends the program without its temporary files (and the program it waits for).
    platform::end_runs_cleanly_on_signals();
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
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, r.c_str(),
                         platform::cp1251_to_utf8("в имени есть знаки вне кодировки windows-1251"_w).c_str());
            return 2;
        }
        args.push_back(*p);
    }
    std::string saved;
    int status = 1;
    try {
        status = run(args.size() > 0 ? args[0] : "", args.size() > 1 ? args[1] : "", saved);
    } catch (const platform::Stop& stop) {
        status = static_cast<int>(stop.status);
    } catch (const ToolFailure& f) {
        companions::report(kProgram, f.message, f.words);
    } catch (const platform::FileError& e) {
        companions::report(kProgram, companions::file_error_text(e));
    } catch (const std::exception& e) {
        companions::report(kProgram, std::string("закладки не сохранены из-за ошибки:"_w), e.what());
    }
    tell_saved(saved);
    return status;
}
