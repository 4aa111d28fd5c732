// The generator's shared values.
#include "html/state.hpp"

namespace quillary::html {

GeneratorState& state() {
    static GeneratorState s;
    return s;
}

// Files still open belong to a test that stopped half-way; moving fresh
// values in closes them.
void reset_state() { state() = GeneratorState{}; }

}  // namespace quillary::html
