#pragma once
// Line tools of the contents structuring that the contents editing uses too:
// left-justifying a line, splitting it into words, filing a line's first,
// second and last word, the Roman-numeral test, and the word lists both use.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.hpp"

namespace quillary::contents {

using namespace quillary::literals;

// A word keeps its first 150 characters; its true length may be larger.
inline constexpr int kWordRoom = 150;
// The separators every caller passes: blank, ">" and ",".
inline constexpr std::string_view kWordSeparators = " >,";

// Appendix words, as substrings, letter case as listed.
inline constexpr std::array<std::string_view, 4> kAppendixWords = {"APPENDI", "Appendi",
                                                                   "Приложени"_w, "ПРИЛОЖЕНИ"_w};
// "3D"-like terms: a first word holding one is never a keyword or a number.
inline constexpr std::array<std::string_view, 12> kOneDWordForms = {"2-D", "3-D", "1-D", "3D",  "2D",  "1D",
                                                                    "3-d", "2-d", "1-d", "3d", "2d", "1d"};

struct Word {
    std::string text;  // the word's first kWordRoom characters
    int length = 0;    // its true length
    int count = 1;     // always 1: a repeated word is listed again
};

// A line's first, second and last word (kWordRoom characters at most each;
// "" where the line has fewer words). For a one-word line the first word is
// also the last.
using LineWords = std::array<std::string, 3>;

// Moves the leading blanks of the line to its end (they are dropped, since
// trailing blanks carry no meaning) and returns the position of the last
// non-blank character (0 for a blank line). Only blanks count.
int REMOVE_LEADER_BLANK(std::string& line);

// Splits the first L characters of the line into words at the separator
// characters; consecutive separators give no empty word. Every word of the
// line is returned, in order.
std::vector<Word> VOCABULARY_WORD_COUNT(int L, std::string_view line,
                                        std::string_view separators = kWordSeparators);

// Splits line(1:L) at blank, ">" and "," and files the first, second and last
// word into `words` and the true lengths of the first and of the last word
// into facts[0] and facts[1] (the first two integers of the caller's per-line
// row; the others stay as they were). Returns the words of the split.
std::vector<Word> CORRECTION_WORD_COUNT(int L, std::string_view line, LineWords& words,
                                        std::span<int> facts);

// True when each of the characters 1 to n of the text is one of "I", "V",
// "X", "L"; true for n of 0 or less.
bool ROMAN_NUMBERS(std::string_view text, int n);

}  // namespace quillary::contents
