// The disputed-line questions, driven through the input channel: for each
// question, each answer and the text it leaves.
#include <gtest/gtest.h>

#include "editor_support.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    Lines answers;  // every answer, pauses included
    Lines out;      // the text written back
};

void run_cases(const Lines& text, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_edited(text, c.answers, c.out);
    }
}

// ---- merge question --------------------------------------------------------------

const Lines kMerge = {"Глава 1 Основы теории", "графов и сетей 5", "1.1 Введение 7", "1.2 Цели 9", "1.3 Итоги 11",
                      "// @"};
const Lines kRest = {"1.1 Введение 7", "1.2 Цели 9", "1.3 Итоги 11", "// @"};

Lines with_rest(Lines head) {
    head.insert(head.end(), kRest.begin(), kRest.end());
    return head;
}

TEST(MergeQuestion, Answers) {
    run_cases(kMerge, {
                          {"y joins the lines", {"y", ""}, with_rest({"Глава 1 Основы теории графов и сетей 5"})},
                          {"n leaves both", {"n", ""}, kMerge},
                          {"d deletes the disputed line", {"d", ""}, with_rest({"графов и сетей 5"})},
                          {"capital Y is wrong", {"Y", "y", ""}, with_rest({"Глава 1 Основы теории графов и сетей 5"})},
                          {"anything else is wrong", {"x", "", "n", ""}, kMerge},
                      });
}

TEST(MergeQuestion, ShowsTheFragmentAndRepeatsItsLinesOnAWrongAnswer) {
    BookFolder book(kMerge);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"Y", "n", ""});
    EXPECT_TRUE(console_has(console, " icnt,line= 1 1"));
    EXPECT_TRUE(console_has(console, "Первая СПОРНАЯ СТРОКА подсвечена КРАСНЫМ фоном."));
    EXPECT_EQ(console_count(console, " 2) следующая строка продолжение спорной строки y(es) или нет n(o) - d/y/n ?"), 2);
    EXPECT_EQ(console_count(console, " Ответ не правильный,  надо: 'y' или 'n' или 'd'"), 1);
}

TEST(MergeQuestion, NextLineWithCommandIsNeverAskedAbout) {
    const Lines text = {"Глава 1 Основы", "Иванов И.И.", "// комментарий", "1.1 Цели 9", "1.2 Итоги 11", "// @"};
    run_cases(text, {{"no question", {""}, text}});
}

const Lines kFiveMerges = {"Глава 1 Основы", "теории 5", "Глава 2 Методы", "решения 7", "Глава 3 Задачи",
                           "практики 9",     "Глава 4 Итоги", "выводы 11", "Глава 5 Прочее", "разное 13",
                           "1.1 Конец 15",   "1.2 Конец 17", "// @"};
const Lines kFiveMerged = {"Глава 1 Основы теории 5", "Глава 2 Методы решения 7", "Глава 3 Задачи практики 9",
                           "Глава 4 Итоги выводы 11", "Глава 5 Прочее разное 13", "1.1 Конец 15",
                           "1.2 Конец 17",            "// @"};

TEST(MergeQuestion, FourthTimeNotice) {
    run_cases(kFiveMerges,
              {
                  {"y to the notice merges the rest silently", {"y", "y", "y", "y", ""}, kFiveMerged},
                  {"n to the notice goes on asking", {"y", "y", "y", "n", "y", "y", ""}, kFiveMerged},
              });
    BookFolder book(kFiveMerges);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"y", "y", "y", "y", ""});
    EXPECT_EQ(console_count(console, "Уже ЧЕТВЕРТЫЙ раз будет производится запрос"), 1);
    EXPECT_EQ(console_count(console, "icnt,line="), 3);
}

// ---- structure-chain question -------------------------------------------------------

const Lines kStructureChain = {"Глава 1 Основы", "Иванов И.И.", "Петров П.П.", "1.1 Введение 7", "1.2 Цели 9",
                               "1.3 Итоги 11",   "// @"};
const Lines kChainRest = {"1.1 Введение 7", "1.2 Цели 9", "1.3 Итоги 11", "// @"};

Lines with_chain_rest(Lines head) {
    head.insert(head.end(), kChainRest.begin(), kChainRest.end());
    return head;
}

TEST(StructureChainQuestion, Answers) {
    run_cases(kStructureChain,
              {
                  {"n keeps the chain", {"", "n", ""}, kStructureChain},
                  {"d deletes the chain", {"", "d", ""}, with_chain_rest({"Глава 1 Основы"})},
                  {"s marks the chain",
                   {"", "s", ""},
                   with_chain_rest({"Глава 1 Основы", "* Иванов И.И.", "* Петров П.П."})},
                  {"mp 1 joins one line and deletes the rest",
                   {"", "mp", "1", ""},
                   with_chain_rest({"Глава 1 Основы Иванов И.И."})},
                  {"mp 0 deletes the chain", {"", "mp", "0", ""}, with_chain_rest({"Глава 1 Основы"})},
                  {"mp at the bound is asked again", {"", "mp", "2", "1", ""}, with_chain_rest({"Глава 1 Основы Иванов И.И."})},
                  {"negative and non-numbers are asked again",
                   {"", "mp", "-1", "x", "", "1", ""},
                   with_chain_rest({"Глава 1 Основы Иванов И.И."})},
                  {"wrong answer", {"", "xx", "n", ""}, kStructureChain},
              });
}

