#include <gtest/gtest.h>

#include "contents/state.hpp"
#include "contents/words.hpp"
#include "contents_support.hpp"
#include "support/areas.hpp"
#include "text/buffer.hpp"

namespace quillary::contents {
namespace {

using testing::w;

TEST(ContentsWords, RemoveLeaderBlankLeftJustifies) {
    std::string blank = "      ";
    EXPECT_EQ(REMOVE_LEADER_BLANK(blank), 0);
    std::string empty;
    EXPECT_EQ(REMOVE_LEADER_BLANK(empty), 0);
    std::string chapter = w("   Глава 1   ");
    EXPECT_EQ(REMOVE_LEADER_BLANK(chapter), 7);
    EXPECT_EQ(text::used(chapter), w("Глава 1"));
    // Only blanks are leading blanks.
    std::string tab = "\tx";
    EXPECT_EQ(REMOVE_LEADER_BLANK(tab), 2);
    EXPECT_EQ(tab, "\tx");
}

std::vector<std::string> texts(const std::vector<Word>& words) {
    std::vector<std::string> out;
    for (const Word& word : words) out.push_back(word.text);
    return out;
}

TEST(ContentsWords, SplitsAtBlankAngleAndComma) {
    struct Case {
        std::string line;
        int L;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a,, b", 5, {"a", "b"}},
        {"one two>three,four", 18, {"one", "two", "three", "four"}},
        {"word, ", 6, {"word"}},
        {",>, ,", 5, {}},
        {"", 0, {}},
        {"same same", 9, {"same", "same"}},
        {"abc def", 5, {"abc", "d"}},   // only the first L characters
        {"abc", 6, {"abc"}},            // characters past the end are blanks
    };
    for (const Case& c : cases) {
        const std::vector<Word> words = VOCABULARY_WORD_COUNT(c.L, c.line);
        EXPECT_EQ(texts(words), c.words) << c.line;
        for (const Word& word : words) {
            EXPECT_EQ(word.count, 1);
            EXPECT_EQ(word.length, static_cast<int>(word.text.size()));
        }
    }
}

TEST(ContentsWords, LongWordIsCutWithItsTrueLength) {
    const std::string line = std::string(200, 'x') + " y";
    const std::vector<Word> words = VOCABULARY_WORD_COUNT(static_cast<int>(line.size()), line);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, std::string(150, 'x'));
    EXPECT_EQ(words[0].length, 200);
    EXPECT_EQ(words[1].text, "y");
}

TEST(ContentsWords, MoreWordsThanTheTableRoomAreAllReturned) {
    quillary::testing::reset_all_areas();
    std::string line;
    for (int i = 0; i < 1200; ++i) line += "w" + std::to_string(i) + " ";
    const std::vector<Word> words = VOCABULARY_WORD_COUNT(static_cast<int>(line.size()), line);
    ASSERT_EQ(words.size(), 1200u);
    EXPECT_EQ(words.back().text, "w1199");
    EXPECT_EQ(state().vocabulary_size, 1200);  // grown by 100 at a time from 900
}

TEST(ContentsWords, CorrectionWordCountFilesFirstSecondAndLast) {
    LineWords words{"old", "old", "old"};
    int facts[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    const std::string line = w("1.2 Введение в теорию 15");
    const std::vector<Word> split =
        CORRECTION_WORD_COUNT(static_cast<int>(line.size()), line, words, std::span<int>(facts));
    EXPECT_EQ(split.size(), 5u);
    EXPECT_EQ(words[0], "1.2");
    EXPECT_EQ(words[1], w("Введение"));
    EXPECT_EQ(words[2], "15");
    EXPECT_EQ(facts[0], 3);
    EXPECT_EQ(facts[1], 2);
    EXPECT_EQ(facts[2], 9);  // other columns untouched
    EXPECT_EQ(facts[7], 9);

    const std::string one = "Alone";
    CORRECTION_WORD_COUNT(5, one, words, std::span<int>(facts));
    EXPECT_EQ(words[0], "Alone");
    EXPECT_EQ(words[1], "");
    EXPECT_EQ(words[2], "Alone");
}

TEST(ContentsWords, RomanNumbers) {
    struct Case {
        std::string text;
        int n;
        bool roman;
    };
    const Case cases[] = {
        {"XIV", 3, true}, {"XL", 2, true},  {"", 0, true},     {"XC", 2, false}, {"MC", 2, false},
        {"IVa", 3, false}, {"I V", 3, false}, {"IVa", 2, true}, {"LXVIII", 6, true}, {"I", 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ROMAN_NUMBERS(c.text, c.n), c.roman) << c.text << " " << c.n;
}

}  // namespace
}  // namespace quillary::contents
