// The chain-splitting question: a structure line without page number,
// a chain of Q_Line lines with neither, closed by a line with a page number.
// The user splits the chain into groups that are joined to the disputed
// line, deleted, or joined with the closing line.
#include "editor/chain_split.hpp"
#include "editor/common.hpp"
#include "editor/session.hpp"
#include "editor/state.hpp"
#include "editor/views.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::editor::detail {

namespace {

constexpr std::string_view kBanner1 = "---------q1 << Q_Line---------------";
constexpr std::string_view kBanner2 = "---------q1 > Q_Line---------------";
constexpr std::string_view kBanner3 = "---------q1+q2 > Q_Line---------------";

// A count at or above its bound, a negative one or one that is not a number
// is refused and asked again: ending the run here would lose every answer.
int ask_q1(std::string_view prompt, int q_line, std::string_view banner) {
    for (;;) {
        colour(kPromptColour);
        text::say_wrapped(prompt);
        colour(kAnswerColour);
        const std::optional<int> q1 = ask_count("число строк q1"_w);
        if (q1 && *q1 >= 0 && *q1 < q_line) return *q1;
        record({"Error:", q1 ? text::num(*q1) : std::string("?"), text::num(q_line)});
        text::say_wrapped(banner);
    }
}

struct TwoCounts {
    int q1 = 0;
    int q2 = 0;
};

TwoCounts ask_q1_q2(int q_line) {
    for (;;) {
        colour(kPromptColour);
        text::say_wrapped("Вводим числа строк q1 и q2, такие , что  Q_Line-q1-q2 > 0  "_w);
        record({"Input q1:"});
        const std::optional<int> q1 = ask_count("число строк q1"_w);
        record({"Input q2:"});
        const std::optional<int> q2 = ask_count("число строк q2"_w);
        const std::string t1 = q1 ? text::num(*q1) : std::string("?");
        const std::string t2 = q2 ? text::num(*q2) : std::string("?");
        record({"q1,q2=", t1, t2});
        pause("====read result of input========");
        if (q1 && q2 && *q1 >= 0 && *q2 >= 0 && *q1 + *q2 < q_line) return {*q1, *q2};
        record({"Error:", t1, t2, text::num(q_line)});
        text::say_wrapped(kBanner3);
    }
}

void say_chosen_option(bool three_groups) {
    text::say_wrapped("Итак, выбрана опция, при которой: "_w);
    text::say_wrapped("1) q1  строк объединяются со спорной строкой"_w);
    if (three_groups) {
        text::say_wrapped("2) q2  строк удаляются, строки следуют после q1 строк"_w);
        text::say_wrapped("3) Q_Line-q1-q2  объединяем включая первую строку с номером страницы"_w, 79);
    } else {
        text::say_wrapped("2) Q_Line-q1  объединяем включая первую строку с номером страницы"_w, 79);
    }
}

void record_q_line(int q) { record({"NO_s_p=", text::num(q)}); }

}  // namespace

