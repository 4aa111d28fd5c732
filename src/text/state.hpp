#pragma once
// The text area's values of a run: the Open-file prompts' previous choices
// (text/files.hpp), the run's own files that are no texts to rewrite and what
// the run has written so far. The routines of text/files.cpp keep them; job 1
// forgets the book chosen before it.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "text/files.hpp"

namespace quillary::text {

struct TextState {
    ChosenFile last_name_file;   // GET_NAME_FILE's last confirmed choice
    ChosenFile last_name_file1;  // GET_NAME_FILE1's
    // Files of the run that no prompt for a text may name, with what each is
    // (note_run_file).
    std::vector<std::pair<std::string, std::string>> run_files;
    // What the run has written so far, said by a refusal in place of "nothing
    // was changed" (note_run_writes); empty while it has written nothing.
    std::vector<std::string> run_writes;
    // The typed texts this run has rewritten: absolute path and a digest of
    // the bytes written, so that a later rewrite in the run keeps the typed
    // text once, not again the run's own bytes (a text edited since is kept).
    std::vector<std::pair<std::string, std::size_t>> rewritten_typed_texts;
};
TextState& state();  // the values of this run
void reset_state();  // back to program-start values (tests)

}  // namespace quillary::text
