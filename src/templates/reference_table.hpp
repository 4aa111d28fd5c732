#pragma once
// The commented reference table appended to a new parameter file: ready-made
// key lines to switch on, a boxed table of every key, the level keywords of
// the contents, and notes; every record but the hints is a comment for the
// parameter reader.

#include <string>
#include <vector>

namespace quillary::templates {

// The 235 records of the commented reference table.
std::vector<std::string> COMMENT();

}  // namespace quillary::templates
