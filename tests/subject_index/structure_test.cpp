#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "subject_index/helpers.hpp"
#include "subject_index/state.hpp"
#include "subject_index/structure.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"

namespace fs = std::filesystem;

namespace quillary::subject_index {
namespace {

using namespace quillary::literals;
using test::read_records;
using test::utf8;
using test::w;
using test::wv;
using test::write_lines;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

using Lines = std::vector<std::string>;

const char* const kNames[] = {"Alpha",  "Bravo", "Charlie", "Delta", "Echo",   "Foxtrot", "Golf",
                              "Hotel",  "India", "Juliet",  "Kilo",  "Lima",   "Mike",    "November"};

// Term lines "Alpha, 101", "Bravo, 102" ...
Lines terms(int count) {
    Lines out;
    for (int i = 0; i < count; ++i) out.push_back(std::string(kNames[i]) + ", " + std::to_string(101 + i));
    return out;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Structure : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_all_areas();
        params::book().size_of_bookmark_block = 4;
    }
    void put(const Lines& lines, const std::string& name = "idx.txt") { write_lines(dir.path() / name, wv(lines)); }
    TempDir dir;
    ConsoleCapture console;
};

// ---- cleaning and labels ----------------------------------------------------------

TEST(CleanStart, BlanksAndDashesGo) {
    struct Case {
        const char* line;
        const char* cleaned;
    };
    const Case cases[] = {
        {"  — свойства, 12", "свойства, 12"},
        {"-–—x-y ", "x-y"},
        {"", ""},
        {"   ", ""},
        {"term - sub, 5", "term - sub, 5"},
    };
    for (const Case& c : cases) {
        std::string line = w(c.line);
        const int n = DELETE_INIT_BLANK_MINUS(line, static_cast<int>(line.size()));
        EXPECT_EQ(std::string(text::used(line)), w(c.cleaned)) << c.line;
        EXPECT_EQ(n, static_cast<int>(w(c.cleaned).size())) << c.line;
    }
}

TEST_F(Structure, ShortIndexHasNoBlocks) {
    put(Lines{"<h5>A</h5>"} + terms(3));
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(state().index_block_count, 0);
    EXPECT_TRUE(state().index_block_labels.empty());
    EXPECT_EQ(state().index_counted_lines, 4);
}

TEST_F(Structure, OneLineMoreThanABlock) {
    put(Lines{"<h5>A</h5>"} + terms(4));
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(state().index_block_count, 2);
    EXPECT_EQ(state().index_block_labels, (Lines{"Alpha, --- Charlie,", "Delta, --- Delta, "}));
}

TEST_F(Structure, TextEndingWithABlockCountsABlankEntry) {
    put(Lines{"<h5>A</h5>"} + terms(7));
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(state().index_block_count, 3);
    ASSERT_EQ(state().index_block_labels.size(), 3u);
    EXPECT_EQ(state().index_block_labels[1], "Delta, --- Golf,");
    EXPECT_EQ(text::used_length(state().index_block_labels[2]), 0);
}

TEST_F(Structure, TermsAndPageNumbersAreTold) {
    // Digits inside a term stand before column 12; a sub-term's dash is no part of it.
    put({"Title", "Mig-29 jet, 45", "Gamma, 12,", "— свойства, 12", "14, 15", "x"});
    FORM_STRUCTURE_INDEX("idx.txt");
    ASSERT_EQ(state().index_block_count, 2);
    // Block 1: counted lines 2 to 4; block 2 starts on a continuation line and
    // takes its first term from the line before.
    EXPECT_EQ(utf8(state().index_block_labels), (Lines{"Mig-29 jet, --- свойства,", "свойства, --- x"}));
}

// A block that starts on a continuation line takes its first term from the
// line before, cut before that line's first page; a line whose pages begin in
// its first or second column has no term before them and gives its whole text.
TEST_F(Structure, ABlockStartingOnAContinuationTakesTheTermOfTheLineBefore) {
    struct Case {
        const char* before;  // the line before the continuation
        const char* first;   // the block label's first term
    };
    const Case cases[] = {
        {"— свойства, 12", "свойства,"},  // pages from column 11
        {"Gamma, 12", "Gamma,"},          // from column 8
        {"12, 13", "12, 13"},             // from column 1: itself a continuation
        {"X2, 26", "X2, 26"},             // from column 2
    };
    for (const Case& c : cases) {
        put({"Title", "Alpha, 45", "Bravo, 12,", c.before, "14, 15", "x"});
        FORM_STRUCTURE_INDEX("idx.txt");
        ASSERT_EQ(state().index_block_labels.size(), 2u) << c.before;
        EXPECT_EQ(utf8({state().index_block_labels[1]}).front(), std::string(c.first) + " --- x") << c.before;
    }
}

TEST_F(Structure, EmptyFirstTermIsAContinuedTerm) {
    put({"Title", "One", "Two", "Three", "12, 13", "Five"});
    FORM_STRUCTURE_INDEX("idx.txt");
    ASSERT_EQ(state().index_block_count, 2);
    EXPECT_EQ(state().index_block_labels[0], "One --- Three");
    EXPECT_EQ(state().index_block_labels[1], "Continue term --- Five");
}

TEST_F(Structure, LastTermOfALongFinalBlock) {
    // Three lines after the last completed block, the last one a continuation:
    // the term comes from the line before it, cut before its page numbers.
    put(Lines{"Title"} + terms(5) + Lines{"17, 18"});
    FORM_STRUCTURE_INDEX("idx.txt");
    ASSERT_EQ(state().index_block_count, 2);
    EXPECT_EQ(state().index_block_labels[1], "Delta, --- Echo,");
}

TEST_F(Structure, MarkupAndCommentsAreNotCounted) {
    put(Lines{"<h5>A</h5>", "<i>italic</i>", "line<br>", "// comment"} + terms(3));
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(state().index_counted_lines, 4);
    EXPECT_EQ(state().index_block_count, 0);
}

// The labels take a term line of 555 characters; one of 556 stops the run.
TEST_F(Structure, OverlongTermLineStops) {
    for (const std::size_t length : {555u, 556u}) {
        SCOPED_TRACE(length);
        testing::reset_all_areas();
        params::book().size_of_bookmark_block = 4;
        console.clear();
        put(Lines{"Title"} + terms(2) + Lines{std::string(length, 'x'), "y"});
        ScriptedAnswers answers({""});
        if (length == 556) {
            EXPECT_THROW(FORM_STRUCTURE_INDEX("idx.txt"), platform::Stop);
            EXPECT_TRUE(console.contains(" Error in File=idx.txt"));
            EXPECT_TRUE(console.contains(" Line=4")) << console.utf8();
            EXPECT_TRUE(console.contains("превышает 555 символов"_oem));
        } else {
            FORM_STRUCTURE_INDEX("idx.txt");
            EXPECT_EQ(state().index_counted_lines, 5);
            EXPECT_FALSE(console.contains(" Error in File=")) << console.utf8();
        }
    }
}

// ---- labelled copy -----------------------------------------------------------------

TEST_F(Structure, LabelledCopyInBlocks) {
    put(Lines{"<h5>A</h5>"} + terms(10));
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("idx.txt"), "TEMP/idx.txt");
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"),
              (Lines{"A1        --> Alpha,  --- Charlie,", "// [", "Alpha, 101", "Bravo, 102", "Charlie, 103", "// ]",
                     "A2        --> Delta,  --- Golf,", "// [", "Delta, 104", "Echo, 105", "Foxtrot, 106", "Golf, 107",
                     "// ]", "A3        --> Hotel,  --- Juliet,", "// [", "Hotel, 108", "India, 109", "Juliet, 110",
                     "// ]"}));
    EXPECT_EQ(state().index_block_count, 3);
    EXPECT_EQ(read_records(dir.path() / "idx.txt").size(), 11u) << "the text itself is not changed";
}

