#include "tools/embed.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "services/file_errors.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/book_pages.hpp"
#include "tools/commands.hpp"
#include "tools/companions/book_check.hpp"
#include "tools/companions/common.hpp"
#include "tools/companions/exit_status.hpp"
#include "tools/companions/outline_htm.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/page_links.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;

namespace {

enum class BookKind { djvu, pdf };

std::string two_digits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string trimmed(std::string_view text) { return std::string(text::used(text)); }

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

// The folder above the interface folder, which holds the parameter file.
std::string books_folder() {
    const std::string param = services::param_file_path();
    return platform::folder_of(platform::folder_of(param));
}

using platform::in_folder;
using services::cat;

// The volumes of this run: those the user chose for the per-volume outlines,
// else every volume.
struct VolumeRange {
    int first;
    int last;
};
VolumeRange chosen_volumes(int volumes) {
    const ToolsState& s = state();
    const int first = s.first_volume < 1 ? 1 : s.first_volume;
    const int last = s.last_volume <= 0 || s.last_volume > volumes ? volumes : s.last_volume;
    return {first, last < params::kMaxVolumes ? last : params::kMaxVolumes};
}

struct Embedding {
    BookKind kind;
    std::string program;       // the companion to run
    std::string outline;       // the outline file in the current folder
    std::string book;          // the book file's full path
    std::string success_head;  // what the success line names before " успешно внедрен в "
    std::string success_book;  // and after it
    int volume = 0;            // 0 for a book of one file
};

// Runs one embedding and prints its block; true on success.
bool embed_one(const Embedding& e) {
    // The result of an earlier run stays until the companion renames a whole
    // new one over it, so that a failed run keeps the last good book.
    const std::string result = embedded_result_name(e.book, e.kind == BookKind::djvu ? ".djvu" : ".pdf");

    std::vector<std::string> argv;
    if (e.kind == BookKind::djvu) argv = {e.program, e.outline, e.book};
    else argv = {e.program, "-i", "~", "-p", "|", "--apply", e.outline, "--out", result, e.book};

    empty_line();
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::say_whole(e.kind == BookKind::djvu ? "Ждите ... Запущена программа  EmbedBookmarks 1.0. "_w
                                 : "Ждите ... Запущена программа  jpdfbookmarks. "_w);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnYellowHigh);
    empty_line();

    const double start = ELAPSED_TIME();
    const auto run = platform::run_program(argv);
    const double seconds = ELAPSED_TIME() - start;
    empty_line();
    text::say_whole(padded(e.kind == BookKind::djvu ? " Время работы  EmbedBookmarks 1.0:"_w : " Время работы jpdfbookmarks:"_w, 78));
    char timing[64];
    std::snprintf(timing, sizeof timing, "%15.2f", seconds);
    text::say_whole(std::string(timing) + std::string("  сек."_w));

    if (!run.ok() || !platform::is_regular_file(result)) {
        empty_line();
        text::say_whole(" Произошла ошибка при внедрении bookmark."_w);
        const int status = run.started ? run.exit_status : -1;
        if (e.kind == BookKind::djvu && status == companions::kOutlineTooLarge) {
            text::say_whole(" Оглавление DjVu вмещает не более 65535 закладок; в этом оглавлении их больше."_w);
            text::say_whole(" Новый файл книги не записан."_w);
        } else if (status == companions::kPagesPastEnd) {
            text::say_whole(" Оглавление ведет не на страницу книги: за последнюю или на страницу без номера."_w);
            text::say_whole(" Новый файл книги не записан."_w);
        } else if (status == companions::kNotABook) {
            text::say_whole(cat(" Файл "_w, e.book, e.kind == BookKind::djvu ? " - не книга DjVu:"_w : " - не книга PDF:"_w));
            text::say_whole(" внедрить в него оглавление нельзя. Новый файл книги не записан."_w);
        } else if (status == companions::kCopyReadsOtherwise) {
            text::say_whole(cat(" Копия книги "_w, e.book, " с оглавлением читается иначе, чем сама книга:"_w));
            text::say_whole(" оглавление не внедрено. Новый файл книги не записан."_w);
            if (platform::is_regular_file(result)) text::say_whole(cat(" Прежний файл "_w, result, " оставлен как был."_w));
        } else if (e.kind == BookKind::djvu && status == companions::kBookDamaged) {
            text::say_whole(cat(" Файл книги "_w, e.book, " поврежден (обрезан или испорчен):"_w));
            text::say_whole(" оглавление не внедрено. Новый файл книги не записан."_w);
            text::say_whole(" Замените файл книги целым и внедрите оглавление снова."_w);
            if (platform::is_regular_file(result)) text::say_whole(cat(" Прежний файл "_w, result, " оставлен как был."_w));
        } else if (e.kind == BookKind::pdf && status == companions::kPasswordNeeded) {
            text::say_whole(cat(" Книга "_w, e.book, " открывается только с паролем пользователя:"_w));
            text::say_whole(" внедрить в нее оглавление нельзя. Новый файл книги не записан."_w);
        }
        text::say_whole(" Выполнялась следующая команда:"_w);
        empty_line();
        text::say_whole(command_text(argv));
        if (!run.started)
            text::say_whole(cat(" Программу "_w, argv[0], " не удается запустить: "_w, services::reason_in_russian(run.errors), "."));
        else if (run.exit_status != 0) text::say_whole(cat(" Код завершения программы: "_w, std::to_string(run.exit_status)));
        else text::say_whole(cat(" Файл "_w, result, " не записан."_w));
        return false;
    }
    text::COLOR_PRINT_CONSOLE(0, text::kRedOnYellow);
    text::say_whole(e.success_head + std::string(" успешно внедрен в "_w) + e.success_book);
    text::say_whole(padded("  Результат внедрения в файле: "_w, 78));
    text::say_whole(result);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnYellowHigh);
    return true;
}

