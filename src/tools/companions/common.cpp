#include "tools/companions/common.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/codepage.hpp"
#include "platform/files.hpp"

namespace quillary::companions {

std::optional<std::string> path_argument(std::string_view utf8) { return platform::utf8_to_cp1251_exact(utf8); }

void report(std::string_view program, std::string_view message) {
    const std::string line = std::string(program) + ": " + platform::cp1251_to_utf8(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

void report_at(std::string_view program, std::string_view file, int line, std::string_view message) {
    report(program, std::string(file) + ":" + std::to_string(line) + ": " + std::string(message));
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
