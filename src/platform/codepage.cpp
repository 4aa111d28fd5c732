#include "platform/codepage.hpp"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace quillary::platform {
namespace {

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string to_utf8(std::string_view text, const std::array<char16_t, 128>& high) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            const char16_t cp = high[b - 0x80];
            append_utf8(out, cp ? cp : 0xFFFD);
        }
    }
    return out;
}

// Reverse lookup table: code point (only those up to U+FFFF occur) to byte.
struct Reverse {
    std::array<std::pair<char16_t, unsigned char>, 128> pairs{};
    explicit Reverse(const std::array<char16_t, 128>& high) {
        for (int i = 0; i < 128; ++i) pairs[static_cast<std::size_t>(i)] = {high[static_cast<std::size_t>(i)], static_cast<unsigned char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
    }
    int find(char32_t cp) const {
        if (cp < 0x80) return static_cast<int>(cp);
        if (cp > 0xFFFF) return -1;
        auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair<char16_t, unsigned char>{static_cast<char16_t>(cp), 0});
        if (it != pairs.end() && it->first == cp && cp != 0) return it->second;
        return -1;
    }
};

const Reverse& reverse_1251() { static const Reverse r(kCp1251High); return r; }
const Reverse& reverse_866() { static const Reverse r(kCp866High); return r; }

