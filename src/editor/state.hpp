#pragma once
// The contents editing's state: the question counters and the answers that
// silence later questions.

namespace quillary::editor {

// Values that live for the whole run (the editor runs once per run).
struct EditorState {
    int merge_question_count = 0;      // merge situations met so far
    bool merge_without_asking = false; // "y" to the fourth-time notice
    bool skip_next_question = false;   // set by some chain-splitting variants
    int text_answer_count = 0;         // "t" answers to the structure-number question
    int structure_warning_limit = 10000;
};

EditorState& state();  // the values of this run
void reset_state();    // back to program-start values (tests)

}  // namespace quillary::editor
