#include "tools/commands.hpp"

#include <chrono>

#include "text/buffer.hpp"
#include "text/console.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

std::string command_text(const std::vector<std::string>& argv) {
    std::string out;
    for (const auto& a : argv) {
        if (!out.empty()) out += ' ';
        if (a.empty() || a.find_first_of(" \t\"'") != std::string::npos) out += "\"" + a + "\"";
        else out += a;
    }
    return out;
}

double ELAPSED_TIME() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string unquote(std::string_view stored) {
    std::string_view s = text::used(stored);
    const std::size_t first = s.find_first_not_of(' ');
    if (first != std::string_view::npos && s[first] == '"') {
        s.remove_prefix(first + 1);
        if (!s.empty() && s.back() == '"') s.remove_suffix(1);
    }
    return std::string(s);
}

std::string& book_path() { return state().book_path; }

std::string book_file() { return unquote(book_path()); }

void empty_line() { text::TYPE_OEM(" ", 1); }

}  // namespace quillary::tools