TEST(StructureChainQuestion, ErrorRecordForACountAtTheBound) {
    BookFolder book(kStructureChain);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"", "mp", "2", "0", ""});
    EXPECT_TRUE(console_has(console, "Error: mp .ge. Q_Line  mp= 2  Q_Line= 2"));
    EXPECT_TRUE(console_has(console, "Выбираем вариант - d/mp/s/n ?"));
    EXPECT_TRUE(console_has(console, "-----begin  of structure jstrct_line=true ----------------"));
}

// ---- continuation question ------------------------------------------------------------

const Lines kContinuation = {"Введение в предмет", "и его история", "курса 5", "Глава 1 Основы 7",
                             "1.1 Цели 9",         "1.2 Итоги 11",  "// @"};
const Lines kContinuationRest = {"Глава 1 Основы 7", "1.1 Цели 9", "1.2 Итоги 11", "// @"};

Lines with_continuation_rest(Lines head) {
    head.insert(head.end(), kContinuationRest.begin(), kContinuationRest.end());
    return head;
}

TEST(ContinuationQuestion, Answers) {
    run_cases(kContinuation,
              {
                  // Both answers hold: no later pass joins the lines.
                  {"n, then n to the merge question",
                   {"n", "n", ""},
                   with_continuation_rest({"Введение в предмет", "и его история", "курса 5"})},
                  {"n, then y to the merge question",
                   {"n", "y", ""},
                   with_continuation_rest({"Введение в предмет", "и его история курса 5"})},
                  {"d deletes the disputed line and the chain", {"d", ""}, with_continuation_rest({"курса 5"})},
                  {"m joins the chain and the page line",
                   {"m", ""},
                   with_continuation_rest({"Введение в предмет и его история курса 5"})},
                  {"s marks the disputed line and the chain",
                   {"s", ""},
                   with_continuation_rest({"* Введение в предмет", "* и его история", "курса 5"})},
                  {"pd 0 deletes the disputed line and joins the rest",
                   {"pd", "0", ""},
                   with_continuation_rest({"и его история курса 5"})},
                  {"pd at the bound is asked again",
                   {"pd", "1", "-2", "0", ""},
                   with_continuation_rest({"и его история курса 5"})},
                  {"wrong answer", {"zz", "m", ""}, with_continuation_rest({"Введение в предмет и его история курса 5"})},
              });
}

TEST(ContinuationQuestion, PdSplitsALongerChain) {
    const Lines text = {"Введение в предмет", "Иванов И.И.", "и его", "история", "курса 5", "Глава 1 Основы 7",
                        "1.1 Цели 9",         "1.2 Итоги 11", "// @"};
    // Q_Line is 3: one line deleted with the disputed line, the other two joined with the page line.
    run_cases(text, {{"pd 1", {"pd", "1", ""}, with_continuation_rest({"и его история курса 5"})}});
}

// ---- garbage question ------------------------------------------------------------------

const Lines kGarbage = {"1.1 Введение 5", "Иванов И.И.", "Петров П.П.", "Сидоров С.С.", "1.2 Цели 7",
                        "1.3 Итоги 9",    "1.4 Выводы 11", "// @"};

TEST(GarbageQuestion, Answers) {
    const Lines tail = {"1.2 Цели 7", "1.3 Итоги 9", "1.4 Выводы 11", "// @"};
    Lines deleted = {"1.1 Введение 5"};
    deleted.insert(deleted.end(), tail.begin(), tail.end());
    Lines marked = {"1.1 Введение 5", "* Иванов И.И.", "* Петров П.П.", "* Сидоров С.С."};
    marked.insert(marked.end(), tail.begin(), tail.end());
    run_cases(kGarbage, {
                            {"d deletes the disputed line and the lines after it", {"d", ""}, deleted},
                            {"s marks them", {"s", ""}, marked},
                            {"n is not offered", {"n", "", "s", ""}, marked},
                        });
}

TEST(GarbageQuestion, ShowsTheRunAndItsRecords) {
    BookFolder book(kGarbage);
    quillary::testing::ConsoleCapture console;
    run_editor(book, {"n", "d", ""});
    EXPECT_TRUE(console_has(console, " N0_s_p= 2"));
    EXPECT_TRUE(console_has(console, " jstrct_2= F"));
    // Debug records show the text's lines as they read.
    EXPECT_TRUE(console_has(console, " Line+2= Сидоров С.С."));
    EXPECT_TRUE(console_has(console, "Выбираем вариант - d/s ?"));
    EXPECT_EQ(console_count(console, " Ответ не правильный,  надо:  's' или 'd'"), 1);
    EXPECT_TRUE(console_has(console, "Первая НОРМАЛЬНАЯ СТРОКА красный текст на ЗЕЛЕНОМ фоне."));
}

// ---- the look-ahead scan ------------------------------------------------------------------

TEST(LookAhead, ValuesAreResetOnEveryScan) {
    // The chain-splitting scan finds a chain; the scans of the lines after
    // "1.1 Введение 7" find neither a page nor a structure line and must not
    // reuse its counts (which would ask the continuation question).
    const Lines text = {"1 Основы", "теории", "графов",  "и сетей 5", "1.1 Введение 7",
                        "Послесловие", "без", "номеров", "// @"};
    run_cases(text, {{"no further question",
                      {"", "d", ""},
                      {"1 Основы", "и сетей 5", "1.1 Введение 7", "Послесловие", "без", "номеров", "// @"}}});
}

}  // namespace
}  // namespace quillary::editor::test
