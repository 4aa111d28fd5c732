#include <gtest/gtest.h>

#include "platform/stop.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::text {
namespace {

TEST(DigitRuns, Positions) {
    struct Case { std::string line; int i1, i2; std::vector<std::pair<int, int>> runs; };
    const Case cases[] = {
        {"x12y345", 1, 7, {{2, 3}, {5, 7}}},
        {"x12y345", 3, 6, {{3, 3}, {5, 6}}},
        {"no digits", 1, 9, {}},
        {"12", 2, 1, {}},
        {"7", 1, 5, {{1, 1}}},  // positions past the text read as blanks
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const DigitRun& r : GEN_TAB_D_POS(c.line, c.i1, c.i2)) got.emplace_back(r.first, r.last);
        EXPECT_EQ(got, c.runs) << c.line << " " << c.i1 << ".." << c.i2;
    }
}

TEST(XoNumber, ReadsSixCharacterFields) {
    struct Case { std::string text; int value; };
    const Case cases[] = {{" 42 ", 42}, {"-7", -7}, {"1 2", 12}, {"    ", 0}, {"123456789", 123456}, {"+5", 5}};
    for (const Case& c : cases) EXPECT_EQ(XO_NUMBER(c.text, 1, static_cast<int>(c.text.size())), c.value) << c.text;
    EXPECT_EQ(XO_NUMBER("ab12cd", 3, 4), 12);
    EXPECT_EQ(XO_NUMBER("abc", 3, 2), 0);
}

TEST(XoNumber, TextThatIsNotANumberStopsTheRunWithStatusOne) {
    for (const std::string text : {"12a", "3.5", "--1", "1-2"}) {
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({""});
        try {
            XO_NUMBER("key=" + text, 5, 4 + static_cast<int>(text.size()));
            ADD_FAILURE() << text;
        } catch (const platform::Stop& stop) {
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        const auto lines = console.lines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], " " + text);
        EXPECT_EQ(lines[1], " Error convert number in integer function xo_number, input=");
        EXPECT_EQ(lines[2], " " + text);
        EXPECT_EQ(lines[3], " key=" + text);
        EXPECT_EQ(lines[4], " Error convert number in FUNCTION XO_NUMBER");
    }
}

TEST(FreeForm, FirstValue) {
    EXPECT_EQ(read_free_number(" 12, 5"), 12);
    EXPECT_EQ(read_free_number("-3"), -3);
    EXPECT_EQ(read_free_number("x"), std::nullopt);
    EXPECT_EQ(read_free_number(""), std::nullopt);
}

}  // namespace
}  // namespace quillary::text
