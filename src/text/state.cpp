#include "text/state.hpp"

namespace quillary::text {

TextState& state() {
    static TextState s;
    return s;
}

void reset_state() { state() = TextState{}; }

}  // namespace quillary::text
