#pragma once
// Latin and Cyrillic letters of windows-1251 texts: which kinds a name holds
// (CYRILLIC_LATIN_MIXTURE, which may ask the user), each letter's kind,
// transliteration into Latin, and case folding by one byte table each way.
// Positions count from 1; a routine on "characters 1..n" leaves the rest.
//
//     std::string key = title;
//     text::BIG_TO_SMALL(key, static_cast<int>(key.size()));   // compared without case

#include <string>
#include <string_view>

namespace quillary::text {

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

}  // namespace quillary::text
