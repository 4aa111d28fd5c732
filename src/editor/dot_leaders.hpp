#pragma once
// The one-time cleaning of a contents text before the interactive editor:
// empty lines, running heads, keyword numbers without their point, the
// subject-index heading (subject_index::state().index_heading_page), the end
// mark, dot leaders and runs of blanks.

#include <string_view>

namespace quillary::editor {

// The one-time cleaning pass: drops empty lines and running heads (asking
// k/o), puts the point after keyword numbers, finds the subject-index heading
// and its page, makes sure of the end mark "// @  ", turns dot leaders and
// blank runs into one blank. The "remove_leadering=yes" marker is left to the
// editor, which writes it when it has finished.
void DELETE_OTTOCHIJA(std::string_view path);

}  // namespace quillary::editor
