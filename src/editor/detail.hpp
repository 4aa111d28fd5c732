#pragma once
// Inside the contents editing: console helpers, the keyword tables and the
// editor's session (its per-line tables and the edit operations on them).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents/words.hpp"
#include "editor/editor.hpp"
#include "platform/codepage.hpp"
#include "text/buffer.hpp"

namespace quillary::editor::detail {

using namespace quillary::literals;

// ---- console colours (Windows console attributes) -------------------------------
inline constexpr int kAnswerColour = 14;     // yellow on black: answers, context lines
inline constexpr int kBoxColour = 169;       // light blue on light green: questions
inline constexpr int kPromptColour = 425;    // the same with bit 256: prompts
inline constexpr int kSituationColour = 233; // light blue on yellow: situations, wrong answers
inline constexpr int kRedColour = 201;       // light blue on light red
inline constexpr int kNoticeColour = 160;    // black on light green

// ---- small text helpers -----------------------------------------------------------

using text::holds;
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool has_digit(std::string_view text);
// The part of a path after its last "/" or "\".
std::string bare_name(std::string_view path);
// The records of the contents file `name` in the current folder; a missing
// file is reported by name (FileError), never created.
std::vector<std::string> read_contents(std::string_view name);
// Five bytes of code 205 in a row: the separator rows the editor leaves out.
bool is_separator_row(std::string_view text);

// ---- console ----------------------------------------------------------------------

void colour(int attribute);
// A record written item by item: a leading blank, the items separated by blanks.
void record(std::initializer_list<std::string_view> items);
inline std::string logical(bool v) { return v ? "T" : "F"; }
// Pauses on a banner.
void pause(std::string_view banner);

// Answers, read from the input channel. One character (a blank for an empty
// line), two characters (blank-padded), or a count from the first four
// characters (nullopt when they hold no whole number).
char ask_letter(std::string_view what);
std::string ask_two(std::string_view what);
std::optional<int> ask_count(std::string_view what);

// ---- keyword tables ----------------------------------------------------------------

using Keys = std::vector<std::string_view>;
using contents::kWordRoom;  // the room of a word field

// A first word padded with blanks to the room the callers use, so that a
// keyword ending with a blank matches only at the end of the word.
std::string padded_word(std::string_view word, int room);
bool holds_any(std::string_view padded, const Keys& keys);

const Keys& structure_keywords();      // the dot-leader removal's table
const Keys& verify_structure_keywords();  // that table and the closers "}_1".."}_5"
const Keys& chapter_group();
const Keys& part_group();
const Keys& section_group();
const Keys& volume_group();
const Keys& heading_keywords();        // every heading keyword of the editor's walk
const Keys& appendix_words();

// ---- the editor's session -----------------------------------------------------------

// A character that the editor blanked in its working copy but writes back:
// `replace` entries stand at their index of the edited text, the others are
// inserted there (characters trimmed off the front of a line).
struct KeptChar {
    int index = 0;  // 0-based, in the edited text
    char ch = ' ';
    bool replace = true;
};
using KeptChars = std::vector<KeptChar>;

// Inserts text before 0-based index `at`, moving the kept characters behind it.
void insert_with_kept(std::string& line, KeptChars& kept, int at, std::string_view text);
// Cuts the line at its last non-blank character (and, with trim_front, drops
// its leading blanks); kept characters that stood in the cut parts are put
// back at the front or the end when the line is written.
void settle_kept(std::string& line, KeptChars& kept, bool trim_front);
// The line with its kept characters back in place.
std::string restore_kept(std::string line, KeptChars kept);

// Row r (1-based) of a line list; rows past the list read as empty.
const std::string& row_of(const Lines& list, int r);

// Per-line facts of the editor (the line_facts fields that are used).
struct LineFacts {
    bool analysed = false;  // the walk split the line into words
    int first_word_length = 0;
    int last_word_length = 0;
    int first_word_points = 0;
    int first_word_digit_groups = 0;
    int line_class = 0;
    int page_number_column = 0;
    bool kept_apart = false;  // the user decided what joins this line; no later join
};

struct Session {
    std::string name;   // the contents file's name in the current folder
    int array_size = 0; // the caller's record count + 10

    Lines source;       // source_lines: row r is source[r - 1]
    Lines edited;       // edited_lines
    std::vector<KeptChars> kept;
    std::vector<contents::LineWords> words;  // line_words
    std::vector<LineFacts> facts;
    std::vector<int> word_count;
    int n = 0;          // lines loaded
    int i = 0;          // read position
    int j = 0;          // accepted lines

    int index_line_first = 0;
    int index_line_last = 0;
    bool end_of_structure_seen = false;
    int end_mark_line = 0;
    bool only_edit_requested = false;

    // The line being analysed.
    std::string analysis;
    bool heading_keyword_found = false;

    // Results of the look-ahead scan of the disputed-line decision.
    int Q_Line = 0;
    int structure_gap = 0;

    // Row access; rows past the tables read as empty.
    const std::string& src(int r) const;
    const std::string& out(int r) const;

    // Line operations of the questions (rows of the source list by read position).
    bool consumed(int r) const;
    void consume(int r);              // "#$" in front
    void mark_source(int r);          // "* " in front
    void mark_edited(int r);
    void append_to_edited(int target, int r);
    void append_to_source(int target, int r);
    void empty_edited(int r);
    // The same on the rows i+first .. i+last that follow the read position:
    void join_following(int first, int last);              // appended to edited row j, then consumed
    void join_following_to(int target, int first, int last);  // appended to source row i+target, then consumed
    void drop_following(int first, int last);              // consumed
    void mark_following(int first, int last);              // marked "* "
    // Inserts text into the edited row before 0-based index `at`.
    void insert_edited(int r, int at, std::string_view text);
    // Joins edited row x to edited row k (the wrapped-heading join).
    void join_edited(int k, int x);
    // The edited row as written back: blanked characters put back.
    std::string written(int r) const;
};

// Appends text to a line with one blank between their trimmed texts.
void append_with_blank(std::string& line, std::string_view text);

// The walk's phases.
// The disputed-line decision and its questions; true when the line goes on
// to the number steps. The questions use Q_Line and structure_gap as the
// decision's look-ahead left them.
bool decide_disputed_line(Session& s);
void CHAIN_SPLITTING_QUESTION(Session& s);                   // a branch of the decision
void look_ahead(Session& s);                                  // Q_Line and structure_gap
void heading_and_page_numbers(Session& s);
void structure_number_check(Session& s);
void index_line_test(Session& s);
void index_line_warning(const Session& s);
void classify_and_join(Session& s);

}  // namespace quillary::editor::detail
