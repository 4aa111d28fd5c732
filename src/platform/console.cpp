#include "platform/console.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/codepage.hpp"

namespace quillary::platform {
namespace {

// A console with code page 866 shows the control characters of a text (an
// escape byte of a file name, a stray carriage return) as the glyphs of its
// font, so none of them can move the cursor or start a terminal sequence;
// only the tab keeps its meaning.
constexpr std::array<const char*, 32> kControlGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "\t", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

// A record's bytes as UTF-8: the control characters as their glyphs, every
// run of other bytes through `convert`.
template <typename Convert>
std::string with_control_glyphs(std::string_view bytes, Convert convert) {
    std::string line;
    line.reserve(bytes.size());
    std::size_t plain = 0;  // start of the run of bytes that pass as they are
    auto flush = [&](std::size_t end) {
        if (end > plain) line += convert(bytes.substr(plain, end - plain));
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte != 0x7F) continue;
        flush(i);
        line += byte == 0x7F ? "⌂" : kControlGlyphs[byte];
        plain = i + 1;
    }
    flush(bytes.size());
    return line;
}

// The charset a locale name gives ("ru_RU.UTF-8@euro" gives "UTF-8"), empty
// when it names none.
std::string_view charset_of_locale(std::string_view locale) {
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return {};
    std::string_view charset = locale.substr(dot + 1);
    return charset.substr(0, charset.find('@'));
}

bool is_utf8_charset(std::string_view charset) {
    std::string plain;
    for (const char c : charset)
        if (c != '-' && c != '_') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain == "utf8";
}

// The terminal: records shown as UTF-8, attributes as ANSI colours.
class TerminalSink : public ConsoleSink {
public:
    TerminalSink()
        : terminal_(isatty(STDOUT_FILENO) != 0),
          colour_(terminal_ && std::getenv("NO_COLOR") == nullptr),
          every_1251_character_(terminal_shows_every_1251_character()) {}

    void record(std::string_view cp866, int /*attribute*/) override { write_line(terminal_text_of_866(cp866)); }
    void record_1251(std::string_view cp1251, int /*attribute*/) override {
        write_line(every_1251_character_ ? terminal_text_of_1251(cp1251)
                                         : terminal_text_of_866(console_866_of_1251(cp1251)));
    }
    void attribute(int attr) override {
        if (!colour_) return;
        const std::string seq = ansi_for_attribute(attr);
        std::fwrite(seq.data(), 1, seq.size(), stdout);
    }
    void title(std::string_view cp866) override {
        if (!terminal_) return;  // a title sequence only on a terminal (NO_COLOR concerns colours only)
        const std::string seq = "\x1b]0;" + terminal_text_of_866(cp866) + "\x07";
        std::fwrite(seq.data(), 1, seq.size(), stdout);
        std::fflush(stdout);
    }

private:
    static void write_line(std::string line) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }

    bool terminal_;
    bool colour_;
    bool every_1251_character_;
};

struct ConsoleState {
    std::unique_ptr<ConsoleSink> sink = std::make_unique<TerminalSink>();
    int attribute = 7;
    std::string title;
    bool title_set = false;
};

ConsoleState& console() {
    static ConsoleState s;
    return s;
}

}  // namespace

std::string console_866_of_1251(std::string_view cp1251) {
    std::string cp866(cp1251);
    for (char& c : cp866) c = console_byte(c);
    return cp866;
}

std::string terminal_text_of_866(std::string_view cp866) {
    return with_control_glyphs(cp866, [](std::string_view run) { return cp866_to_utf8(run); });
}

std::string terminal_text_of_1251(std::string_view cp1251) {
    // 0x98, the one byte windows-1251 leaves undefined, as the console table shows it.
    return with_control_glyphs(cp1251, [](std::string_view run) {
        std::string text;
        for (std::size_t from = 0; from < run.size();) {
            const std::size_t undefined = std::min(run.find('\x98', from), run.size());
            text += cp1251_to_utf8(run.substr(from, undefined - from));
            if (undefined < run.size()) text += '?';
            from = undefined + 1;
        }
        return text;
    });
}

bool terminal_shows_every_1251_character() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view charset = charset_of_locale(value);
        return charset.empty() || is_utf8_charset(charset);
    }
    return true;
}

void console_record(std::string_view cp866) { console().sink->record(cp866, console().attribute); }

void console_record_1251(std::string_view cp1251) { console().sink->record_1251(cp1251, console().attribute); }

void console_attribute(int attribute) {
    console().attribute = attribute & 0xFFFF;
    console().sink->attribute(console().attribute);
}

int console_current_attribute() { return console().attribute; }

void console_title(std::string_view cp866) {
    ConsoleState& c = console();
    if (c.title_set && c.title == cp866) return;
    c.title.assign(cp866);
    c.title_set = true;
    c.sink->title(cp866);
}

std::string ansi_for_attribute(int attribute) {
    // Windows bits: 1 blue, 2 green, 4 red, 8 bright; the background the same, shifted by 4.
    auto ansi = [](int bits) { return ((bits & 1) ? 4 : 0) | ((bits & 2) ? 2 : 0) | ((bits & 4) ? 1 : 0); };
    const int fg = attribute & 0xF;
    const int bg = (attribute >> 4) & 0xF;
    const int fg_code = ((fg & 8) ? 90 : 30) + ansi(fg);
    const int bg_code = ((bg & 8) ? 100 : 40) + ansi(bg);
    return "\x1b[0;" + std::to_string(fg_code) + ";" + std::to_string(bg_code) + "m";
}

std::unique_ptr<ConsoleSink> set_console_sink(std::unique_ptr<ConsoleSink> sink) {
    ConsoleState& c = console();
    std::unique_ptr<ConsoleSink> old = std::move(c.sink);
    c.sink = sink ? std::move(sink) : std::make_unique<TerminalSink>();
    c.title_set = false;
    return old;
}

}  // namespace quillary::platform
