#include <gtest/gtest.h>

#include "support/support.hpp"
#include "text/text.hpp"

namespace quillary::text {
namespace {

using testing::ConsoleCapture;

TEST(TypeOem, RecordShapesFollowTheCount) {
    const std::string twenty = "abcdefghijklmnopqrst";
    std::string long_text;
    for (int i = 0; i < 157; ++i) long_text += static_cast<char>('a' + i % 26);
    const std::string blank_line(79, ' ');
    struct Case {
        std::string text;
        int count;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {twenty, 0, {blank_line}},
        {twenty, -5, {blank_line}},
        {twenty, 20, {" " + twenty + std::string(58, ' ')}},
        {twenty, 78, {" " + twenty + std::string(58, ' ')}},
        {twenty, 79, {" " + twenty + std::string(58, ' '), blank_line}},
        {long_text, 156, {" " + long_text.substr(0, 78), " " + long_text.substr(78, 78), blank_line}},
        {long_text, 157,
         {" " + long_text.substr(0, 78), " " + long_text.substr(78, 78), " " + long_text.substr(156, 1) + std::string(77, ' ')}},
        {long_text, 78, {" " + long_text.substr(0, 78)}},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        const std::string before = c.text;
        TYPE_OEM(c.text, c.count);
        std::vector<std::string> got;
        for (const auto& r : console.records()) got.push_back(r.text);
        EXPECT_EQ(got, c.records) << "count " << c.count;
        EXPECT_EQ(c.text, before);
    }
}

TEST(TypeOem, ConvertsLettersButNotYo) {
    ConsoleCapture console;
    TYPE_OEM("Ёж и ёлка"_w, 9);
    ASSERT_EQ(console.records().size(), 1u);
    // Ё and ё pass untranslated; the other letters reach their 866 codes.
    EXPECT_EQ(console.records()[0].text.substr(0, 10), std::string(" \xA8") + "\xA6 \xA8 \xB8" + "\xAB\xAA\xA0");
    EXPECT_EQ(console.titles().back(), "Quillary. Диалог. Протокол работы ."_oem);
}

TEST(CodePages, TheLetterPairIsNotInverseOutsideTheLetters) {
    std::string s("Ёа"_w);
    ANSII_OEM(s, 2);
    EXPECT_EQ(s, "\xA8\xA0");  // Ё stays, а becomes 866 0xA0
    OEM_ANSII(s, 2);
    EXPECT_EQ(s, "иа"_w) << "0xA8 is a letter of the 866 table";
}

TEST(CodePages, TransfTakesTheFirstOccurrenceAndTranslatesOnce) {
    std::string s = "abca";
    TRANSF(s, 4, "XYb", "aab", 3);
    EXPECT_EQ(s, "XbcX") << "a -> X (first place); b -> b; nothing is translated twice";
}

TEST(Colour, SumOfBothArguments) {
    ConsoleCapture console;
    COLOR_PRINT_CONSOLE(0, 493);
    print_straight("x");
    COLOR_PRINT_CONSOLE(185, 0);
    print_straight("y");
    EXPECT_EQ(console.records()[0].attribute, 493);
    EXPECT_EQ(console.records()[1].attribute, 185);
    EXPECT_EQ(console.records()[0].text, " x");
}

}  // namespace
}  // namespace quillary::text
