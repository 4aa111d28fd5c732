#include "text_jobs/detail.hpp"

#include <algorithm>

#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::text_jobs::detail {

std::size_t find(std::string_view line, std::string_view pattern, std::size_t from) {
    if (pattern.empty()) return from <= line.size() ? from : npos;
    const std::size_t hit = line.find(pattern, from);
    if (hit != npos) return hit;
    // Matches that run past the end, where the buffer holds blanks.
    const std::size_t start = line.size() >= pattern.size() ? line.size() - pattern.size() + 1 : 0;
    for (std::size_t p = std::max(start, from); p < line.size(); ++p) {
        const std::size_t inside = line.size() - p;
        if (line.substr(p) != pattern.substr(0, inside)) continue;
        if (pattern.substr(inside).find_first_not_of(' ') == npos) return p;
    }
    return npos;
}

std::string fmt(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

void type(std::string_view text, int count) { text::TYPE_OEM(text, count); }

void straight(std::string_view text) { text::print_straight(text); }

void line(std::string_view text) {
    std::string copy(text::used(text));
    text::ANSII_OEM(copy, static_cast<int>(copy.size()));
    text::print_straight(copy);
}

void blank_line() { text::print_straight(""); }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

}  // namespace quillary::text_jobs::detail
