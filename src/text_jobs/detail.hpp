#pragma once
// Helpers shared by the text jobs' sources (not part of the area's interface).

#include <string>
#include <string_view>

#include "text/buffer.hpp"

namespace quillary::text_jobs::detail {

inline constexpr std::size_t npos = std::string_view::npos;

// Substring search over a blank-padded line (text::find_padded).
inline std::size_t find(std::string_view line, std::string_view pattern, std::size_t from = 0) {
    return text::find_padded(line, pattern, from);
}
inline bool holds(std::string_view line, std::string_view pattern) { return find(line, pattern) != npos; }

// An integer right-aligned in `width` characters (text::right_aligned_or_stars).
inline std::string fmt(long long value, int width) { return text::right_aligned_or_stars(value, width); }

// Console helpers. `type` goes through the console printer (windows-1251
// text); `straight` writes a record as given (866 or ASCII); `line` shows a
// windows-1251 text without its trailing blanks as one record (text::print_line).
void type(std::string_view text, int count = 78);
void straight(std::string_view text);
void line(std::string_view text);
void blank_line();              // an empty plain line
void colour(int attribute);

}  // namespace quillary::text_jobs::detail
