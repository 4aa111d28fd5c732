#pragma once
// Level assignment: every stored line before the last end mark gets its
// structure code from its first word (keywords, block markers, Roman
// numerals, appendix words, structure numbers), asking the user about Roman
// numerals where the text leaves them open. The codes are listed in levels.cpp.

#include "contents/run.hpp"

namespace quillary::contents {

void assign_levels(StructureRun& run);

}  // namespace quillary::contents