void CHAIN_SPLITTING_QUESTION(Session& s) {
    pause("-----begin  of page jstrct_line=true ----------------");
    DISPLAY_OF_TEXT_NOSP(s.edited, s.source, s.n, s.j, s.i, s.Q_Line);
    colour(kPromptColour);
    colour(kSituationColour);
    text::say_wrapped("Ситуация следующая:"_w);
    text::say_wrapped("Спорная строка имеет структурный номер, но не имеет номера страницы"_w);
    text::say_wrapped("За спорной строкой следует Q_Line строк,которые не имеют"_w);
    text::say_wrapped("ни номера структуры, ни номера страницы."_w);
    text::say_wrapped("Замыкает цепочку строка без номера структуры, но с номером страницы."_w);
    const int q = s.Q_Line;

    colour(kSituationColour);
    if (q == 1)
        text::say_wrapped("В этой ситуации предусмотрено 5 варианов решения: "_w, 79);
    else if (q == 2)
        text::say_wrapped("В этой ситуации предусмотрено 8 варианов решения: "_w, 79);
    else
        text::say_wrapped("В этой ситуации предусмотрено 9 варианов решения: "_w, 79);
    if (q > 1) {
        text::say_wrapped("Если Q_Line>1, то деление на 2-е группы по q1, Q_Line-q1 строк в гуппе"_w, 79);
        text::say_wrapped("1 -> q1 строк удаляем"_w);
        text::say_wrapped("     Q_Line-q1 объединяем включая первую строку с номером страницы"_w, 79);
        text::say_wrapped("2 -> q1 строк объединяем со спорной строкой"_w);
        text::say_wrapped("     Q_Line-q1  сток удаляем удаляем"_w, 79);
        text::say_wrapped("3 -> q1 строк объединяем со спорной строкой"_w);
        text::say_wrapped("     Q_Line-q1 объединяем включая первую строку с номером страницы"_w, 79);
    }
    if (q > 2) {
        text::say_wrapped("Если Q_Line>2, то деление на 3-и группы по q1 q2, Q_Line-q1-q2 строк в группе"_w, 79);
        text::say_wrapped("4 -> q1  строк объединяем со спорной строкой"_w);
        text::say_wrapped("     q2  удаляем"_w);
        text::say_wrapped("     Q_Line-q1-q2  объединяем включая первую строку с номером страницы"_w, 79);
    }
    text::say_wrapped("5 -> все Q_Line+1 строк объединяем, включая спорную и строку с номером страницы"_w);
    text::say_wrapped("6 -> все Q_Line строк объединяем,  без строки с номером страницы"_w);
    text::say_wrapped("7 -> все Q_Line строк объединяем, без спорной строки"_w, 79);
    text::say_wrapped("s -> все Q_Line помечаем символами '* ' в первой строке"_w, 79);

    const std::string_view prompt = q == 1   ? "Выбираем вариант - 5/6/7/d/s/n  ?"_w
                                    : q == 2 ? "Выбираем вариант - 1/2/3/5/6/d/s/n ?"_w
                                             : "Выбираем вариант - 1/2/3/4/5/6/7/d/s/n ?"_w;
    const std::string_view wrong = q == 1   ? "'5','6','7','d','s'"_w
                                   : q == 2 ? "'1','2','3','5','6','7','d','s'"_w
                                            : "'1','2','3','4','5','6','7','d','s'"_w;
    const auto question = [&] {
        colour(kPromptColour);
        text::say_wrapped(prompt);
        colour(kAnswerColour);
    };
    const std::string a = ask_choice("вопрос о разделении цепочки строк (1-7/d/s/n)"_w, AnswerWidth::two,
                                     {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "d ", "s ", "n "}, question, [&] {
                                         say_wrong_answer(wrong);
                                         question();
                                     });

    // Whatever the user chose ("5" joins it all, "n" none of the chain),
    // the wrapped-heading pass must not join the disputed line with what now
    // follows it; the rest of the chain is left to the next questions.
    s.keep_apart();

    EditorState& st = state();
    switch (a[0]) {
    case '1': {
        const int q1 = ask_q1("Вводим число строк q1, которые подлежат удалению q1 << Q_Line "_w, q, kBanner1);
        // The q1 lines go only with the join of the rest made; lines left as
        // they were get their questions.
        st.skip_next_question = s.join_head_and_tail(0, q1 + 1, q + 1);
        if (!st.skip_next_question) break;
        for (int k = 1; k <= q1; ++k) {
            s.consume(s.i + k);
            record({text::used(s.src(s.i + k))});
        }
        break;
    }
    case '2': {
        const int q1 = ask_q1("Вводим число строк q1, которые объединению со спорной строкой q1 << Q_Line "_w, q, kBanner1);
        if (!s.join_following(1, q1)) break;
        record({text::used(s.out(s.j))});
        for (int k = 1; k <= q1; ++k) record({text::used(s.src(s.i + k))});
        s.drop_following(q1 + 1, q);
        break;
    }
    case '3': {
        say_chosen_option(false);
        const int q1 =
            ask_q1("Вводим число строк q1, которые объединяются со спорной строкой q1 << Q_Line "_w, q, kBanner2);
        record_q_line(q);
        st.skip_next_question = s.join_head_and_tail(q1, q1 + 1, q + 1);
        break;
    }
    case '4': {
        say_chosen_option(true);
        const TwoCounts c = ask_q1_q2(q);
        record_q_line(q);
        st.skip_next_question = s.join_head_and_tail(c.q1, c.q1 + c.q2 + 1, q + 1);
        if (st.skip_next_question) s.drop_following(c.q1 + 1, c.q1 + c.q2);
        break;
    }
    case '5':
        record_q_line(q);
        s.join_following(1, q + 1);
        break;
    case '6':
        record_q_line(q);
        st.skip_next_question = s.join_following(1, q);
        break;
    case '7':
        record_q_line(q);
        st.skip_next_question = s.join_following_to(1, 2, q + 1);
        break;
    case 'd':
        s.drop_following(1, q);
        break;
    case 's':
        record_q_line(q);
        s.mark_lines(false, 1, q);
        break;
    default:  // "n"
        break;
    }
}

}  // namespace quillary::editor::detail
