#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "subject_index/helpers.hpp"
#include "subject_index/letters.hpp"
#include "support/support.hpp"

namespace quillary::subject_index {
namespace {

using test::w;
using test::wv;

TEST(LetterHeading, OneCharacterBetweenTheTags) {
    struct Case {
        const char* line;
        bool found;
        const char* letter;  // the letter afterwards (it starts as "Z")
    };
    const Case cases[] = {
        {"<h5>Б</h5>", true, "Б"},
        {"<h5>Б", false, "Z"},               // no closing tag: the letter stays
        {"<h5>A-Z</h5>", false, "Z"},        // a range heading is no letter heading
        {"<h5> Б </h5>", false, "Z"},
        {"abcd</h5>", true, "d"},            // "</h5>" in column 5 alone: column 4
        {"Алгебра, 12", false, "Z"},
        {"  <h5>x</h5> tail", true, "x"},
    };
    for (const Case& c : cases) {
        char letter = 'Z';
        EXPECT_EQ(GET_LITERA_ALPHABET(w(c.line), letter), c.found) << c.line;
        EXPECT_EQ(std::string(1, letter), w(c.letter)) << c.line;
    }
}

TEST(LetterPair, PartnersFromTheTable) {
    struct Case {
        const char* letter;
        const char* pair;
    };
    const Case cases[] = {
        {"A", "Aa"}, {"Z", "Zz"}, {"z", "zА"}, {"а", "аБ"}, {"Х", "Хх"},
        {"Й", "ЙA"},  // not in the table
        {"я", "я "},  // the last letter: its successor is the table's blank
        {" ", "  "},  // the blank has no successor: it stays inside the table
        {"5", "5A"},
    };
    for (const Case& c : cases) EXPECT_EQ(SEARCH_UPPER_TO_LOWER_CASE(w(c.letter)[0]), w(c.pair)) << c.letter;
    EXPECT_EQ(kLetterPairTable.size(), 109u);
}

TEST(LetterCheck, WrittenLength) {
    const std::string pair = w("Бб");
    struct Case {
        const char* line;
        int expected;  // 40 = the length passed in
    };
    const Case cases[] = {
        {"бег, 12   ", 40},
        {"Бег, 12   ", 40},
        {" бег, 12  ", 40},
        {"-- бег, 12", 40},
        {"\xC2\xAD" "бег, 12", 40},  // soft hyphen
        {"(бег), 12 ", 9},
        {"Вега, 12  ", 8},
    };
    for (const Case& c : cases) EXPECT_EQ(SHIFT_ALPHABET_TXT(40, w(c.line), pair), c.expected) << c.line;
}

TEST(LetterCheck, NoRoomStopsTheRun) {
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({""});
    const std::string pair = "Aa";
    EXPECT_EQ(SHIFT_ALPHABET_TXT(1, std::string(6188, 'x'), pair), 6188);
    EXPECT_THROW(SHIFT_ALPHABET_TXT(1, std::string(6189, 'x'), pair), platform::Stop);
    EXPECT_TRUE(console.contains(" Error: no space"));
    EXPECT_EQ(answers.consumed(), 1u);
}

}  // namespace
}  // namespace quillary::subject_index
