// Console printer and code pages.
#include "text/console.hpp"

#include <algorithm>
#include <cctype>

#include "platform/codepage.hpp"
#include "platform/console.hpp"
#include "text/buffer.hpp"

namespace quillary::text {
namespace {

// Every letter both code pages hold, Ё and ё included, at its windows-1251
// and at its 866 code.
constexpr std::string_view kLetters1251{platform::kSharedLetters.cp1251.data(), platform::kSharedLetterCount};
constexpr std::string_view kLetters866{platform::kSharedLetters.cp866.data(), platform::kSharedLetterCount};
constexpr int kLetterCount = static_cast<int>(platform::kSharedLetterCount);

constexpr int kConsoleLine = 78;

// One record of windows-1251 characters: a blank, then the characters padded to 78.
void print_record(std::string_view chars) {
    std::string record(1, ' ');
    record += chars;
    if (record.size() < kConsoleLine + 1) record.append(kConsoleLine + 1 - record.size(), ' ');
    platform::console_record_1251(record);
}

}  // namespace

void TRANSF(std::string& s, int n, std::string_view target, std::string_view source, int m) {
    if (n <= 0) return;
    pad_to(s, n);
    m = std::min<int>(m, static_cast<int>(std::min(target.size(), source.size())));
    // A byte table built once per call keeps the translation linear; the first
    // occurrence of a character in the source table decides its target.
    int map[256];
    std::fill(std::begin(map), std::end(map), -1);
    for (int j = m - 1; j >= 0; --j) map[static_cast<unsigned char>(source[static_cast<std::size_t>(j)])] = j;
    for (int i = 0; i < n; ++i) {
        const int j = map[static_cast<unsigned char>(s[static_cast<std::size_t>(i)])];
        if (j >= 0) s[static_cast<std::size_t>(i)] = target[static_cast<std::size_t>(j)];
    }
}

void ANSII_OEM(std::string& s, int n) { TRANSF(s, n, kLetters866, kLetters1251, kLetterCount); }

void OEM_ANSII(std::string& s, int n) { TRANSF(s, n, kLetters1251, kLetters866, kLetterCount); }

void CONSOLE_SIZE(int /*rows*/, int /*columns*/) {
    // The screen buffer size has no meaning on a terminal; the title does.
    platform::console_title("Quillary. Диалог. Протокол работы ."_oem);
}

void COLOR_PRINT_CONSOLE(int a, int b) { platform::console_attribute((a + b) & 0xFFFF); }

void TYPE_OEM(std::string_view text, int n) {
    CONSOLE_SIZE(5000, kConsoleLine);
    // A count is the width a line is padded to, never a cut: a notice, a path
    // or a user's line longer than it goes on over the next records.
    n = std::max(n, used_length(text));
    std::string copy;
    if (n > 0) {
        copy.assign(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(n))));
        pad_to(copy, n);
    }
    if (n <= kConsoleLine) {
        print_record(copy);
        return;
    }
    const int full = n / kConsoleLine;
    for (int k = 0; k < full; ++k)
        print_record(std::string_view(copy).substr(static_cast<std::size_t>(k * kConsoleLine), kConsoleLine));
    // The rest, on one more line, even when it is empty.
    print_record(std::string_view(copy).substr(static_cast<std::size_t>(full * kConsoleLine)));
}

void say_cut(std::string_view line, int width) { TYPE_OEM(line, width); }

void say_whole(std::string_view line) { TYPE_OEM(line, std::max(1, static_cast<int>(line.size()))); }

void say_used(std::string_view line) { TYPE_OEM(line, std::max(1, used_length(line))); }

void say_wrapped(std::string_view line, int width) {
    const int n = static_cast<int>(line.size());
    if (n <= width) {
        TYPE_OEM(line, width);
        return;
    }
    TYPE_OEM(line, n);
    if (width > 78) say_empty();
}

void say_empty() { TYPE_OEM(" ", 1); }

std::string right_aligned(long long value, std::size_t width) {
    std::string s = num(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void print_straight(std::string_view text) {
    std::string record(1, ' ');
    record += text;
    platform::console_record(record);
}

void print_line(std::string_view text_1251) {
    std::string record(1, ' ');
    record += text_1251;
    platform::console_record_1251(record);
}

}  // namespace quillary::text
