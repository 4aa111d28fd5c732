#pragma once
// One structuring run: the per-line table, the run state of the passes and
// the structured copy being written, with the helpers the passes share.
// Internal to the contents area (tests drive the passes through it). The
// passes, in the order STRUCTURE_TO_CONTENT runs them: first_pass
// (first_pass.hpp), assign_levels (levels.hpp), close_page_hints (hints.hpp),
// write_structured_copy (writer.hpp).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "contents/structure.hpp"
#include "contents/words.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

inline constexpr int kStoredRoom = 500;  // characters of a stored line

// One stored line of the contents (a line the first pass keeps).
struct StoredLine {
    std::string text;                // its first 500 characters, left-justified
    LineWords words;                 // first, second and last word
    int first_word_length = 0;       // true length of the first word
    int last_word_length = 0;        // true length of the last word
    int word_count = 0;              // words of the line
    int number_groups = 0;           // digit groups of the first word
    int structure_code = 0;          // level code (see levels.cpp)
    int point_count = 0;             // points in the first word
    int last_word_digit_column = 0;  // where the last word's first digit run begins
    int page = 0;                    // the line's page number, 0 without one
    // A line whose first word is no number or label («Обзор», "log10", a
    // bracket line): the previous-line rule of the structure numbers looks past it.
    bool unnumbered_entry = false;
    // An entry with the end mark after its text ("Глава 2 Конец 5 // @"): its
    // words and page are those of the text before the mark, and it is
    // structured as that text would be on a line of its own.
    bool entry_before_end_mark = false;
};

// Bracket labels of the structured copy.
enum Label { kC, kV, kP, kS, kG, kPG, k100, k200, k300, k400, k500, k600, k700, k800, k900, k910, kLabelCount };

// The four-character label text ("-c  ", "-100").
std::string_view label_text(Label label);
// The numbered list of a code 100 ... 900, 910.
Label numbered_label(int code);

struct StructureRun {
    std::string contents_path;
    std::string copy_path;
    PageListTask task;
    std::vector<std::string> records;  // the contents text, record by record
    int capacity = 10;                 // room of the page lists: records + 10

    std::vector<StoredLine> lines;     // indexed by Line - 1
    StoredLine& line(int k) { return lines[static_cast<std::size_t>(k - 1)]; }
    int code(int k) const {
        return k >= 1 && k <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k - 1)].structure_code : 0;
    }

    // First pass.
    int record_number = 0;
    int absolute_numbering = 0;
    int after_end = 0;
    int end_line = 0;
    int index_line = 0;
    int last_analysed_line = 0;
    int structure_error = 0;

    // Level assignment.
    int pass_end = 0;
    int roman_question_count = 0;
    std::string roman_rank_answer;  // "", "p ", "g " or "pg"
    bool no_roman_numbering = false;
    bool chapter_keyword_seen = false;
    bool chapter_rank_seen = false;
    bool part_rank_seen = false;
    int chapter_keyword_count = 0;
    int numbered_chapter_count = 0;
    int bare_chapter_count = 0;
    std::array<int, 4> numbered_level_count{};  // codes 100, 200, 300, 400

    // Missing-page hints.
    std::vector<int> heading_pages;
    std::vector<int> plain_entry_pages;
    int last_numbered_line = 0;

    // Writer.
    platform::OutputFile out;
    bool heading_written = false;
    bool end_mark = false;
    bool entry_seen = false;
    std::array<bool, kLabelCount> open{};
};

// ---- word lists shared by the passes ------------------------------------------

using namespace quillary::literals;

// The appendix words and the "3D"-like terms are in words.hpp.
// The "3D"-like terms written with a blank, looked for at the start of the line.
inline constexpr std::array<std::string_view, 6> kOneDLineForms = {"3 d ", "2 d ", "1 d ", "3 D ", "2 D ", "1 D "};

// Rank headings: volume, part, section, chapter-level codes and sub-blocks.
inline bool is_rank_heading(int code) { return (code >= -6 && code <= -1) || code == -11; }

// ---- small text helpers -----------------------------------------------------

using text::holds;
// 1-based position of the first occurrence, 0 when absent.
inline int position(std::string_view text, std::string_view key) {
    const std::size_t p = text.find(key);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}
// Whether characters 1 to 5 of a line (blank-padded) hold the key.
inline bool first_five_hold(std::string_view line, std::string_view key) {
    return holds(text::piece(line, 1, 5), key);
}
// A word as its blank-padded field shows it: a key written with a final
// blank matches only where the word ends, unless the word fills the field.
inline std::string padded_word(std::string_view word) {
    std::string w(word);
    if (static_cast<int>(w.size()) < kWordRoom) w += ' ';
    return w;
}
template <std::size_t N>
bool holds_any(std::string_view text, const std::array<std::string_view, N>& keys) {
    for (std::string_view k : keys)
        if (holds(text, k)) return true;
    return false;
}
template <std::size_t N>
int position_sum(std::string_view text, const std::array<std::string_view, N>& keys) {
    int sum = 0;
    for (std::string_view k : keys) sum += position(text, k);
    return sum;
}
bool is_digit(char c);

// ---- console ---------------------------------------------------------------

// The first character of a console answer (a blank for an empty line).
char answer_letter(std::string_view what);
// The first two characters of a console answer, blank-padded.
std::string answer_two_letters(std::string_view what);
// "text" padded with blanks to n characters, then ".".
std::string stop_prompt(std::string_view text, int n);

}  // namespace quillary::contents
