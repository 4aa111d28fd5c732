#pragma once
// Contents editing: the contents text is cleaned of control characters at
// every interface run; once per book its dot leaders, empty lines and running
// heads are removed (DELETE_OTTOCHIJA) and the interactive console editor
// (EDIT_STRUCTURE_TO_CONTENT) walks it, asks about disputed lines, joins
// wrapped headings and writes the edited text back under its own name.
//
// The three file routines (EDITING_CONTROLLING_SYMBOL_IN_FILE of
// control_symbols.hpp, DELETE_OTTOCHIJA of dot_leaders.hpp and the editor
// below) take the contents file's path; the file is opened
// by its name (the part after the last "/" or "\") in the current folder,
// which the caller has made the book's folder. A missing file is reported
// with platform::FileError and never created.
//
// What the editor leaves for the rest of the run: the edited contents file,
// contents::state().corrected_line_starts (the structure numbers it
// corrected), subject_index::state().index_heading_page (set by the dot-leader
// removal) and "remove_leadering=yes" in the parameter file, written once the
// editing has finished.

#include <string_view>

namespace quillary::editor {

// The interactive editor. `array_size` is the caller's record count of the
// file plus 10; the results table shows it. A "// only_edit_text" line ends
// the run after the editing (platform::Stop{ok}). When the edited text cannot
// replace the file, the file stays as it was, the edited text is kept in
// "content.txt" beside it and the run stops (platform::Stop{error}).
void EDIT_STRUCTURE_TO_CONTENT(std::string_view path, int array_size);
// The contents preparation of an interface run, the contents file written at
// most once: its control characters cleaned at every run; while the book's
// contents is not `prepared` (remove_leadering=), its dot leaders removed and
// the editor walked on the text in memory, so that the file is rewritten only
// once the questions are answered. A text that changes is kept first as
// <name>.old (.old2...); a run ended at a question leaves the file as it was.
void PREPARE_CONTENTS(std::string_view path, bool prepared);

}  // namespace quillary::editor
