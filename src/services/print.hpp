#pragma once
// The small text joins the jobs' files share.

#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace quillary::services {

// Joins texts (std::string, string views, literals) into one string.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

using platform::in_folder;

// A number right-aligned in `width` characters.
inline std::string right(long long value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Latin capitals made small (file extensions and names are compared so).
inline std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace quillary::services
