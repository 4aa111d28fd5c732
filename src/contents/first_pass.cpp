// The first pass of a structuring run: every line of the contents text is
// read, the lines that take part in the structure are stored with their words
// and page, and pages and structure numbers are checked.
#include "contents/first_pass.hpp"

#include <algorithm>

#include "contents/number_tests.hpp"
#include "contents/run.hpp"
#include "platform/input.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/escape.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

constexpr std::string_view kValidCharactersCommand = "// valid characters around the page number";

constexpr std::array<std::string_view, 4> kListForms = {"L IST", "L ist", "С писок"_w, "С ПИСОК"_w};

bool is_comment_line(std::string_view line) {
    return first_five_hold(line, "// ") && !first_five_hold(line, "// [") && !first_five_hold(line, "// @") &&
           !first_five_hold(line, "// ]");
}

// The sum of the positions of the "1-D" forms in a word and, for the forms
// written with blanks, in the first 25 characters of the line.
int one_d_sum(std::string_view word, std::string_view line) {
    return position_sum(word, kOneDWordForms) + position_sum(text::piece(line, 1, 25), kOneDLineForms);
}

void page_warning(std::string_view line, int L) {
    text::say_cut(line, L);
    text::say_cut("Номер страницы превосходит  значение 9999 ? Или в конце строки"_w);
    text::say_cut("встретилось другое число, превосходящее значение 9999. Ошибка ?!"_w);
    text::say_cut("Проверьте текст,Отредактируйте его.  Далее stop program !!!"_w);
    platform::pause(std::string(67, '-'));
}

void structure_number_warning(StructureRun& run, const StoredLine& stored) {
    run.structure_error = 1;
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnLightCyanHigh);
    std::string heading(" ВНИМАНИЕ:  В строке  Line="_w);
    std::string number = text::num(run.record_number);
    if (number.size() > 5) number = "*****";
    heading += std::string(5 - number.size(), ' ') + number + "   :";
    text::say_cut(heading, 36);
    text::say_cut("   ");
    text::say_cut(stored.text, kStoredRoom);
    text::say_cut("   ");
    text::say_cut("Проверьте,имеется ли ошибка в структурном номере. Возможные ошибки:"_w);
    text::say_cut(" 1) вместо точки стоит пробел или запятая;"_w);
    text::say_cut(" 2) после номера отсутствует пробел и сразу следует текст строки оглавления."_w);
    text::say_cut(" 3) название раздела начинается с цифры "_w);
    for (;;) {
        text::say_cut("   ");
        text::say_cut(" Если это пункт 3), то выполнение программы продолжаем.- y(es)/n(o) ?"_w);
        const char c = answer_letter("вопрос о номере структуры (y/n)"_w);
        text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
        if (c == 'y') {
            run.structure_error = 0;
            return;
        }
        if (c == 'n') return;
    }
}

// A first word and a second word that both hold numbers may be one
// structure number written with a blank or a comma for its point.
void check_structure_number(StructureRun& run, const StoredLine& stored, std::string_view line) {
    const std::string& first = stored.words[0];
    const std::string& second = stored.words[1];
    const int first_length = text::used_length(first);
    int d1 = static_cast<int>(text::GEN_TAB_D_POS(first, 1, first_length).size());
    if (one_d_sum(first, line) != 0) d1 = 0;
    int d2 = static_cast<int>(text::GEN_TAB_D_POS(second, 1, first_length).size());
    if (one_d_sum(second, line) != 0) d2 = 0;
    if (text::used_length(second) > 2 && d2 != 0 && DIGIT_AND_DOT(first, first_length)) return;
    if (!is_digit(text::at(second, 1))) d2 = 0;
    if (d1 != 0 && d2 != 0 && run.after_end == 0) structure_number_warning(run, stored);
}

