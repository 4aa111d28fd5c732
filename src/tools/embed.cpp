#include "tools/embed.hpp"

#include <cstdio>
#include <vector>

#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "text/text.hpp"
#include "tools/commands.hpp"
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

// quillary-embed-djvu's exit status for an outline of more items than a
// DjVu outline holds.
constexpr int kOutlineTooLarge = 3;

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
    text::COLOR_PRINT_CONSOLE(0, 493);
    text::say_whole(e.kind == BookKind::djvu ? "Ждите ... Запущена программа  EmbedBookmarks 1.0. "_w
                                 : "Ждите ... Запущена программа  jpdfbookmarks. "_w);
    text::COLOR_PRINT_CONSOLE(0, 489);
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
        if (e.kind == BookKind::djvu && run.started && run.exit_status == kOutlineTooLarge) {
            text::say_whole(" Оглавление DjVu вмещает не более 65535 закладок; в этом оглавлении их больше."_w);
            text::say_whole(" Новый файл книги не записан."_w);
        }
        text::say_whole(" Выполнялась следующая команда:"_w);
        empty_line();
        text::say_whole(command_text(argv));
        if (!run.started) text::say_whole(" " + argv[0] + ": the program could not be started");
        else if (run.exit_status != 0) text::say_whole(" exit status " + std::to_string(run.exit_status));
        else text::say_whole(" " + result + ": not written");
        return false;
    }
    text::COLOR_PRINT_CONSOLE(0, 228);
    text::say_whole(e.success_head + std::string(" успешно внедрен в "_w) + e.success_book);
    text::say_whole(padded("  Результат внедрения в файле: "_w, 78));
    text::say_whole(result);
    text::COLOR_PRINT_CONSOLE(0, 489);
    return true;
}

void volume_heading(int volume) {
    empty_line();
    text::say_whole(std::string(" Внедрение в том "_w) + two_digits(volume) + " .");
}

}  // namespace

std::string embedded_result_name(std::string_view book, std::string_view extension) {
    const std::string name = platform::name_of(book);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return in_folder(platform::folder_of(book), stem + ".new" + std::string(extension));
}

bool EMBED_UNIVERSAL() {
    const std::string program = services::require_tool(services::Tool::embedbookmarks);
    services::PROMPT_PATH_TO_PARAM(0);
    const std::string folder = books_folder();
    const auto& b = params::book();
    bool all = true;
    if (b.volumes == 0) {
        const std::string book = in_folder(folder, platform::name_of(book_file()));
        book_path() = "\"" + book;
        return embed_one({BookKind::djvu, program, "bookmarks.htm", book, " bookmarks.htm ", book});
    }
    const VolumeRange range = chosen_volumes(b.volumes);
    for (int v = range.first; v <= range.last; ++v) {
        const std::string book = in_folder(folder, trimmed(b.volume_name_list[static_cast<std::size_t>(v - 1)]));
        book_path() = "\"" + book;
        const std::string outline = "bookmarks_" + two_digits(v) + ".htm";
        volume_heading(v);
        all = embed_one({BookKind::djvu, program, outline, book, " " + outline + " ", book}) && all;
    }
    return all;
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
    if (f.option_block.job == 3) platform::change_dir(in_folder(folder, trimmed(b.name_base)));

    if (b.volumes == 0) {
        const std::string book = in_folder(folder, platform::name_of(book_file()));
        book_path() = "\"" + book;
        std::string name = trimmed(b.volume_name_list[0]);
        if (name.empty()) name = platform::name_of(book);
        return embed_one({BookKind::pdf, program, "bookmarks.txt", book, " bookmarks.htm ", name});
    }
    const VolumeRange range = chosen_volumes(b.volumes);
    bool all = true;
    for (int v = range.first; v <= range.last; ++v) {
        const std::string name = trimmed(b.volume_name_list[static_cast<std::size_t>(v - 1)]);
        const std::string book = in_folder(folder, name);
        book_path() = "\"" + book;
        const std::string outline = "bookmarks_" + two_digits(v) + ".txt";
        volume_heading(v);
        all = embed_one({BookKind::pdf, program, outline, book, " " + outline + " ", name}) && all;
    }
    return all;
}

}  // namespace quillary::tools
