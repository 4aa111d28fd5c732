#pragma once
// The editor's session: its per-line tables (the source lines, the edited
// lines, the words and facts of each line) and the edit operations that the
// answers perform on them.

#include <string>
#include <string_view>
#include <vector>

#include "contents/words.hpp"
#include "editor/views.hpp"

namespace quillary::editor::detail {

// The line cut at its last non-blank character and, with `front`, without
// its leading blanks.
std::string trimmed(std::string_view line, bool front);

// Row r (1-based) of a line list; rows past the list read as empty.
const std::string& row_of(const Lines& list, int r);

// The class the joining pass gives a contents line by its first word: a
// heading of its kind, or a line of text that may continue the heading above
// it (at the depth its number's groups show; only that it may continue counts).
enum class LineClass {
    none,         // not classified: takes part in no join
    chapter,      // "Глава", "Chapter", "Лекция", "{_4" ...
    numbered,     // "12 Введение", "12. Введение", an appendix
    digit_point,  // "1. Введение" before any other numbered heading
    section,      // "Раздел", "Section", "{_3" ...
    part,         // "Часть", "Part", "{_2" ...
    volume,       // "Том", "Book", "{_1" ...
    block_open_5, // "{_5"
    block_end_1,  // "}_1"
    block_end_2,  // "}_2"
    block_end_3,  // "}_3"
    block_end_4,  // "}_4"
    block_end_5,  // "}_5"
    text,         // a line without a number, before any chapter word
    sub_text,     // a line below a chapter word, "§ 5.", "1.2.", "А.1." ...
    groups_3,     // a number of three groups ("1.2.3")
    groups_4,
    groups_5,
    groups_6,
    groups_7,
    groups_8,
    groups_9,     // nine or more
};

// A line of text, which may continue the heading above it.
inline bool continues_heading(LineClass cls) { return cls >= LineClass::text; }

// Per-line facts of the editor (the line_facts fields that are used).
struct LineFacts {
    bool analysed = false;  // the walk split the line into words
    int first_word_length = 0;
    int last_word_length = 0;
    int first_word_points = 0;
    int first_word_digit_groups = 0;
    LineClass line_class = LineClass::none;
    int page_number_column = 0;
    // An answer kept this line apart from the line after it (an "n", a
    // variant that joins nothing more to it) or a join with it was refused
    // for lack of room: no later join puts the two together.
    bool kept_apart = false;
};

struct Session {
    std::string name;   // the contents file's name in the current folder
    int array_size = 0; // the caller's record count + 10

    Lines source;       // source_lines: row r is source[r - 1]
    Lines edited;       // edited_lines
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
    // An append that would take the target past the room of a text line is
    // refused, said on the console and answered false; the target stays as it was.
    bool append_to_edited(int target, int r);
    bool append_to_source(int target, int r);
    void empty_edited(int r);
    // The same on the rows i+first .. i+last that follow the read position,
    // whole or not at all: when the joined line would pass the room of a text
    // line, no row is appended or consumed, the console says so and names the
    // lines, and the answer is false.
    bool join_following(int first, int last);              // appended to edited row j
    bool join_following_to(int target, int first, int last);  // appended to source row i+target
    // Both joins of an answer that splits a chain in two (edited row j with
    // rows 1..head, source row i+tail_target with rows tail_target+1..tail_last),
    // or neither (false, said).
    bool join_head_and_tail(int head, int tail_target, int tail_last);
    // Keeps edited row j apart from the line after it for the rest of the run.
    void keep_apart();
    void drop_following(int first, int last);              // consumed
    // Puts "* " before edited row j (with `disputed`) and the rows i+first ..
    // i+last, all of them or, when one of them has no room left for the mark,
    // none (false, said with the line).
    bool mark_lines(bool disputed, int first, int last);
    // Splits `line`, row r as the walk analyses it, into its words and files
    // them with the facts taken from them (word lengths and count, page-number
    // column); a heading's "§ " and a ">> " are prepared in `line` first.
    void file_words(int r, std::string& line);
    // Inserts text into the edited row before 0-based index `at`, unless the
    // row would pass the room of a text line (false, the row as it was).
    bool insert_edited(int r, int at, std::string_view text);
    // Joins edited rows x and then y (when not 0) to edited row k and empties
    // them (the wrapped-heading join): both or, for lack of room, none (false,
    // said on the console).
    bool join_edited(int k, int x, int y = 0);
};

// A rewrite the editor makes of its own accord (`with`: what it would add)
// that the room of a text line cannot take: the line stays as it was, and
// the console says so.
void say_line_left_for_room(std::string_view line, std::string_view with);

// Appends the next line of a wrapped heading to a line: one blank between
// their trimmed texts, or none, without the hyphen, where a word was cut at
// the line end. Every join of the editor goes through it, so the same two
// lines make the same title whichever join makes it. A join whose line would
// be longer than the room of a text line (text::kTextLine) is not made:
// false, the line unchanged and nothing said (the caller says it).
bool join_line_texts(std::string& line, std::string_view next);

}  // namespace quillary::editor::detail