// More blocks than the old fixed tables held (400 labels): every block gets
// its label and its brackets, and every term is copied once, in order.
TEST_F(Structure, ManyBlocksAreAllLabelled) {
    params::book().size_of_bookmark_block = 3;
    Lines text{"<h5>T</h5>"};
    // Terms without digits ("Taaa" ... ): digits near a line's start would make it a continuation.
    const auto term = [](int i) {
        return std::string{'T', static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                           static_cast<char>('a' + i % 26)};
    };
    for (int i = 0; i < 1500; ++i) text.push_back(term(i) + ", " + std::to_string(i + 1));
    put(text);
    FORM_STRUCTURE_INDEX("idx.txt");
    // 1501 counted lines (the heading and the terms), three to a block.
    ASSERT_EQ(state().index_block_count, 501);
    ASSERT_EQ(state().index_block_labels.size(), 501u);
    EXPECT_EQ(state().index_block_labels[0], term(0) + ", --- " + term(1) + ",");
    EXPECT_EQ(state().index_block_labels[450], term(1349) + ", --- " + term(1351) + ",");
    EXPECT_EQ(text::used(state().index_block_labels[499]), term(1496) + ", --- " + term(1498) + ",");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("idx.txt"), "TEMP/idx.txt");
    const Lines out = read_records(dir.path() / "TEMP" / "idx.txt");
    Lines copied;
    int opened = 0;
    int closed = 0;
    for (const std::string& line : out) {
        if (line == "// [") ++opened;
        else if (line == "// ]") ++closed;
        else if (line.find("-->") == std::string::npos) copied.push_back(line);
    }
    EXPECT_EQ(opened, closed);
    EXPECT_EQ(opened, 500);
    EXPECT_EQ(copied, Lines(text.begin() + 1, text.end()));
    EXPECT_NE(std::find(out.begin(), out.end(), "T451      --> " + term(1349) + ",  --- " + term(1351) + ","), out.end());
    // The text's last term closes the last full block.
    EXPECT_NE(std::find(out.begin(), out.end(), "T500      --> " + term(1496) + ",  --- " + term(1498) + ","), out.end());
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], term(1499) + ", 1500");
}

