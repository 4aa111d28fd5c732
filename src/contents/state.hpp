#pragma once
// The values of the contents area that outlive one structuring run: what the
// contents editor corrected, which the structuring reads.

#include <string>
#include <vector>

namespace quillary::contents {

// Values of the contents area that outlive one structuring run.
struct ContentsState {
    // Ten characters (blank-padded) per line the contents editor corrected,
    // in order; a Roman-numeral candidate whose first word begins like the
    // entry of its own position is not asked about.
    std::vector<std::string> corrected_line_starts;
    // Entries of the word lists; only grows, by 100 at a time.
    int vocabulary_size = 900;
};

ContentsState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

}  // namespace quillary::contents
