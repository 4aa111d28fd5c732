#pragma once
// Contents editing: the contents text is cleaned of control characters at
// every interface run; once per book its dot leaders, empty lines and running
// heads are removed (DELETE_OTTOCHIJA) and the interactive console editor
// (EDIT_STRUCTURE_TO_CONTENT) walks it, asks about disputed lines, joins
// wrapped headings and writes the edited text back under its own name.
//
// The three file routines take the contents file's path; the file is opened
// by its name (the part after the last "/" or "\") in the current folder,
// which the caller has made the book's folder. A missing file is reported
// with platform::FileError and never created.
//
// What the editor leaves for the rest of the run: the edited contents file,
// contents::state().corrected_line_starts (the structure numbers it
// corrected), subject_index::state().index_heading_page (set by the dot-leader
// removal) and "remove_leadering=yes" in the parameter file, written once the
// editing has finished.

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// ---- control characters -------------------------------------------------------

// Every character of line(1:n) with a code below 32, except line feed and
// carriage return, becomes a blank.
void DELETE_CONTROL_SYMBOL(std::string& line, int n);
// Rewrites the contents file with DELETE_CONTROL_SYMBOL applied to each record.
void EDITING_CONTROLLING_SYMBOL_IN_FILE(std::string_view path);

// ---- dot leaders ----------------------------------------------------------------

// The one-time cleaning pass: drops empty lines and running heads (asking
// k/o), puts the point after keyword numbers, finds the subject-index heading
// and its page, makes sure of the end mark "// @  ", turns dot leaders and
// blank runs into one blank. The "remove_leadering=yes" marker is left to the
// editor, which writes it when it has finished.
void DELETE_OTTOCHIJA(std::string_view path);

// ---- heading and number tests ---------------------------------------------------

// Does the text begin like a structure heading (keyword, block marker,
// paragraph sign, structure number)? The text is taken at its full size (a
// text without any blank has no first word and gives false); it is
// left-justified in place.
bool VERIFY_STRUCTURE(std::string& str);
// Is the last word of the text a page number (digits only)? The text is
// left-justified in place.
bool YES_NUMBER_END_LINE(std::string& str);
// 100 when every one of the first n lines begins with a word holding a point
// (the text up to its first blank; a line without a blank does not count),
// else 0.
int COUNT_STRUCTURS(std::span<const std::string> lines, int n);

// ---- console views ----------------------------------------------------------------

// Row r of a list is element r - 1; rows outside the list read as empty.
using Lines = std::vector<std::string>;

// Appends to src the contents records as the editor keeps them: empty and
// blank records dropped, lines left-justified; "// valid characters around
// the page number" lines are put into force (and kept).
void COPY_TEXT_CONT1(const std::vector<std::string>& records, Lines& src);
// The ten-line window: out(k-4..k-1), the disputed line out(k), src(m+1..m+5).
void DISPLAY_OF_TEXT_CONTENT(const Lines& out, const Lines& src, int nb, int k, int m);
// The disputed run: out(k-1), out(k), src(m+1..m+j) and the normal line src(m+j+1).
void DISPLAY_OF_TEXT_NOSP(const Lines& out, const Lines& src, int nb, int k, int m, int j);
// The number of unusual characters in str(1:n); when there are any the line
// is shown with a column ruler and the characters marked.
int VERIFY_ASCII(std::string_view str, int n);
// Blanks the allowed characters of str(1:n) and counts the others, letting
// blanks and the tolerated typographic characters pass.
int CALCULATE_NO(std::string& str, int n);

// ---- the contents editor ----------------------------------------------------------

// The interactive editor. `array_size` is the caller's record count of the
// file plus 10; the results table shows it. A "// only_edit_text" line ends
// the run after the editing (platform::Stop{ok}). When the edited text cannot
// replace the file, the file stays as it was, the edited text is kept in
// "content.txt" beside it and the run stops (platform::Stop{error}).
void EDIT_STRUCTURE_TO_CONTENT(std::string_view path, int array_size);

}  // namespace quillary::editor