std::string from_utf8(std::string_view text, const Reverse& rev, char fallback, std::string* missing, bool* lossless) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp = decode_utf8(text, i);
        int b = rev.find(cp);
        if (cp == 0xFFFD && i - start == 1 && !lossless) {
            // Not UTF-8 at all: keep the byte as it stands.
            b = static_cast<unsigned char>(text[start]);
        }
        if (b < 0) {
            if (lossless) *lossless = false;
            if (missing) {
                const std::string_view ch = text.substr(start, i - start);
                if (missing->find(ch) == std::string::npos) {
                    if (!missing->empty()) *missing += ' ';
                    *missing += ch;
                }
            }
            out += fallback;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace

std::string cp1251_to_utf8(std::string_view text) { return to_utf8(text, kCp1251High); }

std::optional<std::string> cp1251_to_utf8_exact(std::string_view text) {
    if (text.find('\x98') != std::string_view::npos) return std::nullopt;
    return to_utf8(text, kCp1251High);
}

std::string cp866_to_utf8(std::string_view text) { return to_utf8(text, kCp866High); }

std::string code_points(std::string_view characters) {
    std::string out;
    std::size_t i = 0;
    while (i < characters.size()) {
        if (characters[i] == ' ') {
            ++i;
            continue;
        }
        const char32_t cp = decode_utf8(characters, i);
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

namespace {

// The code point of the well-formed UTF-8 sequence at bytes[i] and its
// length; length 0 when none begins there (no overlong forms, no
// surrogates, up to U+10FFFF).
struct Sequence {
    char32_t cp = 0;
    std::size_t length = 0;
};
Sequence utf8_sequence(std::string_view bytes, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = byte(i);
    std::size_t length = 4;
    char32_t cp = b & 0x07, least = 0x10000;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
        least = 0x800;
    } else if (b < 0xF0 || b > 0xF4) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size() || (byte(i + k) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

// Whether bytes beyond ASCII, and bytes 0x80..0xBF (the ones that follow the
// first byte of a UTF-8 sequence), stand in `bytes`: eight bytes at a time.
struct HighBytes {
    bool high = false;
    bool trailing = false;
};
HighBytes high_bytes(std::string_view bytes) {
    constexpr std::uint64_t kTop = 0x8080808080808080ULL;
    std::uint64_t high = 0;
    std::uint64_t trailing = 0;
    std::size_t i = 0;
    // Bit 7 of a byte set and its bit 6 clear: (w << 1) brings each bit 6
    // under its own byte's bit 7.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + i, 8);
        high |= w;
        trailing |= w & ~(w << 1);
    }
    for (; i < bytes.size(); ++i) {
        const std::uint64_t w = static_cast<unsigned char>(bytes[i]);
        high |= w;
        trailing |= w & ~(w << 1);
    }
    return {(high & kTop) != 0, (trailing & kTop) != 0};
}

// The alphabets of the languages windows-1251 writes, a bit each.
constexpr unsigned kRu = 1, kUk = 2, kBe = 4, kBg = 8, kSr = 16, kMk = 32, kAll = 63;

// The alphabets that hold a letter of windows-1251 (either case); 0 for any
// other character.
unsigned alphabets(char32_t cp) {
    if (cp >= 0x0430 && cp <= 0x044F) cp -= 0x20;
    else if (cp >= 0x0450 && cp <= 0x045F) cp -= 0x50;
    else if (cp == 0x0491) cp = 0x0490;
    switch (cp) {
        case 0x0401: return kRu | kBe;                                      // Ё
        case 0x0402: case 0x040B: return kSr;                               // Ђ Ћ
        case 0x0403: case 0x0405: case 0x040C: return kMk;                  // Ѓ Ѕ Ќ
        case 0x0404: case 0x0407: case 0x0490: return kUk;                  // Є Ї Ґ
        case 0x0406: return kUk | kBe;                                      // І
        case 0x0408: case 0x0409: case 0x040A: case 0x040F: return kSr | kMk;  // Ј Љ Њ Џ
        case 0x040E: return kBe;                                            // Ў
        case 0x0418: return kAll & ~kBe;                                    // И
        case 0x0429: return kRu | kUk | kBg;                                // Щ
        case 0x042A: return kRu | kBg;                                      // Ъ
        case 0x042B: case 0x042D: return kRu | kBe;                         // Ы Э
        case 0x0419: case 0x042C: case 0x042E: case 0x042F: return kRu | kUk | kBe | kBg;  // Й Ь Ю Я
        default: return cp >= 0x0410 && cp <= 0x042F ? kAll : 0;
    }
}

// Capitals of windows-1251's Cyrillic; the others are small letters.
bool capital(char32_t cp) { return (cp >= 0x0400 && cp <= 0x042F) || cp == 0x0490; }
char32_t small_of(char32_t cp) {
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    return cp == 0x0490 ? 0x0491 : cp;
}

enum class Script { none, latin, cyrillic, cyrillic_other, greek, other };
Script script_of(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return Script::latin;
    if (cp >= 0x00C0 && cp <= 0x017F && cp != 0x00D7 && cp != 0x00F7) return Script::latin;
    if (alphabets(cp) != 0) return Script::cyrillic;
    if (cp >= 0x0400 && cp <= 0x052F) return Script::cyrillic_other;
    if (cp >= 0x0370 && cp <= 0x03FF) return Script::greek;
    if (cp >= 0x0180 && cp <= 0x024F) return Script::other;  // rare Latin
    if (cp >= 0x0250 && cp <= 0x02FF && cp != 0x02BC) return Script::other;  // phonetics, modifiers
    if (cp >= 0x0530 && cp <= 0x07FF) return Script::other;  // Armenian, Hebrew, Arabic...
    return Script::none;
}

// The apostrophes that stand inside a word: ', ’ and ʼ (U+02BC).
bool apostrophe(char32_t cp) { return cp == '\'' || cp == 0x2019 || cp == 0x02BC; }

// How plausible a piece of a line is as text: 3 usual, 2 uncommon, 1 odd,
// 0 never written so. A reading's weight is the sum of what its pieces lack.
constexpr int kWeightOf[4] = {10, 3, 1, 0};

// Words of two letters whose second one lies at 0x80..0xBF of windows-1251
// (so a capital before it reads as a UTF-8 sequence), in small letters; the
// abbreviations among them only in capitals.
bool known_pair(char32_t a, char32_t b, bool capitals) {
    static constexpr std::u32string_view kWords[] = {
        U"ај", U"аў", U"бі", U"ві", U"гі", U"ді", U"её", U"еј", U"еў", U"зі", U"кі", U"лі", U"мі", U"ні", U"ој",
        U"пі", U"сё", U"сі", U"ті", U"тј", U"уј", U"фі", U"хі", U"ці", U"щі", U"юї", U"іє", U"іі", U"ії", U"іў", U"її"};
    static constexpr std::u32string_view kAbbreviations[] = {U"лє", U"рє", U"чє", U"ші"};
    for (const std::u32string_view p : kWords)
        if (p[0] == a && p[1] == b) return true;
    if (capitals)
        for (const std::u32string_view p : kAbbreviations)
            if (p[0] == a && p[1] == b) return true;
    return false;
}

// Which letters stand before each letter of 0x80..0xBF of windows-1251 in
// the words of the languages ("'" an apostrophe), at a word's start and
// further in: a capital before such a byte reads in UTF-8 as a letter, so these
// pairs tell a word from a UTF-8 reading.
struct Neighbours {
    char32_t letter;
    std::u32string_view first;  // the letters before it in a word's first two
    std::u32string_view after;  // the letters before it further in
};
constexpr Neighbours kNeighbours[] = {
    {U'ё', U"бвгджзклмнпрстуфцчшщ", U"'абвгдежзиклмнопрстуфцчшщъыьяіў"},
    {U'є', U"бвджйлмнпрсфчяі", U"'абвгдежзийлмнопрстуфцьюяєі"},
    {U'і', U"абвгджзклмнпрстуфхцчшщіґ", U"'абвгдежзийклмнопрстуфхцчшщыьэюяіўґ"},
    {U'ї', U"аоуюя", U"'аеийоуцьюяєі"},
    {U'ґ', U"авзоуі", U"абвдезийлнортуіґ"},
    {U'ў', U"аеоэяёі", U"аеоуыэяёі"},
    {U'ј', U"абвдезикмопрстуфхц", U"абвдежзикмнопрстуцчш"},
    {U'ѕ', U"", U"аеиоу"},
    {U'ђ', U"ар", U"аежинору"},
    {U'ѓ', U"", U"аеиоур"},
    {U'љ', U"абгджикмопсуфхш", U"абвгдежзикмнопрстуфчш"},
    {U'њ', U"гдкосуш", U"абвгдежзикмопрстухчш"},
    {U'ќ', U"", U"аеиоус"},
    {U'ћ', U"акоуш", U"аеикмопруш"},
    {U'џ', U"ао", U"аеиноруј"},
};
const Neighbours* neighbours(char32_t small) {
    for (const Neighbours& n : kNeighbours)
        if (n.letter == small) return &n;
    return nullptr;
}

// A word of one script: its letters, with an apostrophe ("'") or a soft
// hyphen (U+00AD) where one stands between them.
int word_level(const std::u32string& word) {
    std::u32string letters;
    for (const char32_t c : word)
        if (c != U'\'' && c != 0x00AD) letters += c;
    bool latin = false, cyrillic = false, rare = false;
    for (const char32_t c : letters) {
        switch (script_of(c)) {
            case Script::latin: latin = true; rare = rare || c >= 0x0100; break;
            case Script::cyrillic: cyrillic = true; break;
            case Script::cyrillic_other: cyrillic = true; rare = true; break;
            case Script::greek: return latin || cyrillic ? 0 : 1;
            default: return 0;
        }
    }
    if (latin && cyrillic) return 0;
    if (latin) {
        // Latin letters beyond ASCII alone make no word: "èà" is "ГЁГ\xA0".
        const bool ascii = std::any_of(letters.begin(), letters.end(), [](char32_t c) { return c < 0x80; });
        if (letters.size() > 1 && !ascii) return 1;
        return rare ? 2 : 3;
    }
    if (rare) return 1;  // a Cyrillic letter that none of these languages writes
    std::size_t capitals = 0;
    unsigned common = kAll;
    for (const char32_t c : letters) {
        capitals += capital(c) ? 1 : 0;
        common &= alphabets(c);
    }
    const std::size_t n = letters.size();
    const bool upper = capitals == n;
    int level = 3;
    if (!upper && capitals > (capital(letters[0]) ? 1u : 0u)) {
        // Capitals inside a word: "кОм", "микроЭВМ", "МіГ" change case twice
        // at most; "РїСЂРё", a UTF-8 word read as windows-1251, at random.
        std::size_t changes = 0;
        for (std::size_t k = 1; k < letters.size(); ++k) changes += capital(letters[k]) != capital(letters[k - 1]) ? 1 : 0;
        if (changes > 2) return 0;
        level = 1;
    }
    if (common == 0) return 0;  // letters of no one language
    std::u32string small;
    for (const char32_t c : word) small += small_of(c);
    // A letter alone: a letter heading, an item "б)", a word "я"; but no
    // heading is Ъ, Ы or Ь.
    if (n == 1) return letters == U"Ъ" || letters == U"Ы" || letters == U"Ь" ? 1 : 3;
    // No word begins with ь, and only Bulgarian ones with ъ; ы begins a
    // few Russian ones.
    if (small[0] == U'ь' || (small[0] == U'ъ' && !(common & kBg))) return 0;
    if (small[0] == U'ы') level = 1;
    for (std::size_t k = 1; k < small.size(); ++k) {
        const char32_t c = small[k];
        if (c == U'\'' && k + 1 < small.size() &&
            std::u32string_view(U"яюєїеёі").find(small[k + 1]) == std::u32string_view::npos)
            level = std::min(level, 1);
        // A soft hyphen parts syllables, not a letter from the rest.
        if (c == 0x00AD && (k < 2 || k + 2 >= small.size())) return 0;
        const Neighbours* allowed = neighbours(c);
        // A word in capitals may be an abbreviation, whose letters meet
        // as they will.
        if (allowed && n > 2 && (k == 1 ? allowed->first : allowed->after).find(small[k - 1]) == std::u32string_view::npos) {
            if (!upper) return 0;
            level = std::min(level, 2);
        }
    }
    const auto special = [](char32_t c) { return (c >= 0x0450 && c <= 0x045F) || c == 0x0491; };
    if (n == 2 && word.size() == 2) {
        const char32_t second = small_of(letters[1]);
        if (!special(second)) return level;
        if (known_pair(small_of(letters[0]), second, upper)) return level;
        return upper ? std::min(level, 2) : 0;
    }
    // A UTF-8 word read as windows-1251: "Р" or "С" before every other
    // letter, and letters of 0x80..0xBF between them ("РЇР", "СЋСЏ").
    bool alternating = true;
    for (std::size_t k = 0; k < n && alternating; ++k) {
        const char32_t c = small_of(letters[k]);
        alternating = k % 2 == 0 ? c == U'р' || c == U'с' : special(c) && c != U'і';
    }
    return alternating ? 0 : level;
}

bool opening_quote(char32_t c) {
    return c == '"' || c == '\'' || c == '(' || c == 0x00AB || c == 0x201E || c == 0x201C || c == 0x2018 ||
           c == 0x201A || c == 0x2039;
}
bool closing_quote(char32_t c) {
    return c == 0x00BB || c == 0x201D || c == 0x2019 || c == 0x201C || c == 0x2018 || c == 0x203A;
}

// A character beyond ASCII that is no letter, after `previous` (0 at the
// start of the line) and before `next` (0 at its end).
int sign_level(char32_t c, char32_t previous, std::size_t word_before, char32_t next, bool opened) {
    if (c == 0xFFFD) return 0;                        // 0x98, which windows-1251 leaves undefined
    if (c >= 0x0080 && c <= 0x009F) return 0;         // control characters
    if (c == 0x2116) return word_before > 0 && script_of(next) != Script::none ? 1 : 3;  // "Т№5", not "Р№С"
    if (c == 0x2026 || c == 0x2014) return 3;  // … —
    if (c == 0x2013) return word_before == 0 || script_of(next) != Script::none ? 3 : 2;  // –
    if (c == 0x00A0) {
        if (next == ' ' || next == '\t') return 1;
        return next == 0 || next == '\r' || (next < 0x80 && std::ispunct(static_cast<int>(next))) ? 2 : 3;
    }
    const bool after_letter = word_before > 0;
    if (closing_quote(c) && (opened || !after_letter)) return 3;
    if (c == 0x00AB || c == 0x201E || c == 0x201A || c == 0x2039) return after_letter ? 0 : 3;  // openers
    if (!after_letter) {
        if (previous >= 0x80 && script_of(previous) == Script::none) {
            // A sign right after another, as bytes after a small letter
            // read: "…»" after "в".
            return closing_quote(c) ? 2 : 1;
        }
        if (c >= 0x2000 && c <= 0x206F) return 3;
        if (c == 0x00A8 || c == 0x00AF || c == 0x00B4 || c == 0x00B8) return 1;  // accents alone
        if ((c >= 0x00A1 && c <= 0x00BF) || (c >= 0x20A0 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF)) return 2;
        return 1;
    }
    if (closing_quote(c)) return 1;  // a closing quote nothing opened
    if (c == 0x2122 || c == 0x00AE || c == 0x2020 || c == 0x2021) return word_before >= 2 ? 2 : 1;  // ™ ® † ‡
    if (c == 0x2030 || c == 0x00B0 || c == 0x00B2 || c == 0x00B3 || c == 0x00B9) return 1;
    return 0;
}

// What a reading of a line lacks as text, summed over its words and signs.
int weight(const std::u32string& text) {
    int total = 0;
    bool opened = false;
    std::size_t i = 0;
    std::size_t word_before = 0;  // letters of the word that ends right before i
    const auto letter = [](char32_t c) { return script_of(c) != Script::none; };
    // A letter that stands alone between hard blanks or the line's ends: a
    // word spaced out, "Р\xA0С\xA0Ф".
    const auto single = [&](std::size_t k) {
        return k < text.size() && letter(text[k]) && (k == 0 || !letter(text[k - 1])) &&
               (k + 1 == text.size() || !letter(text[k + 1]));
    };
    while (i < text.size()) {
        const char32_t c = text[i];
        if (letter(c)) {
            std::u32string letters;
            bool beyond_ascii = false;
            std::size_t j = i;
            while (j < text.size()) {
                if (letter(text[j])) {
                    beyond_ascii = beyond_ascii || text[j] >= 0x80;
                    letters += text[j++];
                } else if ((apostrophe(text[j]) || text[j] == 0x00AD ||
                            (text[j] == 0x00A0 && single(j - 1) && single(j + 1))) &&
                           j + 1 < text.size() && letter(text[j + 1])) {
                    // Letters spaced by hard blanks make one word.
                    beyond_ascii = beyond_ascii || text[j] >= 0x80;
                    if (text[j] != 0x00A0) letters += apostrophe(text[j]) ? U'\'' : text[j];
                    ++j;
                } else {
                    break;
                }
            }
            if (beyond_ascii) total += kWeightOf[word_level(letters)];
            word_before = letters.size();
            i = j;
            continue;
        }
        if (c >= 0x80) total += kWeightOf[sign_level(c, i ? text[i - 1] : 0, word_before, i + 1 < text.size() ? text[i + 1] : 0, opened)];
        opened = opened || opening_quote(c);
        word_before = 0;
        ++i;
    }
    return total;
}

// A typographic sign in UTF-8 that a windows-1251 text cannot hold by
// chance, wherever it stands: the general punctuation U+2000..U+206F begins
// "вЂ" or "вЃ" (a small letter, then a capital Serbian letter), and "№"
// reads "в„–"; so is a pictograph beyond the basic plane, which begins "рџ".
bool typographic_sign(char32_t cp) {
    return (cp >= 0x2000 && cp <= 0x206F) || cp == 0x2116 || (cp >= 0x1F000 && cp <= 0x1FAFF);
}

// What no text meant for windows-1251 holds in UTF-8, but a windows-1251
// capital before a sign reads as: a control character U+0080..U+009F
// ("В—"), the rarer Latin letters and the modifiers U+0180..U+02FF but ʼ
// ("Кј"), the Cyrillic letters of other languages ("С\xA0" U+0460, "ТЁ"
// U+04A8, "С»") and the scripts after them up to U+07FF.
bool foreign(char32_t cp) {
    if (cp >= 0x0080 && cp <= 0x009F) return true;
    if (cp >= 0x0180 && cp <= 0x036F) return cp != 0x02BC;  // and the combining marks
    // The scripts and signs a text for windows-1251 never holds in UTF-8,
    // which a small letter before two or three signs reads as ("еј№" is
    // U+5F39): all but the punctuation and symbols U+2000..U+2BFF, the
    // byte-order mark and the pictographs.
    if (cp >= 0x0800 && cp <= 0x1FFF) return true;
    if (cp >= 0x2C00 && cp <= 0xFFFF) return cp != 0xFEFF && cp != 0xFFFD;
    if (cp >= 0x10000) return !(cp >= 0x1F000 && cp <= 0x1FAFF);
    return script_of(cp) == Script::cyrillic_other || (cp >= 0x0530 && cp <= 0x07FF);
}

// One line: whether it is in UTF-8, whether it is valid UTF-8, whether it
// is windows-1251 that iconv would change (valid UTF-8 beyond ASCII), and
// whether it reads as well both ways.
struct LineVerdict {
    bool evidence = false;
    bool valid = true;
    bool kept = false;
    bool tie = false;
};
LineVerdict judge_line(std::string_view line) {
    // Every UTF-8 sequence beyond ASCII holds a byte 0x80..0xBF: a line
    // without one (most lines of a windows-1251 text) is judged by its bits.
    const HighBytes bits = high_bytes(line);
    if (!bits.trailing) return {false, !bits.high, false, false};
    std::u32string as_utf8, as_1251;
    bool valid = true;
    bool typographic = false;
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80) {
            as_utf8 += b;
            ++i;
            continue;
        }
        const Sequence seq = utf8_sequence(line, i);
        if (seq.length == 0) {
            valid = false;
            ++i;
            continue;
        }
        typographic = typographic || typographic_sign(seq.cp);
        as_utf8 += seq.cp;
        i += seq.length;
    }
    if (typographic) return {true, valid, false, false};
    if (!valid) return {false, false, false, false};
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t cp = b < 0x80 ? b : kCp1251High[b - 0x80];
        as_1251 += cp ? cp : 0xFFFD;
    }
    // A windows-1251 line is valid UTF-8 only when each of its letters
    // before a byte 0x80..0xBF stands at the head of a sequence: a capital
    // before a sign or a letter of that range, a small letter before two of
    // them. Both readings are weighed as text; a line whose UTF-8 reading
    // is the better one is in UTF-8, a tie goes to windows-1251.
    if (std::any_of(as_utf8.begin(), as_utf8.end(), foreign)) return {false, true, true, false};
    const int utf8 = weight(as_utf8);
    const int cp1251 = weight(as_1251);
    if (utf8 < cp1251) return {true, true, false, false};
    return {false, true, true, utf8 == cp1251};
}

}  // namespace

