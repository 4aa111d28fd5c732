#pragma once
// Small helpers shared by the generator's source files.

#include <algorithm>
#include <string>
#include <string_view>

#include "text/text.hpp"

namespace quillary::html::detail {

inline bool holds(std::string_view text, std::string_view key) { return text.find(key) != std::string_view::npos; }

// True when `name` ends with `extension` (".djvu", ".pdf") in any letter case:
// "Algebra.DJVU" is complete as the user wrote it.
inline bool ends_with_extension(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// A console message whose text may be longer than the usual 78 characters.
inline void say(std::string_view message) { text::TYPE_OEM(message, std::max(78, text::used_length(message))); }

// A number right-aligned in a field of `width` characters (wider numbers stay whole).
inline std::string right_aligned(long long value, std::size_t width) {
    std::string s = text::num(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace quillary::html::detail
