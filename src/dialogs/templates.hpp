#pragma once
// The dialog templates of the program (dialogs 101, 109, 111, 116, 118 and
// 119), held by id in one registry that the engine's find_template and
// register_template read and extend.

#include <map>

#include "dialogs/engine.hpp"

namespace quillary::dialogs {

// Every template by its id; the program's own are there from the first call.
std::map<int, DialogTemplate>& registry();

}  // namespace quillary::dialogs
