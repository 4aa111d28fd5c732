#include "tools/book_pages.hpp"

#include <algorithm>
#include <optional>

#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "tools/companions/book_check.hpp"
#include "tools/companions/common.hpp"
#include "tools/page_files.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;
using services::cat;

namespace {

// The pages of one book, or why they are not known (Russian, windows-1251),
// with the outside tool's own words.
struct Counted {
    std::optional<int> pages;
    std::string why;
    std::string words;
};

Counted count_book_file(const std::string& path) {
    const params::BookParameters& b = params::book();
    if (!platform::is_regular_file(path))
        return {std::nullopt,
                b.is_remote() ? std::string("книга размещена в сети, а ее файла нет рядом с папкой интерфейса"_w)
                              : std::string("такого файла нет"_w),
                {}};
    const auto written = platform::modification_time(path);
    if (written)
        for (const CountedPages& c : state().counted_pages)
            if (c.path == path && c.written == *written && c.pages >= 0) return {c.pages, {}, {}};
    const std::string djvused = services::program_path(services::state().tools.djvused_path);
    // The whole check, as before an embedding: a book cut short may still
    // give its directory's pages, yet it is no book to link into unsaid.
    const companions::BookCheck check = companions::check_book(
        b.document.is_pdf() ? companions::BookKind::pdf : companions::BookKind::djvu, path, djvused);
    if (check.verdict != companions::BookVerdict::whole) return {std::nullopt, check.what, check.words};
    if (written) note_counted_pages(path, *written, check.pages);
    return {check.pages, {}, {}};
}

Counted count_page_files(const std::string& folder) {
    if (!platform::is_directory(folder)) return {std::nullopt, std::string("такой папки нет"_w), {}};
    const PageFileNames pages =
        page_file_names(platform::list_regular_files(folder).names, params::book().document.extension());
    return {static_cast<int>(pages.count()), {}, {}};
}

// The book file as the page mapping's reports name it.
std::string shown_name(const LinkedBook& book) {
    const std::string name = platform::name_of(book.path);
    if (book.page_files) return cat("папка файлов-страниц "_w, name);
    return book.volume == 0 ? cat("файл "_w, name) : cat("файл тома "_w, std::to_string(book.volume), " ", name);
}

void say_unknown(const LinkedBook& book, const Counted& counted) {
    const std::string whose = book.page_files
                                  ? (book.volume == 0 ? std::string(" Папка файлов-страниц книги"_w)
                                                      : cat(" Папка файлов-страниц тома "_w, std::to_string(book.volume)))
                                  : (book.volume == 0 ? std::string(" Файл книги"_w)
                                                      : cat(" Файл тома "_w, std::to_string(book.volume)));
    text::COLOR_PRINT_CONSOLE(0, text::kWarningColour);
    text::say_used(cat(whose, ":"));
    text::print_line(cat("  ", platform::absolute_path(book.path)));
    text::say_used(cat(" ", counted.why, "."));
    for (const std::string_view line : companions::word_lines(counted.words))
        text::print_line(cat("   ", platform::utf8_to_cp1251(line)));
    text::say_used(" Число страниц книги неизвестно: номера страниц не сверяются"_w);
    text::say_used(" с ее последней страницей."_w);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
}

}  // namespace

void note_counted_pages(const std::string& path, std::filesystem::file_time_type written, int pages) {
    std::vector<CountedPages>& counted = state().counted_pages;
    const auto same = std::find_if(counted.begin(), counted.end(), [&](const CountedPages& c) { return c.path == path; });
    if (same != counted.end()) *same = {path, written, pages};
    else counted.push_back({path, written, pages});
}

void hand_book_pages_to_mapping(const std::vector<LinkedBook>& books) {
    for (const LinkedBook& book : books) {
        if (book.volume < 0 || book.volume > params::kMaxVolumes) continue;
        const Counted counted = book.page_files ? count_page_files(book.path) : count_book_file(book.path);
        if (counted.pages) params::count_file_pages(book.volume, *counted.pages, shown_name(book));
        else say_unknown(book, counted);
    }
}

}  // namespace quillary::tools
