#pragma once
// Lines the program writes back into the parameter file of the current folder
// (the preprocessing markers, a computed shift= line, the proposal of pages
// that may be missing), and the first-page shifts of the data-preparation dialog.

#include <optional>
#include <string_view>

namespace quillary::params {

// The keys of the preprocessing markers: the subject index was repaired
// ("convert_string_of_index="), the contents were cleaned ("remove_leadering=").
enum class MarkerKey { convert_string_of_index, remove_leadering };

// The key as the parameter file spells it, with its "=".
std::string_view marker_key_word(MarkerKey key);

// Records a preprocessing marker in param_file_name() of the current folder:
// its key with `value` (callers pass "yes"), and the step counts as done in
// book(). The file is rewritten through a temporary file; a failure leaves it
// as it was and throws platform::FileError naming it.
void MODIFY_CONSTSNT_IN_FILE_PARAMETR(MarkerKey key, std::string_view value);

// Writes a computed key line (a "shift=" line, a "probably no pages = " line
// or a "not_numbered_pages=" line) into param_file_name() of the current
// folder, announcing it on the console. `job2_subtask` is the frame's value
// (1: the "shift=" line replaces the first shift= line; 2: the proposal line).
// A failure is reported on the console and the run goes on.
void SUPPLEMENT_TO_PARAM(std::string_view text, int job2_subtask);

// The first-page shift text of the data-preparation dialog: its first number
// (nullopt when the text does not begin with one) and the number of digit
// runs; fills volume_shift_list when the count equals `volumes`.
struct FirstPageShift {
    std::optional<int> shift;
    int count = 0;
};
FirstPageShift READ_LIST_VOL_SHIFT(std::string_view first_page_shift_text);

}  // namespace quillary::params
