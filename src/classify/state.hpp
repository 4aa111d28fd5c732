#pragma once
// The classification area's shared values: what the keyword engine remembers
// for the run.

#include <set>
#include <string>

namespace quillary::classify {

struct ClassifyState {
    // Keys with "^" alone whose diagnostic was shown: it is shown once per key and run.
    std::set<std::string> caret_keys_reported;
};

ClassifyState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

}  // namespace quillary::classify
