#include "tools/state.hpp"

namespace quillary::tools {

namespace {
ToolsState g_state;
}

ToolsState& state() { return g_state; }
void reset_state() { g_state = ToolsState{}; }

}  // namespace quillary::tools
