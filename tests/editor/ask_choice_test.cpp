// The editor's choice questions on a wrong answer: the refusal is said once in
// the situation colour, the same question follows it in the prompt colour, and
// the wrong answer takes exactly one line of input.
#include <gtest/gtest.h>

#include "editor/common.hpp"
#include "editor_support.hpp"
#include "platform/codepage.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    Lines text;
    Lines answers;         // the second answer that reaches the question is wrong
    const char* question;  // its last line
    const char* expected;  // what the refusal says to answer
};

const Lines kRest = {"1.1 Введение 7", "1.2 Цели 9", "1.3 Итоги 11", "// @"};

Lines with_rest(Lines head) {
    head.insert(head.end(), kRest.begin(), kRest.end());
    return head;
}

const Case kCases[] = {
    {"merge",
     with_rest({"Глава 1 Основы теории", "графов и сетей 5"}),
     {"Y", "n", ""},
     " 2) следующая строка продолжение спорной строки y(es) или нет n(o) - d/y/n ?",
     "'y' или 'n' или 'd'"},
    {"structure chain",
     with_rest({"Глава 1 Основы", "Иванов И.И.", "Петров П.П."}),
     {"", "xx", "n", ""},
     "Выбираем вариант - d/mp/s/n ?",
     "'d' или 'mp' или 's'"},
    {"continuation",
     {"Введение в предмет", "и его история", "курса 5", "Глава 1 Основы 7", "1.1 Цели 9", "1.2 Итоги 11", "// @"},
     {"zz", "m", ""},
     "Выбираем вариант - d/m/pd/s/n ?",
     "'m' или 's' или 'd' или 'pd'"},
    {"garbage",
     {"1.1 Введение 5", "Иванов И.И.", "Петров П.П.", "Сидоров С.С.", "1.2 Цели 7", "1.3 Итоги 9", "1.4 Выводы 11",
      "// @"},
     {"n", "d", ""},
     "Выбираем вариант - d/s ?",
     " 's' или 'd'"},
    {"chain splitting",
     with_rest({"1 Основы", "теории", "графов", "и сетей 5"}),
     {"", "8", "5", ""},
     "Выбираем вариант - 1/2/3/5/6/d/s/n ?",
     "'1','2','3','5','6','7','d','s'"},
};

TEST(ChoiceQuestions, AWrongAnswerIsRefusedOnceAndTheQuestionAskedAgain) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BookFolder book(c.text);
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_editor(book, c.answers);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.answers_used, c.answers.size());

        const std::string refusal = std::string(" Ответ не правильный,  надо: ") + c.expected;
        const std::vector<platform::ConsoleRecord>& records = console.records();
        std::vector<std::size_t> refused;
        std::vector<std::size_t> asked;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const std::string shown = platform::cp866_to_utf8(records[k].text);
            const std::size_t at = shown.find(refusal);
            if (at != std::string::npos && shown.find_first_not_of(' ', at + refusal.size()) == std::string::npos)
                refused.push_back(k);
            if (shown.find(c.question) != std::string::npos) asked.push_back(k);
        }
        ASSERT_EQ(refused.size(), 1u) << console.utf8();
        EXPECT_EQ(records[refused[0]].attribute, detail::kSituationColour);
        ASSERT_EQ(asked.size(), 2u) << console.utf8();
        EXPECT_LT(asked[0], refused[0]);
        EXPECT_GT(asked[1], refused[0]);
        EXPECT_EQ(records[asked[1]].attribute, detail::kPromptColour);
    }
}

}  // namespace
}  // namespace quillary::editor::test
