#include "html/page_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "html_test.hpp"
#include "platform/codepage.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;

using Runs = std::vector<std::pair<int, int>>;

Runs as_pairs(const DigitRuns& runs) {
    Runs out;
    for (const text::DigitRun& r : runs) out.emplace_back(r.first, r.last);
    return out;
}

// The candidates the position filters leave in a whole line.
Runs candidates(std::string_view line, int after_number_minus) {
    DigitRuns runs = text::GEN_TAB_D_POS(line, 1, text::used_length(line));
    DEL_NUMB_AFTER_MINUS(line, runs);
    DELETE_NUMBER_MINUS_NO_D_OR_BLNK(line, runs, after_number_minus);
    return as_pairs(runs);
}

TEST(PositionFilters, KeepOnlyNumbersBetweenSeparators) {
    struct Case {
        std::string_view line;
        int after_number_minus;
        Runs expected;
    };
    const Case cases[] = {
        {"12-15", 0, {{1, 2}}},             // 15 follows a minus
        {"12-15", 1, {{1, 2}}},             // a digit after the minus keeps 12
        {"12-a", 1, {}},                    // a letter after the minus drops 12
        {"12-", 1, {}},                     // a true blank after the minus drops 12
        {"12-", 0, {{1, 2}}},
        {"p.12", 0, {}},                    // a dot before it
        {"x~12)~", 0, {}},                  // a bracket after it
        {"x~12;~", 0, {{3, 4}}},
        {"x~12,~", 0, {{3, 4}}},
        {"x~a12", 0, {}},                   // ends the line, but glued to a letter
        {"x~12", 0, {{3, 4}}},              // ends the line
        {"12~x", 0, {{1, 2}}},              // column 1 stays
        {"a;12~b7~", 0, {{3, 4}}},          // ";" before one run, a letter before the other
        {"b7~a;12~", 0, {{6, 7}}},
        {"x~12-~y", 1, {{3, 4}}},           // a minus followed by a separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(candidates(c.line, c.after_number_minus), c.expected) << c.line << " " << c.after_number_minus;
}

TEST(PositionFilters, HashNumbersKeepOnlyMarkedRunsInContents) {
    const std::string line("Глава~#7~и~#123~стр~5"_w);
    DigitRuns runs = text::GEN_TAB_D_POS(line, 1, text::used_length(line));
    INSERT_NUMERO_NUMBER(line, runs, params::TextKind::contents);
    EXPECT_EQ(runs.size(), 2u);
    const std::string plain("Глава~7~и~123"_w);
    runs = text::GEN_TAB_D_POS(plain, 1, text::used_length(plain));
    INSERT_NUMERO_NUMBER(plain, runs, params::TextKind::contents);
    EXPECT_TRUE(runs.empty());
    const std::string first("7~Глава"_w);
    runs = text::GEN_TAB_D_POS(first, 1, text::used_length(first));
    INSERT_NUMERO_NUMBER(first, runs, params::TextKind::contents);
    EXPECT_EQ(runs.size(), 1u);
    // Outside a table of contents nothing is dropped.
    runs = text::GEN_TAB_D_POS(plain, 1, text::used_length(plain));
    INSERT_NUMERO_NUMBER(plain, runs, params::TextKind::index);
    EXPECT_EQ(runs.size(), 2u);
}

TEST(PositionFilters, EditDPosRemovesMarkedRowsInOrder) {
    DigitRuns runs{{1, 2}, {4, 5}, {7, 8}, {10, 11}};
    EDIT_D_POS(runs, {3, 1});
    EXPECT_EQ(as_pairs(runs), (Runs{{4, 5}, {10, 11}}));
}

TEST(PageMarks, AllRunsOrOnlyTheLastOnce) {
    const DigitRuns runs{{2, 3}, {5, 6}};
    MarkState state;
    EXPECT_EQ(RPL_DIGIT(runs, 0, params::TextKind::contents, 7, state), (std::vector<int>{1, 2}));
    EXPECT_EQ(RPL_DIGIT(runs, 1, params::TextKind::index, 8, state), (std::vector<int>{1, 2}));  // an index keeps all
    EXPECT_EQ(RPL_DIGIT(runs, 1, params::TextKind::contents, 9, state), (std::vector<int>{2}));
    EXPECT_EQ(state.marked_line_number, 9);
    // A later segment of the same line gets no second page.
    EXPECT_TRUE(RPL_DIGIT(runs, 1, params::TextKind::contents, 9, state).empty());
    EXPECT_TRUE(RPL_DIGIT({}, 0, params::TextKind::contents, 10, state).empty());
}

TEST(PageMarks, VerifyNumberFields) {
    struct Case {
        std::string_view line;
        std::string_view number_field;
        std::string_view printed;
        int count;
    };
    const Case cases[] = {
        {"7~", "0007      ", "7   ", 4},
        {"12,", "0012      ", "12  ", 4},
        {"1234", "1234      ", "1234", 4},
        {"12345", "12345     ", "1234", 5},
        {"~a", "          ", "    ", 0},
    };
    for (const Case& c : cases) {
        const NumberFields f = VERIFY_NUMBER(c.line, 1, 5);
        EXPECT_EQ(f.number_field, c.number_field) << c.line;
        EXPECT_EQ(f.printed_field, c.printed) << c.line;
        EXPECT_EQ(f.digit_count, c.count) << c.line;
    }
}

std::vector<std::tuple<int, int, int>> rows(const std::vector<params::RowSegment>& segments) {
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& s : segments) out.emplace_back(s.volume, s.first, s.last);
    return out;
}

