#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/stop.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"

namespace quillary::text {
namespace {

using testing::ConsoleCapture;
using testing::ScriptedAnswers;

TEST(Replace, ForwardAndBackward) {
    std::string line = "abc abc";
    EXPECT_EQ(REPLACE(line, kTextLine, "x", "abc", false), kReplaced);
    EXPECT_EQ(line, "x abc");
    line = "abc abc";
    EXPECT_EQ(REPLACE(line, kTextLine, "x", "abc", true), kReplaced);
    EXPECT_EQ(line, "abc x");
}

TEST(Replace, NeverMatchesTheBlanksAfterTheUsedText) {
    std::string line = "abc   ";
    EXPECT_EQ(REPLACE(line, kTextLine, "x", "c ", false), kNotFound);
    EXPECT_EQ(line, "abc   ");
    line = "abc";
    EXPECT_EQ(REPLACE(line, 1, "x", "c", false), kNotFound) << "a match starting after the room is not taken";
}

TEST(Replace, AtTheEdgeOfItsRoom) {
    std::string line(6189, 'a');
    line += 'z';  // 6190 used characters
    std::string grown = line;
    EXPECT_EQ(REPLACE(grown, kTextLine, "zz", "z", false), kReplaced);
    EXPECT_EQ(used_length(grown), 6191);

    ConsoleCapture console;
    ScriptedAnswers answers({""});
    std::string refused = line;
    EXPECT_EQ(REPLACE(refused, kTextLine, "zzz", "z", false), kNoRoom);
    EXPECT_EQ(refused, line);
    EXPECT_TRUE(console.contains("--there is no room for substitution, Increase the length of the string --"));
    EXPECT_EQ(answers.consumed(), 1u);
}

TEST(Replace, EveryOccurrence) {
    struct Case { std::string line, new_text, old_text; bool backward; std::string expected; };
    const Case cases[] = {
        {"a--b---c", "-", "--", false, "a-b-c"},
        {"a--b---c", "-", "--", true, "a-b-c"},
        {"nothing", "-", "--", false, "nothing"},
        {"aaaa", "b", "aa", false, "bb"},
        {"x.y.z", "::", ".", false, "x::y::z"},  // growth
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(REPLACE_EVERY(line, kTextLine, c.new_text, c.old_text, c.backward), kNotFound);
        EXPECT_EQ(line, c.expected) << c.line;
    }
}

TEST(Replace, EveryOccurrenceStopsWithTwoPausesWhenOutOfRoom) {
    ConsoleCapture console;
    ScriptedAnswers answers({"", ""});
    std::string line = "a b c";
    EXPECT_EQ(REPLACE_EVERY(line, 7, "xyz", "b", false), kNoRoom);
    EXPECT_EQ(line, "a b c");
    EXPECT_TRUE(console.contains("--?\?\?--replace_every-"));
}

TEST(Replace, EveryOccurrenceOnAFullLine) {
    std::string line;
    for (int i = 0; i < 2000; ++i) line += "a--";
    REPLACE_EVERY(line, kTextLine, "-", "--", false);
    EXPECT_EQ(line.size(), 4000u);
    EXPECT_EQ(line.substr(0, 6), "a-a-a-");
}

TEST(Replace, OldTextByNewText) {
    std::string line = "abc def abc";
    EXPECT_EQ(REPLACE_OLD_TEXT_BY_NEW_TEXT(line, "abc ", ""), 8);
    EXPECT_EQ(line, " def abc") << "the old text's trailing blank is dropped; an empty new text deletes";
    line = "xabx";
    EXPECT_EQ(REPLACE_OLD_TEXT_BY_NEW_TEXT(line, "ab  ", "ABC"), 5);
    EXPECT_EQ(line, "xABCx");
}

TEST(Insert, FrontOrAfterAPosition) {
    struct Case { int pos; const char* expected; };
    for (const Case& c : {Case{1, "Xabc"}, Case{2, "abXc"}, Case{3, "abcX"}}) {
        std::string line = "abc";
        EXPECT_EQ(INSERT(line, kTextLine, 3, c.pos, "X"), kReplaced);
        EXPECT_EQ(line, c.expected) << c.pos;
    }
    std::string line = "abcdef";
    INSERT(line, kTextLine, 3, 2, "X");
    EXPECT_EQ(line, "abXc") << "nothing after position N is kept";
    line = "ab";
    INSERT(line, kTextLine, 2, 4, "X");
    EXPECT_EQ(line, "ab  X") << "after a position past the text: blanks between";
}

// The room of a line, where each routine takes the last length and refuses
// the next: a replacement leaves the line at least one character short of
// its room, an insertion may fill it (its result is cut at the room
// otherwise, so it is not made). Blanks after the text never count. A
// refused replacement is said, an insertion is left to its caller to say.
TEST(Room, TheLastLengthTakenAndTheFirstRefused) {
    struct Case {
        const char* what;
        std::string line;
        int room;
        std::function<int(std::string&, int)> grow;
        int taken;  // kReplaced or kNoRoom
        std::size_t used_after;
        bool said;
    };
    // Each routine's call with its texts kept.
    const auto replace = [](std::string new_text, std::string old_text) {
        return [=](std::string& line, int room) { return REPLACE(line, room, new_text, old_text, false); };
    };
    const auto every = [](std::string new_text, std::string old_text) {
        return [=](std::string& line, int room) { return REPLACE_EVERY(line, room, new_text, old_text, true); };
    };
    const auto every_forward = [](std::string new_text, std::string old_text) {
        return [=](std::string& line, int room) { return REPLACE_EVERY(line, room, new_text, old_text, false); };
    };
    const auto insert = [](int pos, std::string text) {
        return [=](std::string& line, int room) {
            return INSERT(line, room, static_cast<int>(line.size()), pos, text);
        };
    };
    const auto at = [](std::string new_text, std::size_t old_length, std::vector<std::size_t> starts) {
        return [=](std::string& line, int room) { return replace_at(line, room, new_text, old_length, starts); };
    };
    const std::string a6190 = std::string(6189, 'a') + "z";
    const std::string a6191 = std::string(6190, 'a') + "z";
    const std::string a6192 = std::string(6191, 'a') + "z";
    const Case cases[] = {
        {"REPLACE to 6191", a6190, kTextLine, replace("zz", "z"), kReplaced, 6191, false},
        {"REPLACE to 6192", a6191, kTextLine, replace("zz", "z"), kNoRoom, 6191, true},
        {"REPLACE that shrinks a line past the room", a6192 + "a", kTextLine, replace("", "z"), kReplaced, 6192, false},
        {"REPLACE_EVERY to 6191", std::string(6186, 'a') + "z z", kTextLine, every("yy", "z"), kNotFound, 6191, false},
        {"REPLACE_EVERY to 6192 keeps the one made", std::string(6187, 'a') + "z z", kTextLine, every("yy", "z"),
         kNoRoom, 6191, true},
        {"REPLACE_EVERY found at the room's last position", a6192 + "a", kTextLine, every("", "z"), kNotFound, 6192,
         false},
        {"REPLACE_EVERY found there, searching forward", a6192 + "a", kTextLine, every_forward("", "z"), kNotFound, 6192,
         false},
        {"REPLACE_EVERY found past the room", std::string(6192, 'a') + "z", kTextLine, every("", "z"), kNotFound, 6193,
         false},
        {"INSERT to 6192", a6191, kTextLine, insert(1, "x"), kReplaced, 6192, false},
        {"INSERT to 6193", a6192, kTextLine, insert(1, "x"), kNoRoom, 6192, false},
        {"INSERT after the text to 6192", a6191, kTextLine, insert(6191, "x"), kReplaced, 6192, false},
        {"INSERT after the text to 6193", a6192, kTextLine, insert(6192, "x"), kNoRoom, 6192, false},
        {"INSERT of blanks after the text", a6192, kTextLine, insert(6192, "  "), kReplaced, 6192, false},
        {"INSERT into a line of blanks after its text", a6191 + "   ", kTextLine, insert(1, "x"), kReplaced, 6192, false},
        {"replace_at to 6191", std::string(6186, 'a') + "z z", kTextLine, at("zz", 1, {6186, 6188}), kReplaced, 6191,
         false},
        {"replace_at to 6192: none", std::string(6187, 'a') + "z z", kTextLine, at("zz", 1, {6187, 6189}), kNoRoom,
         6190, true},
        {"replace_at of a million: none", "x a", kTextLine, at(std::string(1 << 20, 'b'), 1, {2}), kNoRoom, 3, true},
        {"a small room", "a b", 5, replace("bb", "b"), kReplaced, 4, false},
        {"a small room filled", "a bb", 5, replace("bbb", "bb"), kNoRoom, 4, true},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        ScriptedAnswers answers({"", ""});
        std::string line = c.line;
        EXPECT_EQ(c.grow(line, c.room), c.taken) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(used_length(line)), c.used_after) << c.what;
        if (c.taken == kNoRoom && !std::string_view(c.what).starts_with("REPLACE_EVERY")) {
            EXPECT_EQ(line, c.line) << c.what << ": the line as it was";
        }
        EXPECT_EQ(console.contains("--there is no room for substitution, Increase the length of the string --"), c.said)
            << c.what;
    }
}

TEST(Substrings, CountAndFind) {
    EXPECT_EQ(CALCULATE_LOCATION_SUBSTRING("aaaa", 1, 4, "aa"), 2);
    EXPECT_EQ(CALCULATE_LOCATION_SUBSTRING("a", 1, 1, "aa"), 0);
    EXPECT_EQ(CALCULATE_LOCATION_SUBSTRING("a/b/c/d", 1, 7, "/"), 3);
    EXPECT_EQ(INDEX_WEXO("abcdef", 4, 1, "cd"), 3);
    EXPECT_EQ(INDEX_WEXO("abcdef", 3, 1, "cd"), 0);
    EXPECT_EQ(INDEX_WEXO("abcdef", 1, 3, "cde"), 3) << "a window shorter than the pattern still compares at I";
    EXPECT_EQ(INDEX_WEXO("abc", 3, 2, ""), 2);
}

TEST(Rplgft, GrowthNeedsTheBlankTail) {
    std::string array = "ab c  ";  // two blanks at the end
    int first = 1;
    EXPECT_EQ(RPLGFT(array, 6, "XYZ", "b", first, 6), kReplaced);
    EXPECT_EQ(array, "aXYZ c");
    EXPECT_EQ(first, 5);

    array = "ab c x";  // one blank short
    first = 1;
    EXPECT_EQ(RPLGFT(array, 6, "XYZ", "b", first, 6), kNoRoom);
    EXPECT_EQ(array, "ab c x");

    array = "abcabc";
    first = 2;
    EXPECT_EQ(RPLGFT(array, 6, "Q", "abc", first, 6), kReplaced);
    EXPECT_EQ(array, "abcQ  ");
    first = 1;
    EXPECT_EQ(RPLGFT(array, 6, "Q", "zz", first, 6), kNotFound);
}

TEST(CharacterArrays, ShiftsAndSets) {
    std::string a = "abcdef";
    SHFTR_L(a, 6, 2, 2);
    EXPECT_EQ(a, "a  bcd");
    a = "abcdef";
    SHFTL_L(a, 6, 2, 2);
    EXPECT_EQ(a, "adef  ");
    EXPECT_EQ(RSHBLN_L("ab  ", 4, 2), 1);
    EXPECT_EQ(RSHBLN_L("ab  ", 4, 3), 0);
    EXPECT_EQ(RSHBLN_L("ab", 2, 0), 1);
    const SymbolSearch found = RSHSYM_L("12-34,5", 1, 7, ",-", 1, 2);
    EXPECT_EQ(found.found, 1);
    EXPECT_EQ(found.position, 3);
    EXPECT_EQ(found.set_position, 2);
    const SymbolSearch none = RSHSYM_L("12345", 2, 5, ",-", 1, 2);
    EXPECT_EQ(none.found, 0);
    EXPECT_EQ(none.position, 2);
    EXPECT_EQ(none.set_position, 1);
    std::string target = "xxxxx";
    SUBSTR_L("abc", 2, 2, target, 3);
    EXPECT_EQ(target, "xxbcx");
    EXPECT_EQ(APLCAR("ab", 2), "   b");
    EXPECT_EQ(APLCAR("a ", 2), "    ");
}

TEST(Ssort, AscendingAndStable) {
    std::vector<int> a{3, -1, 3, 0, 9};
    SSORT(a, 4);
    EXPECT_EQ(a, (std::vector<int>{-1, 0, 3, 3, 9}));
}

TEST(HardBlank, ShowsAsTheBlankItStandsFor) {
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    const Case cases[] = {
        {"GnuCOBOL `3.1.2", "GnuCOBOL 3.1.2"},  // the editor's mark after a blank
        {"libbzip`2", "libbzip 2"},             // within a word
        {"Smith,`2020", "Smith, 2020"},
        {"`1990", " 1990"},
        {"a` b", "a b"},
        {"a``b", "a b"},
        {"   `5   ", "   5   "},  // other blanks stay as they were
        {"no mark", "no mark"},
        {"", ""},
        {"`", " "},
    };
    for (const Case& c : cases) EXPECT_EQ(shown_hard_blanks(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace quillary::text
