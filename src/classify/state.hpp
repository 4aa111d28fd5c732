#pragma once
// The classification area's shared values: the keyword lists, the current
// book's keyword lines, and what the keyword engine remembers for the run.

#include <set>
#include <string>

#include "classify/keyword_lists.hpp"

namespace quillary::classify {

struct ClassifyState {
    // Keys with "^" alone whose diagnostic was shown: it is shown once per key and run.
    std::set<std::string> caret_keys_reported;
    KeywordTable keyword_table;  // the library's keyword lists (catalog job)
    KeywordHits keyword_hits;    // the current book's keyword lines
};

ClassifyState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

}  // namespace quillary::classify
