// The chain-splitting question: each variant with its counts, the menu that
// fits the chain, refused counts.
#include <gtest/gtest.h>

#include "editor/state.hpp"
#include "editor_support.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

const Lines kRest = {"1.1 Введение 7", "1.2 Цели 9", "1.3 Итоги 11", "// @"};

Lines text_of(Lines head) {
    head.insert(head.end(), kRest.begin(), kRest.end());
    return head;
}

// A structure line without page, a chain of two lines, the closing line.
const Lines kChain2 = text_of({"1 Основы", "теории", "графов", "и сетей 5"});
const Lines kChain1 = text_of({"1 Основы", "теории", "и сетей 5"});
const Lines kChain3 = text_of({"1 Основы", "теории", "графов", "и", "сетей 5"});

struct Case {
    const char* name;
    Lines answers;
    Lines out;
};

void run_cases(const Lines& text, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_edited(text, c.answers, c.out);
    }
}

TEST(ChainSplitting, VariantsOnAChainOfTwo) {
    run_cases(kChain2,
              {
                  {"1: q1 deleted, the rest joined with the closing line",
                   {"", "1", "1", ""},
                   text_of({"1 Основы", "графов и сетей 5"})},
                  {"1 with q1 0", {"", "1", "0", ""}, text_of({"1 Основы", "теории графов и сетей 5"})},
                  {"2: q1 joined to the disputed line, the rest deleted",
                   {"", "2", "1", ""},
                   text_of({"1 Основы теории", "и сетей 5"})},
                  {"2 with q1 0 deletes the chain", {"", "2", "0", ""}, text_of({"1 Основы", "и сетей 5"})},
                  {"3: q1 joined to the disputed line, the rest with the closing line",
                   {"", "3", "1", ""},
                   text_of({"1 Основы теории", "графов и сетей 5"})},
                  {"4: q1 joined, q2 deleted, the rest with the closing line",
                   {"", "4", "0", "1", "", ""},
                   text_of({"1 Основы", "графов и сетей 5"})},
                  {"5: everything in one line", {"", "5", ""}, text_of({"1 Основы теории графов и сетей 5"})},
                  {"6: the chain joined, the closing line stays",
                   {"", "6", ""},
                   text_of({"1 Основы теории графов", "и сетей 5"})},
                  {"7: the chain and the closing line in one line, the disputed line stays",
                   {"", "7", ""},
                   text_of({"1 Основы", "теории графов и сетей 5"})},
                  {"d deletes the chain", {"", "d", ""}, text_of({"1 Основы", "и сетей 5"})},
                  {"s marks the chain", {"", "s", ""}, text_of({"1 Основы", "* теории", "* графов", "и сетей 5"})},
                  // The later questions still see the chain; their "n" holds too.
                  {"n leaves it to the next questions",
                   {"", "n", "n", "n", ""},
                   text_of({"1 Основы", "теории", "графов", "и сетей 5"})},
                  {"n, then a y to the merge question",
                   {"", "n", "n", "y", ""},
                   text_of({"1 Основы", "теории", "графов и сетей 5"})},
                  {"a wrong answer is asked again", {"", "8", "", "d", ""}, text_of({"1 Основы", "и сетей 5"})},
              });
}

// The wrapped-heading pass that follows the questions never joins again
// what the user chose to keep apart (here a later numbered heading with its
// page makes the pass look at numbered headings).
TEST(ChainSplitting, TheUsersChoiceHoldsAgainstTheJoiningPass) {
    const Lines text = text_of({"1 Основы", "теории", "графов", "и сетей 5", "2 Методы 12"});
    run_cases(text, {
                        {"3", {"", "3", "1", ""}, text_of({"1 Основы теории", "графов и сетей 5", "2 Методы 12"})},
                        {"1", {"", "1", "1", ""}, text_of({"1 Основы", "графов и сетей 5", "2 Методы 12"})},
                        {"7", {"", "7", ""}, text_of({"1 Основы", "теории графов и сетей 5", "2 Методы 12"})},
                        {"5", {"", "5", ""}, text_of({"1 Основы теории графов и сетей 5", "2 Методы 12"})},
                    });
}

