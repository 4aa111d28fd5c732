// Heading and page numbers of a line, the structure-number question and the
// subject-index line of the contents.
#include "editor/line_numbers.hpp"

#include <algorithm>

#include "contents/state.hpp"
#include "contents/words.hpp"
#include "editor/common.hpp"
#include "editor/session.hpp"
#include "editor/state.hpp"
#include "editor/views.hpp"
#include "contents/number_tests.hpp"
#include "params/page_mapping.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::editor::detail {

namespace {

void correct_structure_number(Session& s, std::string_view second_word, int l2) {
    const auto r = static_cast<std::size_t>(s.j - 1);
    std::string& line = s.edited[r];
    const int e = s.facts[r].first_word_length + l2;
    const std::size_t end = std::min(line.size(), static_cast<std::size_t>(std::max(e, 0)));
    const std::size_t p = std::string_view(line).substr(0, end).find_first_of(" ,");
    if (p != std::string_view::npos) line[p] = '.';
    text::TYPE_OEM(line, 78);
    std::array<int, 2> lengths{};
    contents::CORRECTION_WORD_COUNT(text::used_length(line), line, s.words[r], lengths);
    s.facts[r].first_word_length = lengths[0];
    s.facts[r].last_word_length = lengths[1];
    pause("----result after correction -----");
    std::string start(second_word.substr(0, std::min<std::size_t>(second_word.size(), 10)));
    start.resize(10, ' ');
    contents::state().corrected_line_starts.push_back(start);
}

}  // namespace

void heading_and_page_numbers(Session& s) {
    colour(kRedColour);
    const auto r = static_cast<std::size_t>(s.j - 1);
    const contents::LineWords& w = s.words[r];
    const std::string padded = padded_word(w[0], kWordRoom);
    const bool group = holds_any(padded, chapter_group()) || holds_any(padded, part_group()) ||
                       holds_any(padded, volume_group()) || holds_any(padded, section_group());
    // "Глава 5" alone: the point keeps its number from being read as a page.
    if (group && s.word_count[r] == 2 && !has_digit(w[0]) && !holds(w[1], ".")) {
        s.edited[r] = trimmed(s.edited[r], false) + ". ";
    }

    const std::string& last = w[2];
    const std::vector<text::DigitRun> last_runs = text::GEN_TAB_D_POS(last, 1, static_cast<int>(last.size()));
    if (!last_runs.empty() && !holds(s.analysis, "href=") && last_runs[0].last - last_runs[0].first + 1 > 4) {
        DISPLAY_OF_TEXT_CONTENT(s.edited, s.source, s.n, s.j, s.i);
        colour(kNoticeColour);
        text::say_wrapped("Номер страницы превосходит  значение 9999 ? Или в конце строки"_w);
        text::say_wrapped("встретилось другое число, превосходящее значение 9999. Ошибка ?!"_w);
        text::say_wrapped("Проверьте текст,Отредактируйте его. ! "_w);
        pause(std::string(67, '-'));
    }

    // A keyword heading whose only number stands inside the line gets its
    // point there, so that the number is not taken for the page.
    if (!has_digit(last) && s.heading_keyword_found) {
        const std::string& line = s.edited[r];
        const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size()));
        if (runs.size() == 1 && params::VERIFY_NUMBER_PAGE(line, 1, runs) && text::at(line, runs[0].last + 1) != '.')
            if (!s.insert_edited(s.j, runs[0].last, "."))
                say_line_left_for_room(line, "с точкой после номера"_w);
    }
}

