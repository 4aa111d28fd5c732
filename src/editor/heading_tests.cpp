#include "editor/heading_tests.hpp"

#include <algorithm>

#include "editor/common.hpp"

namespace quillary::editor {

using namespace detail;

namespace {

constexpr int kKeywordRoom = 500;

// Moves the leading blanks of the text to its end; the size stays.
void left_justify(std::string& str) {
    const std::size_t first = str.find_first_not_of(' ');
    if (first == std::string::npos || first == 0) return;
    str.erase(0, first);
    str.append(first, ' ');
}

bool all_digits(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c); });
}

}  // namespace

bool VERIFY_STRUCTURE(std::string& str) {
    left_justify(str);
    const std::size_t k = str.find(' ');
    // No blank: the text fills its whole room and has no first word; a blank
    // at the start: the text is all blank.
    if (k == std::string::npos || k == 0) return false;
    const std::string_view w(str.data(), k);
    if (holds(std::string_view(str).substr(0, 2), "\xA7")) return true;  // the paragraph sign
    if (all_digits(w)) return true;
    if (std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c) || c == '.'; })) return true;
    const std::size_t point = w.find('.');
    if (point != std::string_view::npos && point + 1 < w.size()) return true;
    return holds_any(padded_word(w, kKeywordRoom), verify_structure_keywords());
}

bool YES_NUMBER_END_LINE(std::string& str) {
    const std::size_t used = str.find_last_not_of(' ');
    if (used == std::string::npos) return false;
    std::string trimmed = str.substr(0, used + 1);
    left_justify(trimmed);
    str.replace(0, used + 1, trimmed);
    const std::string_view t(str.data(), str.find_last_not_of(' ') + 1);
    const std::size_t blank = t.rfind(' ');
    return all_digits(blank == std::string_view::npos ? t : t.substr(blank + 1));
}

int COUNT_STRUCTURS(std::span<const std::string> lines, int n) {
    const int count_of = std::min<int>(n, static_cast<int>(lines.size()));
    if (n <= 0) return 0;
    int count = 0;
    for (int k = 0; k < count_of; ++k) {
        const std::string& line = lines[static_cast<std::size_t>(k)];
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos && holds(std::string_view(line).substr(0, blank + 1), ".")) ++count;
    }
    return count / n * 100;
}

}  // namespace quillary::editor
