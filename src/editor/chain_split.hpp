#pragma once
// The chain-splitting question, a branch of the disputed-line decision: a
// structure line without page number, a chain of Q_Line lines with neither,
// closed by a line with a page number. The user splits the chain into groups
// that are joined to the disputed line, deleted, or joined with the closing line.

#include "editor/session.hpp"

namespace quillary::editor::detail {

void CHAIN_SPLITTING_QUESTION(Session& s);

}  // namespace quillary::editor::detail
