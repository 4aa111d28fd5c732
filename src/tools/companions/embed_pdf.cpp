// quillary-embed-pdf -i "~" -p "|" --apply OUTLINE.txt --out OUT.pdf IN.pdf
// Writes OUT.pdf: IN.pdf with the outline of OUTLINE.txt in place of any
// outline it had. IN.pdf is never written.

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/signals.hpp"
#include "platform/stop.hpp"
#include "tools/companions/common.hpp"
#include "tools/companions/exit_status.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/page_links.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace {

using namespace quillary;
using namespace quillary::literals;
constexpr const char* kProgram = "quillary-embed-pdf";

void usage(std::FILE* to) {
    std::fputs(
        "Usage: quillary-embed-pdf [-i INDENT] [-p SEPARATOR] --apply OUTLINE.txt --out OUT.pdf IN.pdf\n"
        "Writes OUT.pdf: IN.pdf with the outline of OUTLINE.txt (windows-1251), replacing\n"
        "any outline IN.pdf had. One item per record: INDENT repeated once per level,\n"
        "the title, SEPARATOR, then a page field (1-based page, in digits, zero-led or not)\n"
        "or -1 for none, then attributes separated by commas: #RRGGBB, Red, Black, Blue,\n"
        "Bold, notBold, italic, notitalic, close, FitWidth, FitHeight, Uri,ADDR,\n"
        "Launch,FILE, GoToFile,FILE. INDENT defaults to \"~\", SEPARATOR to \"|\".\n"
        "IN.pdf is not changed. Exit status 0 only on success; 4 when an item leads\n"
        "to no page of its book: past its last page, or a page field that is no\n"
        "page number (0, 5a, 5.0, 0x5, -5, an empty field); 5 when IN.pdf opens\n"
        "only with its user password, 6 when IN.pdf is not a PDF book, 7 when the\n"
        "new file would not read back with the pages of IN.pdf and the outline\n"
        "applied (nothing is written then). Uri,ADDR opens ADDR, an address\n"
        "without its \"http://\" or one written whole (\"https://...\").\n"
        "An encrypted IN.pdf keeps its encryption.\n",
        to);
}

struct Arguments {
    std::string indent = "~";
    std::string separator = "|";
    std::string outline, out, in;
};

bool parse_arguments(const std::vector<std::string>& args, Arguments& a) {
    std::vector<std::string> positional;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        auto value = [&](std::string& into) {
            if (k + 1 >= args.size()) return false;
            into = args[++k];
            return true;
        };
        bool ok = true;
        if (arg == "-i" || arg == "--indentation") ok = value(a.indent);
        else if (arg == "-p" || arg == "--page-sep") ok = value(a.separator);
        else if (arg == "--apply" || arg == "-a") ok = value(a.outline);
        else if (arg == "--out" || arg == "-o") ok = value(a.out);
        else if (!arg.empty() && arg[0] == '-' && arg != "-") ok = false;
        else positional.push_back(arg);
        if (!ok) return false;
    }
    if (positional.size() != 1 || a.outline.empty() || a.out.empty() || a.separator.empty()) return false;
    a.in = positional[0];
    return true;
}

// libqpdf's warnings about a damaged book, said once in Russian with the
// library's own words below.
void report_repairs(QPDF& pdf, const std::string& book) {
    std::string words;
    for (const QPDFExc& w : pdf.getWarnings()) words += w.what() + std::string("\n");
    if (!words.empty())
        companions::report(kProgram, book + std::string(": книга повреждена; взято то, что удалось восстановить:"_w), words);
}

