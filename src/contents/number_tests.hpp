#pragma once
// Number tests on the words of a contents line, used by the contents
// structuring and the contents editor.

#include <string_view>

namespace quillary::contents {

// True when each of the first n characters of str is a point or a digit
// (a structure number such as 1.2.3); true for n of 0 or less. Positions
// past the end of str read as blanks.
bool DIGIT_AND_DOT(std::string_view str, int n);

// The number of non-empty point-separated groups in str(1:n): every
// character other than "." counts as a digit and the runs are counted.
// 1.2.3 gives 3, 1..2. gives 2, a lone point 0, n = 0 gives 0.
int NUMBER_SUBSTRINGS_BETWEEN_POINT(std::string_view str, int n);

}  // namespace quillary::contents
