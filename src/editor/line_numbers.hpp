#pragma once
// The number steps of the editor's walk, after the disputed-line decision:
// heading and page numbers of a line, the structure-number question and the
// subject-index line of the contents.

#include "editor/session.hpp"

namespace quillary::editor::detail {

void heading_and_page_numbers(Session& s);
void structure_number_check(Session& s);
// A line beginning "Index 7" or "INDEX 312" ends the structure; the warning,
// at the end of the walk, shows such a line when more lines follow it.
void index_line_test(Session& s);
void index_line_warning(const Session& s);

}  // namespace quillary::editor::detail
