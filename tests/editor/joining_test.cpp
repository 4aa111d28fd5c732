// Line classes and the joining of wrapped headings after the walk.
#include <gtest/gtest.h>

#include <functional>


#include "contents/words.hpp"
#include "editor/joining.hpp"
#include "editor/session.hpp"
#include "editor_support.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    Lines text;
    Lines answers;
    Lines out;
};

void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_edited(c.text, c.answers, c.out);
    }
}

// A session as the walk leaves it for the given lines, all accepted and
// split into words, without any question.
detail::Session walked(const Lines& utf8);

// The lines of a walked session after the pass, as they would be written.
Lines joined_by_the_pass(const Lines& text) {
    detail::Session s = walked(text);
    detail::classify_and_join(s);
    Lines out;
    for (int k = 1; k <= s.j; ++k)
        if (text::used_length(s.out(k)) != 0) out.push_back(u(std::string(text::used(s.out(k)))));
    return out;
}

// The pass after the walk on lines that no question was asked about.
TEST(WrappedHeadings, JoinsAfterTheWalk) {
    const struct {
        const char* name;
        Lines text;
        Lines out;
    } cases[] = {
        {"a chapter heading and its continuation, with a paged chapter in the text",
         {"Глава 1 Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"},
         {"Глава 1 Введение 5", "1.1 Цели 7", "Глава 3 Основы теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"}},
        {"without a paged chapter the lines stay apart",
         {"Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"},
         {"Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"}},
        {"a hyphen at the seam disappears",
         {"Введение 3", "2.1 Вве-", "дение 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"},
         {"Введение 3", "2.1 Введение 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"}},
        {"otherwise one blank",
         {"Введение 3", "2.1 Введение в", "предмет 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"},
         {"Введение 3", "2.1 Введение в предмет 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"}},
        {"two plain lines, the second with the page",
         {"Введение 3", "2.1 Методы", "решения", "задач 12", "2.2 Итоги 14", "2.3 Выводы 16", "// @"},
         {"Введение 3", "2.1 Методы решения задач 12", "2.2 Итоги 14", "2.3 Выводы 16", "// @"}},
        {"a numbered line is never a continuation",
         {"Введение 3", "2.1 Методы", "2.2 Итоги 15", "2.3 Выводы 17", "2.4 Конец 19", "// @"},
         {"Введение 3", "2.1 Методы", "2.2 Итоги 15", "2.3 Выводы 17", "2.4 Конец 19", "// @"}},
        {"a chapter number keeps its point before its first section",
         {"1. Введение 3", "1.1 Цели 5", "1.2 Итоги 7", "1.3 Выводы 9", "// @"},
         {"1. Введение 3", "1.1 Цели 5", "1.2 Итоги 7", "1.3 Выводы 9", "// @"}},
        {"lines after the end mark are not joined",
         {"Введение 3", "1.1 Цели 5", "// @", "2.1 Вве-", "дение 7", "Указатель 9"},
         {"Введение 3", "1.1 Цели 5", "// @", "2.1 Вве-", "дение 7", "Указатель 9"}},
        {"nor the lines before it with it",
         {"Введение 3", "2.1 Методы", "решения", "// @ 12", "Указатель 9"},
         {"Введение 3", "2.1 Методы", "решения", "// @ 12", "Указатель 9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(joined_by_the_pass(c.text), c.out) << c.name;
}

// Every answer holds to the end of the run: the pass after the walk never
// joins two lines that an answer kept apart, so the runs of one text that
// answer "y" and "n" differ only in what their question asked. Each text is
// run with every set of answers beside it.
TEST(WrappedHeadings, EveryAnswerHoldsToTheEnd) {
    struct Run {
        Lines answers;  // pauses included
        Lines out;
    };
    const struct {
        const char* name;
        Lines text;
        std::vector<Run> runs;
    } cases[] = {
        {"merge question: a chapter heading, its next heading unnumbered",
         {"Глава 1. Основы 5", "Глава 2. Методы", "Решения задач 9", "Глава 3. Итоги 12", "// @"},
         {{{"y", ""}, {"Глава 1. Основы 5", "Глава 2. Методы Решения задач 9", "Глава 3. Итоги 12", "// @"}},
          {{"n", ""}, {"Глава 1. Основы 5", "Глава 2. Методы", "Решения задач 9", "Глава 3. Итоги 12", "// @"}}}},
        {"merge question: an unnumbered heading between two paged unnumbered headings",
         {"Благодарности 1", "Расположение полей титульного листа и листа", "   утверждения 2",
          "Расположение граф основной надписи 3", "Заключение 4", "// @"},
         {{{"y", ""},
           {"Благодарности 1", "Расположение полей титульного листа и листа утверждения 2",
            "Расположение граф основной надписи 3", "Заключение 4", "// @"}},
          {{"n", ""},
           {"Благодарности 1", "Расположение полей титульного листа и листа", "утверждения 2",
            "Расположение граф основной надписи 3", "Заключение 4", "// @"}}}},
        {"merge question: a numbered heading and a Latin continuation",
         {"4 Графики 69", "4.1 Включване на Encapsulated", "PostScript графики 71", "4.2 Таблици 73", "// @"},
         {{{"y", ""}, {"4 Графики 69", "4.1 Включване на Encapsulated PostScript графики 71", "4.2 Таблици 73", "// @"}},
          {{"n", ""}, {"4 Графики 69", "4.1 Включване на Encapsulated", "PostScript графики 71", "4.2 Таблици 73", "// @"}}}},
        {"merge question: a word cut with a hyphen",
         {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-", "тями 37", "9.3 Итоги 39", "// @"},
         {{{"y", ""}, {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с путями 37", "9.3 Итоги 39", "// @"}},
          {{"n", ""},
           {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-", "тями 37", "9.3 Итоги 39", "// @"}}}},
        {"merge question: a dash standing alone at the line end stays",
         {"Введение 3", "2.1 Итоги -", "выводы 7", "2.2 Конец 9", "2.3 Прочее 11", "// @"},
         {{{"y", ""}, {"Введение 3", "2.1 Итоги - выводы 7", "2.2 Конец 9", "2.3 Прочее 11", "// @"}},
          {{"n", ""}, {"Введение 3", "2.1 Итоги -", "выводы 7", "2.2 Конец 9", "2.3 Прочее 11", "// @"}}}},
        {"chain-splitting question, then the merge question on the rest of the chain",
         {"1.1 Основы", "общей теории", "графов 7", "1.2 Итоги 9", "// @"},
         {{{"", "5", ""}, {"1.1 Основы общей теории графов 7", "1.2 Итоги 9", "// @"}},
          {{"", "n", "y", ""}, {"1.1 Основы", "общей теории графов 7", "1.2 Итоги 9", "// @"}},
          {{"", "n", "n", ""}, {"1.1 Основы", "общей теории", "графов 7", "1.2 Итоги 9", "// @"}}}},
        {"continuation question, then the merge question on the last two lines",
         {"Введение 3", "1.1 Цели 5", "Предисловие редактора", "к русскому изданию", "перевода 9", "1.2 Итоги 11",
          "1.3 Выводы 13", "// @"},
         {{{"m", ""},
           {"Введение 3", "1.1 Цели 5", "Предисловие редактора к русскому изданию перевода 9", "1.2 Итоги 11",
            "1.3 Выводы 13", "// @"}},
          {{"n", "y", ""},
           {"Введение 3", "1.1 Цели 5", "Предисловие редактора", "к русскому изданию перевода 9", "1.2 Итоги 11",
            "1.3 Выводы 13", "// @"}},
          {{"n", "n", ""},
           {"Введение 3", "1.1 Цели 5", "Предисловие редактора", "к русскому изданию", "перевода 9", "1.2 Итоги 11",
            "1.3 Выводы 13", "// @"}}}},
        {"structure-chain question: a chain whose last line has its page after a comma",
         {"Глава 1 Основы", "Иванов И.И.", "Петров П.П.,3", "1.1 Введение 7", "Глава 2 Итоги 9", "// @"},
         {{{"", "mp", "1", ""}, {"Глава 1 Основы Иванов И.И.", "1.1 Введение 7", "Глава 2 Итоги 9", "// @"}},
          // The disputed line stays apart; the chain, which no question asked
          // about on its own, is joined by the pass.
          {{"", "n", ""}, {"Глава 1 Основы", "Иванов И.И. Петров П.П.,3", "1.1 Введение 7", "Глава 2 Итоги 9", "// @"}}}},
    };
    for (const auto& c : cases)
        for (const Run& r : c.runs) {
            SCOPED_TRACE(std::string(c.name) + ", answered " + ::testing::PrintToString(r.answers));
            expect_edited(c.text, r.answers, r.out);
        }
}

// No question takes the end mark or a command into a chain: a chain ends
// before it, and the end mark and the line after it keep their own lines.
TEST(WrappedHeadings, NoChainReachesOverTheEndMark) {
    run_cases({
        {"unpaged lines before the end mark and a paged index line after it",
         {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "// @", "Предметный указатель 9", "Глава 2. Итоги 12"},
         {""},
         {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "// @", "Предметный указатель 9", "Глава 2. Итоги 12"}},
        {"a chain of a structure line",
         {"Глава 1. Основы 5", "1.1 Общие", "методы", "расчёта", "// @", "Предметный указатель 9", "Глава 2. Итоги 12"},
         {""},
         {"Глава 1. Основы 5", "1.1 Общие", "методы", "расчёта", "// @", "Предметный указатель 9", "Глава 2. Итоги 12"}},
        {"a command inside a chain",
         {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "// absolute_page_number=1", "систем 7", "Глава 2. Итоги 12",
          "// @"},
         {""},
         {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "// absolute_page_number=1", "систем 7", "Глава 2. Итоги 12",
          "// @"}},
        {"an end mark with a page after a heading",
         {"Глава 1. Основы 5", "Заключение", "// @ Указатель 9", "Глава 2. Итоги 12"},
         {""},
         {"Глава 1. Основы 5", "Заключение", "// @ Указатель 9", "Глава 2. Итоги 12"}},
    });
}

// A line that the user deleted, or that an answer merged into another, takes
// no part in the pass after the walk: it joins nothing over the gap.
TEST(WrappedHeadings, NoJoinReachesOverALineAnAnswerRemoved) {
    run_cases({
        {"the disputed line deleted by the merge question",
         {"Введение 3", "1.1 Цели 5", "Предисловие", "Иванов И.И.", "Общие положения 9", "1.2 Итоги 11", "1.3 Выводы 13",
          "// @"},
         {"n", "d", ""},
         {"Введение 3", "1.1 Цели 5", "Предисловие", "Общие положения 9", "1.2 Итоги 11", "1.3 Выводы 13", "// @"}},
    });
}

// One join for every answer and for the pass after the walk: the two texts
// trimmed, one blank between them, or none without the hyphen of a cut word.
TEST(WrappedHeadings, OneJoinOfTwoLineTexts) {
    const struct {
        const char* line;
        const char* next;
        const char* joined;
    } cases[] = {
        {"работа с пу-", "тями 37", "работа с путями 37"},
        {"ТЕОРИЯ ГРА-", "ФОВ 5", "ТЕОРИЯ ГРАФОВ 5"},
        {"Полё-", "ты 4", "Полёты 4"},
        {"Introduc-", "tion 3", "Introduction 3"},
        {"Основы   ", "   теории 5  ", "Основы теории 5"},
        {"Итоги -", "выводы 7", "Итоги - выводы 7"},
        {"События 1941-", "1945 годов 7", "События 1941- 1945 годов 7"},
        {"Основы", "   ", "Основы"},
        {"", "теории 5", "теории 5"},
        {"-", "теории 5", "- теории 5"},
    };
    for (const auto& c : cases) {
        std::string line = w(c.line);
        detail::join_line_texts(line, w(c.next));
        EXPECT_EQ(u(line), c.joined) << c.line << " | " << c.next;
    }
}

// No join makes a line longer than the room of a text line: the last length
// is taken, one more is refused and the line stays as it was.
TEST(WrappedHeadings, AJoinKeepsTheRoomOfALine) {
    const struct {
        std::size_t line;  // letters, then the hyphen of a cut word when `cut`
        bool cut;
        std::size_t next;  // letters of the next line
        bool taken;
    } cases[] = {
        {3000, false, 3191, true},   // 3000 + a blank + 3191 = 6192
        {3000, false, 3192, false},
        {3000, true, 3192, true},    // the hyphen goes: 3000 + 3192
        {3000, true, 3193, false},
        {6192, false, 0, true},      // nothing to join
        {0, false, 6192, true},
        {0, false, 6193, false},
    };
    for (const auto& c : cases) {
        const std::string line = std::string(c.line, 'a') + (c.cut ? "-" : "");
        std::string joined = line;
        const bool taken = detail::join_line_texts(joined, "  " + std::string(c.next, 'b') + "  ");
        EXPECT_EQ(taken, c.taken) << c.line << (c.cut ? "-" : "") << " + " << c.next;
        if (taken)
            EXPECT_LE(joined.size(), static_cast<std::size_t>(text::kTextLine));
        else
            EXPECT_EQ(joined, line);
    }
}

// A heading and its next line that one line cannot hold stay two lines,
// whatever joins them (an answer or the pass after the walk), and the
// console says so; the rest of the text is edited as ever.
TEST(WrappedHeadings, LinesTooLongForOneStayApart) {
    std::string heading = "Глава 2. Первая";
    while (w(heading).size() < 4213) heading += " слово";
    std::string next = "продолжение";
    while (w(next).size() < 4790) next += " продолжение";
    next += " 9";
    const Lines text = {"Глава 1. Основы 5", heading, next, "Глава 3. Итоги 12", "// @"};
    for (const Lines& answers : {Lines{"y", ""}, Lines{"n", ""}}) {
        SCOPED_TRACE(answers[0]);
        BookFolder book(text);
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, answers);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.answers_used, answers.size());
        EXPECT_EQ(book.contents(), text);
        EXPECT_EQ(console_count(console, "Строки оглавления не объединены"), answers[0] == "y" ? 1 : 0);
    }
    // The pass after the walk: a wrapped heading of two lines and of three.
    const std::string long_a = "2.1 " + std::string(4000, 'a');
    const std::string long_b = std::string(3000, 'b');
    for (const Lines& t : {Lines{"Введение 3", long_a, long_b + " 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"},
                           Lines{"Введение 3", long_a, "bb", long_b + " 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"}}) {
        quillary::testing::ConsoleCapture console;
        EXPECT_EQ(joined_by_the_pass(t), t);
        EXPECT_EQ(console_count(console, "Строки оглавления не объединены"), 1);
    }
}

// An answer takes a row once: a row that an earlier answer merged or
// deleted is never appended again (its text would stand twice in the
// rewritten contents), and a row whose join is refused for lack of room is
// not taken at all: it stays a line of its own.
TEST(WrappedHeadings, AnAnswerTakesARowOnce) {
    detail::Session s = walked({"Глава 1 Основы", "теории графов 5", "и сетей 7", "1.1 Итоги 9", "// @"});
    s.i = s.j = 1;
    s.consume(2);
    EXPECT_TRUE(s.join_following(1, 2));
    EXPECT_EQ(u(s.out(1)), "Глава 1 Основы и сетей 7");
    EXPECT_TRUE(s.consumed(3));

    detail::Session t = walked({"Глава 1 Основы", std::string(6180, 'a') + " 5", "1.1 Итоги 9", "// @"});
    t.i = t.j = 1;
    quillary::testing::ConsoleCapture console;
    EXPECT_FALSE(t.join_following(1, 1));
    EXPECT_EQ(u(t.out(1)), "Глава 1 Основы");
    EXPECT_FALSE(t.consumed(2));
    EXPECT_TRUE(t.facts[0].kept_apart);
    EXPECT_EQ(console_count(console, "Строки оглавления не объединены"), 1);
}

detail::Session walked(const Lines& utf8);

// Every rewrite an answer makes keeps each line within the room of a text
// line, or makes nothing: a chain is joined whole or not at all, "* " goes
// before every line asked or none. The rows are those of a walk standing on
// row 1.
TEST(WrappedHeadings, AnAnswerRewritesEveryLineOrNone) {
    const std::string a3000(3000, 'a'), a3100(3100, 'a'), b3180(3180, 'b'), c6191(6191, 'c');
    struct Case {
        const char* what;
        Lines text;
        std::function<bool(detail::Session&)> answer;
        bool made;
    };
    const Case cases[] = {
        {"a chain whose last line has no room", {"1 Head", a3000, b3180, "end 5"},
         [](detail::Session& s) { return s.join_following(1, 3); }, false},
        {"a chain that fits", {"1 Head", a3000, "more", "end 5"}, [](detail::Session& s) { return s.join_following(1, 3); },
         true},
        {"a chain joined to a later row", {"1 Head", "x", a3100, b3180 + " 5"},
         [](detail::Session& s) { return s.join_following_to(2, 3, 3); }, false},
        {"a head that fits and a tail that does not", {"1 Head", "y", a3100, b3180 + " 5"},
         [](detail::Session& s) { return s.join_head_and_tail(1, 2, 3); }, false},
        {"a head that does not fit and a tail that does", {"1 " + b3180, a3100, "y", "z 5"},
         [](detail::Session& s) { return s.join_head_and_tail(1, 2, 3); }, false},
        {"the disputed line marked with a full one after it", {"Head", "x", c6191, "z 5"},
         [](detail::Session& s) { return s.mark_lines(true, 1, 2); }, false},
        {"a full disputed line marked", {c6191, "x", "y", "z 5"}, [](detail::Session& s) { return s.mark_lines(true, 1, 2); },
         false},
        // The mark stands before the leading blanks, which the line keeps.
        {"a line full with its leading blanks marked", {"Head", "   " + std::string(6188, 'c'), "y", "z 5"},
         [](detail::Session& s) { return s.mark_lines(false, 1, 2); }, false},
        {"lines with room marked", {"Head", "x", std::string(6190, 'c'), "z 5"},
         [](detail::Session& s) { return s.mark_lines(true, 1, 2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        detail::Session s = walked(c.text);
        s.i = s.j = 1;
        const detail::Session before = s;
        quillary::testing::ConsoleCapture console;
        EXPECT_EQ(c.answer(s), c.made);
        for (const std::string& line : s.edited) EXPECT_LE(line.size(), static_cast<std::size_t>(text::kTextLine));
        for (const std::string& line : s.source)
            if (!line.starts_with("#$")) {
                EXPECT_LE(line.size(), static_cast<std::size_t>(text::kTextLine));
            }
        if (!c.made) {
            EXPECT_EQ(s.edited, before.edited);
            EXPECT_EQ(s.source, before.source);
            EXPECT_EQ(console_count(console, "Строки оглавления не объединены") + console_count(console, "Строки не помечены"), 1);
        }
    }
}

detail::Session walked(const Lines& utf8) {
    detail::Session s;
    for (const std::string& l : utf8) s.source.push_back(w(l));
    s.n = s.j = static_cast<int>(s.source.size());
    s.edited = s.source;
    const auto rows = s.source.size();
    s.words.assign(rows, {});
    s.facts.assign(rows, {});
    s.word_count.assign(rows, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string& line = s.edited[r];
        if (line.starts_with("* ") || line.find("// ") != std::string::npos) continue;
        int lengths[2] = {0, 0};
        const auto split = contents::CORRECTION_WORD_COUNT(static_cast<int>(line.size()), line, s.words[r], lengths);
        detail::LineFacts& f = s.facts[r];
        f.analysed = true;
        f.first_word_length = lengths[0];
        f.last_word_length = lengths[1];
        s.word_count[r] = static_cast<int>(split.size());
        const auto runs = text::GEN_TAB_D_POS(s.words[r][2], 1, static_cast<int>(s.words[r][2].size()));
        f.page_number_column = runs.empty() ? 0 : runs.front().first;
    }
    return s;
}

detail::LineClass class_of(const Lines& before, const std::string& line) {
    Lines text = before;
    text.push_back(line);
    text.push_back("// @");
    detail::Session s = walked(text);
    detail::classify_and_join(s);
    return s.facts[before.size()].line_class;
}

TEST(LineClasses, ByFirstWord) {
    struct ClassCase {
        Lines before;
        std::string line;
        detail::LineClass cls;
    };
    const ClassCase cases[] = {
        {{}, "12. Введение", detail::LineClass::numbered},
        {{}, "12 Введение", detail::LineClass::numbered},
        {{}, "1. Введение", detail::LineClass::digit_point},
        {{"12 Основы"}, "1. Введение", detail::LineClass::sub_text},
        {{"Глава 1. Основы"}, "1. Введение", detail::LineClass::sub_text},
        {{}, "1.2.3 Раздел", detail::LineClass::groups_3},
        {{}, "1.2. Раздел", detail::LineClass::sub_text},
        {{}, "1.2 Раздел", detail::LineClass::none},
        {{}, "1.2.3.4 Раздел", detail::LineClass::groups_4},
        {{}, "1.2.3.4.5. Раздел", detail::LineClass::groups_5},
        {{}, "Глава 1. Основы", detail::LineClass::chapter},
        {{}, "Лекция 3", detail::LineClass::chapter},
        {{}, "Часть 2. Методы", detail::LineClass::part},
        {{}, "Раздел 3. Итоги", detail::LineClass::section},
        {{}, "Том 1.", detail::LineClass::volume},
        {{}, "{_5 Блок", detail::LineClass::block_open_5},
        {{}, "}_1", detail::LineClass::block_end_1},
        {{}, "}_2", detail::LineClass::block_end_2},
        {{}, "}_3", detail::LineClass::block_end_3},
        {{}, "}_4", detail::LineClass::block_end_4},
        {{}, "}_5", detail::LineClass::block_end_5},
        {{}, "§ 5. Теорема", detail::LineClass::sub_text},
        {{}, "Приложение", detail::LineClass::numbered},
        {{}, "Приложение 1. Таблицы", detail::LineClass::sub_text},
        {{}, "А Приложение", detail::LineClass::numbered},
        {{}, "Приложение 45", detail::LineClass::numbered},
        {{}, "Введение", detail::LineClass::text},
        {{"Глава 1. Основы"}, "Введение", detail::LineClass::sub_text},
        {{}, "А.1. Таблица", detail::LineClass::sub_text},
    };
    for (const ClassCase& c : cases) EXPECT_EQ(class_of(c.before, c.line), c.cls) << c.line;
}

TEST(LineClasses, NothingIsClassifiedWithoutTheEndMark) {
    detail::Session s = walked({"Глава 1. Основы", "12 Введение", "Введение"});
    detail::classify_and_join(s);
    for (const detail::LineFacts& f : s.facts) EXPECT_EQ(f.line_class, detail::LineClass::none);
}

TEST(LineClasses, JoinsCarryTheBlanksTheWalkLeft) {
    // A joined line is written as the walk left it: its blanked ">" stays a blank.
    detail::Session s = walked({"Введение 3", "2.1 Методы и", "средства 9", "2.2 Итоги 11", "2.3 Выводы 13", "// @"});
    s.edited[2] = w("средства  9");  // "средства> 9" as the walk blanked it
    detail::classify_and_join(s);
    EXPECT_EQ(s.out(2), w("2.1 Методы и средства  9"));
    EXPECT_EQ(s.out(3), "");
}

}  // namespace
}  // namespace quillary::editor::test
