// Heading and page numbers of a line, the structure-number question and the
// subject-index line of the contents.
#include <gtest/gtest.h>

#include <algorithm>

#include "contents/state.hpp"
#include "editor/line_numbers.hpp"
#include "editor/session.hpp"
#include "editor/state.hpp"
#include "editor_support.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

// A line followed by numbered section lines: the walk passes it on to the
// number steps without a question.
Lines before_sections(const std::string& line) {
    return {line, "1.3 Цели 5", "1.4 Итоги 7", "1.5 Выводы 9", "// @"};
}

struct Case {
    std::string line;
    Lines answers;
    std::string out;
    Lines corrected;
};

void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BookFolder book(before_sections(c.line));
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, c.answers);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.answers_used, c.answers.size());
        EXPECT_EQ(book.contents(), before_sections(c.out));
        Lines expected;
        for (const std::string& e : wv(c.corrected)) expected.push_back(e + std::string(10 - e.size(), ' '));
        EXPECT_EQ(contents::state().corrected_line_starts, expected);
    }
}

TEST(HeadingNumbers, KeywordHeadingsGetTheirPoint) {
    run_cases({
        {"Глава 5", {""}, "Глава 5", {}},  // its number reads as the page: no question, no change
        {"Глава 5 Основы", {""}, "Глава 5. Основы", {}},
        {"Глава 5. Основы", {""}, "Глава 5. Основы", {}},
        {"Часть 2 Методы теории", {""}, "Часть 2. Методы теории", {}},
        {"Глава V", {""}, "Глава V.", {}},
        {"Глава 5.", {""}, "Глава 5.", {}},
        {"Глава_5 Основы", {""}, "Глава_5 Основы", {}},  // a number touching "_" is not a page
    });
}

TEST(HeadingNumbers, FiveDigitNumbersAreReported) {
    struct Warn {
        std::string line;
        bool warned;
    };
    const Warn cases[] = {
        {"Глава 1 Основы 12345а", true},
        {"Глава 1 <a href=\"x.htm\">Основы</a> 12345а", false},
        {"Глава 1 История 1941-1945", false},
    };
    for (const Warn& c : cases) {
        BookFolder book(before_sections(c.line));
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, c.warned ? Lines{"", ""} : Lines{""});
        EXPECT_TRUE(o.ok()) << c.line;
        EXPECT_EQ(console_has(console, "Номер страницы превосходит  значение 9999 ? Или в конце строки"), c.warned)
            << c.line;
        EXPECT_EQ(book.contents(), before_sections(c.line));
    }
}

TEST(StructureNumbers, TheQuestionAndItsAnswers) {
    run_cases({
        {"1 2 Введение", {"y", "", ""}, "1.2 Введение", {"2"}},
        {"1.1,2 Введение", {"y", "", ""}, "1.1.2 Введение", {"2"}},
        {"1 2 Введение", {"t", ""}, "1 2 Введение", {}},
        {"1 2 Введение", {"Y", "x", "y", "", ""}, "1.2 Введение", {"2"}},
        {"12 2004 год", {"t", ""}, "12 2004 год", {}},
        {"1 2а Раздел", {"t", ""}, "1 2а Раздел", {}},
        {"3 Глава", {""}, "3 Глава", {}},
        {"5 3D-графика", {""}, "5 3D-графика", {}},
        {"1 2а) Раздел", {"", ""}, "1 2а) Раздел", {}},  // the "goto 13" pause, no question
        {"1 12345678901 Раздел", {"y", "", ""}, "1.12345678901 Раздел", {"1234567890"}},
    });
}

TEST(StructureNumbers, WarningShowsTheLineNumberAndCountsTextAnswers) {
    BookFolder book(before_sections("1 2 Введение"));
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"t", ""});
    EXPECT_TRUE(console_has(console, "  ВНИМАНИЕ:  В строке  Line=    1   :"));
    // The question is longer than a console line: its end goes on to the next one.
    const Lines c = console_utf8(console);
    const auto q = std::find(c.begin(), c.end(), "  Если это пункт 1) или  2), то выполняем коррекцию или продолжаем.- y(es)/t(ex");
    ASSERT_NE(q, c.end());
    EXPECT_EQ(*(q + 1), " t) ?");
    EXPECT_EQ(state().text_answer_count, 1);
}

const Lines kSix = {"1 2 Ааа",    "1 3 Ббб",     "1 4 Ввв",      "1 5 Ггг", "1 6 Ддд", "1 7 Еее",
                    "1.8 Цели 5", "1.9 Итоги 7", "1.10 Выводы 9", "// @"};

