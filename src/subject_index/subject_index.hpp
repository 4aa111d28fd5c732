#pragma once
// Subject index preparation: the in-place repair of a pasted subject index
// (joined wrapped and hyphenated lines, address-only lines, running heads,
// over-long lines), its letter headings and group commands, and the
// structured copies in the TEMP folder that the outline nests.
//
// Lines are windows-1251 text; positions in arguments count from 1.

#include <string>
#include <string_view>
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

    // Letters that carry over from one text to the next (the letter whose
    // case pair decides the written length of a line).
    char labelled_letter = '\0';   // INSERT_STRUCTURE_INDEX
    char per_letter_letter = '\0'; // STRUCTURE_INDEX_2

    // The per-letter set has been repaired (or found empty) in this run.
    bool letter_set_done = false;
};

SubjectIndexState& state();  // the values of this run
void reset_state();          // back to program-start values (tests)

// ---- line kinds ----------------------------------------------------------------

// Characters an address-only line may consist of: Ц, the digits, I V X
// (volume tags), comma, semicolon, hyphen, en dash and blank.
inline constexpr std::string_view kPageAddressChars = "\xD6" "0123456789IVX,;-\x96 ";

// The letter and its case partner, capital first: Latin A-Z, then the 28
// Cyrillic letters of the per-letter set (no Ё, Й, Ъ, Ы, Ь), then a blank.
extern const std::string_view kLetterPairTable;

// True when each of the first n characters of the line (blanks past its end)
// is a page-address character and at least one of them is a digit.
bool DETECT_CONTN_ADR(std::string_view line, int n);

// Page-number count of a line for the joining rules: -1 for a one-character
// line, for a running head whose number has more than 4 digits (reported,
// index_error_flag set) and for a line holding "<" or "//"; otherwise the
// number of digit runs. A running head (one digit run, at the line's start
// or beside an index heading word) numbered index_heading_page or higher is
// reported and deleted: the line comes back empty.
int YES_N0_PAGE(std::string& line);

// Repairs the records of an index text: drops blank lines, splits lines over
// 300 characters, runs the joining pass twice. Returns the repaired lines
// (without the two empty lines that close the rewritten file). Prints the
// line counts.
std::vector<std::string> WRAP_INDEX(const std::vector<std::string>& records);

// The term lines of an index text: lines with a letter and a digit that are
// neither command or markup lines (starting with "//" or "<") nor running heads
// (one digit run, at the line's start or beside an index heading word). No
// repair may leave a text with fewer: such a repair stops the run instead,
// the file as it was.
int term_line_count(const std::vector<std::string>& records);

// ---- repair in place -------------------------------------------------------------

// Repairs one index text in place and then writes convert_string_of_index=yes
// into the book's parameter file. The file is path(name_first:name_last),
// opened relative to the current folder (pass 1 and the path's length to use
// the whole path). A missing file is reported and skipped: nothing is
// created and no marker is written; returns false then, true after a repair.
// A line over 2048 characters stops the run, the file unchanged.
bool DETECT_CONTN_ADR_IN_INDEX_FILE(std::string_view path, int name_first, int name_last);

// Repairs every per-letter index file (*_Index_*.txt) of the current folder:
// all files are repaired first, then all are replaced, then the marker is
// written, so a run that stops half-way leaves the set unchanged and
// unmarked. Works once per run.
void DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();

// Gives a repaired one-file index its letter headings "<h5>X</h5>" and group
// commands "// [" ... "// ]", in place. A file that already holds "<h5>" is
// left unchanged. Comments and the index's own heading lines are dropped
// (each listed on the console); the page generator's command lines stay.
// Same file naming as DETECT_CONTN_ADR_IN_INDEX_FILE; a missing file is
// reported and skipped.
void INSERT_COMMAND_COMMENT_IN_INDEX_FILE(std::string_view path, int name_first, int name_last);

// ---- structured copies for the outline ------------------------------------------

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

// ---- letters ---------------------------------------------------------------------

// When the line holds "<h5>", exactly one character and "</h5>", sets letter
// to that character and returns true; otherwise letter stays as it was.
bool GET_LITERA_ALPHABET(std::string_view line, char& letter);

// The letter and the character after its first occurrence in
// kLetterPairTable ("Аа", "Aa"; a small letter gives the next capital; a
// character outside the table gives "A"; a blank gives a blank).
std::string SEARCH_UPPER_TO_LOWER_CASE(char letter);

// The length with which a line is written: the line's trimmed length when it
// begins with none of the pair's letters, a blank, a soft hyphen or "-";
// otherwise len as passed. A line with no room for 4 more of its 6192
// characters prints "Error: no space", pauses and stops the run.
int SHIFT_ALPHABET_TXT(int len, std::string_view line, std::string_view pair);

}  // namespace quillary::subject_index
