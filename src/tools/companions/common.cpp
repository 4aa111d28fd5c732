#include "tools/companions/common.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "services/file_errors.hpp"

namespace quillary::companions {

using namespace quillary::literals;

std::optional<std::string> path_argument(std::string_view utf8) { return platform::utf8_to_cp1251_exact(utf8); }

std::vector<std::string_view> word_lines(std::string_view words) {
    std::vector<std::string_view> lines;
    while (!words.empty()) {
        const std::size_t end = words.find('\n');
        std::string_view line = words.substr(0, end);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    }
    return lines;
}

std::string visible(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

void report(std::string_view program, std::string_view message, std::string_view words) {
    std::string text = std::string(program) + ": " + platform::cp1251_to_utf8(visible(message)) + "\n";
    for (const std::string_view line : word_lines(words)) text += "  " + visible(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string file_error_text(const platform::FileError& e) {
    return e.path + ": " + services::reason_in_russian(e);
}

std::string book_not_written(std::string_view result, const platform::FileError& e) {
    // The file layer's words around the system's reason speak of a text: the
    // system's reason alone is said.
    const std::string russian = e.reason == platform::FileReason::is_folder ? std::string("это папка"_w)
                                : e.error != 0 ? services::errno_in_russian(e.error)
                                               : services::reason_in_russian(e);
    return std::string(result) + std::string(": новый файл книги не записан: "_w) + russian +
           std::string("; прежний файл оставлен как был"_w);
}

void report_at(std::string_view program, std::string_view file, int line, std::string_view message) {
    report(program, std::string(file) + ":" + std::to_string(line) + ": " + std::string(message));
}

std::string unreadable_book(std::string_view path) {
    if (platform::names_nothing(path)) return std::string(path) + std::string(": нет такого файла книги"_w);
    if (platform::is_directory(path)) return std::string(path) + std::string(": это папка, а не файл книги"_w);
    // A pipe or a device is not opened here: reading it could wait for ever.
    if (platform::file_exists(path) && !platform::is_regular_file(path)) return {};
    try {
        platform::read_file_start(path, 1);
    } catch (const platform::FileError& e) {
        return file_error_text(e);
    }
    return {};
}

FileContent content_of(std::string_view path) {
    std::ifstream in(platform::fs_path(path), std::ios::binary);
    if (!in) return FileContent::unreadable;
    char head[1024];
    in.read(head, sizeof head);
    const std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
    if (bytes.empty()) return FileContent::empty;
    if (bytes.starts_with("AT&TFORM")) return FileContent::djvu;
    if (bytes.find("%PDF-") != std::string_view::npos) return FileContent::pdf;
    return FileContent::other;
}

std::string not_a_book_what(FileContent found, std::string_view expected) {
    std::string what;
    if (found == FileContent::empty) what = ", а пустой файл"_w;
    else if (found == FileContent::djvu) what = ", а книга DjVu"_w;
    else if (found == FileContent::pdf) what = ", а книга PDF"_w;
    return std::string("это не книга "_w) + std::string(expected) + what;
}

std::string not_a_book_text(std::string_view path, FileContent found, std::string_view expected) {
    return std::string(path) + ": " + not_a_book_what(found, expected) + std::string("; ничего не записано"_w);
}

std::string stem_of(std::string_view path) {
    const std::string name = platform::name_of(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

std::string beside(std::string_view path, std::string_view name) {
    const std::string folder = platform::folder_of(path);
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

bool ends_with_no_case(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = tail[i], b = suffix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

std::string temporary_beside(std::string_view target) {
    // A plain ASCII name, so that it can go into a tool's script unquoted.
    return beside(target, ".quillary-" + std::to_string(::getpid()) + ".part");
}

bool move_over(std::string_view part, std::string_view target) {
    std::error_code ec;
    std::filesystem::rename(platform::fs_path(part), platform::fs_path(target), ec);
    return !ec;
}

}  // namespace quillary::companions
