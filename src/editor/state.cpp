#include "editor/state.hpp"

namespace quillary::editor {

EditorState& state() {
    static EditorState s;
    return s;
}

void reset_state() { state() = EditorState{}; }

}  // namespace quillary::editor
