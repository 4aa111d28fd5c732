#include "editor/questions.hpp"

#include "editor/chain_split.hpp"
#include "editor/common.hpp"
#include "editor/heading_tests.hpp"
#include "editor/session.hpp"
#include "editor/state.hpp"
#include "editor/views.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::editor::detail {

namespace {

bool ends_with_page(std::string_view line) {
    std::string t(text::used(line));
    return YES_NUMBER_END_LINE(t);
}

bool is_structure(std::string_view line) {
    std::string t(text::used(line));
    return VERIFY_STRUCTURE(t);
}

// Asks for a count below `bound` until one is given; other answers get the
// error record and the question again.
int ask_count_below(std::string_view name, int bound, std::string_view prompt_line, std::string_view what) {
    for (;;) {
        if (!prompt_line.empty()) text::say_wrapped(prompt_line);
        const std::optional<int> c = ask_count(what);
        if (c && *c >= 0 && *c < bound) return *c;
        if (c)
            record({"Error: " + std::string(name) + " .ge. Q_Line", " " + std::string(name) + "=", text::num(*c),
                    " Q_Line=", text::num(bound)});
        else
            record({"Error: " + std::string(name) + " is not a whole number"});
    }
}

void merge_question(Session& s) {
    EditorState& st = state();
    ++st.merge_question_count;
    if (st.merge_without_asking) {
        s.join_following(1, 1);
        return;
    }
    if (st.merge_question_count == 4) {
        colour(kBoxColour);
        text::say_wrapped(" Уже ЧЕТВЕРТЫЙ раз будет производится запрос о разрешении слияния двух строк "_w);
        text::say_wrapped(" Запросы выдаются когда у текущей строки нет номера страницы,а в следующей  "_w);
        text::say_wrapped(" строке есть номер страницы и нет номеров структуры типа '1.1','1.2' и т.п."_w);
        text::say_wrapped(" Может разрешить такие слияния без выдачи запросов на их разрешение -  y/n ?"_w, 79);
        colour(kAnswerColour);
        if (ask_letter("вопрос, объединять ли строки без вопросов (y/n)"_w) == 'y') {
            st.merge_without_asking = true;
            s.join_following(1, 1);
            return;
        }
    }
    if (st.skip_next_question) {
        st.skip_next_question = false;
        return;
    }
    record({"icnt,line=", text::num(s.i), text::num(s.j)});
    DISPLAY_OF_TEXT_CONTENT(s.edited, s.source, s.n, s.j, s.i);
    colour(kBoxColour);
    const auto question = [] {
        text::say_wrapped(" 1) спорная строка 'АВТОРЫ' или 'МУСОР' и можно удалить - d"_w);
        text::say_wrapped(" 2) следующая строка продолжение спорной строки y(es) или нет n(o) - d/y/n ?"_w, 79);
    };
    const std::string a = ask_choice(
        "вопрос об объединении строк (d/y/n)"_w, AnswerWidth::letter, {"y", "n", "d"},
        [&] {
            question();
            colour(kAnswerColour);
        },
        [&] {
            say_wrong_answer("'y' или 'n' или 'd'"_w);
            colour(kPromptColour);
            question();
        });
    if (a == "y")
        s.join_following(1, 1);
    else if (a == "n")
        s.keep_apart();
    else
        s.empty_edited(s.j);
}

void say_chain_situation() {
    text::say_wrapped("Ситуация следующая:"_w);
    text::say_wrapped("За спорной строкой следует Q_Line строк,которые не имеют"_w);
    text::say_wrapped("ни номера структуры, ни номера страницы."_w);
}

void structure_chain_question(Session& s, bool cur_struct) {
    pause("-----begin  of structure jstrct_line=true ----------------");
    const int gap = s.structure_gap;
    colour(kPromptColour);
    record({"No_s_p=", text::num(gap)});
    DISPLAY_OF_TEXT_NOSP(s.edited, s.source, s.n, s.j, s.i, gap);
    colour(kSituationColour);
    record({"jstrct_line=", logical(cur_struct)});
    record({"Line=", text::used(s.out(s.j))});
    say_chain_situation();
    text::say_wrapped("Возможны два варианты решения: "_w, 79);
    colour(kSituationColour);
    text::say_wrapped(" d  -> Q_Line строк могут быть удалены - это Мусор или Список авторов раздела;"_w);
    text::say_wrapped(" mp -> первые mp строк из Q_Line продолжение спорной строки и поэтому подлежат"_w);
    text::say_wrapped("       объединению со спорной строкой; "_w);
    text::say_wrapped("       остальные Q_Line-dp строк могут быть удалены; Это список авторов или мусор"_w);
    text::say_wrapped(" s  -> все Q_Line строк помечаем символами '* ' в начале строк "_w);
    const std::string a = ask_choice(
        "вопрос о цепочке строк структуры (d/mp/s/n)"_w, AnswerWidth::two, {"n ", "d ", "s ", "mp"},
        [] {
            colour(kPromptColour);
            text::say_wrapped("Выбираем вариант - d/mp/s/n ?"_w);
            colour(kAnswerColour);
        },
        [] {
            say_wrong_answer("'d' или 'mp' или 's'"_w);
            colour(kPromptColour);
            text::say_wrapped("Выбираем вариант - d/mp/s/n ?"_w);
        });
    if (a == "n ") {
        s.keep_apart();
    } else if (a == "d ") {
        s.drop_following(1, gap);
    } else if (a == "s ") {
        s.mark_lines(false, 1, gap);
    } else {
        const int mp = ask_count_below("mp", gap, "Выбираем число строк продолжения спорной строки mp: mp < Q_Line ?"_w,
                                       "число строк mp"_w);
        // The rest is deleted only with the join made.
        if (s.join_following(1, mp)) s.drop_following(mp + 1, gap);
    }
}

void say_page_line_situation() {
    say_chain_situation();
    text::say_wrapped("Q_Line+1 строка,которая имеет номер страницы и не имеет структурного номера"_w);
    text::say_wrapped("Поэтому Q_Line+1 строка может быть продолжением предыдущей строки"_w);
}

void continuation_question(Session& s, bool cur_page) {
    if (cur_page) return;
    colour(kRedColour);
    if (state().skip_next_question) return;
    const int q = s.Q_Line;
    colour(kPromptColour);
    record({"Q_Line=", text::num(q)});
    colour(kSituationColour);
    DISPLAY_OF_TEXT_NOSP(s.edited, s.source, s.n, s.j, s.i, q);
    colour(kSituationColour);
    say_page_line_situation();
    text::say_wrapped("Возможны 4-е варианта решения: "_w, 79);
    colour(kSituationColour);
    text::say_wrapped(" d  -> Q_Line строк могут быть удалены - это Мусор или Список авторов раздела;"_w);
    text::say_wrapped(" m  -> все Q_Line строк и Q_Line+1 строку объединяем со спорной строкой"_w);
    text::say_wrapped(" pd -> первые pd из Q_Line строк удаляем + спорная строка;"_w);
    text::say_wrapped("       остальные Q_Line-pd объединяем, к строке pd+1 присоединем Q_Line-pd-1 "_w);
    text::say_wrapped("       завершая Q_Line+1 строкой"_w);
    text::say_wrapped(" s -> все Q_Line строк помечаем символами '* ' в начале строк "_w);
    text::say_wrapped(" продолжаем выполнение программы, анализируем результат программы и"_w, 79);
    text::say_wrapped(" принимаем решение по поводу редактирования текста оглавления"_w, 79);
    const std::string a = ask_choice(
        "вопрос о продолжении спорной строки (d/m/pd/s/n)"_w, AnswerWidth::two, {"n ", "d ", "m ", "s ", "pd"},
        [] {
            colour(kPromptColour);
            text::say_wrapped("Выбираем вариант - d/m/pd/s/n ?"_w);
            colour(kAnswerColour);
        },
        [] {
            say_wrong_answer("'m' или 's' или 'd' или 'pd'"_w);
            colour(kPromptColour);
            text::say_wrapped("Выбираем вариант - d/m/pd/s/n ?"_w);
        });
    if (a == "n ") {
        s.keep_apart();
    } else if (a == "d ") {
        s.empty_edited(s.j);
        s.drop_following(1, q);
    } else if (a == "m ") {
        s.join_following(1, q + 1);
    } else if (a == "s ") {
        s.mark_lines(true, 1, q);
    } else {
        colour(kPromptColour);
        record({"N0_s_p=", text::num(q)});
        const int pd = ask_count_below("pd", q, "Введите число удаляемых строк pd < Q_Line ?"_w, "число строк pd"_w);
        // The lines go only with the join of the rest made.
        if (!s.join_head_and_tail(0, pd + 1, q + 1)) return;
        s.empty_edited(s.j);
        s.drop_following(1, pd);
    }
}

void garbage_question(Session& s, bool cur_struct, bool cur_page, bool next_page, bool next2_struct) {
    const int gap = s.structure_gap;
    if (s.Q_Line == 0 && gap == 0) return;
    if (next_page) return;
    if (text::used_length(s.src(s.i + 1)) == 0) return;
    colour(kPromptColour);
    record({"N0_s_p=", text::num(gap)});
    colour(kSituationColour);
    record({"jstrct_line=", logical(cur_struct)});
    record({"jstrct_2=", logical(next2_struct)});
    record({"Line=", text::used(s.out(s.j))});
    record({"Line+2=", text::used(s.src(s.i + 2))});
    if (next2_struct || cur_page) return;
    record({"Line=", text::used(s.out(s.j))});
    DISPLAY_OF_TEXT_NOSP(s.edited, s.source, s.n, s.j, s.i, gap);
    colour(kSituationColour);
    say_page_line_situation();
    text::say_wrapped("Возможны два варианта решения: "_w, 79);
    colour(kSituationColour);
    text::say_wrapped(" d -> Q_Line строк могут быть удалены - это Мусор или Список авторов раздела;"_w);
    text::say_wrapped(" s -> все Q_Line строк помечаем символами '* ' в начале строк "_w);
    text::say_wrapped(" продолжаем выполнение программы, анализируем результат программы и"_w, 79);
    text::say_wrapped(" принимаем решение по поводу редактированиь текста оглавления"_w, 79);
    const auto question = [] {
        colour(kPromptColour);
        text::say_wrapped("Выбираем вариант - d/s ?"_w);
        colour(kAnswerColour);
    };
    const std::string a = ask_choice("вопрос о лишних строках (d/s)"_w, AnswerWidth::two, {"d ", "s "}, question, [&] {
        say_wrong_answer(" 's' или 'd'"_w);
        question();
    });
    if (a == "s ") {
        s.mark_lines(true, 1, gap);
    } else {
        s.empty_edited(s.j);
        s.drop_following(1, gap);
    }
}

}  // namespace

