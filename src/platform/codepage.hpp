#pragma once
// Code pages at the program's edges. Text inside the program is windows-1251
// bytes; the console speaks 866; the system (file names, terminal, outside
// programs) speaks UTF-8.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

// Unicode code points of the bytes 0x80..0xFF; 0 where the code page has none.
inline constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

inline constexpr std::array<char16_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The byte of a code point in a code page, or -1 when the page has none.
constexpr int encode_byte(const std::array<char16_t, 128>& high, char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (high[static_cast<std::size_t>(i)] == cp && cp != 0) return 0x80 + i;
    return -1;
}

// The letters that windows-1251 and 866 both hold: the 33 Russian letters of
// each case (Ё and ё among them) and Є, є, Ї, ї, Ў, ў. The console printer
// turns exactly these into 866 (and back), in the order of their
// windows-1251 bytes; every other byte passes as it is.
inline constexpr std::size_t kSharedLetterCount = 72;
struct SharedLetters {
    std::array<char, kSharedLetterCount> cp1251{};
    std::array<char, kSharedLetterCount> cp866{};
};
constexpr SharedLetters shared_letters() {
    SharedLetters letters;
    std::size_t n = 0;
    for (int i = 0; i < 128; ++i) {
        const char16_t cp = kCp1251High[static_cast<std::size_t>(i)];
        if (cp < 0x0400 || cp > 0x04FF) continue;
        const int oem = encode_byte(kCp866High, cp);
        if (oem < 0) continue;
        letters.cp1251[n] = static_cast<char>(0x80 + i);
        letters.cp866[n] = static_cast<char>(oem);
        ++n;
    }
    return letters;
}
inline constexpr SharedLetters kSharedLetters = shared_letters();
static_assert(kSharedLetters.cp1251.back() == '\xFF' && kSharedLetters.cp866.back() == '\xEF',
              "every shared letter has its place, я last");

// What a console that cannot show every windows-1251 character (a locale of
// another charset than UTF-8; console.hpp) shows for each windows-1251 byte
// 0x80..0xFF, as an 866 byte: the character itself where 866 holds it (the
// letters, Ё, ё, №, °, the no-break space), else a plain look-alike ("\"" for « » „ “ ”, "-" for
// — –, "'" for ‘ ’, Latin I, J, S for the Cyrillic letters drawn the same),
// else "?"; never another letter and never a box-drawing sign, which 866
// keeps at the codes of windows-1251's signs.
constexpr char console_look_alike(char16_t cp) {
    switch (cp) {
        case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: return '"';
        case 0x2018: case 0x2019: return '\'';
        case 0x201A: return ',';
        case 0x2013: case 0x2014: case 0x00AC: case 0x00AD: return '-';
        case 0x2026: return '.';
        case 0x2020: case 0x2021: case 0x00B1: return '+';
        case 0x2030: return '%';
        case 0x2039: return '<';
        case 0x203A: return '>';
        case 0x00A6: return '|';
        case 0x2022: return '\xF9';  // the bullet as 866's ∙
        case 0x0406: return 'I';
        case 0x0456: return 'i';
        case 0x0408: return 'J';
        case 0x0458: return 'j';
        case 0x0405: return 'S';
        case 0x0455: return 's';
        default: return '?';
    }
}
constexpr std::array<char, 128> console_table() {
    std::array<char, 128> table{};
    for (int i = 0; i < 128; ++i) {
        const char16_t cp = kCp1251High[static_cast<std::size_t>(i)];
        const int oem = cp == 0 ? -1 : encode_byte(kCp866High, cp);
        table[static_cast<std::size_t>(i)] = oem >= 0 ? static_cast<char>(oem) : console_look_alike(cp);
    }
    return table;
}
inline constexpr std::array<char, 128> kConsoleOf1251 = console_table();

// A windows-1251 text as the console shows it (kConsoleOf1251), byte for byte.
constexpr char console_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? c : kConsoleOf1251[b - 0x80];
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a
// malformed sequence and consumes one byte.
constexpr char32_t decode_utf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) { ++i; return b0; }
    if ((b0 & 0xE0) == 0xC0) {
        const int c1 = cont(1);
        if (c1 >= 0) { char32_t cp = ((b0 & 0x1Fu) << 6) | static_cast<unsigned>(c1);
                       if (cp >= 0x80) { i += 2; return cp; } }
    } else if ((b0 & 0xF0) == 0xE0) {
        const int c1 = cont(1), c2 = cont(2);
        if (c1 >= 0 && c2 >= 0) {
            char32_t cp = ((b0 & 0x0Fu) << 12) | (static_cast<unsigned>(c1) << 6) | static_cast<unsigned>(c2);
            if (cp >= 0x800) { i += 3; return cp; }
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
        if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
            char32_t cp = ((b0 & 0x07u) << 18) | (static_cast<unsigned>(c1) << 12) |
                          (static_cast<unsigned>(c2) << 6) | static_cast<unsigned>(c3);
            if (cp >= 0x10000 && cp <= 0x10FFFF) { i += 4; return cp; }
        }
    }
    ++i;
    return 0xFFFD;
}

