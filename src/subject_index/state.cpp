#include "subject_index/state.hpp"

namespace quillary::subject_index {

SubjectIndexState& state() {
    static SubjectIndexState s;
    return s;
}

void reset_state() { state() = SubjectIndexState{}; }

}  // namespace quillary::subject_index
