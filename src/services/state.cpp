#include "services/state.hpp"

namespace quillary::services {

ServicesState& state() {
    static ServicesState s;
    return s;
}

void reset_state() { state() = ServicesState{}; }

}  // namespace quillary::services