Utf8Lines utf8_lines(std::string_view bytes) {
    Utf8Lines found;
    if (!high_bytes(bytes).trailing) return found;
    bool valid = true;
    bool kept = false;  // a line beyond ASCII, valid UTF-8, windows-1251 by its reading
    // A byte-order mark makes the whole text UTF-8: its lines that read
    // both ways too.
    const bool mark = bytes.starts_with("\xEF\xBB\xBF");
    const char end = bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos ? '\r' : '\n';
    std::size_t number = 0;
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t to = bytes.find(end, from);
        if (to == std::string_view::npos) to = bytes.size();
        ++number;
        const LineVerdict verdict = judge_line(bytes.substr(from, to - from));
        if (verdict.evidence || (mark && (number == 1 || verdict.kept))) {
            found.lines.push_back(number);
        } else if (verdict.tie) {
            found.ties.push_back(number);
        } else if (verdict.kept) {
            kept = true;
        }
        valid = valid && verdict.valid;
        from = to + 1;
    }
    // A line that reads as well both ways takes the side of the text: UTF-8
    // in a text valid UTF-8 throughout with lines in UTF-8 and none that
    // is windows-1251 by its reading, else windows-1251.
    found.throughout = valid && found.any() && !kept;
    if (found.throughout && !found.ties.empty()) {
        found.lines.insert(found.lines.end(), found.ties.begin(), found.ties.end());
        std::sort(found.lines.begin(), found.lines.end());
    }
    return found;
}

bool is_utf8_text(std::string_view bytes) { return utf8_lines(bytes).any(); }

std::string utf8_to_cp1251(std::string_view text, char fallback, std::string* missing) {
    return from_utf8(text, reverse_1251(), fallback, missing, nullptr);
}

std::optional<std::string> utf8_to_cp1251_exact(std::string_view text) {
    bool ok = true;
    std::string out = from_utf8(text, reverse_1251(), '?', nullptr, &ok);
    if (!ok) return std::nullopt;
    return out;
}

std::string utf8_to_cp866(std::string_view text, char fallback) {
    return from_utf8(text, reverse_866(), fallback, nullptr, nullptr);
}

}  // namespace quillary::platform