TEST_F(Structure, LastLineOfAFullBlockIsWrittenBeforeTheFinalBracket) {
    put(Lines{"<h5>A</h5>"} + terms(8));
    FORM_STRUCTURE_INDEX("idx.txt");
    INSERT_STRUCTURE_INDEX("idx.txt");
    const Lines out = read_records(dir.path() / "TEMP" / "idx.txt");
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "Hotel, 108");
    EXPECT_EQ(out.back(), "// ]");
}

TEST_F(Structure, LabelsLoseTheirVolumeTags) {
    params::book().volumes = 2;
    put({"<h5>A</h5>", "Alpha I, 101", "Bravo I, 5", "Charlie II, 103", "Delta II, 7", "Echo II, 9"});
    FORM_STRUCTURE_INDEX("idx.txt");
    INSERT_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt").front(), "A1        --> Alpha  --- Charlie");
}

TEST_F(Structure, ShortIndexCopyHasNoLabels) {
    put({"<h5>B</h5>", "Bravo, 1", "// note", "Baker, 2"});
    FORM_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("idx.txt"), "TEMP/idx.txt");
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"), (Lines{"Bravo, 1", "Baker, 2"}));

    put({"<h5>B</h5>", "Bravo, 1"}, "two.txt");
    state().index_block_count = 0;
    FORM_STRUCTURE_INDEX("two.txt");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("two.txt"), "");
    EXPECT_FALSE(fs::exists(dir.path() / "TEMP" / "two.txt"));
}

