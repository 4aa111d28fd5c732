// The index page-number check, the clean-up of TEMP and the final spacing pass.
#include <gtest/gtest.h>

#include "html/html.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "subject_index/subject_index.hpp"
#include "text/text.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

// ---- final spacing --------------------------------------------------------------

TEST(FinalSpacing, LinesOfAPage) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"no entity here", "no entity here"},
        {"word&nbsp;&nbsp;word", "word  word"},
        {"&nbsp;&nbsp;&nbsp;word", "&nbsp;&nbsp;&nbsp;    word"},
        {"&nbsp;word&nbsp;x", "&nbsp; word x"},
        {" &nbsp;&nbsp;word", "   word"},
        {"&nbsp;&nbsp;", "  "},
        {" <a href=\"x\" >A</a>&nbsp;", " <a href=\"x\" >A</a> "},
        {"title`with`marks", "title`with`marks"},
        {"title`mark&nbsp;x", "title mark x"},
        {"``a&nbsp;b", "&nbsp;&nbsp;   a b"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(REPLACE_CNTL_SPACE(c.in), c.out) << c.in;
}

using FinishingPasses = HtmlTest;

TEST_F(FinishingPasses, SpacingPassRewritesOnlyThePagesInPlace) {
    platform::make_dir("sub");
    write_lines("R_d_content.htm", {"a&nbsp;&nbsp;b", "", "&nbsp;x"});
    write_lines("R_d_index.htm", {"plain"});
    write_lines("R_d_more.htm", {"&nbsp;&nbsp;&nbsp;y"});
    write_lines("Read_book.djvu.htm", {"a&nbsp;b"});
    write_lines("keep.bak", {"old"});
    write_lines("sub/R_d_x.htm", {"a&nbsp;b"});
    const std::string before = platform::current_dir();
    DEL_CNTL_SPACE();
    EXPECT_EQ(platform::current_dir(), before);
    EXPECT_EQ(lines_of("R_d_content.htm"), (Lines{"a  b", "", "&nbsp; x"}));
    EXPECT_EQ(lines_of("R_d_index.htm"), (Lines{"plain"}));
    EXPECT_EQ(lines_of("R_d_more.htm"), (Lines{"&nbsp;&nbsp;&nbsp;    y"}));
    EXPECT_EQ(lines_of("Read_book.djvu.htm"), (Lines{"a&nbsp;b"}));
    EXPECT_EQ(lines_of("sub/R_d_x.htm"), (Lines{"a&nbsp;b"}));
    EXPECT_TRUE(platform::file_exists("keep.bak"));
    EXPECT_EQ(platform::list_folder("."),
              (Lines{"keep.bak", "R_d_content.htm", "R_d_index.htm", "R_d_more.htm", "Read_book.djvu.htm", "sub"}));
}

TEST_F(FinishingPasses, SpacingPassReadsWindowsLineEndsAndAnUnendedLastLine) {
    platform::write_file("R_d_a.htm", "a&nbsp;b\r\n&nbsp;x\r\n\r\nlast&nbsp;y");
    platform::write_file("R_d_b.htm", "plain\r\nlines");
    DEL_CNTL_SPACE();
    EXPECT_EQ(platform::read_file("R_d_a.htm"), "a b\n&nbsp; x\n\nlast y\n");
    EXPECT_EQ(platform::read_file("R_d_b.htm"), "plain\r\nlines");
    EXPECT_EQ(platform::list_folder("."), (Lines{"R_d_a.htm", "R_d_b.htm"}));
}

// The pass writes each page beside it first: when it cannot, the page stays
// as it was, the error names it, and nothing it did not make is removed.
TEST_F(FinishingPasses, SpacingPassLeavesAPageItCannotRewrite) {
    write_lines("R_d_a.htm", {"a&nbsp;b"});
    platform::inject_replace_failure(true);
    try {
        DEL_CNTL_SPACE();
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.path, "R_d_a.htm");
    }
    platform::inject_replace_failure(false);
    EXPECT_EQ(lines_of("R_d_a.htm"), (Lines{"a&nbsp;b"}));
    EXPECT_EQ(platform::list_folder("."), (Lines{"R_d_a.htm"})) << "no temporary file is left";
}

TEST_F(FinishingPasses, TempCleanUpDeletesOnlyTheCopiesItNames) {
    const std::string own = platform::name_of(platform::current_dir());
    platform::make_dir("TEMP");
    for (const std::string& name : {"content_" + own + ".txt", "index_" + own + ".txt", std::string("a_Index_e.txt"),
                                    std::string("ja_Index_r.txt"), std::string("a_book_e.txt"),
                                    std::string("notes.txt"), std::string("x_Index_y.htm")})
        write_lines("TEMP/" + name, {"x"});
    DEL_FILE_FROM_TEMP();
    EXPECT_EQ(platform::list_folder("TEMP"), (Lines{"a_book_e.txt", "notes.txt", "x_Index_y.htm"}));
    platform::remove_file("TEMP/a_book_e.txt");
    platform::remove_file("TEMP/notes.txt");
    platform::remove_file("TEMP/x_Index_y.htm");
    std::filesystem::remove("TEMP");
    DEL_FILE_FROM_TEMP();  // no TEMP folder: nothing happens
    EXPECT_TRUE(console.lines().empty());
}