// The compile-time literals need C++20. The fuzz build compiles the few
// files that include libqpdf's headers as C++17 (clang cannot compile those
// headers as C++20); they use the runtime conversions only.
#if __cplusplus >= 202002L
// A string literal carried as a template argument, so that it can be
// converted once, at compile time.
template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <std::size_t N>
struct EncodedLiteral {
    char bytes[N]{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval EncodedLiteral<N> encode_literal(const Utf8Literal<N>& lit,
                                           const std::array<char16_t, 128>& high) {
    EncodedLiteral<N> out;
    const std::string_view s = lit.view();
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t cp = decode_utf8(s, i);
        const int b = encode_byte(high, cp);
        if (b < 0) throw "literal holds a character that the code page lacks";
        out.bytes[out.size++] = static_cast<char>(b);
    }
    return out;
}

template <Utf8Literal L>
inline constexpr auto kCp1251Literal = encode_literal(L, kCp1251High);
template <Utf8Literal L>
inline constexpr auto kCp866Literal = encode_literal(L, kCp866High);
#endif

// Runtime conversions at the system boundary.
std::string cp1251_to_utf8(std::string_view text);             // 0x98 becomes U+FFFD
std::optional<std::string> cp1251_to_utf8_exact(std::string_view text);  // nullopt on 0x98
std::string cp866_to_utf8(std::string_view text);

// UTF-8 to a code page. Characters without an equivalent become `fallback`
// and are listed (as UTF-8, once each) in `missing` when it is given.
std::string utf8_to_cp1251(std::string_view text, char fallback = '?', std::string* missing = nullptr);
std::optional<std::string> utf8_to_cp1251_exact(std::string_view text);
std::string utf8_to_cp866(std::string_view text, char fallback = '?');
// What a text meant to be windows-1251 holds in UTF-8: the one decision for
// every reader of a user's text. A line that is valid UTF-8 beyond ASCII
// reads two ways, as UTF-8 and as windows-1251; each reading is weighed as
// text (words of one script and one language's alphabet, in one case
// pattern, signs where signs stand: a windows-1251 capital before a sign
// byte reads in UTF-8 as one letter, "РЄ" as "Ъ", "С…" as "х"), and the line
// is in UTF-8 when its UTF-8 reading is the better text; a tie goes to
// windows-1251 unless the text is UTF-8 throughout. A UTF-8 dash, quote or
// "№" reads in windows-1251 as "вЂ", "в„", a Cyrillic word as "РїСЂ", a
// letter spaced by hard blanks as "СЃВ": all in UTF-8. A text that begins
// with a byte-order mark is UTF-8 in every line that is valid UTF-8.
struct Utf8Lines {
    std::vector<std::size_t> lines;  // 1-based numbers of the lines in UTF-8, in order
    // The lines that read as well both ways: among `lines` in a text UTF-8
    // throughout, else taken as windows-1251.
    std::vector<std::size_t> ties;
    // Some line is in UTF-8, the whole text is valid UTF-8 and no line that
    // iconv would change is windows-1251 by its reading: iconv converts it.
    bool throughout = false;
    bool any() const { return !lines.empty(); }
};
// Lines end at "\n" (at "\r" in a text that holds no "\n"), as the readers
// split them.
Utf8Lines utf8_lines(std::string_view bytes);
// True when some line of the text holds UTF-8 letters (utf8_lines).
bool is_utf8_text(std::string_view bytes);
// "U+2014 U+00AB" for the UTF-8 characters of `characters` (blanks between
// them skipped), as messages name the characters a code page lacks.
std::string code_points(std::string_view characters);

}  // namespace quillary::platform

#if __cplusplus >= 202002L
namespace quillary::literals {

// "Текст"_w is the windows-1251 form of a literal, "Текст"_oem its 866 form;
// a character the code page lacks is a compile error.
template <platform::Utf8Literal L>
constexpr std::string_view operator""_w() {
    return {platform::kCp1251Literal<L>.bytes, platform::kCp1251Literal<L>.size};
}
template <platform::Utf8Literal L>
constexpr std::string_view operator""_oem() {
    return {platform::kCp866Literal<L>.bytes, platform::kCp866Literal<L>.size};
}

}  // namespace quillary::literals
#endif
