// The characters beside page numbers: VERIFY_NUMBER_PAGE and the
// "valid characters around the page number" command.
#include "params_fixture.hpp"
#include "params/valid_characters.hpp"
#include "text/numbers.hpp"

namespace quillary::params {
namespace {

struct VerifyCase {
    const char* line;
    bool expected;
};

void PrintTo(const VerifyCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

const VerifyCase kVerify[] = {
    {"Chapter 12,", true},     // followed by a comma
    {"Chapter 12", true},      // preceded by a blank
    {"Chapter x12", false},    // preceded by a letter, ending the line
    {"Chapter x12 y", false},  // a blank after it does not make it a page number
    {"Chapter _12", false},    // underscore before
    {"Chapter 12_ x", false},  // underscore after
    {"12", false},             // starting the line
    {"see;12 x", true},        // semicolon before, blank after
    {"see;12.", false},        // semicolon before, full stop after
    {"no digits", false},
    {"a12;", true},            // followed by a semicolon
    {"x,12x", true},           // preceded by a comma
    {"1 and x2", false},       // only the last run is judged
    {"x12 and 7", true},
};

class Verify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(Verify, JudgesTheLastDigitRun) {
    const VerifyCase& c = GetParam();
    const std::vector<text::DigitRun> tab = text::GEN_TAB_D_POS(c.line, 1, static_cast<int>(std::string_view(c.line).size()));
    EXPECT_EQ(VERIFY_NUMBER_PAGE(c.line, static_cast<int>(tab.size()), tab), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, Verify, ::testing::ValuesIn(kVerify));

struct MarkCase {
    const char* command;
    const char* line;
    const char* expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.command << " on " << c.line; }

const MarkCase kMarks[] = {
    {"={(,)}", "see (12)", "see ~12~"},
    {"={(,)}", "see (12).", "see ~12~~"},
    {"={(,)}", "12.", "12."},
    {"={(,)}", "12..", "12.~"},
    {"={(}", "see (12).", "see ~12)."},
    {"={,)}", "see (12)", "see (12~"},
    {"={([,])}", "p. [4], (5)", "p. ~4~, ~5~"},
    {"={(,)}", "(1)", "~1~"},
    {"=no", "see (12)", "see (12)"},
};

class Marking : public ParamsTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Marking, TurnsTheAllowedNeighboursIntoTildes) {
    const MarkCase& c = GetParam();
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER(std::string("// valid characters around the page number") + c.command);
    std::string line = c.line;
    const std::vector<text::DigitRun> tab = text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size()));
    EXPECT_EQ(book().valid_characters_on, std::string_view(c.command) == "=no" ? 0 : 1);
    EXPANDING_THE_LIST_OF_VALID_CHARACTERS(line, static_cast<int>(tab.size()), tab);
    EXPECT_EQ(line, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, Marking, ::testing::ValuesIn(kMarks));

TEST_F(ParamsTest, TheCommandIsReadIntoCounts) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={([,])}");
    const ValidCharacters& vc = book().valid_characters;
    EXPECT_EQ(vc.before_count, 2);
    EXPECT_EQ(vc.after_count, 2);
    EXPECT_EQ(vc.before(), "([");
    EXPECT_EQ(vc.after(), "])");
}

TEST_F(ParamsTest, EachRunShowsItsTwoPositions) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)}");
    std::string line = "see (12) and 5";
    const std::vector<text::DigitRun> tab = text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size()));
    EXPANDING_THE_LIST_OF_VALID_CHARACTERS(line, 2, tab);
    EXPECT_EQ(console_.lines(), (std::vector<std::string>{" 5  8", " 13  15"}));
}

TEST_F(ParamsTest, NoAndBracesSwitchTheMarkingOffAndOn) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)}");
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number=no");
    EXPECT_EQ(book().valid_characters_on, 0);
    std::string line = "(5)";
    REPLACE_SYMBOL_BEFORE_AFTER_NUMBER(line, 1, 3);
    EXPECT_EQ(line, "(5)");
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)}");
    EXPECT_EQ(book().valid_characters_on, 1);
}

TEST_F(ParamsTest, AnOpenBraceWithoutItsCloseSwitchesTheMarkingOff) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)}");
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)");
    EXPECT_EQ(book().valid_characters_on, 0);
    EXPECT_EQ(pauses(), 1u);
}

TEST_F(ParamsTest, ACommandWithoutItsBracesIsRefusedAndChangesNothing) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number={(,)}");
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number=(,)");
    EXPECT_EQ(book().valid_characters_on, 1);
    EXPECT_EQ(book().valid_characters.characters, "(,)");
    EXPECT_EQ(pauses(), 1u);
    EXPECT_NE(console_text().find("// valid characters around the page number=(,)"), std::string::npos);
}

TEST_F(ParamsTest, ACommandWithoutAValueIsRefused) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("// valid characters around the page number");
    EXPECT_EQ(book().valid_characters_on, 0);
    EXPECT_EQ(pauses(), 1u);
}

TEST_F(ParamsTest, ALineWithoutTheCommandChangesNothing) {
    VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER("valid characters around the page number");
    EXPECT_EQ(book().valid_characters_on, 0);
    EXPECT_EQ(pauses(), 0u);
}

}  // namespace
}  // namespace quillary::params
