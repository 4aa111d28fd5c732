#include "contents/state.hpp"

namespace quillary::contents {

ContentsState& state() {
    static ContentsState s;
    return s;
}

void reset_state() { state() = ContentsState{}; }

}  // namespace quillary::contents