// ---- index page-number check ------------------------------------------------------

using IndexCheck = HtmlTest;

TEST_F(IndexCheck, MarksNumbersBeyondTheIndexPage) {
    subject_index::state().index_heading_page = 350;
    write_lines("index_book.txt", {w("Алгебра, 12, 351, 0"_w), "", "   ", "  Range 12-15; p.12 360,x", "Year 1998, 12345",
                                   "End 400"});
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    const Lines expected = {w(" Алгебра, 12, 351', 0'"_w), "  Range 12-15; p.12 360',x", " Year 1998', 12345'",
                            " End 400'"};
    EXPECT_EQ(lines_of("index_book.txt"), expected);
    // A second rewrite changes nothing: no doubled marks, no drifting blanks.
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    EXPECT_EQ(lines_of("index_book.txt"), expected);
    EXPECT_EQ(state().index_mark_count, 6);
    EXPECT_EQ(platform::list_folder("."), (Lines{"index_book.txt"}));
}

TEST_F(IndexCheck, WithoutTheIndexPageOnlyTheLayoutChanges) {
    write_lines("index_book.txt", {"Term 500", "", "// [", " // comment"});
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    EXPECT_EQ(lines_of("index_book.txt"), (Lines{" Term 500", " // [", " // comment"}));
    INSET_VERIFY_NUMBER_PAGE("missing_index.txt");
    EXPECT_FALSE(platform::file_exists("missing_index.txt"));
}

TEST_F(IndexCheck, TwentiethMarkStartsTheConsoleLines) {
    subject_index::state().index_heading_page = 10;
    Lines lines;
    for (int i = 0; i < 20; ++i) lines.push_back("T " + std::to_string(100 + i));
    write_lines("index_book.txt", lines);
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    EXPECT_EQ(console.lines(), (Lines{" max_node,the initial page of text subject index=10", " current page=119"}));
}

TEST_F(IndexCheck, RunsOnlyForSubjectIndexTextsByTheirOwnName) {
    EXPECT_TRUE(is_checked_index_name("books/a_Index_e.txt"));
    EXPECT_TRUE(is_checked_index_name(w("Предметный указатель.txt"_w)));
    EXPECT_FALSE(is_checked_index_name("Index/content_book.txt"));
    EXPECT_FALSE(is_checked_index_name("content_book.txt"));

    // Through the page generator: a contents text is never rewritten.
    test::small_book();
    subject_index::state().index_heading_page = 5;
    write_lines("index_contents.txt", {"Part 7"});
    params::book().text_kind = 1;
    GENER_HTML("index_contents.txt", "p.htm", "book.djvu");
    state().page.close();
    EXPECT_EQ(lines_of("index_contents.txt"), (Lines{"Part 7"}));
    params::book().text_kind = 2;
    GENER_HTML("index_contents.txt", "p.htm", "book.djvu");
    state().page.close();
    EXPECT_EQ(lines_of("index_contents.txt"), (Lines{" Part 7'"}));
}

// ---- letters of file names ------------------------------------------------------

TEST(LetterOfAFile, FromTheFileOwnName) {
    struct Case {
        std::string name;
        char letter;
    };
    const Case cases[] = {
        {"TEMP/ja_Index_r.txt", "Я"_w[0]},
        {"z_Index_r.txt", "З"_w[0]},
        {"zh_Index_r.txt", "Ж"_w[0]},
        {"z_Index_e.txt", 'Z'},
        {"shch_Index_r.txt", "Щ"_w[0]},
        {"sh_Index_r.txt", "Ш"_w[0]},
        {"TEMP/q_my_book_e.txt", 'Q'},
        {"kh_my_book_r.txt", "Х"_w[0]},
        {"content_book.txt", '?'},
        {"notes.txt", '?'},
    };
    for (const Case& c : cases) EXPECT_EQ(B_ALPHABET(c.name), c.letter) << c.name;
}

TEST(LetterOfAFile, UnknownLetterStopsTheRun) {
    quillary::testing::ConsoleCapture console;
    quillary::testing::ScriptedAnswers answers({""});
    try {
        B_ALPHABET("q_Index_r.txt");
        ADD_FAILURE() << "an unknown letter stops the run";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_TRUE(console.contains(" name=q_Index_r.txt"));
}

TEST(LetterOfAFile, NamesOfTextsAndPages) {
    const IndexLetter zh = cyrillic_letters()[6];
    EXPECT_EQ(letter_text_name(zh, "Index", false), "zh_Index_r.txt");
    EXPECT_EQ(letter_page_name("R_d_", zh, "Index", false), "R_d_zh_Index_r.htm");
    EXPECT_EQ(letter_page_name("R_p_", latin_letters()[16], "Index", true), "R_p_q_Index_e.htm");
    EXPECT_EQ(letter_name_stem("Index    ", "book"), "Index");
    EXPECT_EQ(letter_name_stem("name_base", "book"), "book");
    EXPECT_EQ(cyrillic_letters().size(), 28u);
}

}  // namespace
}  // namespace quillary::html