TEST(VolumeTags, SegmentsFromTheRightEndOfTheLine) {
    int last = -1;
    EXPECT_EQ(rows(FORM_CURRENT_ROW_VOL("~I,~12,~15~II,~7", 3, last)),
              (std::vector<std::tuple<int, int, int>>{{2, 11, 16}, {1, 1, 11}}));
    EXPECT_EQ(last, 2);
    EXPECT_EQ(rows(FORM_CURRENT_ROW_VOL("~II,~5~I,~8~II,~9", 3, last)),
              (std::vector<std::tuple<int, int, int>>{{2, 12, 17}, {1, 7, 12}, {2, 1, 7}}));
    EXPECT_TRUE(FORM_CURRENT_ROW_VOL("Term~12,~15", 3, last).empty());
    EXPECT_EQ(last, 0);
    // A tag of a volume beyond the book's count is no tag.
    EXPECT_TRUE(FORM_CURRENT_ROW_VOL("x~IV,~5", 3, last).empty());
}

// Numerals that share their first letters, the tags of volumes 11 to 20, and
// tags at the line's end.
TEST(VolumeTags, EachNumeralIsReadWhole) {
    using Rows = std::vector<std::tuple<int, int, int>>;
    struct Case {
        std::string line;
        int volumes;
        Rows expected;
    };
    const Case cases[] = {
        {"a~XIX,", 20, {{19, 2, 6}}},
        {"a~XI,", 20, {{11, 2, 5}}},
        {"a~X,", 20, {{10, 2, 4}}},
        {"a~XIX,", 18, {}},
        {"a~XI,~5~X,~7~XIX,~9~XX,", 20, {{20, 20, 23}, {19, 13, 20}, {10, 8, 13}, {11, 2, 8}}},
        {"~XVIII,~1~XVII,~2~XVI,~3~XV,~4~XIV,~5~XIII,~6~XII,~7",
         20,
         {{12, 46, 52}, {13, 38, 46}, {14, 31, 38}, {15, 25, 31}, {16, 18, 25}, {17, 10, 18}, {18, 1, 10}}},
        {"~XIX~5~X~,~IIII,~IIV,~VX,~XXI,~xi,", 20, {}},
        {"~~XI,~5~", 20, {{11, 2, 8}}},
        {"~I,~II,~III,", 3, {{3, 8, 12}, {2, 4, 8}, {1, 1, 4}}},
        {"~XIX,   ", 20, {{19, 1, 5}}},
        {"~XIX", 20, {}},
        {"~II,~5", 0, {}},
    };
    for (const Case& c : cases) {
        int last = -1;
        EXPECT_EQ(rows(FORM_CURRENT_ROW_VOL(c.line, c.volumes, last)), c.expected) << c.line;
        EXPECT_EQ(last, c.expected.empty() ? 0 : std::get<0>(c.expected.front())) << c.line;
    }
}

// The rule volume by volume: every occurrence of each volume's tag, the
// rightmost first, each segment reaching to the next tag.
std::vector<std::tuple<int, int, int>> segments_by_model(std::string_view line, int volumes) {
    const std::string_view copy = text::used(line);
    std::vector<std::pair<int, int>> found;  // first position, volume
    for (int v = 1; v <= volumes; ++v) {
        const std::string tag = volume_tag(v);
        for (std::size_t q = copy.find(tag); q != std::string_view::npos; q = copy.find(tag, q + tag.size()))
            found.emplace_back(static_cast<int>(q) + 1, v);
    }
    std::sort(found.rbegin(), found.rend());
    std::vector<std::tuple<int, int, int>> out;
    for (std::size_t i = 0; i < found.size(); ++i)
        out.emplace_back(found[i].second, found[i].first, i == 0 ? static_cast<int>(copy.size()) : found[i - 1].first);
    return out;
}