// Words, page and checks of a stored line that is analysed.
void analyse_line(StructureRun& run, StoredLine& stored, std::string line, int L) {
    const std::string_view section_sign = "§"_w;
    if (holds(text::piece(line, 1, 3), "§ "_w)) {
        text::pad_to(line, 2);
        line[0] = line[1] = section_sign[0];
    }
    std::vector<Word> words = VOCABULARY_WORD_COUNT(L, line);
    if (!words.empty() && words.front().text.starts_with("§§"_w)) words.front().text[1] = ' ';
    if (!words.empty()) {
        stored.words[0] = words.front().text;
        if (words.size() > 1) stored.words[1] = words[1].text;
        stored.words[2] = words.back().text;
        stored.first_word_length = words.front().length;
        stored.last_word_length = words.back().length;
        stored.word_count = static_cast<int>(words.size());
    }

    const std::string& last = stored.words[2];
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(last, 1, text::used_length(last));
    if (!runs.empty()) {
        const text::DigitRun& r = runs.front();
        if (r.last - r.first + 1 > 4 && !holds(line, "href=")) page_warning(line, L);
        int page = 0;
        for (int i = r.first; i <= std::min(r.last, r.first + 4); ++i) page = page * 10 + (text::at(last, i) - '0');
        // A last word that reads 0 counts as no page at all.
        if (page != 0) {
            stored.page = page;
            stored.last_word_digit_column = r.first;
        }
    }

    const int appendix = position_sum(text::piece(line, 3, 12), kAppendixWords) +
                         position_sum(text::piece(line, 1, 10), kAppendixWords);
    if (appendix != 0 || run.after_end == 1) check_structure_number(run, stored, line);
    run.last_analysed_line = static_cast<int>(run.lines.size());
    if (run.after_end == 0 && (holds(stored.words[0], "Index") || holds(stored.words[0], "INDEX"))) {
        run.index_line = static_cast<int>(run.lines.size());
        run.after_end = 1;
    }
}

}  // namespace

// Whether a line is a list line while absolute numbering is on: one of the
// list forms stands at column 1 and no other form occurs.
bool is_list_line(std::string_view line) { return position_sum(line, kListForms) == 1; }

bool is_valid_characters_command(std::string_view line) { return holds(line, kValidCharactersCommand); }

bool is_command_line(std::string_view line) { return is_comment_line(line); }

bool is_html_line(std::string_view line) {
    return holds(line, "<") && (text::is_markup_line(line) || text::holds_markup_tag(line));
}

bool has_appendix_near_start(std::string_view previous_line) {
    const int sum = position_sum(previous_line, kAppendixWords);
    return sum >= 1 && sum <= 10;
}

void first_pass(StructureRun& run) {
    for (const std::string& record : run.records) {
        ++run.record_number;
        std::string line = record;
        const int L = REMOVE_LEADER_BLANK(line);
        // A line that shows nothing (blanks, tabs, hard blanks) is an empty line.
        if (is_valid_characters_command(line) || L == 0 || text::shows_nothing(line) || is_html_line(line) ||
            text::piece(line, 1, 2) == "* ")
            continue;
        if (holds(line, "// absolute_page_number=1")) run.absolute_numbering = 1;
        if (holds(line, "// absolute_page_number=0")) run.absolute_numbering = 0;
        if (run.absolute_numbering == 1 && is_list_line(line)) continue;
        if (is_comment_line(line)) continue;

        run.lines.emplace_back();
        StoredLine& stored = run.lines.back();
        stored.text = line.substr(0, std::min<std::size_t>(line.size(), kStoredRoom));
        const int k = static_cast<int>(run.lines.size());
        if (holds(line, "// @")) {
            run.end_line = k;
            run.last_analysed_line = k;
            run.after_end = 1;
        }
        if (const std::size_t mark = line.find("// @"); mark != std::string::npos && !first_five_hold(line, "// @")) {
            // The end mark after an entry ends the structure after it, and
            // the entry itself is read as it would be without the mark.
            std::string entry = line.substr(0, mark);
            const int used = text::used_length(entry);
            if (used > 0 && !holds(entry, "// ")) {
                stored.entry_before_end_mark = true;
                analyse_line(run, stored, std::move(entry), used);
            }
            continue;
        }
        if (holds(line, "// ")) continue;
        analyse_line(run, stored, std::move(line), L);
    }
}

}  // namespace quillary::contents
