#pragma once
// Control-character cleaning of the contents text, at every interface run.

#include <string>
#include <string_view>

namespace quillary::editor {

// Every character of line(1:n) with a code below 32, except line feed and
// carriage return, becomes a blank.
void DELETE_CONTROL_SYMBOL(std::string& line, int n);
// Rewrites the contents file with DELETE_CONTROL_SYMBOL applied to each record.
void EDITING_CONTROLLING_SYMBOL_IN_FILE(std::string_view path);

}  // namespace quillary::editor