// Before any book file is written: every outline of the run against the
// pages of the books its items lead into (the book file, or another volume
// beside it). False when an item leads past a book's last page; the console
// says how many do, and the first.
bool pages_fit(const std::vector<Embedding>& plan) {
    const bool djvu_book = !plan.empty() && plan.front().kind == BookKind::djvu;
    const std::string djvused =
        djvu_book ? services::program_path(services::prompt_path(services::Tool::djvused)) : std::string();
    bool fit = true;
    for (const Embedding& e : plan) {
        const auto records = platform::try_read_lines(e.outline);
        if (!records) continue;  // the companion names the missing outline
        const bool djvu = e.kind == BookKind::djvu;
        const std::vector<companions::PageLink> links =
            djvu ? companions::page_links(companions::read_outline_htm(*records))
                 : companions::page_links(companions::read_outline_text(*records, "~", "|").items);
        if (const companions::NoPageLinks none = companions::links_to_no_page(links); none.count != 0) {
            if (fit) {
                empty_line();
                text::say_whole(" Произошла ошибка при внедрении bookmark."_w);
            }
            fit = false;
            text::say_whole(cat(" В оглавлении "_w, e.outline, " закладок, ведущих не на страницу книги: "_w,
                                std::to_string(none.count), "."));
            text::say_whole(cat(" Первая из них - \""_w, none.first.title, "\", стр. \""_w, none.first.written,
                                "\": такой страницы нет ни в одной книге."_w));
            continue;
        }
        const companions::PagesPastEnd past = companions::book_links_past_end(
            djvu ? companions::BookKind::djvu : companions::BookKind::pdf, e.book, links, djvused);
        if (past.count == 0) continue;
        if (fit) {
            empty_line();
            text::say_whole(" Произошла ошибка при внедрении bookmark."_w);
        }
        fit = false;
        text::say_whole(cat(" В оглавлении "_w, e.outline, " закладок, ведущих за конец книги: "_w,
                            std::to_string(past.count), "."));
        text::say_whole(cat(" Первая из них - \""_w, past.first.title, "\", стр. "_w, companions::page_text(past.first),
                            ", а в файле "_w, past.book, " страниц: "_w, std::to_string(past.pages), "."));
    }
    if (!fit) {
        text::say_whole(plan.size() > 1 ? " Оглавление не внедрено ни в один том: новые файлы книги не записаны."_w
                                        : " Оглавление не внедрено: новый файл книги не записан."_w);
        text::say_whole(" Проверьте номера страниц в оглавлении и параметры \"Shift=\", \"missing_pages=\"."_w);
    }
    return fit;
}

void volume_heading(int volume) {
    empty_line();
    text::say_whole(std::string(" Внедрение в том "_w) + two_digits(volume) + " .");
}

