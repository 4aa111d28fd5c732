#pragma once
// Page numbers in a line: which digit runs of a converted line are page
// references, and which volume each belongs to in a book of several volumes.
// The line reaches these routines with its blanks written as "~"; positions
// are 1-based, as in the digit-run table that text::GEN_TAB_D_POS makes.

#include <string>
#include <string_view>
#include <vector>

#include "params/parameters.hpp"
#include "text/numbers.hpp"

namespace quillary::html {

using DigitRuns = std::vector<text::DigitRun>;

// ---- position filters -------------------------------------------------------

// Drops the runs not preceded by a separator ("~", ",", " ", ";"); a run in
// column 1 stays.
void DEL_NUMB_AFTER_MINUS(std::string_view line, DigitRuns& runs);
// Drops the runs not followed by ";", "," or "~" (a run ending the line stays);
// a run followed by "-" is judged by VERIFY_NUMBER_MINUS_NO_D_OR_BLNK.
void DELETE_NUMBER_MINUS_NO_D_OR_BLNK(std::string_view line, DigitRuns& runs, int after_number_minus);
// Marks run `run` (1-based) when after_number_minus is 1 and the character
// after the minus (at `after_minus`) is neither a digit nor "~".
void VERIFY_NUMBER_MINUS_NO_D_OR_BLNK(std::string_view line, int after_minus, int after_number_minus,
                                      std::vector<int>& marks, int run);
// Removes the marked rows (1-based run numbers).
void EDIT_D_POS(DigitRuns& runs, const std::vector<int>& marks);
// In a table of contents keeps only the runs written after "#" (or in column 1).
void INSERT_NUMERO_NUMBER(std::string_view line, DigitRuns& runs, params::TextKind text_kind);

// ---- page marks -------------------------------------------------------------

// The runs of the table that become page references, as 1-based row numbers
// in ascending order (page_run_marks without its zeros). With Last_number 1
// outside a subject index only the last row is marked, and nothing when the
// same line (text_line_count) was marked already by an earlier segment.
struct MarkState {
    int marked_line_number = 0;  // text_line_count at the last marking
};
std::vector<int> RPL_DIGIT(const DigitRuns& runs, int last_number, params::TextKind text_kind, int text_line_count,
                           MarkState& state);

// The digits behind a mark, read from positions first..last of the line.
struct NumberFields {
    std::string number_field;   // the digits, zeros in front of 1 to 3 digits, blank-padded to 10
                                // characters (a longer number whole: its range report shows it)
    std::string printed_field;  // 4 characters: the digits as found, blank-padded
    int digit_count = 0;        // 0 none, 4 when zeros were put in front, else the digits' count
};
NumberFields VERIFY_NUMBER(std::string_view line, int first, int last);

// ---- volume tags ------------------------------------------------------------

inline constexpr int kMaxVolumes = params::kMaxVolumes;

// "I" to "XX".
std::string_view roman_numeral(int volume);
// "~I," to "~XX,", the tag as it stands in a line whose blanks are "~".
std::string volume_tag(int volume);

// A blank in front of a line that begins with a volume's numeral and comma.
// Returns true when it inserted one.
bool INSERT_SPACE_FIRST_POS_VOLUMES(std::string& line, int volumes);
// In a subject index: the previous line's last tag (and a blank) in front of a
// line that begins with a digit and holds no letter before its first tag.
void VERIFYFIRSCHAR(std::string& line, int last_tag_volume);

// The segments of a line, the rightmost first: each from its tag's "~" to the
// next tag's "~" (or the line's length). last_tag_volume receives the volume
// of the rightmost segment (0 when the line has no tag).
std::vector<params::RowSegment> FORM_CURRENT_ROW_VOL(std::string_view line, int volumes, int& last_tag_volume);
// Keys sorted in descending order; `order` receives each sorted key's index
// (1-based) before the sort. Equal keys keep their order.
void SSORT2(std::vector<int>& keys, std::vector<int>& order);
// Position of the last occurrence of the volume's tag in the line, 0 when none.
int INIT_VOL_POS(std::string_view line, int volume);

}  // namespace quillary::html
