#include "platform/codepage.hpp"

#include <algorithm>
#include <cstdio>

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

bool is_utf8_text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return true;
    bool beyond_ascii = false;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    auto continuation = [&](std::size_t k) { return k < bytes.size() && (byte(k) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the smallest code point that
        // length may hold (no overlong forms, no surrogates, up to U+10FFFF).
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
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!continuation(i + k)) return false;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        beyond_ascii = true;
        i += length;
    }
    return beyond_ascii;
}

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