// Checks the pages of every outline, then embeds each; true when all were embedded.
bool embed_all(const std::vector<Embedding>& plan) {
    if (!pages_fit(plan)) return false;
    bool all = true;
    for (const Embedding& e : plan) {
        book_path() = "\"" + e.book;
        if (e.volume != 0) volume_heading(e.volume);
        all = embed_one(e) && all;
    }
    return all;
}

}  // namespace

std::string embedded_result_name(std::string_view book, std::string_view extension) {
    const std::string name = platform::name_of(book);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return in_folder(platform::folder_of(book), stem + ".new" + std::string(extension));
}

namespace {

// The pages of a DjVu file written at `written` (nothing when the system does
// not tell): counted by djvused once for that time. -1 when DjVuLibre does
// not open it, -2 when djvused cannot be started.
int djvu_pages(const std::string& path, std::optional<std::filesystem::file_time_type> written) {
    if (written)
        for (const CountedPages& c : state().counted_pages)
            if (c.path == path && c.written == *written) return c.pages;
    const std::string djvused = services::program_path(services::state().tools.djvused_path);
    const companions::BookCheck check = companions::djvulibre_pages(path, djvused);
    const int pages = check.verdict == companions::BookVerdict::whole       ? check.pages
                      : check.verdict == companions::BookVerdict::unchecked ? -2
                                                                            : -1;
    if (written) note_counted_pages(path, *written, pages);
    return pages;
}

}  // namespace

DjvuCopy judge_djvu_copy(std::string_view book_file) {
    const std::string book(book_file);
    DjvuCopy out;
    out.path = embedded_result_name(book, ".djvu");
    if (!platform::is_regular_file(out.path)) return out;
    const auto copy_written = platform::modification_time(out.path);
    const auto book_written = platform::modification_time(book);
    if (copy_written && book_written && *copy_written < *book_written) {
        out.verdict = DjvuCopy::Verdict::older;
        return out;
    }
    out.copy_pages = djvu_pages(out.path, copy_written);
    if (out.copy_pages == -1) {
        out.verdict = DjvuCopy::Verdict::unreadable;
        return out;
    }
    out.book_pages = out.copy_pages < 0 ? -2 : djvu_pages(book, book_written);
    // Where either count is missing (djvused cannot be started, the book itself
    // does not open) the times alone decide.
    const bool counted = out.copy_pages >= 0 && out.book_pages >= 0;
    out.verdict = counted && out.copy_pages != out.book_pages ? DjvuCopy::Verdict::other_pages
                                                              : DjvuCopy::Verdict::current;
    return out;
}

