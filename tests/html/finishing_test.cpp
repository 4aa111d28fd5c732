// The index page-number check, the clean-up of TEMP and the final spacing pass.
#include <gtest/gtest.h>

#include "html/finishing.hpp"
#include "html/generator.hpp"
#include "html/letters.hpp"
#include "html/state.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"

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
        {"x&nbsp;", "x "},
        {"x&nbsp;   ", "x "},
        {"x&nbs", "x&nbs"},
        {"&nbsp;", " "},
        {"&nbsp; x", "&nbsp;  x"},
        {"&&nbsp;&amp;&nbsp", "& &amp;&nbsp"},
        {"&nbsp;`&nbsp;a`", "&nbsp;&nbsp;&nbsp;    a "},
        {"&nbsp;&nbsp;&nbsp;   ", "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(REPLACE_CNTL_SPACE(c.in), c.out) << c.in;
}

// The rule one character at a time: every "&nbsp;" a grave accent, trailing
// blanks dropped, a leading run of accents doubled by as many entities (and a
// blank after two or more), then every accent a blank.
std::string spaced_by_model(const std::string& line) {
    if (line.find(kNb) == std::string::npos) return line;
    std::string work;
    for (std::size_t i = 0; i < line.size();) {
        if (line.compare(i, kNb.size(), kNb) == 0) {
            work += '`';
            i += kNb.size();
        } else {
            work += line[i++];
        }
    }
    work.resize(static_cast<std::size_t>(text::used_length(work)));
    const std::size_t p = work.find_first_not_of('`');
    if (p != std::string::npos && p >= 1) {
        std::string lead;
        for (std::size_t k = 0; k < p; ++k) lead += kNb;
        if (p >= 2) lead += ' ';
        work.insert(0, lead);
    }
    for (char& c : work)
        if (c == '`') c = ' ';
    return work;
}

