#include "params/detail.hpp"

#include <algorithm>

#include "params/parameters.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::params::detail {

using namespace quillary::literals;

std::size_t find(std::string_view line, std::string_view pattern, std::size_t from) {
    if (pattern.empty()) return from <= line.size() ? from : npos;
    const std::size_t hit = line.find(pattern, from);
    if (hit != npos) return hit;
    // Matches that run past the end, where the buffer holds blanks.
    const std::size_t start = line.size() >= pattern.size() ? line.size() - pattern.size() + 1 : 0;
    for (std::size_t p = std::max(start, from); p < line.size(); ++p) {
        const std::size_t inside = line.size() - p;
        if (line.substr(p) != pattern.substr(0, inside)) continue;
        if (pattern.substr(inside).find_first_not_of(' ') == npos) return p;
    }
    return npos;
}

int column(std::string_view line, std::string_view pattern) {
    const std::size_t p = find(line, pattern);
    return p == npos ? 0 : static_cast<int>(p) + 1;
}

int count(std::string_view text, std::string_view pattern) {
    int n = 0;
    for (std::size_t p = text.find(pattern); p != npos; p = text.find(pattern, p + pattern.size())) ++n;
    return n;
}

bool has_roman(std::string_view line) { return line.find_first_of("IVX") != npos; }

std::string value_from(std::string_view line, std::size_t key_end) {
    const std::size_t used = static_cast<std::size_t>(text::used_length(line));
    if (key_end >= used) return {};
    return std::string(line.substr(key_end, used - key_end));
}

std::string fmt(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

void type(std::string_view text, int count) { text::TYPE_OEM(text, count); }

void straight(std::string_view text) { text::print_straight(text); }

void line(std::string_view text) {
    std::string copy(text::used(text));
    text::ANSII_OEM(copy, static_cast<int>(copy.size()));
    text::print_straight(copy);
}

void blank_line() { text::print_straight(""); }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

namespace {

// The innermost reading place; null outside a read of the file.
ReadingPlace*& current_place() {
    static ReadingPlace* place = nullptr;
    return place;
}

}  // namespace

ReadingPlace::ReadingPlace(std::string file) : path(std::move(file)), previous_(current_place()) {
    current_place() = this;
}

ReadingPlace::~ReadingPlace() { current_place() = previous_; }

void reading_record(int record) {
    if (ReadingPlace* p = current_place()) {
        p->record = record;
        p->said = false;
    }
}

int current_record() { return current_place() ? current_place()->record : 0; }

void say_where() {
    ReadingPlace* p = current_place();
    if (!p || p->said) return;
    p->said = true;
    std::string where = std::string("Файл параметров "_w) + p->path;
    if (p->record > 0) where += std::string(", строка "_w) + std::to_string(p->record);
    line(where);
}

int number(std::string_view text, int i1, int i2) {
    // The number field holds six characters; a longer value would be read
    // from its first six (shift=1234567 as 123456) and map every page wrong.
    const std::string field = i2 < i1 ? std::string() : text::piece(text, i1, i2);
    const std::string_view value = text::used(std::string_view(field).substr(std::min(field.find_first_not_of(' '), field.size())));
    if (value.size() > 6 && text::xo_number_value(text, i1, i2)) {
        say_where();
        blank_line();
        colour(428);
        const std::string message = std::string("Значение длиннее шести символов: "_w) + std::string(value);
        type(message, std::max(78, static_cast<int>(message.size())));
        type(" Такое число программа прочитать не может. Исправьте файл параметров."_w);
        colour(425);
        pause_and_stop();
    }
    if (!text::xo_number_value(text, i1, i2)) say_where();
    return text::XO_NUMBER(text, i1, i2);
}

void stop() {
    say_where();
    throw platform::Stop{platform::ExitStatus::error};
}

void pause_and_stop(std::string_view pause_text) {
    say_where();
    platform::pause(pause_text);
    stop();
}

void refuse_volume_tag(std::string_view text) {
    blank_line();
    colour(428);
    const std::string_view message =
        "Ошибка в файле параметров: строка называет том, которого в книге нет (нет тега от =I, до тега последнего тома):"_w;
    type(message, static_cast<int>(message.size()));
    line(text);
    straight("volumes=" + std::to_string(book().volumes));
    type(" Исправьте ошибку. Запустите программу вновь."_w);
    colour(425);
    pause_and_stop();
}

}  // namespace quillary::params::detail