namespace {

// Why a book file the run will embed into cannot take the outline, with what
// to do, and the end of the run (nothing is written yet).
[[noreturn]] void refuse_book(const std::string& path, int volume, const companions::BookCheck& check,
                              std::string_view expected, std::string_view djvused) {
    using companions::BookVerdict;
    std::string head = volume == 0 ? std::string(" Файл книги"_w) : cat(" Файл тома "_w, std::to_string(volume));
    std::string what = cat(" ", check.what, ".");
    std::string advice;
    switch (check.verdict) {
        case BookVerdict::damaged:
            head += " поврежден (обрезан или испорчен):"_w;
            advice = " Замените его целым (скопируйте книгу снова)"_w;
            break;
        case BookVerdict::not_a_book:
            head += cat(" - не книга "_w, expected, ":");
            what = cat(" ", check.what, " (так говорят его первые байты)."_w);
            advice = " Положите на его место саму книгу"_w;
            break;
        case BookVerdict::locked:
            head += " открывается только с паролем пользователя:"_w;
            what.clear();
            advice = " Сохраните книгу без пароля"_w;
            break;
        default:
            head += " не удается проверить:"_w;
            advice = " Устраните причину"_w;
            break;
    }
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::say_used(head);
    text::print_line(platform::absolute_path(path));
    if (!what.empty()) text::say_used(what);
    // The tool's own words, as it wrote them (a path in them is UTF-8).
    for (const std::string_view line : companions::word_lines(check.words))
        text::print_line(cat("   ", platform::utf8_to_cp1251(line)));
    // The djvused of a tool record may be some other program, which opens no book.
    if (check.djvused_refused && !djvused.empty()) {
        text::say_used(cat(" Книгу открывала программа из записи "_w, services::record_name(services::Tool::djvused), ":"));
        text::print_line(cat("   ", djvused));
        text::say_used(" Если это не djvused из DjVuLibre, исправьте путь в записи или удалите запись."_w);
    }
    text::say_used(" Внедрить в него закладки нельзя."_w);
    text::say_used(cat(advice, " и запустите задание снова"_w));
    text::say_used(" или запустите его без внедрения закладок."_w);
    text::say_refusal_end(" Ничего не изменено."_w);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace

void refuse_books_not_whole(std::string_view books_folder, std::string_view book_name) {
    const auto& b = params::book();
    const bool pdf = b.document.is_pdf();
    // The djvused of the tool record when it is known, else the one the companion runs; never a question.
    const std::string djvused = services::program_path(services::state().tools.djvused_path);
    std::vector<std::pair<std::string, int>> files;
    if (b.volumes == 0) files.emplace_back(std::string(book_name), 0);
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
        files.emplace_back(trimmed(b.volume_name_list[static_cast<std::size_t>(v - 1)]), v);
    std::vector<std::string> checked;
    for (const auto& [name, volume] : files) {
        const std::string path = in_folder(std::string(books_folder), name);
        if (std::find(checked.begin(), checked.end(), path) != checked.end()) continue;
        checked.push_back(path);
        const auto written = platform::modification_time(path);
        const companions::BookCheck check =
            companions::check_book(pdf ? companions::BookKind::pdf : companions::BookKind::djvu, path, djvused);
        if (check.verdict != companions::BookVerdict::whole) refuse_book(path, volume, check, pdf ? "PDF" : "DjVu", djvused);
        // Its copy with the outline is judged by these pages after the embedding,
        // and the page links of the run are checked against them.
        if (written) note_counted_pages(path, *written, check.pages);
    }
}

bool EMBED_UNIVERSAL() {
    const std::string program = services::require_tool(services::Tool::embedbookmarks);
    services::PROMPT_PATH_TO_PARAM(0);
    const std::string folder = books_folder();
    const auto& b = params::book();
    std::vector<Embedding> plan;
    if (b.volumes == 0) {
        const std::string book = in_folder(folder, platform::name_of(book_file()));
        book_path() = "\"" + book;
        plan.push_back({BookKind::djvu, program, "bookmarks.htm", book, " bookmarks.htm ", book});
        return embed_all(plan);
    }
    const VolumeRange range = chosen_volumes(b.volumes);
    for (int v = range.first; v <= range.last; ++v) {
        const std::string book = in_folder(folder, trimmed(b.volume_name_list[static_cast<std::size_t>(v - 1)]));
        const std::string outline = "bookmarks_" + two_digits(v) + ".htm";
        plan.push_back({BookKind::djvu, program, outline, book, " " + outline + " ", book, v});
    }
    return embed_all(plan);
}

bool EMBED_P_UNIVERSAL() {
    services::ServicesState& f = services::state();
    const auto& b = params::book();
    // Job 3 uses the path read at start-up, but never an unknown one.
    std::string program = f.option_block.job == 3 ? services::program_path(f.tools.jpdfbookmarks_path) : "";
    if (program.empty()) program = services::require_tool(services::Tool::jpdfbookmarkse);
    if (f.option_block.job == 3) {
        // The outline text lies in the interface folder below the book's folder.
        const std::string book_folder = platform::folder_of(book_file());
        if (!book_folder.empty()) platform::change_dir(book_folder);
    }
    services::PROMPT_PATH_TO_PARAM(0);
    const std::string folder = books_folder();
    // The outline text lies beside the parameter file, in the interface folder.
    if (f.option_block.job == 3) platform::change_dir(platform::folder_of(services::param_file_path()));

    std::vector<Embedding> plan;
    if (b.volumes == 0) {
        const std::string book = in_folder(folder, platform::name_of(book_file()));
        book_path() = "\"" + book;
        std::string name = trimmed(b.volume_name_list[0]);
        if (name.empty()) name = platform::name_of(book);
        plan.push_back({BookKind::pdf, program, "bookmarks.txt", book, " bookmarks.htm ", name});
        return embed_all(plan);
    }
    const VolumeRange range = chosen_volumes(b.volumes);
    for (int v = range.first; v <= range.last; ++v) {
        const std::string name = trimmed(b.volume_name_list[static_cast<std::size_t>(v - 1)]);
        const std::string book = in_folder(folder, name);
        const std::string outline = "bookmarks_" + two_digits(v) + ".txt";
        plan.push_back({BookKind::pdf, program, outline, book, " " + outline + " ", name, v});
    }
    return embed_all(plan);
}

}  // namespace quillary::tools