TEST_F(Structure, FirstTermOfAPerLetterFileIsKept) {
    put({"Alpha, 1", "Bravo, 2", "Charlie, 3"});
    FORM_STRUCTURE_INDEX("idx.txt");
    INSERT_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"), (Lines{"Alpha, 1", "Bravo, 2", "Charlie, 3"}));
}

TEST_F(Structure, CopyLiesInTheTextsOwnTempFolder) {
    fs::create_directory(dir.path() / "books");
    put(Lines{"<h5>A</h5>"} + terms(5), "books/idx.txt");
    FORM_STRUCTURE_INDEX("books/idx.txt");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("books/idx.txt"), "books/TEMP/idx.txt");
    EXPECT_TRUE(fs::exists(dir.path() / "books" / "TEMP" / "idx.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "TEMP"));
}

// ---- per-letter copy ---------------------------------------------------------------

TEST_F(Structure, PerLetterBlocks) {
    put(Lines{"<h5>A</h5>", "// ["} + terms(10) + Lines{"// ]"});
    EXPECT_EQ(STRUCTURE_INDEX_2("idx.txt"), "TEMP/idx.txt");
    const Lines t = terms(10);
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"),
              (Lines{"<h5>A</h5>", "// [", t[0], t[1], t[2], t[3], "// ]", "A1         ", "// [", t[4], t[5], t[6], t[7],
                     t[8], "// ]", "A2         ", "// [", t[9], "// ]"}));
}

TEST_F(Structure, PerLetterCountRestartsAtEveryHeading) {
    put(Lines{"<h5>A</h5>"} + terms(4) + Lines{"<h5>B</h5>", "", "<b>Bold</b>"} + terms(5) +
        Lines{"<b><h5>C</h5></b>", "C1, 1", "C2, 2", "C3, 3", "C4, 4", "C5, 5"});
    STRUCTURE_INDEX_2("idx.txt");
    const Lines t = terms(5);
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"),
              (Lines{"<h5>A</h5>", t[0], t[1], t[2], t[3], "<h5>B</h5>", "<b>Bold</b>", t[0], t[1], t[2], t[3], "// ]",
                     "B1         ", "// [", t[4], "<b><h5>C</h5></b>", "C1, 1", "C2, 2", "C3, 3", "C4, 4", "// ]",
                     "B2         ", "// [", "C5, 5"}));
}

TEST_F(Structure, PerLetterBeforeAnyHeading) {
    put(terms(5));
    STRUCTURE_INDEX_2("idx.txt");
    const Lines out = read_records(dir.path() / "TEMP" / "idx.txt");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[5], "A2         ") << "the letter comes from the first term";
}

TEST_F(Structure, PerLetterLetterLineAfterATab) {
    put(Lines{"\tb"} + terms(4));
    STRUCTURE_INDEX_2("idx.txt");
    const Lines out = read_records(dir.path() / "TEMP" / "idx.txt");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[5], "B2         ") << "the letter after the tab, as after blanks";
}

TEST_F(Structure, PerLetterKeepsTrailingBlanksOfTheLettersOwnLines) {
    put({"<h5>A</h5>", "Alpha, 1   ", "Bravo, 2   "});
    STRUCTURE_INDEX_2("idx.txt");
    EXPECT_EQ(read_records(dir.path() / "TEMP" / "idx.txt"), (Lines{"<h5>A</h5>", "Alpha, 1   ", "Bravo, 2"}));
}

TEST_F(Structure, PerLetterCopyOfATextInAnotherFolder) {
    fs::create_directory(dir.path() / "books");
    put(terms(2), "books/x.txt");
    EXPECT_EQ(STRUCTURE_INDEX_2("books/x.txt"), "books/TEMP/x.txt");
    EXPECT_EQ(read_records(dir.path() / "books" / "TEMP" / "x.txt"), terms(2));
}

