#pragma once
// Passes over whole files around an interface build: the check of a subject
// index's page numbers before it is converted, the clean-up of the structured
// copies of the last build, and the final spacing of the written pages.

#include <string>
#include <string_view>

namespace quillary::html {

// ---- index page-number check ------------------------------------------------

// Rewrites a subject-index text in place (through a temporary file): blank
// lines are dropped, every line gets one leading blank unless it begins with
// one, and each free-standing number that is 0 or beyond the page on which
// the index begins (subject_index's index_heading_page) gets an apostrophe
// after its last digit, so that it stays plain text. The text as typed is
// kept first as <name>.old (text::replace_typed_text) when this changes it.
// A missing text is left missing.
void INSET_VERIFY_NUMBER_PAGE(std::string_view path);
// Marks the numbers of one line; returns true when it looked at the line's
// numbers (then the line loses its trailing blanks).
bool VERIFY_AND_EDIT_NUMBER_PAGE(std::string& line);
// Puts `insert` after character `position` (1-based) of the line.
void INSERT_SYMBOL_NUMDER_PAGE(std::string& line, int position, std::string_view insert);

// Whether the page generator checks a text before converting it: a subject
// index whose own file name holds an index word.
bool is_checked_index_name(std::string_view path);

// ---- finishing passes -------------------------------------------------------

// Deletes from the TEMP subfolder of the current folder the structured copies
// of the last build: "content_" and "index_" + the folder's own name + ".txt",
// and every "*_Index_*.txt". Nothing else.
void DEL_FILE_FROM_TEMP();
// Rewrites every page "R_*.htm" of the current folder so that each "&nbsp;"
// inside a line becomes a blank, keeping a leading run of them as indentation.
// The pages that open_page spaced as they were written are left as they are;
// a later pass takes them again.
void DEL_CNTL_SPACE();
// One line of that pass. The grave accent counts as an "&nbsp;" written by
// the contents editor.
std::string REPLACE_CNTL_SPACE(std::string_view line);
// The same, appended to `out`.
void append_respaced(std::string_view line, std::string& out);

// Opens the page being written (state().page). A page that the spacing pass
// will rewrite, "R_*.htm" named without a folder, gets its final spacing as it
// is written, the bytes the pass would give it, so that the pass need not
// read it back.
void open_page(std::string_view path);

}  // namespace quillary::html
