#include "tools/companions/book_check.hpp"

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "services/file_errors.hpp"
#include "tools/companions/djvu_structure.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace quillary::companions {

using namespace quillary::literals;

namespace {

BookCheck failed(BookVerdict verdict, std::string what, std::string words = {}) {
    BookCheck out;
    out.verdict = verdict;
    out.what = std::move(what);
    out.words = std::move(words);
    return out;
}

BookCheck djvu_book(const std::string& path, const std::string& djvused) {
    std::string bytes;
    try {
        bytes = platform::read_file(path);
    } catch (const platform::FileError& e) {
        return failed(BookVerdict::unreadable, services::reason_in_russian(e));
    }
    if (const DjvuFault fault = djvu_book_fault(path, bytes); !fault.what.empty())
        return failed(fault.damaged ? BookVerdict::damaged : BookVerdict::unchecked, fault.what, fault.words);
    return djvulibre_pages(path, djvused);
}

BookCheck pdf_book(const std::string& path) {
    PdfPages read = read_pdf_pages(path);
    if (read.password_needed)
        return failed(BookVerdict::locked, std::string("книга открывается только с паролем пользователя"_w));
    if (!read.pages) return failed(BookVerdict::damaged, std::string("libqpdf не читает книгу"_w), read.error);
    BookCheck out;
    out.pages = *read.pages;
    return out;
}

}  // namespace

// DjVuLibre's own reading of the book: djvused opens it and counts its pages.
BookCheck djvulibre_pages(const std::string& path, const std::string& djvused) {
    platform::RunOptions options;
    options.capture_output = true;
    options.capture_errors = true;
    const auto run = platform::run_program({djvused.empty() ? std::string("djvused") : djvused, path, "-e", "n"}, options);
    if (!run.started)
        return failed(BookVerdict::unchecked, std::string("не удается проверить книгу: не запускается djvused"_w),
                      platform::cp1251_to_utf8(services::reason_in_russian(run.errors)));
    std::size_t used = 0;
    int pages = -1;
    try {
        pages = std::stoi(run.output, &used);
    } catch (const std::exception&) {
    }
    if (!run.ok() || pages < 0) {
        BookCheck out = failed(BookVerdict::damaged, std::string("DjVuLibre не открывает книгу"_w), run.errors);
        out.djvused_refused = true;
        return out;
    }
    BookCheck out;
    out.pages = pages;
    return out;
}

BookCheck book_pages(BookKind kind, const std::string& path, const std::string& djvused) {
    return kind == BookKind::djvu ? djvulibre_pages(path, djvused) : pdf_book(path);
}

BookCheck check_book(BookKind kind, const std::string& path, const std::string& djvused) {
    const FileContent content = content_of(path);
    BookCheck out;
    if (content == FileContent::unreadable) {
        out = failed(BookVerdict::unreadable, std::string("файл не открывается"_w));
        // One byte read again gives the system's reason.
        try {
            platform::read_file_start(path, 1);
        } catch (const platform::FileError& e) {
            out.what = services::reason_in_russian(e);
        }
    } else if (content != (kind == BookKind::djvu ? FileContent::djvu : FileContent::pdf)) {
        out = failed(BookVerdict::not_a_book, not_a_book_what(content, kind == BookKind::djvu ? "DjVu" : "PDF"));
    } else {
        out = kind == BookKind::djvu ? djvu_book(path, djvused) : pdf_book(path);
    }
    out.content = content;
    return out;
}

}  // namespace quillary::companions
