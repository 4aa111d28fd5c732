#pragma once
// Structured copies of the subject index for the outline: the block labels
// (first and last term of every block), the labelled copy and the per-letter
// copy, written into the TEMP folder beside the text.

#include <string>
#include <string_view>

namespace quillary::subject_index {

// Cleans the start of a line: the leading run of blanks and dashes (hyphen,
// en dash, em dash) is removed. n is the length to look at; returns the new
// length without trailing blanks.
int DELETE_INIT_BLANK_MINUS(std::string& line, int n);

// Reads the index text and fills index_block_labels, index_block_count and
// index_counted_lines (blocks of size_of_bookmark_block counted lines). A
// cleaned line over 555 characters stops the run. A missing text throws
// platform::FileError.
void FORM_STRUCTURE_INDEX(std::string_view name);

// Writes the labelled structured copy (blocks framed by "// [" / "// ]", each
// announced by "<letter><block>--> first --- last") after FORM_STRUCTURE_INDEX
// of the same text; cuts the volume tags out of the labels. The text's first
// line (its title or letter heading) is not copied unless it is a term line;
// comment and markup lines are not copied. Returns the path
// of the copy (text::structured_copy_path: TEMP beside the text), or "" when
// the text has 2 counted lines or fewer and nothing was written. Sets
// index_block_count to its own block count.
std::string INSERT_STRUCTURE_INDEX(std::string_view name);

// Writes the per-letter structured copy: every non-blank line in order, each
// letter section cut into blocks of size_of_bookmark_block counted lines by
// "// ]", a label line and "// [". Returns the path of the copy (TEMP beside
// the text, the folder created when missing).
std::string STRUCTURE_INDEX_2(std::string_view name);

}  // namespace quillary::subject_index
