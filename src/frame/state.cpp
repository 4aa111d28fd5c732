#include "frame/state.hpp"

namespace quillary::frame {

FrameState& state() {
    static FrameState s;
    return s;
}

void reset_state() { state() = FrameState{}; }

}  // namespace quillary::frame
