#pragma once
// What every part of the contents editing shares: the console colours and
// answers, small text helpers, and the keyword tables of headings.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents/words.hpp"
#include "platform/codepage.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"

namespace quillary::editor::detail {

using namespace quillary::literals;

// ---- console colours, named by what the editor shows in them ---------------------
inline constexpr int kAnswerColour = text::kYellowOnBlack;             // answers, context lines
inline constexpr int kBoxColour = text::kLightBlueOnLightGreen;        // questions
inline constexpr int kPromptColour = text::kNormalColour;              // prompts
inline constexpr int kSituationColour = text::kLightBlueOnYellow;      // situations, wrong answers
inline constexpr int kRedColour = text::kLightBlueOnLightRed;
inline constexpr int kNoticeColour = text::kBlackOnLightGreen;

// ---- small text helpers -----------------------------------------------------------

using text::holds;
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool has_digit(std::string_view text);
// The part of a path after its last "/" or "\".
std::string bare_name(std::string_view path);
// The records of the contents file `name` in the current folder; a missing
// file is reported by name (FileError), never created; a file that is no text
// ends the run (text::refuse_unless_text).
std::vector<std::string> read_contents(std::string_view name);
// Five bytes of code 205 in a row: the separator rows the editor leaves out.
bool is_separator_row(std::string_view text);

// ---- console ----------------------------------------------------------------------

void colour(int attribute);
// A record written item by item: a leading blank, the items (windows-1251)
// separated by blanks (text::print_line).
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

// A question whose answer must be one of `allowed` (the letter, or the two
// characters blank-padded, as ask_letter and ask_two read them): `ask` prints
// the question before the first answer, `ask_again` after every other answer
// (why it was refused, and the question again); the allowed answer is returned.
// Each answer read is one line of the input channel.
enum class AnswerWidth { letter, two };
std::string ask_choice(std::string_view what, AnswerWidth width, std::initializer_list<std::string_view> allowed,
                       const std::function<void()>& ask, const std::function<void()>& ask_again);
// "Wrong answer" and what to answer, in the situation colour.
void say_wrong_answer(std::string_view expected);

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

}  // namespace quillary::editor::detail
