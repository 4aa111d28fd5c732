#include <gtest/gtest.h>

#include "contents/number_tests.hpp"

namespace quillary::contents {
namespace {

TEST(ContentsNumberTests, DigitAndDot) {
    struct Case {
        std::string text;
        int n;
        bool result;
    };
    const Case cases[] = {
        {"1.2.3", 5, true}, {"1.2a", 4, false}, {"1.2a", 3, true}, {"", 0, true}, {"abc", -1, true},
        {"...", 3, true},   {"12", 3, false},   {"0.9", 3, true},  {"1 2", 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DIGIT_AND_DOT(c.text, c.n), c.result) << c.text << " " << c.n;
}

TEST(ContentsNumberTests, NumberSubstringsBetweenPoint) {
    struct Case {
        std::string text;
        int n;
        int groups;
    };
    const Case cases[] = {
        {"1.2.3", 5, 3}, {"1.2.3.", 6, 3}, {"12.", 3, 1}, {"1..2", 4, 2}, {"1..2.", 5, 2},
        {".", 1, 0},     {".1", 2, 1},     {"", 0, 0},    {"A.1", 3, 2},  {"\xC2\xE2\xE5\xE4\xE5\xED\xE8\xE5.", 9, 1},
        {"1.2", 5, 2},  // positions past the text read as blanks, which count as digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(NUMBER_SUBSTRINGS_BETWEEN_POINT(c.text, c.n), c.groups) << c.text << " " << c.n;
}

}  // namespace
}  // namespace quillary::contents