int run(const Arguments& a) {
    if (const std::string why = companions::unreadable_book(a.in); !why.empty()) {
        companions::report(kProgram, why + std::string("; ничего не записано"_w));
        return 1;
    }
    // libqpdf would only say, in its own words, that it finds no PDF structure.
    if (const auto content = platform::is_regular_file(a.in) ? companions::content_of(a.in) : companions::FileContent::other;
        content != companions::FileContent::pdf && content != companions::FileContent::unreadable) {
        companions::report(kProgram, companions::not_a_book_text(a.in, content, "PDF"));
        return companions::kNotABook;
    }
    if (platform::same_file(a.in, a.out)) {
        companions::report(kProgram, a.out + std::string(": новый файл занял бы место самой книги; ничего не записано"_w));
        return 1;
    }
    const auto records = platform::try_read_lines(a.outline);
    if (!records) {
        companions::report(kProgram, a.outline + std::string(": не удается прочитать оглавление; ничего не записано"_w));
        return 1;
    }
    companions::TextOutline outline = companions::read_outline_text(*records, a.indent, a.separator);

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(platform::fs_path(a.in).string().c_str());
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password) {
            companions::report(kProgram, a.in + std::string(": книга открывается только с паролем пользователя; "
                                                            "оглавление не внедрено"_w));
            return companions::kPasswordNeeded;
        }
        companions::report(kProgram, a.in + std::string(": не удается прочитать книгу PDF; ничего не записано:"_w), e.what());
        return 1;
    }
    report_repairs(pdf, a.in);

    // An item on no page, or past the last page, would open nothing: the
    // outline is refused whole.
    const std::vector<companions::PageLink> links = companions::page_links(outline.items);
    if (const companions::NoPageLinks none = companions::links_to_no_page(links); none.count != 0) {
        companions::report(kProgram, companions::no_page_text(a.outline, none) + std::string("; ничего не записано"_w));
        return companions::kPagesPastEnd;
    }
    const companions::PagesPastEnd past =
        companions::book_links_past_end(companions::BookKind::pdf, a.in, links, "djvused");
    if (past.count != 0) {
        companions::report(kProgram, companions::pages_past_end_text(a.outline, past) +
                                         std::string("; ничего не записано"_w));
        return companions::kPagesPastEnd;
    }
    companions::apply_outline(pdf, outline.items, outline.warnings);
    for (const auto& w : outline.warnings) companions::report_at(kProgram, a.outline, w.line, w.text);

    platform::remove_dead_temporaries(platform::folder_of(a.out));
    const int pages = companions::pdf_page_count(pdf);
    std::shared_ptr<Buffer> bytes;
    try {
        bytes = companions::write_pdf_book(pdf);
    } catch (const std::exception& e) {
        report_repairs(pdf, a.in);
        companions::report(kProgram, a.out + std::string(": новый файл книги не записан; прежний файл оставлен как был:"_w),
                           e.what());
        return 1;
    }
    report_repairs(pdf, a.in);
    // A copy that reads back otherwise (pages lost, the outline not the one
    // applied) is no embedded book: it is not written, and an earlier result
    // stays. The hook of end-to-end tests, QUILLARY_FAULT="copy:<new file's
    // name>", checks the first half of the copy alone, as if the writer had
    // stopped there.
    std::string_view copy = companions::bytes_of(*bytes);
    if (platform::fault_asked("copy", a.out)) copy = copy.substr(0, copy.size() / 2);
    std::string words;
    if (const std::string fault = companions::written_book_fault(copy, pages, outline.items, words); !fault.empty()) {
        const bool earlier = platform::file_exists(a.out);
        companions::report(kProgram,
                           a.in + std::string(": копия книги с оглавлением читается иначе, чем сама книга ("_w) + fault +
                               std::string("); новый файл книги не записан"_w) +
                               std::string(earlier ? "; прежний файл оставлен как был"_w : ""_w),
                           words);
        return companions::kCopyReadsOtherwise;
    }
    // The platform's writer puts the whole file in place or leaves the old one.
    try {
        platform::write_file(a.out, companions::bytes_of(*bytes));
    } catch (const platform::FileError& e) {
        companions::report(kProgram, companions::book_not_written(a.out, e));
        return 1;
    }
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
    std::vector<std::string> args;
    for (const auto& r : raw) {
        auto p = companions::path_argument(r);
        if (!p) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, r.c_str(),
                         platform::cp1251_to_utf8("в имени есть знаки вне кодировки windows-1251"_w).c_str());
            return 2;
        }
        args.push_back(*p);
    }
    Arguments a;
    if (!parse_arguments(args, a)) {
        usage(stderr);
        return 2;
    }
    try {
        return run(a);
    } catch (const platform::FileError& e) {
        companions::report(kProgram, companions::file_error_text(e));
    } catch (const std::exception& e) {
        companions::report(kProgram, a.out + std::string(": новый файл книги не записан из-за ошибки:"_w), e.what());
    }
    return 1;
}
