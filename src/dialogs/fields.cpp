// The edit-field helpers: a field's first number and its text cut to width.

#include "dialogs/fields.hpp"

#include <algorithm>
#include <charconv>

namespace quillary::dialogs {

bool read_field_number(std::string_view text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size()) {
        // An emptied field means no number: 0, never the number typed before.
        value = 0;
        return false;
    }
    std::size_t start = i;
    if (text[i] == '+') start = ++i;
    else if (text[i] == '-') ++i;
    std::size_t digits_end = i;
    while (digits_end < text.size() && text[digits_end] >= '0' && text[digits_end] <= '9') ++digits_end;
    if (digits_end == i) return false;
    if (digits_end < text.size()) {
        const char next = text[digits_end];
        if (next != ' ' && next != '\t' && next != ',' && next != '/') return false;
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + digits_end, number);
    if (ec != std::errc() || end != text.data() + digits_end) return false;
    value = number;
    return true;
}

std::string fit_field(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace quillary::dialogs
