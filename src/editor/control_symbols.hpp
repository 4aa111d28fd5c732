#pragma once
// Control-character cleaning of the contents text, at every interface run.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::editor {

// Every character of line(1:n) with a code below 32, except line feed and
// carriage return, becomes a blank.
void DELETE_CONTROL_SYMBOL(std::string& line, int n);
// DELETE_CONTROL_SYMBOL applied to each record; true when any changed.
bool clean_control_symbols(std::vector<std::string>& records);
// Rewrites the contents file with DELETE_CONTROL_SYMBOL applied to each record
// (only when that changes it, the typed text kept first as <name>.old).
void EDITING_CONTROLLING_SYMBOL_IN_FILE(std::string_view path);

}  // namespace quillary::editor
