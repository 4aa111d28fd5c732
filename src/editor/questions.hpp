#pragma once
// The disputed-line decision of the contents editor and its merge,
// structure-chain, continuation and garbage questions. Rows of the source
// list are addressed by the read position, rows of the edited list by the
// accepted-line number.

#include "editor/session.hpp"

namespace quillary::editor::detail {

// The disputed-line decision and its questions; true when the line goes on
// to the number steps. The questions use Q_Line and structure_gap as the
// decision's look-ahead left them.
bool decide_disputed_line(Session& s);
// The look-ahead of the decision: sets Q_Line and structure_gap.
void look_ahead(Session& s);

}  // namespace quillary::editor::detail
