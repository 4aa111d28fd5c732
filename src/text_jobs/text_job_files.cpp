// What the text jobs 4 and 5 share: the records of a text file, the Open-file
// prompt with its Cancel rule, and the group of files chosen by one of them.
#include "text_jobs/text_job_files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text_jobs/detail.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "services/file_errors.hpp"

namespace quillary::text_jobs {

using namespace quillary::literals;

std::vector<std::string> read_text_records(std::string_view path) {
    if (!platform::is_regular_file(path)) {
        if (platform::is_directory(path)) throw platform::FileError(std::string(path), platform::FileReason::is_folder);
        throw platform::FileError(std::string(path), platform::FileReason::no_such_file);
    }
    text::refuse_utf8_text(path);
    const std::string all = platform::read_file(path);
    std::vector<std::string> records;
    // Old Macintosh texts end their records with a lone "\r"; any other file
    // keeps a "\r" inside a record as part of it.
    const bool mac = all.find('\n') == std::string::npos && all.find('\r') != std::string::npos;
    const char end_char = mac ? '\r' : '\n';
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(end_char, start);
        if (end == std::string::npos) end = all.size();
        std::size_t stop = end;
        if (!mac && stop > start && all[stop - 1] == '\r') --stop;
        records.emplace_back(all, start, stop - start);
        start = end + 1;
    }
    return records;
}

namespace {

// The Open-file prompt until it gives a path: a Cancel has said "No file name
// specified"; a second Cancel in a row means the user wants out.
std::string chosen_path() {
    for (int cancels = 0;;) {
        const text::ChosenFile chosen = text::GET_NAME_FILE1();
        if (!chosen.cancelled) return chosen.path;
        if (++cancels == 2) throw platform::Stop{platform::ExitStatus::ok};
    }
}

}  // namespace

std::string choose_file() {
    for (;;) {
        const std::string path = chosen_path();
        if (!platform::is_directory(path)) return path;
        // A folder is no text to read; asked again, as the dialog would open it.
        text::say_used(std::string(" Указана папка, а нужен файл: "_w) + path);
    }
}

void make_output_folder(const std::string& folder) {
    text::MAKE_DIR(folder);
    const int err = platform::folder_write_error(folder);
    if (err == 0) return;
    const std::string why = err == ENOTDIR && platform::file_exists(folder)
                                ? std::string("на ее месте лежит файл, а не папка"_w)
                                : services::errno_in_russian(err);
    detail::colour(text::kLightMagentaOnYellowHigh);
    text::say_whole(std::string("В папку "_w) + folder + std::string(" нельзя записать результаты: "_w) + why + ".");
    detail::colour(text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

NewOutputFolder::NewOutputFolder(const std::string& folder)
    : folder_(folder), made_(!platform::is_directory(folder)) {
    if (made_)
        on_signal_ = platform::RemovedOnSignal(platform::fs_path(folder).string(),
                                               platform::RemovedOnSignal::Kind::empty_folder);
    try {
        make_output_folder(folder);
    } catch (...) {
        if (made_) platform::remove_empty_folder(folder_);
        throw;
    }
}

NewOutputFolder::~NewOutputFolder() {
    if (made_ && !kept_) platform::remove_empty_folder(folder_);
}

namespace {

std::string lower_latin(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The extension of a file name: from its last point, whole; "" without one.
std::string extension_of(std::string_view name) {
    const std::size_t point = name.find_last_of('.');
    return point == std::string_view::npos ? std::string() : std::string(name.substr(point));
}

}  // namespace

FileGroup SELECT_FILE() {
    detail::type("Найдите папку, где лежат  файлы, подлежащие обработке"_w);
    detail::type("и укажите на любой файл"_w);
    platform::pause("to continue press \"Enter\"");
    std::string chosen;
    bool folder_answered = false;
    std::optional<std::string> folder;
    while (!folder) {
        chosen = chosen_path();
        folder_answered = platform::is_directory(chosen);
        folder = text::folder_of_answer(chosen);
    }
    detail::line(chosen);
    platform::pause("to continue press \"Enter\"");

    FileGroup group;
    group.folder = *folder;
    // A folder answered names no extension: the texts of these jobs are ".txt".
    group.extension = folder_answered ? ".txt" : extension_of(platform::name_of(chosen));
    const std::string wanted = lower_latin(group.extension);
    const platform::RegularFiles files = platform::list_regular_files(group.folder);
    for (const std::string& utf8 : files.unnamed)
        text::print_line(std::string("Файл пропущен: "_w) + text::name_without_1251_form(utf8));
    for (const std::string& name : files.names)
        if (lower_latin(extension_of(name)) == wanted) group.names.push_back(name);
    std::string pattern = "*" + group.extension;
    if (pattern.size() < 8) pattern.resize(8, ' ');
    detail::line("Directory:" + pattern);
    return group;
}

std::vector<std::string> texts_to_process(const FileGroup& group, const std::function<bool(std::string_view)>& skipped,
                                          std::string_view skipped_rule, std::string_view expected) {
    std::vector<std::string> names;
    for (const std::string& name : group.names)
        if (!skipped(name)) names.push_back(name);
    if (names.empty()) {
        const std::string pattern = "*" + (group.extension.empty() ? std::string() : group.extension);
        detail::colour(text::kLightMagentaOnYellowHigh);
        text::say_whole(std::string("В папке "_w) + group.folder + std::string(" нет файлов "_w) + pattern +
                        std::string(" для обработки"_w) + (group.names.empty() ? "." : ":"));
        if (!group.names.empty()) text::say_whole(skipped_rule);
        text::say_whole("Делать нечего: результаты не созданы."_w);
        detail::colour(text::kNormalColour);
        throw platform::Stop{platform::ExitStatus::error};
    }
    for (const std::string& name : names) text::refuse_unless_text(platform::in_folder(group.folder, name), expected);
    return names;
}

}  // namespace quillary::text_jobs