void look_ahead(Session& s) {
    // A scan that finds nothing leaves 0, never a value from an earlier line.
    s.Q_Line = 0;
    s.structure_gap = 0;
    bool page_found = false;
    for (int k = 1; k <= 10; ++k) {
        const std::string& line = s.src(s.i + k);
        // A chain ends before the end mark or a command: no answer takes
        // such a line into a heading, deletes it or marks it.
        if (holds(line, "// ")) break;
        if (!page_found && ends_with_page(line)) {
            s.Q_Line = k - 1;
            page_found = true;
        }
        if (is_structure(line)) {
            s.structure_gap = k - 1;
            break;
        }
    }
}

bool decide_disputed_line(Session& s) {
    const bool cur_page = ends_with_page(s.out(s.j));
    const bool next_page = ends_with_page(s.src(s.i + 1));
    const bool next_struct = is_structure(s.src(s.i + 1));
    if (!cur_page && next_page && !next_struct && !s.consumed(s.i + 1) && !holds(s.src(s.i + 1), "// ")) {
        merge_question(s);
        return false;
    }
    if (holds(s.src(s.i + 1), "// ") || holds(s.src(s.i + 2), "// ")) return false;
    const bool cur_struct = is_structure(s.out(s.j));
    const bool next2_struct = is_structure(s.src(s.i + 2));
    if (cur_struct && cur_page) return false;
    look_ahead(s);
    const int q = s.Q_Line;
    const int gap = s.structure_gap;
    if (cur_struct) {
        if (q >= 1 && gap > q)
            CHAIN_SPLITTING_QUESTION(s);
        else if ((gap != 0 && q == 0) || (q != 0 && gap == q))
            structure_chain_question(s, cur_struct);
        else
            return true;
    } else {
        if (q >= 1 && gap > q)
            continuation_question(s, cur_page);
        else if (q == 0 || gap == q)
            garbage_question(s, cur_struct, cur_page, next_page, next2_struct);
        else
            return true;
    }
    return false;
}

}  // namespace quillary::editor::detail
