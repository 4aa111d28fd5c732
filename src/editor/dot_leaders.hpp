#pragma once
// The one-time cleaning of a contents text before the interactive editor:
// empty lines, running heads, keyword numbers without their point, the
// subject-index heading (subject_index::state().index_heading_page), the end
// mark, dot leaders and runs of blanks.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::editor {

// The one-time cleaning pass: drops empty lines and running heads (asking
// k/o), puts the point after keyword numbers, finds the subject-index heading
// and its page, makes sure of the end mark "// @  ", turns dot leaders and
// blank runs into one blank. The "remove_leadering=yes" marker is left to the
// editor, which writes it when it has finished.
// The typed text is kept first as <name>.old when the pass changes it.
void DELETE_OTTOCHIJA(std::string_view path);
// The same pass on the records of a contents text, without writing them.
std::vector<std::string> remove_dot_leaders(const std::vector<std::string>& records);

}  // namespace quillary::editor