TEST(FinalSpacing, AgreesWithTheRuleOnMixedLines) {
    for (const std::string& line :
         mixed_lines({"&nbsp;", "&", "`", " ", "a", "nbsp;", "&nbsp", "&nb", ";", "<br>"}, 5000, 12, 12345))
        ASSERT_EQ(REPLACE_CNTL_SPACE(line), spaced_by_model(line)) << line;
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

// A page of the build (named "R_*.htm", without a folder) gets its final
// spacing as it is written: the bytes that the pass gives the same page
// written plainly, which the pass then leaves alone.
TEST_F(FinishingPasses, PagesSpacedAsWrittenHoldWhatThePassMakes) {
    struct Case {
        const char* what;
        Lines records;
    };
    const Case cases[] = {
        {"entities", {" <html>", "a&nbsp;&nbsp;b", "&nbsp;&nbsp;&nbsp;y", "``a&nbsp;b", "x&nbsp;", " <br>"}},
        {"no entity: the page stays, line ends and all", {"plain\r", "lines", "`"}},
        {"line ends before the first entity go", {"head\r", "x\r\r", "a&nbsp;b\r", "tail\r"}},
        {"a line end after the entities", {"a&nbsp;b", "tail\r", "&nbsp;\r"}},
        {"records of several lines", {"a&nbsp;b\nc\r\n&nbsp;d", "", "e\n"}},
        {"a marker at the end of a record", {"x&nbsp;", "y&nbs", "p;", "&nbsp;"}},
        {"no records", {}},
        {"a long page", Lines(30000, "&nbsp;&nbsp;term,&nbsp;12,&nbsp;15")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string plain = "plain" + std::to_string(n);
        const std::string spaced = "spaced" + std::to_string(n++);
        platform::make_dir(plain);
        platform::make_dir(spaced);
        platform::change_dir(plain);
        platform::OutputFile page("R_d_p.htm");
        for (const std::string& r : c.records) page.write_record(r);
        page.close();
        DEL_CNTL_SPACE();
        const std::string expected = platform::read_file("R_d_p.htm");
        platform::change_dir("../" + spaced);
        open_page("R_d_p.htm");
        for (const std::string& r : c.records) state().page.write_record(r);
        state().page.close();
        EXPECT_EQ(platform::read_file("R_d_p.htm"), expected) << c.what;
        DEL_CNTL_SPACE();
        EXPECT_EQ(platform::read_file("R_d_p.htm"), expected) << c.what << ": spaced twice";
        platform::change_dir("..");
    }
}

TEST_F(FinishingPasses, ThePassTakesThePagesNotSpacedAsWritten) {
    platform::make_dir("sub");
    write_lines("R_d_old.htm", {"&nbsp;&nbsp;x"});  // left by an earlier build
    for (const char* name : {"R_d_new.htm", "sub/R_d_sub.htm", "R_d_other.html", "page.htm"}) {
        open_page(name);
        state().page.write_record("&nbsp;&nbsp;y");
        state().page.close();
    }
    const std::string once = REPLACE_CNTL_SPACE("&nbsp;&nbsp;y");
    EXPECT_EQ(lines_of("R_d_new.htm"), Lines{once});
    EXPECT_EQ(lines_of("sub/R_d_sub.htm"), Lines{"&nbsp;&nbsp;y"});
    EXPECT_EQ(lines_of("R_d_other.html"), Lines{"&nbsp;&nbsp;y"});
    EXPECT_EQ(lines_of("page.htm"), Lines{"&nbsp;&nbsp;y"});
    DEL_CNTL_SPACE();
    EXPECT_EQ(lines_of("R_d_old.htm"), Lines{REPLACE_CNTL_SPACE("&nbsp;&nbsp;x")});
    EXPECT_EQ(lines_of("R_d_new.htm"), Lines{once});
    EXPECT_EQ(lines_of("sub/R_d_sub.htm"), Lines{"&nbsp;&nbsp;y"});
    // Every later pass takes every page again, as the pass always did.
    DEL_CNTL_SPACE();
    EXPECT_EQ(lines_of("R_d_new.htm"), Lines{REPLACE_CNTL_SPACE(once)});
}

// A page of the build is finished wherever it was written, also when a text
// chosen later made another folder current for the pass.
TEST_F(FinishingPasses, APageWrittenBeforeTheFolderChangedIsFinished) {
    platform::make_dir("first");
    platform::make_dir("second");
    platform::change_dir("first");
    open_page("R_d_content.htm");
    state().page.write_record("a&nbsp;b");
    state().page.close();
    platform::change_dir("../second");
    write_lines("R_d_index.htm", {"c&nbsp;d"});
    DEL_CNTL_SPACE();
    platform::change_dir("..");
    EXPECT_EQ(lines_of("first/R_d_content.htm"), Lines{"a b"});
    EXPECT_EQ(lines_of("second/R_d_index.htm"), Lines{"c d"});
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
    const std::string typed = quillary::testing::read_bytes("index_book.txt");
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    const Lines expected = {w(" Алгебра, 12, 351', 0'"_w), "  Range 12-15; p.12 360',x", " Year 1998', 12345'",
                            " End 400'"};
    EXPECT_EQ(lines_of("index_book.txt"), expected);
    // The text as typed is kept first, once.
    EXPECT_EQ(quillary::testing::read_bytes("index_book.txt.old"), typed);
    // A second rewrite changes nothing: no doubled marks, no drifting blanks.
    INSET_VERIFY_NUMBER_PAGE("index_book.txt");
    EXPECT_EQ(lines_of("index_book.txt"), expected);
    EXPECT_EQ(state().index_mark_count, 6);
    EXPECT_EQ(platform::list_folder("."), (Lines{"index_book.txt", "index_book.txt.old"}));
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
    EXPECT_EQ(console.lines(), (Lines{" max_node,the initial page of text subject index=10", " current page=119",
                                      std::string("  Прежний файл index_book.txt сохранен как index_book.txt.old"_oem)}));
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
    params::book().text_kind = params::TextKind::contents;
    GENER_HTML("index_contents.txt", "p.htm", "book.djvu");
    state().page.close();
    EXPECT_EQ(lines_of("index_contents.txt"), (Lines{"Part 7"}));
    params::book().text_kind = params::TextKind::index;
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
        // A point more in the name: the letter is read before the last one.
        {"b_my.book_r.txt", "Б"_w[0]},
        {"TEMP/v_vol.2_e.txt", 'V'},
        {"books.old/d_Index_r.txt", "Д"_w[0]},
        {"d_Index_r.bak.txt", '?'},
        // Another spelling of the ending.
        {"zh_Index_r.TXT", "Ж"_w[0]},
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
