#pragma once
// Tests on the text of a contents line: structure heading, page number at
// its end, share of dotted first words.

#include <span>
#include <string>

namespace quillary::editor {

// Does the text begin like a structure heading (keyword, block marker,
// paragraph sign, structure number)? The text is taken at its full size (a
// text without any blank has no first word and gives false); it is
// left-justified in place.
bool VERIFY_STRUCTURE(std::string& str);
// Is the last word of the text a page number (digits only)? The text is
// left-justified in place.
bool YES_NUMBER_END_LINE(std::string& str);
// 100 when every one of the first n lines begins with a word holding a point
// (the text up to its first blank; a line without a blank does not count),
// else 0.
int COUNT_STRUCTURS(std::span<const std::string> lines, int n);

}  // namespace quillary::editor