TEST(StructureNumbers, RepeatQuestionFromTheFourthTextAnswer) {
    struct Run {
        const char* name;
        Lines answers;
        int text_answers;
        int repeat_questions;
    };
    const Run runs[] = {
        // "y" stops the question for that line; the warning comes back while
        // no more than six "t" answers were given.
        {"y then n", {"t", "t", "t", "t", "y", "n", "t", ""}, 5, 2},
        {"n then n", {"t", "t", "t", "t", "n", "t", "n", "t", ""}, 6, 2},
        {"wrong answer repeats", {"t", "t", "t", "t", "Y", "n", "t", "y", ""}, 5, 3},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        BookFolder book(kSix);
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, r.answers);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.answers_used, r.answers.size());
        EXPECT_EQ(state().text_answer_count, r.text_answers);
        EXPECT_EQ(console_count(console, "Ситуация уже повторяется в 5-тый раз"), r.repeat_questions);
        EXPECT_EQ(book.contents(), kSix);
    }
}

TEST(StructureNumbers, AfterTheLimitTheWarningStops) {
    Lines text;
    for (int k = 2; k <= 10; ++k) text.push_back("1 " + std::to_string(k) + " Раздел");
    text.insert(text.end(), {"1.11 Цели 5", "1.12 Итоги 7", "1.13 Выводы 9", "// @"});
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    // Four "t", then "y" to stop; two more warnings with "n" and "t" reach seven "t".
    const Outcome o = run_editor(book, {"t", "t", "t", "t", "y", "n", "t", "n", "t", "n", "t", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 12u);
    EXPECT_EQ(state().text_answer_count, 7);
    EXPECT_EQ(console_count(console, "ВНИМАНИЕ:  В строке  Line="), 8);
}

TEST(StructureNumbers, NoWarningAfterTheEndOfTheStructure) {
    const Lines text = {"Введение 3", "1.1 Цели 5", "1.2 Итоги 7", "1.3 Выводы 9", "// @", "1 2 Введение",
                        "1.4 Цели 5", "1.5 Итоги 7", "1.6 Выводы 9"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {""});
    EXPECT_TRUE(o.ok());
    EXPECT_FALSE(console_has(console, "ВНИМАНИЕ:  В строке"));
}

TEST(SubjectIndexLine, WarningAboutAnIndexWordInsideTheContents) {
    const Lines text = {"Введение 5", "Index of names 7", "Index of terms 9", "Глава 1. Основы 11",
                        "1.1 Цели 13", "1.2 Итоги 15",    "1.3 Выводы 17",    "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {"", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 2u);
    EXPECT_TRUE(console_has(console, "Внутри текста ОГЛАВЛЕНИЯ в начале строки встретился текст: 'Index'"));
    EXPECT_TRUE(console.contains(" " + oem("Номер строки, где встретилщсь слово Index:") + " 2"));
    EXPECT_EQ(book.contents(), text);
}

TEST(SubjectIndexLine, NoWarningForOneIndexLineOrOneAtTheEnd) {
    const std::vector<Lines> texts = {
        {"Введение 5", "Глава 1. Основы 11", "1.1 Цели 13", "1.2 Итоги 15", "// @", "Предметный указатель 312"},
        {"Введение 5", "Глава 1. Основы 11", "1.1 Цели 13", "1.2 Итоги 15", "// @", "Index 300",
         "Предметный указатель 312"},
    };
    for (const Lines& text : texts) {
        BookFolder book(text);
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, {""});
        EXPECT_TRUE(o.ok());
        EXPECT_FALSE(console_has(console, "ВНИМАНИЕ ПРЕДУПРЕЖДЕНИЕ:"));
    }
}

TEST(SubjectIndexLine, AnIndexReferenceEndsTheStructuredPart) {
    struct IndexCase {
        std::string line;
        bool ends;
    };
    const IndexCase cases[] = {{"INDEX 312", true},          {"Index 7", true},   {"Index", true},
                               {"Index of names 312", false}, {"Index 312", false}, {"Индекс 5", false},
                               {"Предметный указатель 312", false}};
    for (const IndexCase& c : cases) {
        reset_all();
        detail::Session s;
        s.analysis = w(c.line);
        s.j = 1;
        s.words.assign(1, {});
        s.words[0][0] = w(c.line.substr(0, c.line.find(' ')));
        detail::index_line_test(s);
        EXPECT_EQ(s.end_of_structure_seen, c.ends) << c.line;
    }
}

}  // namespace
}  // namespace quillary::editor::test