TEST(VolumeTags, AgreeWithTheTagSearchOnMixedLines) {
    const std::vector<std::string> lines =
        test::mixed_lines({"~", "I", "V", "X", ",", "1", "~X,", "~XIX,", "~XI,", "~IV,", "~XX,", "~VIII,", " "}, 5000, 16, 777);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int volumes = static_cast<int>(n % 21);
        int last = -1;
        ASSERT_EQ(rows(FORM_CURRENT_ROW_VOL(line, volumes, last)), segments_by_model(line, volumes))
            << line << " volumes " << volumes;
        std::string spaced = line;
        std::string by_model = line;
        for (int v = 1; v <= volumes; ++v)
            if (by_model.starts_with(std::string(roman_numeral(v)) + ",")) {
                by_model.insert(0, 1, ' ');
                break;
            }
        INSERT_SPACE_FIRST_POS_VOLUMES(spaced, volumes);
        ASSERT_EQ(spaced, by_model) << line << " volumes " << volumes;
    }
}

TEST(VolumeTags, ManyTagsInOneLineAllGetSegments) {
    std::string line = "x";
    for (int i = 0; i < 60; ++i) line += "~II,~" + std::to_string(i + 1);
    int last = 0;
    EXPECT_EQ(FORM_CURRENT_ROW_VOL(line, 2, last).size(), 60u);
}

TEST(VolumeTags, BlankInFrontOfALineThatBeginsWithANumeral) {
    std::string line = "II, 7";
    EXPECT_TRUE(INSERT_SPACE_FIRST_POS_VOLUMES(line, 3));
    EXPECT_EQ(line, " II, 7");
    line = "III, 7";
    EXPECT_TRUE(INSERT_SPACE_FIRST_POS_VOLUMES(line, 3));
    int last = 0;
    std::string tilde = line;
    std::replace(tilde.begin(), tilde.end(), ' ', '~');
    EXPECT_EQ(rows(FORM_CURRENT_ROW_VOL(tilde, 3, last)), (std::vector<std::tuple<int, int, int>>{{3, 1, 7}}));
    line = "IV, 7";
    EXPECT_FALSE(INSERT_SPACE_FIRST_POS_VOLUMES(line, 3));
    EXPECT_EQ(line, "IV, 7");
    for (const char* numeral : {"XIX, 7", "XI, 7", "X, 7", "XX,", "XVIII, 2"}) {
        line = numeral;
        EXPECT_TRUE(INSERT_SPACE_FIRST_POS_VOLUMES(line, 20)) << numeral;
        EXPECT_EQ(line, std::string(" ") + numeral);
    }
    for (const char* other : {"XIX 7", "XIXI, 7", "X", "", "xi, 7", " XI, 7", "XXI, 7"}) {
        line = other;
        EXPECT_FALSE(INSERT_SPACE_FIRST_POS_VOLUMES(line, 20)) << other;
        EXPECT_EQ(line, other);
    }
}

TEST(VolumeTags, IndexLineBeginningWithANumberInheritsTheLastTag) {
    std::string line = "~~12,~15";
    VERIFYFIRSCHAR(line, 4);
    EXPECT_EQ(line, "~~~IV, 12,~15");
    int last = 0;
    EXPECT_EQ(rows(FORM_CURRENT_ROW_VOL(line, 4, last)), (std::vector<std::tuple<int, int, int>>{{4, 3, 13}}));
    line = "~~12,~15";
    VERIFYFIRSCHAR(line, 0);
    EXPECT_EQ(line, "~~12,~15");
    line = "12";
    VERIFYFIRSCHAR(line, 18);
    EXPECT_EQ(line, "~XVIII, 12");
    line = "~~~";
    VERIFYFIRSCHAR(line, 2);
    EXPECT_EQ(line, "~~~");
    // A term that begins with a number keeps it: no tag in front of it.
    for (const char* term : {"1812~\xE3\xEE\xE4~~I,~8", "5-\xE9~\xF2\xE5\xF0\xEC~II,~3", "3D~V,~9", "1812~\xB8"}) {
        line = term;
        VERIFYFIRSCHAR(line, 2);
        EXPECT_EQ(line, term);
    }
    line = "~12,~15~II,~7~text";
    VERIFYFIRSCHAR(line, 1);
    EXPECT_EQ(line, "~~I, 12,~15~II,~7~text");
}

TEST(VolumeTags, InitVolPosFindsTheLastTag) {
    EXPECT_EQ(INIT_VOL_POS("~II,~5~I,~8~II,~9", 2), 12);
    EXPECT_EQ(INIT_VOL_POS("~II,~5", 1), 0);
}

TEST(VolumeTags, Ssort2SortsDescendingWithOrder) {
    std::vector<int> keys{5, 9, 7};
    std::vector<int> order;
    SSORT2(keys, order);
    EXPECT_EQ(keys, (std::vector<int>{9, 7, 5}));
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace quillary::html