// The room of a copied record, 556 characters, in both copies: the last
// length taken is copied whole, the first refused (and one over the
// 6192-character buffer) stops the run naming the file and line.
TEST_F(Structure, CopiedRecordsUpToTheirRoom) {
    struct Case {
        bool labelled;  // the labelled copy, else the per-letter one
        std::size_t length;
        bool refused;
    };
    const Case cases[] = {{false, 556, false}, {false, 557, true}, {false, 7000, true},
                          {true, 556, false},  {true, 557, true},  {true, 7000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.labelled ? "labelled" : "per letter") + ", length " + std::to_string(c.length));
        testing::reset_all_areas();
        params::book().size_of_bookmark_block = 4;
        console.clear();
        fs::remove_all(dir.path() / "TEMP");
        // Leading blanks keep the cleaned term short for the labels; the
        // copies take the line as written.
        const std::string line = c.labelled ? std::string(c.length - 7, ' ') + "Zulu, 9" : std::string(c.length, 'x');
        const Lines text = c.labelled ? Lines{"<h5>A</h5>"} + terms(3) + Lines{line} : Lines{"<h5>A</h5>", "Alpha, 1", line};
        put(text);
        const auto copy = [&] {
            if (!c.labelled) return STRUCTURE_INDEX_2("idx.txt");
            FORM_STRUCTURE_INDEX("idx.txt");
            return INSERT_STRUCTURE_INDEX("idx.txt");
        };
        ScriptedAnswers answers({""});
        if (c.refused) {
            EXPECT_THROW(copy(), platform::Stop);
            EXPECT_TRUE(console.contains(c.labelled ? " =====INSERT_STRUCTURE_INDEX===== "
                                                    : " -------STRUCTURE_INDEX_2------- "));
            EXPECT_TRUE(console.contains(" Error in File=idx.txt"));
            // The line of the file: the fifth of the labelled text, the third of the other.
            EXPECT_TRUE(console.contains(c.labelled ? " Line=5" : " Line=3")) << console.utf8();
            EXPECT_FALSE(console.contains(" Error: no space"));
        } else {
            EXPECT_EQ(copy(), "TEMP/idx.txt");
            const Lines out = read_records(dir.path() / "TEMP" / "idx.txt");
            EXPECT_EQ(std::count(out.begin(), out.end(), line), 1) << "the line copied once, whole";
            EXPECT_EQ(out.back(), c.labelled ? "// ]" : line);
            EXPECT_FALSE(console.contains(" Error in File=")) << console.utf8();
        }
    }
}

TEST_F(Structure, LabelledCopyRefusesALineOverTheBuffer) {
    // Leading blanks keep the cleaned term short for the labels; the copy
    // takes the line as written.
    put(Lines{"<h5>A</h5>"} + terms(3) + Lines{std::string(7000, ' ') + "Zulu, 9"});
    FORM_STRUCTURE_INDEX("idx.txt");
    ScriptedAnswers answers({""});
    EXPECT_THROW(INSERT_STRUCTURE_INDEX("idx.txt"), platform::Stop);
    EXPECT_TRUE(console.contains(" =====INSERT_STRUCTURE_INDEX===== "));
    EXPECT_TRUE(console.contains(" Error in File=idx.txt"));
    EXPECT_FALSE(console.contains(" Error: no space"));
}

// The labelled copy names the line of the file it refuses, wherever it stands:
// a first line kept as a term, a line held for the next block, a line copied
// at once, with blank and comment lines before it.
TEST_F(Structure, LabelledCopyRefusalNamesTheLineOfTheFile) {
    const std::string overlong = std::string(600, ' ') + "Zulu, 9";
    for (const std::size_t at : {0u, 3u, 4u, 5u, 6u, 8u, 11u}) {
        SCOPED_TRACE(at);
        testing::reset_all_areas();
        params::book().size_of_bookmark_block = 4;
        console.clear();
        Lines text = Lines{"<h5>A</h5>", "", "// note"} + terms(8);
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), overlong);
        put(text);
        FORM_STRUCTURE_INDEX("idx.txt");
        ScriptedAnswers answers({""});
        EXPECT_THROW(INSERT_STRUCTURE_INDEX("idx.txt"), platform::Stop);
        EXPECT_TRUE(console.contains(" Error in File=idx.txt"));
        const std::vector<std::string> lines = console.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), " Line=" + std::to_string(at + 1)), lines.end()) << console.utf8();
    }
}

