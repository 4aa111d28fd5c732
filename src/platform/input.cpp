#include "platform/input.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/codepage.hpp"
#include "platform/console.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"

namespace quillary::platform {

using namespace quillary::literals;

namespace {

// Standard input, read one byte at a time so that nothing past the current
// line is taken from a program we start later.
class StandardInput : public InputSource {
public:
    std::optional<std::string> next_line() override {
        std::string line;
        bool any = false;
        for (;;) {
            char c;
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            any = true;
            if (c == '\n') break;
            line += c;
        }
        if (!any) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    bool interactive() const override { return isatty(STDIN_FILENO) != 0; }
};

std::unique_ptr<InputSource>& source() {
    static std::unique_ptr<InputSource> s = std::make_unique<StandardInput>();
    return s;
}

[[noreturn]] void end_of_input_utf8(const std::string& what) {
    std::cerr << "quillary: ввод кончился, а программа ждала: " << what << std::endl;
    throw Stop{ExitStatus::input};
}

std::string next_line_or_stop(const std::string& what_utf8) {
    std::fflush(stdout);
    std::optional<std::string> line = source()->next_line();
    if (!line) end_of_input_utf8(what_utf8);
    return *line;
}

}  // namespace

std::unique_ptr<InputSource> set_input_source(std::unique_ptr<InputSource> s) {
    std::unique_ptr<InputSource> old = std::move(source());
    source() = s ? std::move(s) : std::make_unique<StandardInput>();
    return old;
}

bool input_is_interactive() { return source()->interactive(); }

std::string read_line(std::string_view what) { return next_line_or_stop(cp1251_to_utf8(what)); }

std::string read_console_line(std::string_view what) { return utf8_to_cp866(read_line(what)); }

std::string read_dialog_line(std::string_view what) { return utf8_to_cp1251(read_line(what)); }

void pause(std::string_view text) {
    // The console's 866 bytes, like every pause text the routines give.
    const std::string_view shown =
        text.empty() ? "Пауза: Enter - продолжить, или введите команду"_oem : text;
    for (;;) {
        console_record(shown);
        const std::string line = next_line_or_stop("пауза \"" + cp866_to_utf8(shown) + "\"");
        if (line.empty()) return;
        if (!input_is_interactive()) {
            // A line typed ahead (an answer meant for the question after the
            // pause) is never run: the pause says what it waits for and waits again.
            console_record_1251(std::string(" Строка не выполнена: пауза ждет Enter (пустую строку); строка: "_w) +
                                utf8_to_cp1251(line));
            continue;
        }
        run_shell_command(line);
    }
}

}  // namespace quillary::platform
