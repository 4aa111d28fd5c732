// Line classes and the joining of wrapped headings after the walk.
#include <gtest/gtest.h>

#include "contents/words.hpp"
#include "editor/joining.hpp"
#include "editor/session.hpp"
#include "editor_support.hpp"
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

TEST(WrappedHeadings, JoinsAfterTheWalk) {
    run_cases({
        {"a chapter heading and its continuation, with a paged chapter in the text",
         {"Глава 1 Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49",
          "// @"},
         {"n", ""},
         {"Глава 1 Введение 5", "1.1 Цели 7", "Глава 3 Основы теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49",
          "// @"}},
        {"without a paged chapter the lines stay apart",
         {"Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"},
         {"n", ""},
         {"Введение 5", "1.1 Цели 7", "Глава 3 Основы", "теории графов 45", "3.1 Итоги 47", "3.2 Выводы 49", "// @"}},
        {"a hyphen at the seam disappears",
         {"Введение 3", "2.1 Вве-", "дение 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"},
         {"n", ""},
         {"Введение 3", "2.1 Введение 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"}},
        {"otherwise one blank",
         {"Введение 3", "2.1 Введение в", "предмет 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"},
         {"n", ""},
         {"Введение 3", "2.1 Введение в предмет 7", "2.2 Итоги 9", "2.3 Выводы 11", "// @"}},
        {"two plain lines, the second with the page",
         {"Введение 3", "2.1 Методы", "решения", "задач 12", "2.2 Итоги 14", "2.3 Выводы 16", "// @"},
         {"", "n", "n", ""},
         {"Введение 3", "2.1 Методы решения задач 12", "2.2 Итоги 14", "2.3 Выводы 16", "// @"}},
        {"a numbered line is never a continuation",
         {"Введение 3", "2.1 Методы", "2.2 Итоги 15", "2.3 Выводы 17", "2.4 Конец 19", "// @"},
         {""},
         {"Введение 3", "2.1 Методы", "2.2 Итоги 15", "2.3 Выводы 17", "2.4 Конец 19", "// @"}},
        {"a chapter number keeps its point before its first section",
         {"1. Введение 3", "1.1 Цели 5", "1.2 Итоги 7", "1.3 Выводы 9", "// @"},
         {""},
         {"1. Введение 3", "1.1 Цели 5", "1.2 Итоги 7", "1.3 Выводы 9", "// @"}},
        {"lines after the end mark are not joined",
         {"Введение 3", "1.1 Цели 5", "// @", "2.1 Вве-", "дение 7", "Указатель 9"},
         {"n", ""},
         {"Введение 3", "1.1 Цели 5", "// @", "2.1 Вве-", "дение 7", "Указатель 9"}},
    });
}

// A heading wrapped over lines, the last with the page: the merge question's
// "y" joins the lines at once, its "n" leaves them to the pass after the
// walk. Both make the same line, and neither swallows the heading after it.
TEST(WrappedHeadings, TheAnswerAndThePassMakeTheSameLine) {
    struct AnswerCase {
        const char* name;
        Lines text;
        std::vector<Lines> answers;  // each set of answers leads to `out`
        Lines out;
    };
    const AnswerCase cases[] = {
        {"an unnumbered heading between two paged unnumbered headings",
         {"Благодарности 1", "Расположение полей титульного листа и листа", "   утверждения 2",
          "Расположение граф основной надписи 3", "Заключение 4", "// @"},
         {{"y", ""}, {"n", ""}},
         {"Благодарности 1", "Расположение полей титульного листа и листа утверждения 2",
          "Расположение граф основной надписи 3", "Заключение 4", "// @"}},
        {"a word cut with a hyphen",
         {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-", "тями 37", "9.3 Итоги 39", "// @"},
         {{"y", ""}, {"n", ""}},
         {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с путями 37", "9.3 Итоги 39", "// @"}},
        {"a dash standing alone at the line end stays",
         {"Введение 3", "2.1 Итоги -", "выводы 7", "2.2 Конец 9", "2.3 Прочее 11", "// @"},
         {{"y", ""}, {"n", ""}},
         {"Введение 3", "2.1 Итоги - выводы 7", "2.2 Конец 9", "2.3 Прочее 11", "// @"}},
        // The continuation question's "n" on the first line, then the merge question.
        {"three lines, the merge question on the last two",
         {"Введение 3", "1.1 Цели 5", "Предисловие редактора", "к русскому изданию", "перевода 9", "1.2 Итоги 11",
          "1.3 Выводы 13", "// @"},
         {{"n", "y", ""}, {"n", "n", ""}},
         {"Введение 3", "1.1 Цели 5", "Предисловие редактора к русскому изданию перевода 9", "1.2 Итоги 11",
          "1.3 Выводы 13", "// @"}},
    };
    for (const AnswerCase& c : cases)
        for (const Lines& answers : c.answers) {
            SCOPED_TRACE(std::string(c.name) + ", answered " + answers[answers.size() - 2]);
            expect_edited(c.text, answers, c.out);
        }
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

// A session as the walk leaves it for the given lines, all accepted and
// split into words, without any question.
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

int class_of(const Lines& before, const std::string& line) {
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
        int cls;
    };
    const ClassCase cases[] = {
        {{}, "12. Введение", -2},
        {{}, "12 Введение", -2},
        {{}, "1. Введение", -3},
        {{"12 Основы"}, "1. Введение", 10},
        {{"Глава 1. Основы"}, "1. Введение", 10},
        {{}, "1.2.3 Раздел", 100},
        {{}, "1.2. Раздел", 10},
        {{}, "1.2 Раздел", 0},
        {{}, "1.2.3.4 Раздел", 200},
        {{}, "1.2.3.4.5. Раздел", 300},
        {{}, "Глава 1. Основы", -1},
        {{}, "Лекция 3", -1},
        {{}, "Часть 2. Методы", -5},
        {{}, "Раздел 3. Итоги", -4},
        {{}, "Том 1.", -6},
        {{}, "{_5 Блок", -11},
        {{}, "}_1", -10},
        {{}, "}_2", -9},
        {{}, "}_3", -8},
        {{}, "}_4", -7},
        {{}, "}_5", -12},
        {{}, "§ 5. Теорема", 10},
        {{}, "Приложение", -2},
        {{}, "Приложение 1. Таблицы", 10},
        {{}, "А Приложение", -2},
        {{}, "Приложение 45", -2},
        {{}, "Введение", 1},
        {{"Глава 1. Основы"}, "Введение", 10},
        {{}, "А.1. Таблица", 10},
    };
    for (const ClassCase& c : cases) EXPECT_EQ(class_of(c.before, c.line), c.cls) << c.line;
}

TEST(LineClasses, NothingIsClassifiedWithoutTheEndMark) {
    detail::Session s = walked({"Глава 1. Основы", "12 Введение", "Введение"});
    detail::classify_and_join(s);
    for (const detail::LineFacts& f : s.facts) EXPECT_EQ(f.line_class, 0);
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
