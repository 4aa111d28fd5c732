#include "classify/state.hpp"

namespace quillary::classify {

ClassifyState& state() {
    static ClassifyState values;
    return values;
}

void reset_state() { state() = ClassifyState{}; }

}  // namespace quillary::classify