TEST(ChainSplitting, CountsAtTheBoundAreAskedAgain) {
    run_cases(kChain2,
              {
                  {"1 with q1 = Q_Line", {"", "1", "2", "1", ""}, text_of({"1 Основы", "графов и сетей 5"})},
                  {"2 with a negative q1", {"", "2", "-1", "1", ""}, text_of({"1 Основы теории", "и сетей 5"})},
                  {"3 with a q1 that is not a number", {"", "3", "x", "1", ""}, text_of({"1 Основы теории", "графов и сетей 5"})},
                  {"4 with q1 + q2 = Q_Line",
                   {"", "4", "1", "1", "", "0", "1", "", ""},
                   text_of({"1 Основы", "графов и сетей 5"})},
              });
    BookFolder book(kChain2);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"", "4", "1", "1", "", "0", "1", "", ""});
    EXPECT_TRUE(console_has(console, " Error: 1 1 2"));
    EXPECT_TRUE(console_has(console, "---------q1+q2 > Q_Line---------------"));
    EXPECT_EQ(console_count(console, " q1,q2= 1 1"), 1);
    EXPECT_EQ(console_count(console, " q1,q2= 0 1"), 1);
    EXPECT_TRUE(book.marked_done());
}

TEST(ChainSplitting, AChainOfOneShowsFiveVariantsButTakesAll) {
    run_cases(kChain1, {
                           {"1 with q1 0 joins the chain line and the closing line",
                            {"", "1", "0", ""},
                            text_of({"1 Основы", "теории и сетей 5"})},
                           {"1 with q1 1 is refused", {"", "1", "1", "0", ""}, text_of({"1 Основы", "теории и сетей 5"})},
                       });
    BookFolder book(kChain1);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"", "1", "1", "0", ""});
    EXPECT_TRUE(console_has(console, "В этой ситуации предусмотрено 5 варианов решения:"));
    EXPECT_TRUE(console_has(console, "Выбираем вариант - 5/6/7/d/s/n  ?"));
    EXPECT_FALSE(console_has(console, "1 -> q1 строк удаляем"));
    EXPECT_FALSE(console_has(console, "4 -> q1  строк объединяем со спорной строкой"));
    EXPECT_TRUE(console_has(console, "---------q1 << Q_Line---------------"));
}

TEST(ChainSplitting, MenusFitTheChain) {
    struct MenuCase {
        const Lines* text;
        const char* header;
        const char* prompt;
        bool groups_of_two;
        bool groups_of_three;
    };
    const MenuCase cases[] = {
        {&kChain1, "предусмотрено 5 варианов", "Выбираем вариант - 5/6/7/d/s/n  ?", false, false},
        {&kChain2, "предусмотрено 8 варианов", "Выбираем вариант - 1/2/3/5/6/d/s/n ?", true, false},
        {&kChain3, "предусмотрено 9 варианов", "Выбираем вариант - 1/2/3/4/5/6/7/d/s/n ?", true, true},
    };
    for (const MenuCase& c : cases) {
        BookFolder book(*c.text);
        quillary::testing::ConsoleCapture console;
        run_editor(book, {"", "d", ""});
        EXPECT_TRUE(console_has(console, c.header)) << c.header;
        EXPECT_TRUE(console_has(console, c.prompt)) << c.header;
        EXPECT_EQ(console_has(console, "1 -> q1 строк удаляем"), c.groups_of_two) << c.header;
        EXPECT_EQ(console_has(console, "     q2  удаляем"), c.groups_of_three) << c.header;
        EXPECT_TRUE(console_has(console, "s -> все Q_Line помечаем символами '* ' в первой строке")) << c.header;
    }
}

TEST(ChainSplitting, VariantFourOnAChainOfThree) {
    run_cases(kChain3, {{"q1 1, q2 1", {"", "4", "1", "1", "", ""}, text_of({"1 Основы теории", "и сетей 5"})}});
}

TEST(ChainSplitting, SomeVariantsPassOverTheNextMergeQuestion) {
    const Lines text = {"1 Основы",    "теории",     "графов",      "и сетей 5",    "1.1 Введение 7",
                        "Глава 2 Методы", "решения 13", "2.1 Цели 15", "2.2 Итоги 17", "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {"", "7", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 3u);
    EXPECT_EQ(book.contents(), (Lines{"1 Основы", "теории графов и сетей 5", "1.1 Введение 7", "Глава 2 Методы",
                                      "решения 13", "2.1 Цели 15", "2.2 Итоги 17", "// @"}));
    EXPECT_FALSE(state().skip_next_question);
}

}  // namespace
}  // namespace quillary::editor::test
