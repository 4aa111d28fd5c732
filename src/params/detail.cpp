#include "params/detail.hpp"

#include <algorithm>

#include "params/parameters.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::params::detail {

using namespace quillary::literals;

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

void type(std::string_view text, int count) { text::TYPE_OEM(text, count); }

void straight(std::string_view text) { text::print_straight(text); }

void line(std::string_view text) { text::print_line(text::used(text)); }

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
        colour(text::kWarningColour);
        const std::string message = std::string("Значение длиннее шести символов: "_w) + std::string(value);
        type(message, std::max(78, static_cast<int>(message.size())));
        type(" Такое число программа прочитать не может. Исправьте файл параметров."_w);
        colour(text::kNormalColour);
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
    colour(text::kWarningColour);
    const std::string_view message =
        "Ошибка в файле параметров: строка называет том, которого в книге нет (нет тега от =I, до тега последнего тома):"_w;
    type(message, static_cast<int>(message.size()));
    line(text);
    straight("volumes=" + std::to_string(book().volumes));
    type(" Исправьте ошибку. Запустите программу вновь."_w);
    colour(text::kNormalColour);
    pause_and_stop();
}

// ---- the row-list syntax of shift= and shift_mode= ----------------------------

namespace {

[[noreturn]] void list_error(std::string_view line, std::string_view message, int count) {
    detail::line(line);
    type(message, count);
    pause_and_stop();
}

// The diagnostics of a row without its two commas.
[[noreturn]] void missing_comma(std::string_view line, int b, int e, int window_start, int ordinal) {
    straight("L=" + std::to_string(e - window_start + 1));
    straight("N=" + std::to_string(window_start));
    straight("j=" + std::to_string(ordinal));
    detail::line("txt=" + text::piece(line, window_start, e));
    straight("error: missing \",\"");
    straight("i_bg=" + std::to_string(b));
    straight("i_end=" + std::to_string(e));
    detail::line(line);
    pause_and_stop();
}

}  // namespace

PageTable parse_row_list(std::string_view full, bool mode_table) {
    const std::string_view t = text::used(full);
    const int c1 = count(t, "),(");
    const int c2 = count(t, ")");
    const int c3 = count(t, "(");
    const int c4 = count(t, "{(");
    const int c5 = count(t, ")}");
    const int c6 = count(t, ")(") + count(t, ") (");
    if (c6 != 0) list_error(t, msg::no_comma, 85);
    if (c2 != c3) list_error(t, msg::balance, 79);
    if (c5 == 0) list_error(t, msg::no_closing_pair, 75);
    if (c4 == 0) list_error(t, msg::no_opening_pair, 75);
    if (c2 != c1 + 1 || c3 != c1 + 1) {
        detail::line(t);
        type(msg::nature, 75);
        straight("),(      =" + std::to_string(c1));
        straight("(        =" + std::to_string(c3));
        straight(")        =" + std::to_string(c2));
        straight("{(       =" + std::to_string(c4));
        straight(")}       =" + std::to_string(c5));
        pause_and_stop();
    }

    // The list: after the first "{(" up to the first ")}" (0-based [begin, end)).
    const std::size_t begin = t.find("{(") + 2;
    const std::size_t end = std::max(begin, t.find(")}"));
    const std::string_view list = t.substr(begin, end - begin);
    if (list.find("),(") == npos) {
        type(msg::no_separator, 75);
        if (mode_table)
            detail::line("parameters:" + std::string(list));
        else
            type("parameters:" + std::string(list), static_cast<int>(list.size()) + 11);
        pause_and_stop();
    }

    // Row texts as 1-based positions in the line.
    struct Bounds { int b, e; };
    std::vector<Bounds> bounds;
    std::size_t row_start = begin;
    for (std::size_t sep = t.find("),(", begin); sep != npos && sep < end; sep = t.find("),(", sep + 3)) {
        bounds.push_back({static_cast<int>(row_start) + 1, static_cast<int>(sep)});
        row_start = sep + 3;
    }
    bounds.push_back({static_cast<int>(row_start) + 1, static_cast<int>(end)});

    if (mode_table)
        for (std::size_t k = 0; k < bounds.size(); ++k)
            straight("row=" + std::to_string(k + 1) + "  " + std::to_string(bounds[k].b) + "  " +
                     std::to_string(bounds[k].e));

    PageTable rows;
    rows.reserve(bounds.size());
    for (const Bounds& r : bounds) {
        const std::string_view row = t.substr(static_cast<std::size_t>(r.b - 1),
                                              static_cast<std::size_t>(std::max(0, r.e - r.b + 1)));
        const std::size_t k1 = row.find(',');
        if (k1 == npos) missing_comma(t, r.b, r.e, r.b, 1);
        const std::size_t k2 = row.find(',', k1 + 1);
        const int comma1 = r.b + static_cast<int>(k1);
        if (k2 == npos) missing_comma(t, r.b, r.e, comma1 + 1, 2);
        const int comma2 = r.b + static_cast<int>(k2);
        rows.push_back({number(t, r.b, comma1 - 1), number(t, comma1 + 1, comma2 - 1),
                        number(t, comma2 + 1, r.e)});
    }
    return rows;
}

}  // namespace quillary::params::detail
