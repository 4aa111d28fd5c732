#pragma once
// The subject-index area's values that outlive one call: the index heading
// page the contents editor found, the outline's block labels, and the letters
// that carry over from one text to the next.

#include <string>
#include <vector>

namespace quillary::subject_index {

// Values of the subject-index area that outlive one call.
struct SubjectIndexState {
    // Printed page on which the subject index begins (0 = unknown). The
    // contents editor's dot-leader removal sets it; the repair deletes the
    // running heads numbered from it on, the index page-number check reads it.
    int index_heading_page = 0;
    // 1 once a running-head number of more than four digits was met in the run.
    int index_error_flag = 0;

    // Block labels of the outline: entry b (index b - 1) is the first term,
    // " --- " and the last term of block b. Filled by FORM_STRUCTURE_INDEX,
    // rewritten by INSERT_STRUCTURE_INDEX.
    std::vector<std::string> index_block_labels;
    // Entries of index_block_labels in use; 0 when the index is short enough
    // for one block. INSERT_STRUCTURE_INDEX leaves its own block count here.
    // The page generator reads the structured copy when it is not 0.
    int index_block_count = 0;
    // Counted lines that FORM_STRUCTURE_INDEX found in its last text.
    int index_counted_lines = 0;
    // The structured copy written last and its label lines (0-based record
    // numbers, ascending). A label names its block in the outline and is no
    // entry of the index: the page generator makes no page link of it.
    std::string label_copy_path;
    std::vector<std::size_t> label_records;

    // Letters that carry over from one text to the next (the letter whose
    // case pair decides the written length of a line).
    char labelled_letter = '\0';   // INSERT_STRUCTURE_INDEX
    char per_letter_letter = '\0'; // STRUCTURE_INDEX_2

    // The per-letter set has been repaired (or found empty) in this run.
    bool letter_set_done = false;
};

SubjectIndexState& state();  // the values of this run
void reset_state();          // back to program-start values (tests)

}  // namespace quillary::subject_index
