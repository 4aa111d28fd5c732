#pragma once
// Line classes of the edited contents and the joining of headings that the
// typist wrapped over two or three lines, at the end of the walk. No
// question is asked here.

#include "editor/session.hpp"

namespace quillary::editor::detail {

void classify_and_join(Session& s);

}  // namespace quillary::editor::detail
