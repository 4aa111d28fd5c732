#pragma once
// Contents structuring: STRUCTURE_TO_CONTENT reads a table of contents,
// gives every line its structure level (asking the user about Roman
// numerals) and writes the structured copy, with a bracket record for every
// level, into the TEMP folder beside the contents file.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::contents {

// Values of the contents area that outlive one structuring run.
struct ContentsState {
    // First ten characters (blank-padded) of the first word of each line the
    // contents editor corrected, in order; a Roman-numeral candidate whose
    // first word matches the entry of its own position is not asked about.
    std::vector<std::string> corrected_line_starts;
    // Entries of the word lists; only grows, by 100 at a time.
    int vocabulary_size = 900;
};

ContentsState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

// Structures the contents text at `contents_path` and returns the path of its
// structured copy (text::structured_copy_path: "TEMP" beside the text, under
// the text's own name). A missing contents file throws platform::FileError.
// Fatal text errors print their messages, pause and throw
// platform::Stop{error}; the user's "s" answer to the open-structure
// question throws platform::Stop{ok}.
std::string STRUCTURE_TO_CONTENT(std::string_view contents_path);

}  // namespace quillary::contents
