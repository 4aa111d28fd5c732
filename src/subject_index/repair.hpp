#pragma once
// Repair of a pasted subject index, once per book and in place: wrapped and
// hyphenated lines joined, address-only lines appended to their term, running
// heads of the index's own pages deleted, over-long lines split; for the one
// index file or for the per-letter set. Lines are windows-1251 text;
// positions in arguments count from 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::subject_index {

// Characters an address-only line may consist of: Ц, the digits, I V X
// (volume tags), comma, semicolon, hyphen, en dash and blank.
inline constexpr std::string_view kPageAddressChars = "\xD6" "0123456789IVX,;-\x96 ";

// True when each of the first n characters of the line (blanks past its end)
// is a page-address character and at least one of them is a digit.
bool DETECT_CONTN_ADR(std::string_view line, int n);

// Page-number count of a line for the joining rules: -1 for a one-character
// line, for a running head whose number has more than 4 digits (reported,
// index_error_flag set) and for a line holding "<" or "//"; otherwise the
// number of digit runs. A running head (a page number alone or with the
// index's heading words, never a term with words of its own) numbered
// index_heading_page or higher is reported and deleted: the line comes back
// empty.
int YES_N0_PAGE(std::string& line);

// Repairs the records of an index text: drops blank lines, splits lines over
// 300 characters, runs the joining pass twice. Returns the repaired lines
// (without the two empty lines that close the rewritten file). Prints the
// line counts.
std::vector<std::string> WRAP_INDEX(const std::vector<std::string>& records);

// The term lines of an index text: lines with a digit that are neither
// command or markup lines (starting with "//" or "<"), nor lines of page
// addresses only (the continuation of the term above), nor running heads (a
// page number alone or with the index's heading words). Terms without letters
// ("+-+, 1", "--, 3") count. A repair that would leave any of them in no line
// of its own stops the run instead, the file as it was, naming each term line
// it would lose (its line number and text) and why.
int term_line_count(const std::vector<std::string>& records);

// The repaired content of one index file (as the file is to be written), or
// nullopt when the file does not exist (reported). Nothing is written here; a
// refused text stops the run.
std::optional<std::string> repaired_content(const std::string& name);

// Repairs one index text in place and then writes convert_string_of_index=yes
// into the book's parameter file. The file is path(name_first:name_last),
// opened relative to the current folder (pass 1 and the path's length to use
// the whole path). A missing file is reported and skipped: nothing is
// created and no marker is written; returns false then, true after a repair.
// A line over 2048 characters stops the run, the file unchanged.
bool DETECT_CONTN_ADR_IN_INDEX_FILE(std::string_view path, int name_first, int name_last);

// The per-letter index files of the current folder (*_Index_*.txt, case
// aside, regular files), as the repair of a letter set reads them.
std::vector<std::string> letter_set_files();
// Repairs every per-letter index file (letter_set_files) of the current folder:
// all files are repaired first, then all are replaced, then the marker is
// written, so a run that stops half-way leaves the set unchanged and
// unmarked. Works once per run.
void DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();

}  // namespace quillary::subject_index
