#pragma once
// Helpers shared by the params sources (not part of the area's interface).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "text/buffer.hpp"

namespace quillary::params::detail {

inline constexpr std::size_t npos = std::string_view::npos;

// Substring search over a blank-padded line (text::find_padded).
inline std::size_t find(std::string_view line, std::string_view pattern, std::size_t from = 0) {
    return text::find_padded(line, pattern, from);
}
inline bool holds(std::string_view line, std::string_view pattern) { return find(line, pattern) != npos; }
// 1-based column of the first occurrence, 0 when absent.
int column(std::string_view line, std::string_view pattern);
// Non-overlapping occurrences, counted from the left.
int count(std::string_view text, std::string_view pattern);
// Holds a capital I, V or X anywhere (the mark of a per-volume line).
bool has_roman(std::string_view line);

// The value of a key: from the character after the key's "=" to the last
// non-blank character of the line. `key_end` is the 0-based position after "=".
std::string value_from(std::string_view line, std::size_t key_end);

// An integer right-aligned in `width` characters (text::right_aligned_or_stars).
inline std::string fmt(long long value, int width) { return text::right_aligned_or_stars(value, width); }

// Console helpers. `type` goes through the console printer (windows-1251
// text); `straight` writes a record as given (866 or ASCII); `line` shows a
// windows-1251 text without its trailing blanks as one record (text::print_line).
void type(std::string_view text, int count = 78);
void straight(std::string_view text);
void line(std::string_view text);
void blank_line();              // an empty plain line
void colour(int attribute);

// Where the parameter reader stands: the file and the 1-based record of the
// line being read. While one lives, a refusal caused by the file's content
// names the file and the line once, before its pause.
class ReadingPlace {
public:
    explicit ReadingPlace(std::string path);
    ~ReadingPlace();
    ReadingPlace(const ReadingPlace&) = delete;
    ReadingPlace& operator=(const ReadingPlace&) = delete;

    std::string path;
    int record = 0;     // 0 before the first line
    bool said = false;  // this line's place has been shown

private:
    ReadingPlace* previous_;
};
// The line now being read (also a stored line read again); nothing when no
// file is being read.
void reading_record(int record);
// The record of the line being read; 0 when none.
int current_record();
// Prints " Файл параметров <path>, строка <n>" (the line part when there is a
// record), once per line; nothing when no file is being read.
void say_where();

// XO_NUMBER for a value of the parameter file: a value that is no number is
// named by file and line before XO_NUMBER shows its messages and stops.
int number(std::string_view text, int i1, int i2);

// Pauses (default prompt when text is empty) and stops the run with exit 1;
// both name the file and line being read first.
[[noreturn]] void pause_and_stop(std::string_view pause_text = {});
[[noreturn]] void stop();

// A per-volume line whose tag names no volume of the book.
[[noreturn]] void refuse_volume_tag(std::string_view line);


// ---- list syntax messages (the texts name "shift={( ..." for every list) ----
namespace msg {
using namespace quillary::literals;
inline constexpr std::string_view no_comma =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Нет запятой между парой скобок\")(\""_w;
inline constexpr std::string_view balance =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Нарушен баланс скобок\"(,)\""_w;
// "Нeт": the second letter is a Latin e, as the program has always shown it.
inline constexpr std::string_view no_closing_pair =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Нeт  пары скобок\")}\""_w;
inline constexpr std::string_view no_opening_pair =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Нeт  пары скобок\"{(\""_w;
inline constexpr std::string_view nature =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Природа  неизвестна"_w;
// Doubled "о" in the first word and a Latin "o" in "скoбки", as always shown.
inline constexpr std::string_view no_separator =
    "Синтаксическая оошибка в параметре  \"shift={( ...\". Отсутствуют скoбки \"),(\""_w;
inline constexpr std::string_view missing_opening =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Отсутствуют скобки \"{(\""_w;
inline constexpr std::string_view missing_closing =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Отсутствуют скобки \")}\""_w;
inline constexpr std::string_view missing_brace =
    "Синтаксическая ошибка в параметре  \"shift={( ...\". Отсутствуют скобки \"{\""_w;
}  // namespace msg

// A "{(a,b,c),(a,b,c)...}" list of the line: its rows, or the messages and a
// stop. `mode_table` selects the spread-mode form (it shows "row=" lines).
PageTable parse_row_list(std::string_view line, bool mode_table);

// ---- the page-table lines as GET_PARAMETERS reads them, for unused_page_lines ----

// A line of a page-table key as read: where it stands and the table it gave.
struct TableLine {
    int record = 0;
    std::string text;
    PageTable table;
};
// The lines of one key, book-wide and per volume (entry v-1: volume v).
struct KeyLines {
    std::vector<TableLine> book;
    std::array<std::vector<TableLine>, kMaxVolumes> volume;
};
// A line whose value the reader passes over, and its volume (0: none).
struct LineNotRead {
    TableLine line;
    std::string key;
    int volume = 0;
};
// Every line of the page-table keys in one read of the file.
struct PageTableLines {
    KeyLines shift, unnumbered, modes;
    std::array<std::vector<TableLine>, kMaxVolumes> missing;  // per-volume missing_pages= lines (no table)
    TableLine first_missing;                                   // the first missing_pages= line
    bool missing_pages_read = false;
    std::vector<LineNotRead> values_not_read;
};

}  // namespace quillary::params::detail
