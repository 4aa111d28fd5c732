// quillary-embed-djvu BOOKMARKS.htm BOOK.djvu
// Writes BOOK.new.djvu beside the book: a copy with the outline of
// BOOKMARKS.htm. A bundled book gets its outline chunk spliced in directly;
// other books go through one djvused run. The book itself is never written.

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/signals.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "tools/companions/book_check.hpp"
#include "tools/companions/common.hpp"
#include "tools/companions/djvu_navm.hpp"
#include "tools/companions/djvu_structure.hpp"
#include "tools/companions/exit_status.hpp"
#include "tools/companions/outline_htm.hpp"
#include "tools/companions/page_links.hpp"

namespace {

using namespace quillary;
using namespace quillary::literals;
constexpr const char* kProgram = "quillary-embed-djvu";

void usage(std::FILE* to) {
    std::fputs(
        "Usage: quillary-embed-djvu BOOKMARKS.htm BOOK.djvu\n"
        "Writes BOOK.new.djvu beside BOOK.djvu: a copy of the book with the outline\n"
        "of BOOKMARKS.htm (windows-1251). A bundled book gets the outline directly\n"
        "(compressed by DjVuLibre's bzz); other books go through djvused. Both are\n"
        "found on PATH. The book itself is not changed. Exit status 0 only on\n"
        "success; 3 when the outline has more than 65,535 items, which a DjVu\n"
        "outline cannot hold; 4 when an item leads to no page of its book: past\n"
        "its last page, or a page written otherwise than as a page number in\n"
        "digits (\"#0\", \"#5a\", \"#5.0\", \"#+1\", an empty \"#\"), in a link into the\n"
        "book (\"#12\") or into a DjVu book beside it (\"T2.djvu#12\"); a link by a\n"
        "page's name (\"#intro\", a name that begins with no digit or sign) is\n"
        "DjVu's own and goes in as written;\n"
        "6 when BOOK.djvu is not a DjVu book; 7 when the new copy would not be\n"
        "whole or would not open in DjVuLibre with the book's pages; 8 when\n"
        "BOOK.djvu is damaged: cut short, a chunk past the end of what holds it,\n"
        "a directory whose names do not decode, a file of an indirect book missing\n"
        "or damaged, a book DjVuLibre cannot open (nothing is written then, and an\n"
        "earlier BOOK.new.djvu stays).\n",
        to);
}

// What the console adds when a new copy is refused: an earlier result stays.
std::string earlier_kept(const std::string& result) {
    return platform::file_exists(result) ? std::string("; прежний файл оставлен как был"_w) : std::string();
}

// The new copy checked before it is put in place: a copy that is not whole
// is not written, and an earlier result stays. The hook of end-to-end tests,
// QUILLARY_FAULT="copy:<new file's name>", checks the first half of the copy
// alone, as if the writer had stopped there.
bool copy_is_whole(std::string_view copy, const std::string& book_path, const std::string& result) {
    if (platform::fault_asked("copy", result)) copy = copy.substr(0, copy.size() / 2);
    const std::string fault = companions::djvu_structure_fault(copy);
    if (fault.empty()) return true;
    companions::report(kProgram, book_path + std::string(": копия книги с оглавлением повреждена: "_w) + fault +
                                     std::string("; новый файл книги не записан"_w) + earlier_kept(result));
    return false;
}

// The new copy written out (`written`, not yet under the result's name) as
// the book was checked: DjVuLibre opens it, with the book's `pages`. 0 when it
// does, else the exit status (an earlier result stays).
int copy_opens(const std::string& written, int pages, const std::string& book_path, const std::string& result) {
    const companions::BookCheck copy = companions::check_book(companions::BookKind::djvu, written, "djvused");
    if (copy.verdict == companions::BookVerdict::whole && copy.pages == pages) return 0;
    const std::string head = book_path + std::string(": копия книги с оглавлением "_w);
    const std::string tail = std::string("; новый файл книги не записан"_w) + earlier_kept(result);
    if (copy.verdict == companions::BookVerdict::whole) {
        companions::report(kProgram, head + std::string("открывается с другим числом страниц ("_w) +
                                         std::to_string(copy.pages) + std::string(", а в книге "_w) +
                                         std::to_string(pages) + ")" + tail);
        return companions::kCopyReadsOtherwise;
    }
    if (copy.verdict == companions::BookVerdict::damaged) {
        companions::report(kProgram, head + std::string("повреждена: "_w) + copy.what + tail, copy.words);
        return companions::kCopyReadsOtherwise;
    }
    companions::report(kProgram, head + std::string("не проверена: "_w) + copy.what + tail, copy.words);
    return 1;
}

// The result through djvused: for the books whose layout the splice does not
// know (indirect index files, one-page files...).
bool embed_with_djvused(const std::string& outline, const std::string& book_path, const std::string& part,
                        const std::string& result) {
    const std::string outline_file = part + ".outline";
    const platform::RemovedOnSignal outline_on_signal(platform::fs_path(outline_file).string());
    // djvused runs in the result's folder and reads and saves plain ASCII
    // names there, so that no path needs quoting inside its script. The
    // outline goes through a file: djvused reads it faster than from its
    // script.
    std::string script;
    if (outline.empty()) {
        script = "remove-outline; save-bundled " + platform::name_of(part);
    } else {
        platform::write_file(outline_file, outline);
        script = "set-outline " + platform::name_of(outline_file) + "; save-bundled " + platform::name_of(part);
    }
    platform::RunOptions options;
    options.capture_errors = true;
    options.working_dir = platform::folder_of(part);
    const std::string book_arg = book_path[0] == '/' ? book_path : platform::current_dir() + "/" + book_path;
    const auto run = platform::run_program({"djvused", book_arg, "-e", script}, options);
    platform::remove_file(outline_file);
    if (!run.started) {
        companions::report(kProgram, result + std::string(": новый файл книги не записан: не удается запустить djvused"_w),
                           run.errors);
        return false;
    }
    if (run.exit_status != 0 || !platform::is_regular_file(part)) {
        platform::remove_file(part);
        companions::report(kProgram,
                           result + std::string(": новый файл книги не записан: djvused не смог записать оглавление в "_w) +
                               book_path + std::string(" (код завершения "_w) + std::to_string(run.exit_status) + "):",
                           run.errors);
        return false;
    }
    return true;
}

int run(const std::string& outline_path, const std::string& book_path) {
    if (const std::string why = companions::unreadable_book(book_path); !why.empty()) {
        companions::report(kProgram, why + std::string("; ничего не записано"_w));
        return 1;
    }
    if (!platform::is_regular_file(book_path)) {
        companions::report(kProgram, companions::not_a_book_text(book_path, companions::FileContent::other, "DjVu"));
        return companions::kNotABook;
    }
    // The book checked before anything is written (book_check.hpp): of a file
    // of another kind djvused would only say, in its own internal lines, that
    // it cannot open it; a book cut short still opens in djvused and counts
    // every page, but its last pages no longer decode, and djvused would copy
    // it as it is.
    const companions::BookCheck check = companions::check_book(companions::BookKind::djvu, book_path, "djvused");
    switch (check.verdict) {
        case companions::BookVerdict::whole: break;
        case companions::BookVerdict::not_a_book:
            companions::report(kProgram, companions::not_a_book_text(book_path, check.content, "DjVu"));
            return companions::kNotABook;
        case companions::BookVerdict::damaged:
            companions::report(kProgram, book_path + std::string(": файл книги поврежден: "_w) + check.what +
                                             std::string("; ничего не записано"_w),
                               check.words);
            return companions::kBookDamaged;
        default:
            companions::report(kProgram, book_path + ": " + check.what + std::string("; ничего не записано"_w),
                               check.words);
            return 1;
    }
    const std::string book = platform::read_file(book_path);
    const auto records = platform::try_read_lines(outline_path);
    if (!records) {
        companions::report(kProgram, outline_path + std::string(": не удается прочитать оглавление; ничего не записано"_w));
        return 1;
    }
    const std::vector<companions::OutlineEntry> entries = companions::read_outline_htm(*records);
    // Whichever way the book is written, an outline that does not fit is
    // refused first: the chunk's 16-bit count would wrap and lose items.
    if (const std::size_t count = companions::count_entries(entries); count > companions::kMaxOutlineItems) {
        companions::report(kProgram, outline_path + std::string(": в оглавлении закладок: "_w) + std::to_string(count) +
                                         std::string(", а оглавление DjVu вмещает не более 65535; ничего не записано"_w));
        return companions::kOutlineTooLarge;
    }
    if (const companions::OutlineEntry* long_one = companions::first_title_too_long(entries)) {
        companions::report(kProgram, outline_path + ": " + companions::title_too_long_text(*long_one) +
                                         std::string("; ничего не записано"_w));
        return 1;
    }
    // An item on no page, or past the last page, would open nothing: the
    // outline is refused whole.
    const std::vector<companions::PageLink> links = companions::page_links(entries);
    if (const companions::NoPageLinks none = companions::links_to_no_page(links); none.count != 0) {
        companions::report(kProgram, companions::no_page_text(outline_path, none) + std::string("; ничего не записано"_w));
        return companions::kPagesPastEnd;
    }
    const companions::PagesPastEnd past =
        companions::book_links_past_end(companions::BookKind::djvu, book_path, links, "djvused", check.pages);
    if (past.count != 0) {
        companions::report(kProgram,
                           companions::pages_past_end_text(outline_path, past) + std::string("; ничего не записано"_w));
        return companions::kPagesPastEnd;
    }
    std::string payload;
    try {
        if (!entries.empty()) payload = companions::navm_payload(entries);
    } catch (const companions::DoesNotFit& e) {
        companions::report(kProgram, outline_path + std::string(": оглавление не умещается в файл DjVu: "_w) + e.what() +
                                         std::string("; ничего не записано"_w));
        return 1;
    }

    const std::string result = companions::beside(book_path, companions::stem_of(book_path) + ".new.djvu");
    platform::remove_dead_temporaries(platform::folder_of(result));
    if (const auto layout = companions::find_bundled_layout(book)) {
        std::string navm;
        if (!payload.empty()) {
            std::string errors;
            auto packed = companions::bzz_encode(payload, errors);
            if (!packed) {
                companions::report(kProgram, result + std::string(": новый файл книги не записан: bzz не сжал оглавление:"_w),
                                   errors);
                return 1;
            }
            navm = std::move(*packed);
        }
        // The platform's writer puts the whole book in place or leaves the old one.
        try {
            const std::string copy = companions::splice_navm(book, *layout, navm);
            if (!copy_is_whole(copy, book_path, result)) return companions::kCopyReadsOtherwise;
            int refused = 0;
            platform::write_file_if(result, copy, [&](const std::string& written) {
                refused = copy_opens(written, check.pages, book_path, result);
                return refused == 0;
            });
            return refused;
        } catch (const platform::FileError& e) {
            companions::report(kProgram, companions::book_not_written(result, e));
            return 1;
        } catch (const companions::DoesNotFit& e) {
            companions::report(kProgram, result + std::string(": новый файл книги не записан: "_w) + e.what());
            return 1;
        } catch (const std::runtime_error& e) {
            companions::report(kProgram, result + std::string(": новый файл книги не записан:"_w), e.what());
            return 1;
        }
    }
    const std::string part = companions::temporary_beside(result);
    // djvused writes the new book under this name: a signal takes it away
    // until it is the result's.
    platform::RemovedOnSignal part_on_signal(platform::fs_path(part).string());
    try {
        if (!embed_with_djvused(companions::djvused_outline(entries), book_path, part, result)) return 1;
        if (!copy_is_whole(platform::read_file(part), book_path, result)) {
            platform::remove_file(part);
            return companions::kCopyReadsOtherwise;
        }
        if (const int refused = copy_opens(part, check.pages, book_path, result); refused != 0) {
            platform::remove_file(part);
            return refused;
        }
    } catch (const platform::FileError& e) {
        platform::remove_file(part);
        companions::report(kProgram, companions::book_not_written(result, e));
        return 1;
    }
    bool moved = false;
    {
        const platform::SignalsHeld held;
        moved = companions::move_over(part, result);
        if (moved) part_on_signal.release();
    }
    if (!moved) {
        platform::remove_file(part);
        companions::report(kProgram, result + std::string(": новый файл книги не записан: не удается поставить его на место; "
                                                          "прежний файл оставлен как был"_w));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A signal ends the program without its temporary files (and the program it waits for).
    platform::end_runs_cleanly_on_signals();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(stdout);
        return 0;
    }
    if (args.size() != 2) {
        usage(stderr);
        return 2;
    }
    std::vector<std::string> paths;
    for (const auto& a : args) {
        auto p = companions::path_argument(a);
        if (!p || p->empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, a.c_str(),
                         platform::cp1251_to_utf8("в имени есть знаки вне кодировки windows-1251"_w).c_str());
            return 2;
        }
        paths.push_back(*p);
    }
    try {
        return run(paths[0], paths[1]);
    } catch (const platform::FileError& e) {
        companions::report(kProgram, companions::file_error_text(e));
    } catch (const std::exception& e) {
        companions::report(kProgram, paths[1] + std::string(": оглавление не внедрено из-за ошибки:"_w), e.what());
    }
    return 1;
}
