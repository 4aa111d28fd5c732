#pragma once
// Small helpers shared by the generator's source files.

#include <algorithm>
#include <string>
#include <string_view>

#include "text/buffer.hpp"

namespace quillary::html::detail {

using text::holds;

// True when `name` ends with `extension` (".djvu", ".pdf") in any letter case:
// "Algebra.DJVU" is complete as the user wrote it.
inline bool ends_with_extension(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}



}  // namespace quillary::html::detail
