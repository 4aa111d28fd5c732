#pragma once
// Letter headings and case pairs of the subject index.

#include <string>
#include <string_view>

namespace quillary::subject_index {

// The letter and its case partner, capital first: Latin A-Z, then the 28
// Cyrillic letters of the per-letter set (no Ё, Й, Ъ, Ы, Ь), then a blank.
extern const std::string_view kLetterPairTable;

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