// ---- lines that show nothing and the labels -------------------------------------

// Blanks, tabs, hard blanks (0xA0) and the other control characters show
// nothing: such a line is a blank line for every structuring routine. A long
// run of them (the start of a pasted index) or one among the terms makes no
// block, no label and no copied line: the labels and both copies are those of
// the text without them.
TEST_F(Structure, LinesThatShowNothingAreBlankLines) {
    const Lines blank_lines = {"\t", "\u00A0\u00A0\u00A0", " \t\u00A0 ", "\u00A0", "\f", " \t "};
    const Lines text = Lines{"<h5>A</h5>"} + terms(10);
    Lines noisy;
    for (int i = 0; i < 9; ++i) noisy.push_back(blank_lines[static_cast<std::size_t>(i) % blank_lines.size()]);
    for (std::size_t i = 0; i < text.size(); ++i) {
        noisy.push_back(text[i]);
        if (i % 3 == 1) noisy.push_back(blank_lines[i % blank_lines.size()]);
    }
    // The labels, the block count and both copies of a text, from a fresh start.
    const auto structured = [&](const Lines& lines) {
        testing::reset_all_areas();
        params::book().size_of_bookmark_block = 4;
        put(lines);
        FORM_STRUCTURE_INDEX("idx.txt");
        const std::vector<std::string> labels = state().index_block_labels;
        const int counted = state().index_counted_lines;
        INSERT_STRUCTURE_INDEX("idx.txt");
        const Lines labelled = read_records(dir.path() / "TEMP" / "idx.txt");
        const int blocks = state().index_block_count;
        STRUCTURE_INDEX_2("idx.txt");
        return std::make_tuple(labels, counted, blocks, labelled, read_records(dir.path() / "TEMP" / "idx.txt"));
    };
    const auto expected = structured(text);
    ASSERT_EQ(std::get<2>(expected), 3);
    EXPECT_EQ(structured(noisy), expected);
}

// Each copy names its label lines (record numbers from 0) for the page
// generator, which links no number of them; a copy without labels names none.
TEST_F(Structure, TheCopiesNameTheirLabelLines) {
    put(Lines{"<h5>A</h5>"} + terms(10));
    FORM_STRUCTURE_INDEX("idx.txt");
    INSERT_STRUCTURE_INDEX("idx.txt");
    EXPECT_EQ(state().label_copy_path, "TEMP/idx.txt");
    EXPECT_EQ(state().label_records, (std::vector<std::size_t>{0, 6, 13}));
    STRUCTURE_INDEX_2("idx.txt");
    EXPECT_EQ(state().label_copy_path, "TEMP/idx.txt");
    EXPECT_EQ(state().label_records, (std::vector<std::size_t>{6, 14}));
    const Lines copy = read_records(dir.path() / "TEMP" / "idx.txt");
    ASSERT_EQ(copy.size(), 17u);
    EXPECT_EQ(copy[6], "A1         ");
    EXPECT_EQ(copy[14], "A2         ");

    put({"<h5>B</h5>", "Bravo, 1"}, "two.txt");
    FORM_STRUCTURE_INDEX("two.txt");
    EXPECT_EQ(INSERT_STRUCTURE_INDEX("two.txt"), "");
    EXPECT_EQ(state().label_copy_path, "");
    EXPECT_TRUE(state().label_records.empty());
    STRUCTURE_INDEX_2("two.txt");
    EXPECT_EQ(state().label_copy_path, "TEMP/two.txt");
    EXPECT_TRUE(state().label_records.empty());
}

}  // namespace
}  // namespace quillary::subject_index
