#pragma once
// Heading rewrite for the output pass: a rank heading loses the block marker
// typed in front of it and shows its title in bold, followed by its page part;
// a plain or numbered line loses a first word that begins with "*".

#include <string>

#include "contents/run.hpp"

namespace quillary::contents {

// Rewrites a rank heading (codes -1 to -6 and -11): block marker removed,
// title in bold, page part kept. Other codes leave the line unchanged.
void rewrite_heading(std::string& line, const StoredLine& stored);
// Drops a first word that begins with "*" from a line of positive code.
void remove_star_word(std::string& line, const StoredLine& stored);

}  // namespace quillary::contents
