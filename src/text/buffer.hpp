#pragma once
// Text buffer routines: the blank-padded line and its positions, the
// replacing routines (REPLACE...), the character-array routines (INDEX_L,
// SUBSTR_L...) and the hard blank of title lines.
//
// A line is a std::string standing for a blank-padded buffer: positions past
// its end read as blanks, trailing blanks carry no meaning, and its used
// length is the position of its last non-blank character. Positions in the
// routines' arguments and results count from 1, as the program's messages
// and tables show them.
//
//     std::string line = "shift=5";
//     text::REPLACE(line, text::kTextLine, "=7", "=5", false);   // kReplaced
//     text::piece(line, 1, 5);                                    // "shift"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillary::text {

inline constexpr int kTextLine = 6192;  // room of a text line

// ---- shared helpers ---------------------------------------------------------

// True when `text` holds `part` anywhere (an empty part is held by any text).
inline bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// Position of the last non-blank character (0 for an all-blank text).
int used_length(std::string_view text);
// Whether a byte shows to a reader: blanks, tabs, line ends and the other
// control characters show nothing, nor does the no-break space 0xA0 of
// windows-1251 (the hard blank of word processors, shown as a blank).
constexpr bool shows_to_reader(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > ' ' && code != 0xA0;
}
// Whether a text or line shows nothing to a reader (an empty one included):
// such a line is a blank line wherever the contents or an index is read.
inline bool shows_nothing(std::string_view text) {
    for (const char c : text)
        if (shows_to_reader(c)) return false;
    return true;
}
// The text up to its last non-blank character.
std::string_view used(std::string_view text);
// Characters i to j (1-based, both ends included) of a blank-padded text;
// positions past its end read as blanks.
std::string piece(std::string_view text, int i, int j);
// The character at 1-based position i, a blank past the end.
char at(std::string_view text, int i);
// Substring search over a blank-padded line: a pattern whose tail is blanks
// also matches where those blanks lie past the line's end. 0-based, npos
// when absent.
std::size_t find_padded(std::string_view line, std::string_view pattern, std::size_t from = 0);
// An integer right-aligned in `width` characters; asterisks when it does not fit.
std::string right_aligned_or_stars(long long value, int width);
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

// ---- text buffer routines ---------------------------------------------------

// Result flags of the replacing routines (and of INSERT).
inline constexpr int kReplaced = 1;
inline constexpr int kNotFound = -1;
inline constexpr int kNoRoom = 0;

// The room of a line is the longest it may be: a line of the text jobs or of
// the editor is kept to kTextLine characters, whatever its replacements, so
// that a table whose entries feed each other cannot grow it without end.
// A replacement grows a line only while it stays at least one character
// short of its room: true when a line of `used` characters may grow so.
constexpr bool room_for_growth(int used, int room, int growth) { return growth <= 0 || room - used > growth; }
// A replacement refused for lack of room: the used part of the line on the
// console, then the pause "--there is no room for substitution, Increase the
// length of the string --".
void say_no_room(std::string_view line);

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
// the line's characters 1..n. An insertion whose result would be longer than
// the room (to its last non-blank character) is not made: kNoRoom, the line
// unchanged and nothing said (the caller says it, with say_no_room for the
// line as its reader knows it); kReplaced when made.
int INSERT(std::string& line, int room, int n, int pos, std::string_view ins);
// Replaces the old_length characters at each of `starts` (0-based, ascending,
// none overlapping the next) by new_text: all of them, or none when the line
// would not stay within its room (room_for_growth), which is said
// (say_no_room). Returns kReplaced (also for no starts) or kNoRoom. Linear in
// the line and the replacements.
int replace_at(std::string& line, int room, std::string_view new_text, std::size_t old_length,
               std::span<const std::size_t> starts);
// How many non-overlapping occurrences of sub lie in characters i1..i2 of s.
int CALCULATE_LOCATION_SUBSTRING(std::string_view s, int i1, int i2, std::string_view sub);
// INDEX_L under its other name.
int INDEX_WEXO(std::string_view text, int window, int start, std::string_view pattern);
// Replaces the first occurrence of old_text starting between i1 and i2 of an
// array of `array_length` characters; on success i1 points after the new text.
int RPLGFT(std::string& array, int array_length, std::string_view new_text, std::string_view old_text, int& i1, int i2);
// Sorts the first n elements in ascending order, equal elements keeping theirs.
void SSORT(std::span<int> a, int n);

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

}  // namespace quillary::text
