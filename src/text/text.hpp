#pragma once
// Text and console utilities: the console printer and code pages, text
// buffer routines, digit runs and numbers, files and the Open-file prompt,
// Cyrillic file names.
//
// A line is a std::string standing for a blank-padded buffer: positions past
// its end read as blanks, trailing blanks carry no meaning, and its used
// length is the position of its last non-blank character. Positions in the
// routines' arguments and results count from 1, as the program's messages
// and tables show them.

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.hpp"

namespace quillary::text {

using namespace quillary::literals;

inline constexpr int kTextLine = 6192;  // room of a text line

// ---- shared helpers ---------------------------------------------------------

// Position of the last non-blank character (0 for an all-blank text).
int used_length(std::string_view text);
// The text up to its last non-blank character.
std::string_view used(std::string_view text);
// Characters i to j (1-based, both ends included) of a blank-padded text;
// positions past its end read as blanks.
std::string piece(std::string_view text, int i, int j);
// The character at 1-based position i, a blank past the end.
char at(std::string_view text, int i);
// Pads a text with blanks to at least n characters.
void pad_to(std::string& text, int n);
// A number in decimal, as a plain line item writes it.
std::string num(long long value);
// Reads a number in free form: the first value of a text whose values are
// separated by blanks or commas; nullopt when the text does not begin with one.
std::optional<long long> read_free_number(std::string_view text);

// ---- the hard blank ---------------------------------------------------------

// The contents editor puts the hard blank "`" in front of each number of a
// title line, so that no page link is made of it; stored texts keep it.
inline constexpr char kHardBlank = '`';
// A text as its reader sees it: each hard blank is a blank, or nothing where
// a blank already stands beside it (a page shows the two as one).
std::string shown_hard_blanks(std::string_view text);

// ---- console printer and code pages ----------------------------------------

// Prints characters 1..n of the text, converted to 866, in records of a
// blank and 78 characters.
void TYPE_OEM(std::string_view text, int n);
// Translates characters 1..n of s (padded to n): a character found among the
// first m of `source` becomes the one at the same place in `target`.
void TRANSF(std::string& s, int n, std::string_view target, std::string_view source, int m);
// The letters of characters 1..n from windows-1251 to 866: every letter both
// code pages hold (platform::kSharedLetters, Ё and ё included); the rest stays.
void ANSII_OEM(std::string& s, int n);
// The same letters of characters 1..n from 866 to windows-1251.
void OEM_ANSII(std::string& s, int n);
// Sets the console's title; the buffer size has no meaning on a terminal.
void CONSOLE_SIZE(int rows, int columns);
// Sets the colour attribute a + b for the console records that follow.
void COLOR_PRINT_CONSOLE(int a, int b);
// A line written straight to the console: one record, a leading blank, the
// bytes unconverted.
void print_straight(std::string_view text);

// Console lines through TYPE_OEM, each named by its width rule (a message keeps
// its printed form wherever it moves):
// the line in `width` columns (78: one record), a longer text cut;
void say_cut(std::string_view line, int width = 78);
// all its characters, blanks included, over as many records as they need;
void say_whole(std::string_view line);
// up to its last non-blank character, over as many records as that needs;
void say_used(std::string_view line);
// padded to `width`; a longer text whole, then an empty record when width > 78
// (questions that end past column 78);
void say_wrapped(std::string_view line, int width = 78);
// an empty record.
void say_empty();
// A number right-aligned in a field of `width` characters (wider numbers stay whole).
std::string right_aligned(long long value, std::size_t width);

// ---- text buffer routines ---------------------------------------------------

// Result flags of the replacing routines.
inline constexpr int kReplaced = 1;
inline constexpr int kNotFound = -1;
inline constexpr int kNoRoom = 0;

// Replaces the first occurrence of old_text in the used part of the line (the
// last one when `backward`) by new_text. `room` is the line's capacity: a match
// starting past it is not found, and growth that would fill it is refused after
// the line and a pause. Returns kReplaced, kNotFound (also for an empty
// old_text) or kNoRoom; the line keeps no trailing blanks after a replacement.
int REPLACE(std::string& line, int room, std::string_view new_text, std::string_view old_text, bool backward);
// REPLACE repeated until no occurrence is left, each search resuming where a
// new match could overlap the replaced piece; ends with kNotFound (or kNoRoom).
int REPLACE_EVERY(std::string& line, int room, std::string_view new_text, std::string_view old_text, bool backward);
// One forward replacement with room 6192; returns the line's used length.
int REPLACE_OLD_TEXT_BY_NEW_TEXT(std::string& line, std::string_view old_text, std::string_view new_text);
// Puts `ins` in front of the line (pos 1) or after character pos, keeping
// the line's characters 1..n.
void INSERT(std::string& line, int n, int pos, std::string_view ins);
// How many non-overlapping occurrences of sub lie in characters i1..i2 of s.
int CALCULATE_LOCATION_SUBSTRING(std::string_view s, int i1, int i2, std::string_view sub);
// INDEX_L under its other name.
int INDEX_WEXO(std::string_view text, int window, int start, std::string_view pattern);
// Replaces the first occurrence of old_text starting between i1 and i2 of an
// array of `array_length` characters; on success i1 points after the new text.
int RPLGFT(std::string& array, int array_length, std::string_view new_text, std::string_view old_text, int& i1, int i2);
// Sorts the first n elements in ascending order, equal elements keeping theirs.
void SSORT(std::span<int> a, int n);
// Kept for its callers; does nothing (the text needs no cleaning here).
void DELETE_TRASH(std::string& line, int n);

// Routines on plain character arrays (positions unchecked by contract).
// Position of the first occurrence of pattern starting between `start` and
// start + window - length(pattern) (at least `start`); 0 when none; an empty
// pattern is found at `start`.
int INDEX_L(std::string_view array, int window, int start, std::string_view pattern);
// Copies `count` characters of source from position i into target from
// position j (target padded as needed; source past its end reads as blanks).
void SUBSTR_L(std::string_view source, int i, int count, std::string& target, int j);
// Within characters 1..n: shifts characters i.. right by k (the last k are
// lost) and blanks positions i..i+k-1.
void SHFTR_L(std::string& array, int n, int i, int k);
// Within characters 1..n: shifts characters i+k.. left by k onto i.., blanking
// the last k.
void SHFTL_L(std::string& array, int n, int i, int k);
// 1 when the last k of characters 1..n are all blanks (room to shift right), else 0.
int RSHBLN_L(std::string_view array, int n, int k);
struct SymbolSearch {
    int position;      // the position found, or I1
    int set_position;  // the matching set character's position, or J1
    int found;         // 1 found, 0 not
};
// The first character of text[i1..i2] that occurs in set[j1..j2].
SymbolSearch RSHSYM_L(std::string_view text, int i1, int i2, std::string_view set, int j1, int j2);
// The character at position i as a comparison word (three blanks and it).
std::string APLCAR(std::string_view array, int i);

// ---- digit runs and numbers ------------------------------------------------

struct DigitRun {
    int first;  // 1-based position of the run's first digit
    int last;   // and of its last
};
// The runs of consecutive digits within characters i1..i2, left to right.
std::vector<DigitRun> GEN_TAB_D_POS(std::string_view line, int i1, int i2);
// The integer written in characters i1..i2 (six characters read). On text
// that is not a number it prints its messages, pauses and stops the run
// with exit status 1.
int XO_NUMBER(std::string_view text, int i1, int i2);
// The value XO_NUMBER reads from characters i1..i2, or nullopt where it
// would stop the run.
std::optional<int> xo_number_value(std::string_view text, int i1, int i2);

// ---- files, folders and the Open-file prompt ------------------------------

// Writes a text the user may have edited since the program wrote it: an
// earlier file of `path` with other content is kept first as <name>.old
// (.old2...), with the console line " Прежний файл <name> сохранен как <kept>".
void write_keeping_earlier(std::string_view path, std::string_view content);
// Creates a folder; an existing one is fine; other failures are reported on
// the console and the run goes on.
void MAKE_DIR(std::string_view path);
// The current folder; "" (after its message) when it cannot be had.
std::string GET_DIR();

struct ChosenFile {
    std::string path;  // the chosen path ("" before any choice)
    int L = -1;        // its length; -1 before any confirmed choice
    int K = 1;         // start of the file name (after the last "/")
    int LN = -1;       // length of the file name
    int KE = 1;        // position after the last point (1 without a point)
    int LE = 0;        // length of the point and extension (L + 1 without a point)
    bool cancelled = false;  // this call was a Cancel (the fields repeat the previous choice)
};
// Open-file prompt for books and texts; Cancel prints "No file name
// specified" and returns the previous choice of this routine.
ChosenFile GET_NAME_FILE();
// Open-file prompt for any file; prints "Open file <path>" on success.
ChosenFile GET_NAME_FILE1();
// The folder that an answer to "any file of the folder" names: a folder
// answered is that folder itself, made the current folder (nullopt after
// " Папка недоступна: <path>" when it cannot be entered); a file answered
// names its folder, which the prompt has made current.
std::optional<std::string> folder_of_answer(std::string_view path);
// The positions of a path as GET_NAME_FILE reports them.
ChosenFile split_chosen_path(std::string path);
// Lines of a file; 0 for a missing file (nothing is created).
int NUMBER_OF_RECORDS_IN_FILE(std::string_view name);

// A text the user gave (a table, a contents or index text, a topic or keyword
// file) that was saved as UTF-8 (platform::is_utf8_text) is named on the
// console once per file in a run: it is read as windows-1251 all the same.
void warn_if_utf8(std::string_view path, std::string_view content);
// The same, reading the file; nothing when it cannot be read.
void warn_if_utf8(std::string_view path);

// The structured copy of a text (contents or subject index) lies in the
// folder "TEMP" beside the text, under the text's own file name.
std::string structured_copy_path(std::string_view text_path);
// The same path, with the TEMP folder created when it is missing.
std::string prepare_structured_copy_path(std::string_view text_path);

// ---- Cyrillic file names ----------------------------------------------------

// The letters of characters 1..n: 0 none, 1 Latin only, 2 Cyrillic only,
// 3 mixed. With `ask` and mixed letters, shows them and returns the user's
// choice (1 Latin, 2 Cyrillic) instead.
int CYRILLIC_LATIN_MIXTURE(std::string_view text, int n, int ask);
// Marks each lower-case letter of characters 1..n: "L" Latin, "R" Cyrillic.
void LR_SMALL_TXT(std::string& s, int n);
// The transliteration of the input's first n characters (trailing blanks dropped).
std::string TRANSLIT_EUROTEX_92(std::string_view input, int n);
// Lower-cases the Latin and Cyrillic letters of characters 1..n (windows-1251).
void BIG_TO_SMALL(std::string& s, int n);
// Upper-cases the same letters (the case table read the other way).
void SMALL_TO_BIG(std::string& s, int n);

// ---- state -----------------------------------------------------------------

struct TextState {
    ChosenFile last_name_file;   // GET_NAME_FILE's last confirmed choice
    ChosenFile last_name_file1;  // GET_NAME_FILE1's
    std::set<std::string> utf8_texts_named;  // absolute paths warn_if_utf8 has named
};
TextState& state();  // the values of this run
void reset_state();  // back to program-start values (tests)

}  // namespace quillary::text
