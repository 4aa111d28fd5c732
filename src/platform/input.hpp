#pragma once
// The one input channel: every answer (dialog lines, one-letter questions,
// number prompts, pauses, file choices) is one line of standard input.
// Nothing is read ahead of the line asked for, so a program that Quillary
// starts can read its own answers from the same input.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

class InputSource {
public:
    virtual ~InputSource() = default;
    // The next line without its line end ("\r" before it dropped); nullopt at end.
    virtual std::optional<std::string> next_line() = 0;
    // True when a person types the lines (pauses may then run commands).
    virtual bool interactive() const = 0;
};

// Replaces the source (nullptr restores standard input). Returns the old one.
std::unique_ptr<InputSource> set_input_source(std::unique_ptr<InputSource> source);

// Lines given in advance; for tests.
class ScriptedInput : public InputSource {
public:
    explicit ScriptedInput(std::vector<std::string> lines, bool interactive = false)
        : lines_(std::move(lines)), interactive_(interactive) {}
    std::optional<std::string> next_line() override {
        if (next_ >= lines_.size()) return std::nullopt;
        return lines_[next_++];
    }
    bool interactive() const override { return interactive_; }
    std::size_t consumed() const { return next_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool interactive_;
};

bool input_is_interactive();

// One line as typed (UTF-8). At end of input: a message on standard error
// naming `what` (windows-1251), then Stop with exit status 2.
std::string read_line(std::string_view what);
// One answer to a console question, in code page 866 as a console gives it.
std::string read_console_line(std::string_view what);
// One answer typed into a dialog or a file chooser, in windows-1251.
std::string read_dialog_line(std::string_view what);

// A pause: shows `text` (console bytes, as given; the default prompt when
// empty) and waits for an empty line. On a terminal any other line runs as a
// shell command and the pause repeats; from a file or pipe such a line is
// never run: a console line says that the pause waits for Enter, and the
// pause repeats. End of input ends the run (exit status 2).
void pause(std::string_view text = {});

}  // namespace quillary::platform
