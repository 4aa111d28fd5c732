#include <gtest/gtest.h>

#include "editor/heading_tests.hpp"
#include "editor_support.hpp"

namespace quillary::editor::test {
namespace {

TEST(HeadingTests, VerifyStructure) {
    struct Case {
        std::string text;
        bool result;
    };
    const Case cases[] = {
        {"Глава 5 Введение", true},
        {"   Глава 5 Введение", true},
        {"Введение 5", false},
        {"1.2 Методы", true},
        {"12 Методы", true},
        {"... Методы", true},
        {"т.е. пример", true},
        {"Методы. 5", false},
        {"§2 Теорема", true},
        {"Глава", false},  // no blank: the text has no first word
        {"     ", false},
        {"", false},
        {"Томас 5", false},
        {"Том 5", true},
        {"Частью 5", true},
        {"}_3 конец", true},
        {"{_Г Блок", true},
        {"1.2.3. Раздел", true},
        {"Раздел 2", true},
        {"Разделы 2", false},
        {"Приложение 1", false},
    };
    for (const Case& c : cases) {
        std::string s = w(c.text);
        EXPECT_EQ(VERIFY_STRUCTURE(s), c.result) << c.text;
    }
}

TEST(HeadingTests, VerifyStructureLeftJustifiesItsArgument) {
    std::string s = w("   Глава 5");
    VERIFY_STRUCTURE(s);
    EXPECT_EQ(s, w("Глава 5   "));
}

TEST(HeadingTests, YesNumberEndLine) {
    struct Case {
        std::string text;
        bool result;
    };
    const Case cases[] = {
        {"Введение 12", true},   {"Введение 12a", false}, {"345", true},        {"   ", false},
        {"", false},             {"Глава 5.", false},     {"Глава XII", false}, {"  Итоги 7  ", true},
        {"Итоги 7-9", false},    {"Итоги `12", false},
    };
    for (const Case& c : cases) {
        std::string s = w(c.text);
        EXPECT_EQ(YES_NUMBER_END_LINE(s), c.result) << c.text;
    }
    std::string s = "  Intro 7  ";
    YES_NUMBER_END_LINE(s);
    EXPECT_EQ(s, "Intro 7    ");
}

TEST(HeadingTests, CountStructurs) {
    const std::vector<std::string> two_of_three = {"1.1 Intro", "1.2 Aims", "Results"};
    const std::vector<std::string> all_three = {"1.1 Intro", "1.2 Aims", "A.1 Results"};
    const std::vector<std::string> no_blank = {"1.1", "1.2 Aims"};
    EXPECT_EQ(COUNT_STRUCTURS(two_of_three, 3), 0);
    EXPECT_EQ(COUNT_STRUCTURS(all_three, 3), 100);
    EXPECT_EQ(COUNT_STRUCTURS(no_blank, 2), 0);
    EXPECT_EQ(COUNT_STRUCTURS(all_three, 2), 100);
}

}  // namespace
}  // namespace quillary::editor::test
