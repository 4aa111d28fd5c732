#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "support/support.hpp"
#include "text/cyrillic.hpp"

namespace quillary::text {
namespace {

using namespace quillary::literals;

TEST(LetterKind, LatinCyrillicBothOrNeither) {
    struct Case { std::string text; int kind; };
    const Case cases[] = {
        {"Algebra", 1}, {"Алгебра"_w.data(), 2}, {"12-34", 0}, {std::string("Algebra 1 ") + std::string("Алгебра"_w), 3},
        {"ALGEBRA", 1}, {std::string("ЁЛКА"_w), 2},
    };
    for (const Case& c : cases) {
        testing::ConsoleCapture console;
        EXPECT_EQ(CYRILLIC_LATIN_MIXTURE(c.text, static_cast<int>(c.text.size()), 0), c.kind) << c.text;
        EXPECT_TRUE(console.records().empty()) << "no question without ask";
    }
}

TEST(LetterKind, AskingTurnsAMixtureIntoOneAlphabet) {
    const std::string text = std::string("Алгебра Algebra"_w);
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({"x", "r"});
    EXPECT_EQ(CYRILLIC_LATIN_MIXTURE(text, static_cast<int>(text.size()), 1), 2);
    const auto lines = console.lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], " " + std::string("Буквы в смешанной кодировке: L - латынь, R - кириллица"_oem));
    EXPECT_EQ(lines[2], " RRRRRRR LLLLLLL");
    EXPECT_EQ(lines[3], "  Latin letters=7");
    EXPECT_EQ(lines[4], "  Letters to Russian=7");
    EXPECT_EQ(answers.consumed(), 2u) << "a wrong answer repeats the question";
    testing::ScriptedAnswers latin({"L"});
    EXPECT_EQ(CYRILLIC_LATIN_MIXTURE(text, static_cast<int>(text.size()), 1), 1);
}

TEST(LetterMap, LowerCaseLettersOnly) {
    std::string s = std::string("abc Где 12"_w);
    LR_SMALL_TXT(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, std::string("LLL ГRR 12"_w));
}

TEST(Transliteration, Examples) {
    struct Case { std::string_view in; std::string out; };
    const Case cases[] = {
        {"Щука и ёж"_w, "Wuka i jozh"},
        {"ЖЖЖ"_w, "ZHZHZH"},
        {"Объём"_w, "Obxjom"},
        {"Ъ Ь Щ"_w, "X Q W"},
        {"War-1812, p.5  "_w, "War-1812, p.5"},
        {"Хрущёв Юрий Эдуардович"_w, "KHruwjov JUriji EHduardovich"},
        {"Шишкин лес"_w, "SHishkin les"},
    };
    for (const Case& c : cases) EXPECT_EQ(TRANSLIT_EUROTEX_92(c.in, static_cast<int>(c.in.size())), c.out);
}

TEST(Transliteration, LongInputIsNeverCut) {
    std::string in;
    for (int i = 0; i < 600; ++i) in += "Ж"_w;
    EXPECT_EQ(TRANSLIT_EUROTEX_92(in, 600).size(), 1200u);
}

TEST(Case, BigToSmall) {
    std::string s = std::string("ЁЛКА Tree №5"_w);
    BIG_TO_SMALL(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, std::string("ёлка tree №5"_w));
}

// Every byte: the 59 letters of the case table change, no other byte does.
TEST(Case, EveryByteFoldsByTheTable) {
    const std::string upper = std::string("QWERTYUIOPASDFGHJKLZXCVBNMЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"_w);
    const std::string lower = std::string("qwertyuiopasdfghjklzxcvbnmёйцукенгшщзхъфывапролджэячсмитьбю"_w);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string down = all, up = all;
    BIG_TO_SMALL(down, 256);
    SMALL_TO_BIG(up, 256);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const std::size_t u = upper.find(c), l = lower.find(c);
        EXPECT_EQ(down[static_cast<std::size_t>(b)], u == std::string::npos ? c : lower[u]) << b;
        EXPECT_EQ(up[static_cast<std::size_t>(b)], l == std::string::npos ? c : upper[l]) << b;
    }
    std::string short_text = "AB";
    BIG_TO_SMALL(short_text, 4);
    EXPECT_EQ(short_text, "ab  ") << "a text shorter than n is blank-padded";
}

TEST(Case, SmallToBigIsTheInverseOnTheTableOnly) {
    // Ukrainian і and the digits have no partner in the table and stay.
    std::string s = std::string("ёлка qwerty і №5"_w);
    SMALL_TO_BIG(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, std::string("ЁЛКА QWERTY і №5"_w));
    BIG_TO_SMALL(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, std::string("ёлка qwerty і №5"_w));
}

}  // namespace
}  // namespace quillary::text
