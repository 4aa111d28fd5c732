#include "platform/codepage.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

// A Russian letter: А..я, Ё, ё.
bool russian(char32_t cp) { return (cp >= 0x0410 && cp <= 0x044F) || cp == 0x0401 || cp == 0x0451; }

// What no Russian text in UTF-8 holds, but a windows-1251 capital before a
// sign 0x80..0xBF reads as: a control character U+0080..U+009F ("В—"), the
// Latin extensions and modifiers U+0100..U+02FF ("Е\xA0" is "Š", "ЛЁ"
// U+02E8), the Cyrillic letters windows-1251 cannot write (U+0460 on but
// Ґ ґ: "С\xA0", "ТЁ" U+04A8, "С»") and the scripts after them up to U+07FF.
bool foreign(char32_t cp) {
    return (cp >= 0x0080 && cp <= 0x009F) || (cp >= 0x0100 && cp <= 0x02FF) ||
           (cp >= 0x0460 && cp <= 0x07FF && cp != 0x0490 && cp != 0x0491);
}

// A typographic sign in UTF-8 that a windows-1251 text cannot hold by
// chance: the general punctuation U+2000..U+206F begins "вЂ" or "вЃ" (a
// small letter, then a capital Serbian letter), and "№" reads "в„–".
// So is a pictograph beyond the basic plane, which begins "рџ".
bool typographic(char32_t cp) {
    return (cp >= 0x2000 && cp <= 0x206F) || cp == 0x2116 || (cp >= 0x1F000 && cp <= 0x1FAFF);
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

// One line: whether it shows UTF-8 letters, and whether it is valid UTF-8.
struct LineVerdict {
    bool evidence = false;
    bool valid = true;
};
LineVerdict judge_line(std::string_view line) {
    LineVerdict verdict;
    // Every UTF-8 sequence beyond ASCII holds a byte 0x80..0xBF: a line
    // without one (most lines of a windows-1251 text) is judged by its bits.
    const HighBytes bits = high_bytes(line);
    if (!bits.trailing) return {false, !bits.high};
    bool word = false;     // two Russian letters in a row
    bool letter = false;   // a Russian letter, « or »
    bool plain = true;     // nothing beyond ASCII but those and typographic signs
    bool strange = false;  // something no Russian text in UTF-8 holds
    bool after_letter = false;
    for (std::size_t i = 0; i < line.size();) {
        if (static_cast<unsigned char>(line[i]) < 0x80) {
            after_letter = false;
            ++i;
            continue;
        }
        const Sequence seq = utf8_sequence(line, i);
        if (seq.length == 0) {
            verdict.valid = false;
            after_letter = false;
            ++i;
            continue;
        }
        const bool is_russian = russian(seq.cp);
        if (typographic(seq.cp)) verdict.evidence = true;
        word = word || (is_russian && after_letter);
        const bool guillemet = seq.cp == 0x00AB || seq.cp == 0x00BB;
        letter = letter || is_russian || guillemet;
        plain = plain && (is_russian || guillemet || typographic(seq.cp));
        strange = strange || foreign(seq.cp);
        after_letter = is_russian;
        i += seq.length;
    }
    // A windows-1251 line is valid UTF-8 only when each of its Cyrillic
    // letters stands alone before a sign 0x80..0xBF or Ё (two letters in a
    // row are a lead byte before another lead byte), and most such pairs read
    // as something no Russian text holds (letter-spaced "К\xA0Е\xA0Р\xA0Р"
    // as "ʠŠРР"). So a valid line is in UTF-8 when it holds a Russian word
    // and nothing strange, or a single Russian letter, « or » with nothing
    // else beyond ASCII but typographic signs: "РЁВ\xA0" ("Ш" and a no-break
    // space) is a word in capitals.
    if (verdict.valid && ((word && !strange) || (letter && plain))) verdict.evidence = true;
    return verdict;
}

}  // namespace

Utf8Lines utf8_lines(std::string_view bytes) {
    Utf8Lines found;
    if (!high_bytes(bytes).trailing) return found;
    bool valid = true;
    const char end = bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos ? '\r' : '\n';
    std::size_t number = 0;
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t to = bytes.find(end, from);
        if (to == std::string_view::npos) to = bytes.size();
        ++number;
        const LineVerdict verdict = judge_line(bytes.substr(from, to - from));
        const bool mark = number == 1 && bytes.starts_with("\xEF\xBB\xBF");
        if (verdict.evidence || mark) found.lines.push_back(number);
        valid = valid && verdict.valid;
        from = to + 1;
    }
    found.throughout = valid && found.any();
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
