// Console helpers, answers and keyword tables of the contents editing.
#include "editor/common.hpp"

#include <algorithm>

#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::editor::detail {

bool has_digit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return is_digit(c); });
}

std::string bare_name(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::vector<std::string> read_contents(std::string_view name) {
    if (platform::is_directory(name)) throw platform::FileError{std::string(name), platform::FileReason::is_folder};
    if (!platform::is_regular_file(name)) throw platform::FileError{std::string(name), platform::FileReason::no_such_file};
    // Each reader here rewrites the file: a book or binary file is never taken for the contents.
    text::refuse_unless_text(name, "файл оглавления"_w);
    return platform::read_lines(name);
}

bool is_separator_row(std::string_view text) { return holds(text, "\xCD\xCD\xCD\xCD\xCD"); }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(0, attribute); }

void record(std::initializer_list<std::string_view> items) {
    std::string line;
    bool first = true;
    for (std::string_view item : items) {
        if (!first) line += ' ';
        line += item;
        first = false;
    }
    text::print_line(line);
}

void pause(std::string_view banner) { platform::pause(banner); }

char ask_letter(std::string_view what) {
    const std::string line = platform::read_console_line(what);
    return line.empty() ? ' ' : line.front();
}

std::string ask_two(std::string_view what) {
    std::string line = platform::read_console_line(what);
    line.resize(2, ' ');
    return line;
}

std::string ask_choice(std::string_view what, AnswerWidth width, std::initializer_list<std::string_view> allowed,
                       const std::function<void()>& ask, const std::function<void()>& ask_again) {
    ask();
    for (;;) {
        const std::string answer = width == AnswerWidth::letter ? std::string(1, ask_letter(what)) : ask_two(what);
        if (std::find(allowed.begin(), allowed.end(), answer) != allowed.end()) return answer;
        ask_again();
    }
}

void say_wrong_answer(std::string_view expected) {
    colour(kSituationColour);
    text::say_wrapped(std::string(" Ответ не правильный,  надо: "_w) + std::string(expected));
}

std::optional<int> ask_count(std::string_view what) {
    const std::string line = platform::read_console_line(what);
    std::string_view field(line);
    field = field.substr(0, std::min<std::size_t>(field.size(), 4));
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    bool negative = false;
    if (field.front() == '-' || field.front() == '+') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return is_digit(c); }))
        return std::nullopt;
    int value = 0;
    for (char c : field) value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// ---- keyword tables ----------------------------------------------------------------

std::string padded_word(std::string_view word, int room) {
    // Blanks past the longest keyword can take part in no match, so the
    // padding stops there.
    constexpr int kLongestKeyword = 16;
    const int size = static_cast<int>(word.size());
    std::string p(word);
    p.resize(static_cast<std::size_t>(std::max(size, std::min(room, size + kLongestKeyword))), ' ');
    return p;
}

bool holds_any(std::string_view padded, const Keys& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return holds(padded, k); });
}

namespace {

Keys joined(std::initializer_list<const Keys*> parts) {
    Keys out;
    for (const Keys* p : parts) out.insert(out.end(), p->begin(), p->end());
    return out;
}

const Keys& lecture_and_block_words() {
    static const Keys k{"ЛЕКЦИЯ"_w,  "Лекция"_w,  "LECTURE",    "Lecture",    "БЛОК_Т"_w,
                        "БЛОК_Ч"_w,  "БЛОК_Г"_w,  "БЛОК_С"_w,   "БЛОК_П"_w,   "БЛОК_ЕТ"_w,
                        "БЛОК_ЕЧ"_w, "БЛОК_ЕГ"_w, "БЛОК_ЕС"_w, "БЛОК_ЕП"_w};
    return k;
}

const Keys& block_markers() {
    static const Keys k{"{_Ч"_w, "{_Т"_w, "{_С"_w, "{_Г"_w, "{_П"_w, "{_1", "{_2", "{_3", "{_4", "{_5"};
    return k;
}

const Keys& closers() {
    static const Keys k{"}_1", "}_2", "}_3", "}_4", "}_5"};
    return k;
}

const Keys& supplement_words() {
    static const Keys k{"ДОПОЛНЕНИЕ"_w, "Дополнение"_w, "Supplement", "SUPPLEMENT"};
    return k;
}

}  // namespace

const Keys& chapter_group() {
    static const Keys k{"ГЛАВА"_w, "Глава"_w, "Chapter", "CHAPTER", "Сегмент"_w, "СЕГМЕНТ"_w};
    return k;
}

const Keys& part_group() {
    static const Keys k{"PART ",     "Part ",     "Часть"_w,   "ЧАСТЬ"_w, "Раздел "_w, "Секция"_w,
                        "СЕКЦИЯ"_w, "Section",    "SECTION",   "Буква"_w, "БУКВА"_w};
    return k;
}

const Keys& section_group() {
    static const Keys k{"СЕКЦИЯ"_w, "Секция"_w, "Раздел "_w, "Section", "SECTION"};
    return k;
}

const Keys& volume_group() {
    static const Keys k{"BOOK ",      "Book ",      "Книга "_w, "КНИГА "_w, "Volume ",
                        "VOLUME ",    "Словарь "_w, "СЛОВАРЬ "_w, "Том "_w, "ТОМ "_w};
    return k;
}

const Keys& structure_keywords() {
    static const Keys k = joined({&chapter_group(), &part_group(), &lecture_and_block_words(), &block_markers(),
                                  &volume_group(), &supplement_words()});
    return k;
}

const Keys& verify_structure_keywords() {
    static const Keys k = joined({&structure_keywords(), &closers()});
    return k;
}

const Keys& heading_keywords() {
    static const Keys lists{"L IST", "L ist", "С ПИСОК"_w, "С писок"_w};
    static const Keys k = joined({&chapter_group(), &part_group(), &section_group(), &volume_group(),
                                  &lecture_and_block_words(), &block_markers(), &closers(), &lists,
                                  &supplement_words()});
    return k;
}

const Keys& appendix_words() {
    static const Keys k(contents::kAppendixWords.begin(), contents::kAppendixWords.end());
    return k;
}

}  // namespace quillary::editor::detail