void structure_number_check(Session& s) {
    const auto r = static_cast<std::size_t>(s.j - 1);
    const std::string first = s.words[r][0];
    const std::string second = s.words[r][1];
    const int first_length = std::min<int>(s.facts[r].first_word_length, static_cast<int>(first.size()));
    if (!has_digit(std::string_view(first).substr(0, static_cast<std::size_t>(first_length)))) return;
    if (second.empty() || !is_digit(second[0])) return;
    const std::string padded = padded_word(second, kWordRoom);
    const auto& marks = contents::kOneDWordForms;
    if (std::any_of(marks.begin(), marks.end(), [&](std::string_view m) { return holds(padded, m); })) return;
    if (s.end_of_structure_seen) return;

    const int l2 = text::used_length(second);
    if (l2 > 2 && !contents::DIGIT_AND_DOT(second, l2)) {
        pause("-------goto 13----------");
        return;
    }
    EditorState& st = state();
    if (st.text_answer_count > st.structure_warning_limit) return;

    colour(text::kLightMagentaOnLightCyanHigh);
    text::say_wrapped(std::string(" ВНИМАНИЕ:  В строке  Line="_w) + text::right_aligned(s.j, 5) + "   :");
    text::say_empty();
    text::TYPE_OEM(s.out(s.j), 78);
    text::say_empty();
    DISPLAY_OF_TEXT_CONTENT(s.edited, s.source, s.n, s.j, s.i);
    for (;;) {
        colour(kBoxColour);
        text::say_wrapped("Проверьте,имеется ли ошибка в структурном номере. Возможные ошибки:"_w);
        text::say_wrapped(" 1) вместо точки стоит пробел или запятая;"_w);
        text::say_wrapped(" 2) название раздела начинается с цифры, т.е. далее нормальный текст "_w);
        text::say_empty();
        colour(kPromptColour);
        if (st.text_answer_count >= 4) {
            const auto question = [] {
                colour(kBoxColour);
                text::say_wrapped(" Ситуация уже повторяется в 5-тый раз, может прекратить проверку - y(es)/n(o)?"_w, 79);
            };
            const std::string a = ask_choice("вопрос, прекратить ли проверку номеров структуры (y/n)"_w,
                                             AnswerWidth::letter, {"y", "n"}, question, [&] {
                                                 say_wrong_answer(" 'y' или 'n'"_w);
                                                 colour(kPromptColour);
                                                 question();
                                             });
            if (a == "y") {
                st.structure_warning_limit = 6;
                colour(kPromptColour);
                return;
            }
        }
        colour(kBoxColour);
        text::say_wrapped(" Если это пункт 1) или  2), то выполняем коррекцию или продолжаем.- y(es)/t(ext) ?"_w);
        const char a = ask_letter("вопрос о номере структуры (y/t)"_w);
        colour(kPromptColour);
        if (a == 'y') {
            correct_structure_number(s, second, l2);
            break;
        }
        if (a == 't') {
            ++st.text_answer_count;
            break;
        }
        colour(kSituationColour);
        text::say_wrapped(" Ответ не правильный,  надо:  'y' или 't'"_w);
        colour(kPromptColour);
    }
    colour(kPromptColour);
}

void index_line_test(Session& s) {
    colour(kPromptColour);
    if (s.end_of_structure_seen) return;
    const std::string& first = s.words[static_cast<std::size_t>(s.j - 1)][0];
    const bool index = holds(first, "Index");
    // "Index of names 312" is a contents line; "Index 7" or "INDEX 312" refers to the index.
    if (index && text::used_length(s.analysis) > 7) return;
    if (index || holds(first, "INDEX")) s.end_of_structure_seen = true;
}

void index_line_warning(const Session& s) {
    if (s.index_line_last == 0 || s.n - s.index_line_last < 3) return;
    DISPLAY_OF_TEXT_CONTENT(s.edited, s.source, s.n, s.index_line_first, s.index_line_first);
    text::print_straight("");
    colour(text::kLightCyanOnBlack);
    text::say_wrapped("ВНИМАНИЕ ПРЕДУПРЕЖДЕНИЕ:"_w);
    text::say_wrapped("Внутри текста ОГЛАВЛЕНИЯ в начале строки встретился текст: 'Index'"_w);
    text::say_wrapped("Проверьте,  это ссылка на файл SUBJECT INDEX  ?"_w);
    text::say_wrapped("После этой строки структурирование текста ОГЛАВЛЕНИЯ будет приостановлено"_w);
    text::say_wrapped("Согласно соглашениям ДАННОЙ ПРОГРАММЫ  ссылка на файл SUBJECT INDEX должна"_w);
    text::say_wrapped("помещатся в конце текста ОГЛАВЛЕНИЯ"_w);
    text::say_wrapped("Обратите внимание, после строки оглавления со словом \"Index\" не нарушилось ли"_w);
    text::say_wrapped("структурирование текста оглавления. Если это так и слово \"Index\" не имеет"_w);
    text::say_wrapped("отношения к файлу Subject Index, то ИЗМЕНИТЕ написание Index на I n d e x"_w, 79);
    text::say_wrapped("Если нарушений структурирования текста нет, ИГНОРИРУЙТЕ это предупреждение "_w);
    // The label is kept in the console's code page and written as it is.
    text::print_straight(std::string("Номер строки, где встретилщсь слово Index:"_oem) + " " +
                         text::num(s.index_line_first));
    pause(std::string(24, '-'));
    colour(kAnswerColour);
}

}  // namespace quillary::editor::detail
