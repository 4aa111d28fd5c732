#pragma once
// Console lines of the frame's own that are not the program's classic
// messages (the dialog display, tool search notes): one record with a
// leading blank, every windows-1251 character shown as itself.

#include <string>
#include <string_view>

namespace quillary::frame {

// Joins texts (std::string, string views, literals) into one string.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

void print_line(std::string_view text_1251);

}  // namespace quillary::frame
