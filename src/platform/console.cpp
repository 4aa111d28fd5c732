#include "platform/console.hpp"

#include <unistd.h>

#include <array>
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

std::string shown_on_terminal(std::string_view cp866) {
    std::string line;
    line.reserve(cp866.size());
    std::size_t plain = 0;  // start of the run of bytes that pass as they are
    auto flush = [&](std::size_t end) {
        if (end > plain) line += cp866_to_utf8(cp866.substr(plain, end - plain));
    };
    for (std::size_t i = 0; i < cp866.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp866[i]);
        if (byte >= 0x20 && byte != 0x7F) continue;
        flush(i);
        line += byte == 0x7F ? "⌂" : kControlGlyphs[byte];
        plain = i + 1;
    }
    flush(cp866.size());
    return line;
}

// The terminal: 866 bytes shown as UTF-8, attributes as ANSI colours.
class TerminalSink : public ConsoleSink {
public:
    TerminalSink()
        : terminal_(isatty(STDOUT_FILENO) != 0), colour_(terminal_ && std::getenv("NO_COLOR") == nullptr) {}

    void record(std::string_view cp866, int /*attribute*/) override {
        std::string line = shown_on_terminal(cp866);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    void attribute(int attr) override {
        if (!colour_) return;
        const std::string seq = ansi_for_attribute(attr);
        std::fwrite(seq.data(), 1, seq.size(), stdout);
    }
    void title(std::string_view cp866) override {
        if (!terminal_) return;  // a title sequence only on a terminal (NO_COLOR concerns colours only)
        const std::string seq = "\x1b]0;" + shown_on_terminal(cp866) + "\x07";
        std::fwrite(seq.data(), 1, seq.size(), stdout);
        std::fflush(stdout);
    }

private:
    bool terminal_;
    bool colour_;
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

void console_record(std::string_view cp866) { console().sink->record(cp866, console().attribute); }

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
