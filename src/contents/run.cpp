// The helpers that the passes of a structuring run share: console answers,
// the stop prompt and the bracket labels.
#include "contents/run.hpp"

#include "platform/input.hpp"

namespace quillary::contents {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char answer_letter(std::string_view what) {
    const std::string line = platform::read_console_line(what);
    return line.empty() ? ' ' : line.front();
}

std::string answer_two_letters(std::string_view what) {
    std::string line = platform::read_console_line(what);
    line.resize(2, ' ');
    return line;
}

std::string stop_prompt(std::string_view text, int n) {
    std::string prompt(text);
    if (static_cast<int>(prompt.size()) < n) prompt.resize(static_cast<std::size_t>(n), ' ');
    prompt += '.';
    return prompt;
}

std::string_view label_text(Label label) {
    static constexpr std::array<std::string_view, kLabelCount> kTexts = {
        "-c  ", "-v  ", "-p  ", "-s  ", "-g  ", "-pg ", "-100", "-200",
        "-300", "-400", "-500", "-600", "-700", "-800", "-900", "-910"};
    return kTexts[static_cast<std::size_t>(label)];
}

Label numbered_label(int code) {
    if (code == 910) return k910;
    return static_cast<Label>(k100 + code / 100 - 1);
}

}  // namespace quillary::contents
