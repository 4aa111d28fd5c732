// The text command "// valid characters around the page number" and the
// marking of the characters it allows beside page numbers.
#include "params/valid_characters.hpp"

#include "params/detail.hpp"
#include "params/page_mapping.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::npos;

namespace {

constexpr std::string_view kCommand = "valid characters around the page number=";

void set_char(std::string& line, int pos, char c) {
    if (pos < 1) return;
    if (static_cast<std::size_t>(pos) > line.size()) line.resize(static_cast<std::size_t>(pos), ' ');
    line[static_cast<std::size_t>(pos - 1)] = c;
}

}  // namespace

void VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER(std::string_view line) {
    BookParameters& b = book();
    // The command, with or without its "=": a command without a value is refused below.
    if (line.find(kCommand) == npos && line.find("// valid characters around the page number") == npos) return;
    if (line.find("valid characters around the page number=no") != npos) {
        b.valid_characters_on = 0;
        return;
    }
    const std::size_t brace = line.find("valid characters around the page number={");
    if (brace == npos) {
        // Neither "no" nor a braced list: the command is refused and changes nothing.
        const std::string_view message =
            "Команда \"// valid characters around the page number\" не выполнена: после \"=\" должно стоять \"no\" или \"{...}\". Строка:"_w;
        detail::type(message, static_cast<int>(message.size()));
        detail::line(line);
        platform::pause(" in the command parameters \"valid characters around the page number=\" no symbol \"{\" ");
        return;
    }
    const std::size_t start = brace + kCommand.size() + 1;  // after "{"
    const std::size_t end = line.find('}', start);
    if (end == npos) {
        platform::pause(" in the command parameters \"valid characters around the page number=\" no symbol \"}\" ");
        b.valid_characters_on = 0;
        return;
    }
    const std::size_t comma = line.find(',', start);
    ValidCharacters& vc = b.valid_characters;
    vc.characters = std::string(line.substr(start, end - start));
    if (comma == npos || comma > end) {
        vc.before_count = static_cast<int>(end - start);
        vc.after_count = 0;
    } else {
        vc.before_count = static_cast<int>(comma - start);
        vc.after_count = static_cast<int>(end - comma - 1);
    }
    b.valid_characters_on = 1;
}

void EXPANDING_THE_LIST_OF_VALID_CHARACTERS(std::string& line, int n, std::span<const text::DigitRun> tab) {
    const std::size_t count = std::min(tab.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t k = 0; k < count; ++k) REPLACE_SYMBOL_BEFORE_AFTER_NUMBER(line, tab[k].first - 1, tab[k].last + 1);
}

void REPLACE_SYMBOL_BEFORE_AFTER_NUMBER(std::string& line, int ib, int ia) {
    const BookParameters& b = book();
    if (b.valid_characters_on == 0) return;
    if (ib == 0) ib = 1;
    detail::straight(std::to_string(ib) + "  " + std::to_string(ia));
    const char at_before = text::at(line, ib);
    const char at_after = text::at(line, ia);
    for (char c : b.valid_characters.before())
        if (c == at_before) set_char(line, ib, '~');
    for (char c : b.valid_characters.after()) {
        if (c == at_after) set_char(line, ia, '~');
        if (text::at(line, ia + 1) == '.') set_char(line, ia + 1, '~');
    }
}

}  // namespace quillary::params
