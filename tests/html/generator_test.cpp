// The page generator: page lines, commands, links, volumes.
#include "html/generator.hpp"
#include "html/pages.hpp"

#include <cctype>
#include <chrono>

#include "html/finishing.hpp"
#include "html/outline.hpp"
#include "html/state.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

class PageLines : public HtmlTest {
protected:
    PageLines() { test::small_book(); }
};

TEST_F(PageLines, EdgeCasesOfOneLine) {
    struct Case {
        std::string name;
        std::string line;
        int text_kind;
        std::vector<std::string> body;
    };
    const std::vector<Case> cases = {
        {"empty record", "", 1, {}},
        {"blanks only", "   ", 1, {kBr}},
        {"title and page", w("Введение   5"_w), 1,
         {w("Введение"_w) + kNb + kNb + kNb + script_link("0007", "5") + kBr}},
        {"heading", w("<h4>ОГЛАВЛЕНИЕ</h4>"_w), 1, {w("<h4>ОГЛАВЛЕНИЕ</h4>"_w)}},
        {"comma without blank", w("Глава 1,2"_w), 1,
         {w("Глава"_w) + kNb + script_link("0003", "1") + "," + kNb + script_link("0004", "2") + kBr}},
        {"comment further right", w("Текст // 12 слов"_w), 1, {w("Текст // 12 слов"_w)}},
        {"comment in column 1", "// 12", 1, {}},
        {"comment in column 2", " // 12", 1, {}},
        {"book bias command", "// book_bias=12", 1, {}},
        {"range and glued numbers", "p.12 or 12-15", 1,
         {"p.12" + kNb + "or" + kNb + script_link("0014", "12") + "-15" + kBr}},
        {"literal marker word", w("См. page_5 и 7"_w), 1,
         {w("См."_w) + kNb + "page_5" + kNb + w("и"_w) + kNb + script_link("0009", "7") + kBr}},
        {"index line", w("Алгебра, 12, 15"_w), 2,
         {w("Алгебра,"_w) + kNb + script_link("0014", "12") + "," + kNb + script_link("0017", "15") + kBr}},
        {"tab and dashes", w("А"_w) + "\t" + w("Б"_w) + "\x97 3", 1,
         {w("А"_w) + kNb + w("Б"_w) + "-" + kNb + script_link("0005", "3") + kBr}},
        {"line with its own break", "Text 3 <br>", 1, {"Text" + kNb + script_link("0005", "3") + kNb + "<br>"}},
        {"picture marks", "Map ^map1^ and ^map2^", 1,
         {"Map" + kNb + "<img src=\"images/map1.jpg\">" + kNb + "and" + kNb + "<img src=\"images/map2.jpg\">" + kBr}},
        {"one caret", "a ^ b", 1, {"a" + kNb + "^" + kNb + "b" + kBr}},
        {"picture name with a blank", "^my map^", 1, {"<img src=\"images/my%20map.jpg\">" + kBr}},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        EXPECT_EQ(convert_lines({c.line}, c.text_kind), c.body) << c.name;
    }
}

// A number of five or more digits where a page stands gets no link and the
// range report (console, with its pause, and Error_value_of_a_page.txt), and
// no other number of its line takes its place, Last_number or not.
TEST_F(PageLines, AFiveDigitPageIsReportedAndLeftWithoutALink) {
    struct Case {
        std::string name;
        std::string line;
        int text_kind;
        int last_number;
        std::string body;
        std::string shown;  // the number as the report shows it
    };
    // An unmapped number stays in the page as text behind five blanks.
    const std::string kUnlinked = "     ";
    const std::vector<Case> cases = {
        {"contents, Last_number", w("Раздел 12, 10000"_w), 1, 1,
         w("Раздел"_w) + kNb + "12," + kNb + kUnlinked + "10000" + kBr, "10000"},
        {"contents", w("Итоги 12345"_w), 1, 0, w("Итоги"_w) + kNb + kUnlinked + "12345" + kBr, "12345"},
        {"contents, six digits", w("Глава 3. Итоги 123456"_w), 1, 1,
         w("Глава"_w) + kNb + "3." + kNb + w("Итоги"_w) + kNb + kUnlinked + "123456" + kBr, "123456"},
        {"index", w("термин, 10000"_w), 2, 0, w("термин,"_w) + kNb + kUnlinked + "10000" + kBr, "10000"},
        {"index, Last_number", w("термин, 10000"_w), 2, 1,
         w("термин,"_w) + kNb + kUnlinked + "10000" + kBr, "10000"},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        params::book().Last_number = c.last_number;
        quillary::testing::ScriptedAnswers answers({""});
        EXPECT_EQ(convert_lines({c.line}, c.text_kind), std::vector<std::string>{c.body}) << c.name;
        EXPECT_EQ(answers.consumed(), 1u) << c.name;  // the range report's pause
        const std::vector<std::string> report = lines_of("Error_value_of_a_page.txt");
        EXPECT_NE(std::find(report.begin(), report.end(), w("Номер страницы="_w) + c.shown), report.end()) << c.name;
        EXPECT_NE(std::find(report.begin(), report.end(), w("    Поэтому для этого номера гиперссылка не вставлена"_w)),
                  report.end())
            << c.name;
    }
}

// A "<" or ">" standing alone in a line is text, whichever of the two the
// line holds and whether or not it holds a tag besides; a title line is
// markup as a whole.
TEST_F(PageLines, AnAngleBracketOfTheTextIsShownAsText) {
    struct Case {
        std::string line;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"a<b 5", "a&lt;b" + kNb + script_link("0007", "5") + kBr},
        {"a>b 5", "a&gt;b" + kNb + script_link("0007", "5") + kBr},
        {"<b>x</b> a<b 5", "<b>x</b>" + kNb + "a&lt;b" + kNb + script_link("0007", "5") + kBr},
        {"<h4>a<b</h4>", "<h4>a<b</h4>"},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        EXPECT_EQ(convert_lines({c.line}), std::vector<std::string>{c.body}) << c.line;
    }
}

// The numbers of a heading (a volume, an edition, a chapter's number) are
// no pages: the search for pages begins after the heading's closing tag.
TEST_F(PageLines, NumbersInsideAHeadingAreNoPages) {
    EXPECT_EQ(convert_lines({w("<h5>В 2 томах. Том 1</h5>"_w), w("<h4>Глава 2 и 3</h4> 12"_w)}),
              (std::vector<std::string>{
                  w("<h5>В"_w) + kNb + "2" + kNb + w("томах."_w) + kNb + w("Том"_w) + kNb + "1</h5>",
                  w("<h4>Глава"_w) + kNb + "2" + kNb + w("и"_w) + kNb + "3</h4>" + kNb + script_link("0014", "12")}));
}

// A library catalog's lines that begin with "*" and name a file (a book
// line, a call line) or a rejected book's contents: their numbers are a
// book's dates or a name's, never pages. A "*" line that names nothing, a
// subject index line and any other line link their numbers as before.
TEST_F(PageLines, NumbersOfACatalogsBookLineAreNoPages) {
    struct Case {
        std::string name;
        std::string line;
        int text_kind;
        bool linked;
    };
    const Case cases[] = {
        {"book line", w("* 26 января 2012,ЕСКД,2011 — Коллекция, href=\"eskd.pdf\""_w), 1, false},
        {"book line whose name holds a number", "* Title, 5, href=\"book 12.pdf\"", 1, false},
        {"book line in capitals", "* Title 5 HREF=\"a.pdf\"", 1, false},
        {"call line", "*---  Help 12 href='Quick_Reference/help_library.htm'", 1, false},
        {"rejected book", "***   2012 a/content_2012 a.txt 5", 1, false},
        {"star line without a link", w("* Глава 5"_w), 1, true},
        {"star word", w("*Глава 5"_w), 1, true},
        {"link line further right", "Site 5 href='a.htm'", 1, true},
        {"index line with a star", "* term, 5, href=\"a\"", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_all_areas();
        test::small_book();
        const std::vector<std::string> body = convert_lines({c.line}, c.text_kind);
        ASSERT_EQ(body.size(), 1U);
        EXPECT_EQ(body[0].find("openDJVU") != std::string::npos, c.linked) << body[0];
    }
}

TEST_F(PageLines, BiasCommandsChangeTheMappingOfLaterLines) {
    EXPECT_EQ(convert_lines({"// book_bias=12", "// increment_bias=3", "A 5"}),
              (std::vector<std::string>{"A" + kNb + script_link("0022", "5") + kBr}));
    EXPECT_EQ(params::book().book_bias, 15);
}

TEST_F(PageLines, AbsolutePageNumberCommand) {
    EXPECT_EQ(convert_lines({"// absolute_page_number=1", "A 5", "// absolute_page_number=7", "B 6"}),
              (std::vector<std::string>{"A" + kNb + script_link("0005", "5") + kBr,
                                        "B" + kNb + script_link("0006", "6") + kBr}));
    EXPECT_EQ(params::book().absolute_page_number, 1);
}

TEST_F(PageLines, DisplacementGovernsOnlyTheNextLine) {
    // The search starts in column 6 for the first line: its "3" stays text.
    EXPECT_EQ(convert_lines({"// displacement=5", "3 abc 4", "3 abc 4"}),
              (std::vector<std::string>{"3" + kNb + "abc" + kNb + script_link("0006", "4") + kBr,
                                        script_link("0005", "3") + kNb + "abc" + kNb + script_link("0006", "4") + kBr}));
    EXPECT_EQ(params::book().displacement, 0);
}

TEST_F(PageLines, LastNumberAndHashNumberCommands) {
    EXPECT_EQ(convert_lines({"// Last_number=yes", "1.2 Part 3 of 12", "7 Intro", "// Last_number=no", "// #_number=yes",
                             "Part #3 of 12"}),
              (std::vector<std::string>{
                  "1.2" + kNb + "Part" + kNb + "3" + kNb + "of" + kNb + script_link("0014", "12") + kBr,
                  "7" + kNb + "Intro" + kBr,
                  "Part" + kNb + "#" + script_link("0005", "3") + kNb + "of" + kNb + "12" + kBr}));
}

TEST_F(PageLines, SwitchCommandsSetTheirFlagsAndIgnoreOtherValues) {
    const params::BookParameters& b = params::book();
    EXPECT_TRUE(convert_lines({"// spread=yes", "// two_page=yes"}).empty());
    EXPECT_EQ(b.spread, 1);
    EXPECT_EQ(b.two_page, 1);
    EXPECT_TRUE(convert_lines({"// spread=maybe", "// two_page=2"}).empty());
    EXPECT_EQ(b.spread, 1);
    EXPECT_EQ(b.two_page, 1);
    EXPECT_TRUE(convert_lines({"// spread=no", "// two_page=no"}).empty());
    EXPECT_EQ(b.spread, 0);
    EXPECT_EQ(b.two_page, 0);
}

TEST_F(PageLines, NumberWithoutAFilePageStaysTextBehindFiveBlanks) {
    quillary::testing::ScriptedAnswers answers({"", "", "", ""});
    EXPECT_EQ(convert_lines({"Far 600, 7"}),
              (std::vector<std::string>{"Far" + kNb + "     600," + kNb + script_link("0009", "7") + kBr}));
    EXPECT_EQ(state().url_count_file, 1);
    EXPECT_EQ(params::book().page_error_report_written, 1);
}

TEST_F(PageLines, CountsLinksPerPageAndPerRun) {
    convert_lines({"A 1, 2, 3"});
    EXPECT_EQ(state().url_count_file, 3);
    convert_lines({"B 4"});
    EXPECT_EQ(state().url_count_file, 1);
    EXPECT_EQ(state().url_count_total, 4);
    EXPECT_EQ(state().generated_file_count, 2);
    EXPECT_EQ(state().text_line_count, 2);
}

TEST_F(PageLines, ALineWithTwoHundredPageNumbersLinksThemAll) {
    std::string line = "Term";
    for (int p = 1; p <= 200; ++p) line += ", " + std::to_string(p);
    const std::vector<std::string> body = convert_lines({line}, 2);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(state().url_count_file, 200);
    EXPECT_NE(body[0].find(script_link("0202", "200")), std::string::npos);
    EXPECT_NE(body[0].find(script_link("0003", "1")), std::string::npos);
}

TEST_F(PageLines, LongLinesAndManyPicturesAreWrittenWhole) {
    std::string line;
    for (int i = 0; i < 2000; ++i) line += "^p" + std::to_string(i % 10) + "^ ";
    const std::vector<std::string> body = convert_lines({line});
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].find('^'), std::string::npos);
    EXPECT_GT(body[0].size(), 6192u * 4);
}

TEST_F(PageLines, PictureNamesThatLeaveTheFolderAreRefused) {
    const std::vector<std::string> body = convert_lines({"a ^../x^ b ^ok^"});
    EXPECT_EQ(body, (std::vector<std::string>{"a" + kNb + "^../x^" + kNb + "b" + kNb + "<img src=\"images/ok.jpg\">" + kBr}));
    EXPECT_TRUE(console.contains("t.txt"_oem));
}

TEST_F(PageLines, LongPictureNameEndsThePictureWork) {
    const std::string name24(24, 'n');
    const std::string name25(25, 'n');
    EXPECT_EQ(convert_lines({"^" + name24 + "^"}), (std::vector<std::string>{"<img src=\"images/" + name24 + ".jpg\">" + kBr}));
    EXPECT_EQ(convert_lines({"^" + name25 + "^ ^x^"}),
              (std::vector<std::string>{"^" + name25 + "^" + kNb + "^x^" + kBr}));
    EXPECT_EQ(convert_lines({"^^"}), (std::vector<std::string>{"<img src=\"images/.jpg\">" + kBr}));
}

TEST_F(PageLines, SectionTitlesAndSectionLinks) {
    convert_lines({"[==Part one==] 5", "[==Part two==]"});
    EXPECT_EQ(params::book().content_suppl, 2);
    ASSERT_EQ(state().content_section_titles.size(), 2u);
    EXPECT_EQ(state().content_section_titles[0], "Part one");
    state().content_section_titles = {"R_d_one.htm", "R_d_two.htm"};
    state().content_pass = 2;
    params::book().content_suppl = 0;
    EXPECT_EQ(convert_lines({"[==Part one==] 5", "[==Part two==]"}),
              (std::vector<std::string>{
                  "<a href=\"R_d_one.htm\"> Part" + kNb + "one </a>" + kNb + script_link("0007", "5") + kBr,
                  "<a href=\"R_d_two.htm\"> Part" + kNb + "two </a>" + kBr}));
}

TEST_F(PageLines, LinkedFileNames) {
    EXPECT_EQ(convert_lines({"See {==notes==} and {==more==}"}),
              (std::vector<std::string>{"See" + kNb + "<a href=\"R_d_notes.htm\"> notes </a>" + kNb + "and" + kNb +
                                        "<a href=\"R_d_more.htm\"> more </a>" + kBr}));
    EXPECT_EQ(state().linked_file_names, (std::vector<std::string>{"notes", "more"}));
}

TEST_F(PageLines, LinkedFileNameThatLeavesTheFolderIsRefused) {
    EXPECT_EQ(convert_lines({"See {==../secret==}", "And {==a\"b==}"}),
              (std::vector<std::string>{"See" + kNb + "{==../secret==}" + kBr, "And" + kNb + "{==a\"b==}" + kBr}));
    EXPECT_TRUE(state().linked_file_names.empty());
}

TEST_F(PageLines, LinkedFileNameWithABlankStopsTheRun) {
    quillary::testing::ScriptedAnswers answers({""});
    try {
        convert_lines({"See {==two words==}"});
        ADD_FAILURE() << "a blank in a linked name stops the run";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
}

TEST_F(PageLines, MissingTextIsReportedAndNotCreated) {
    params::book().text_kind = params::TextKind::contents;
    GENER_HTML("absent.txt", "p.htm", "book.djvu");
    state().page.close();
    EXPECT_FALSE(platform::file_exists("absent.txt"));
    EXPECT_TRUE(body_of("p.htm").empty());
    EXPECT_TRUE(console.contains("absent.txt"_oem));
}

TEST_F(PageLines, ContentsPageGetsTheLinkCountParagraphOncePerRun) {
    state().hyperlink_paragraph_written = 0;
    const std::vector<std::string> first = convert_lines({"A"});
    EXPECT_EQ(first, (std::vector<std::string>{"A" + kBr, " <hr>",
                                               w(" <a href=\"hyperlink.htm\" target =\"main\">Общее количество гиперссылок.</a><br>"_w)}));
    EXPECT_EQ(convert_lines({"A"}), (std::vector<std::string>{"A" + kBr}));
}

TEST_F(PageLines, DownloadListLinkOnARemoteBook) {
    state().hyperlink_paragraph_written = 0;
    params::book().Locate_doc = params::BookPlace::remote;
    params::book().Write_downlist = true;
    params::book().volumes = 0;
    const std::vector<std::string> body = convert_lines({"A"});
    EXPECT_EQ(body.back(),
              "<a href=\"List_of_the_files_for_downloads.htm\" target =\"main\" > List_of_the_files_for_downloads.htm "
              "</a> <br>");
}

TEST_F(PageLines, FramesetAndStartPageAreWrittenOnceFromTheContentsPage) {
    convert_lines({"no numbers here"});
    EXPECT_EQ(lines_of("Read_book.djvu.htm")[6], " <FRAME SRC=\"p.htm\" name=\"menu\"   >");
    EXPECT_TRUE(platform::file_exists("Init_book.djvu.htm"));
    platform::remove_file("Read_book.djvu.htm");
    convert_lines({"A 5"});
    EXPECT_FALSE(platform::file_exists("Read_book.djvu.htm"));
    EXPECT_EQ(state().file_page_text, "0007");
}

// An index line longer than the old line buffer is written whole, with its
// page link, also when no outline is made.
TEST_F(PageLines, AnIndexLineOverTheOldBufferIsKeptWithoutAnOutline) {
    for (const params::Bookmarks bookmarks : {params::Bookmarks::none, params::Bookmarks::structure_only}) {
        test::reset_all_areas();
        test::small_book();
        params::book().bookmarks = bookmarks;
        const std::string term(9000, 'x');
        const std::vector<std::string> body = convert_lines({term + ", 12"}, 2);
        ASSERT_EQ(body.size(), 1u) << params::bookmarks_number(bookmarks);
        EXPECT_EQ(body[0], term + "," + kNb + script_link("0014", "12") + kBr) << params::bookmarks_number(bookmarks);
    }
}

TEST_F(PageLines, ConvertsALargeIndexQuickly) {
    std::vector<std::string> lines;
    for (int i = 0; i < 30000; ++i)
        lines.push_back("Term " + std::string(1, static_cast<char>('a' + i % 26)) + std::string(1, static_cast<char>('a' + i / 26 % 26)) + ", " + std::to_string(i % 400 + 1) + ", " +
                        std::to_string(i % 300 + 2) + "-" + std::to_string(i % 300 + 5) + ", " + std::to_string(i % 200 + 3));
    const auto start = std::chrono::steady_clock::now();
    convert_lines(lines, 2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(state().url_count_file, 30000 * 3);
    // Generous for sanitizer builds; the optimised build takes a fraction of it.
    EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace quillary::html

namespace quillary::html {
namespace {

// The calls of a build as the main program makes them, on a small book.
TEST_F(PageLines, ASmallBuildFromContentsToFinishedPages) {
    params::BookParameters& b = params::book();
    b.bookmarks = params::Bookmarks::outline;
    b.document_type = params::DocumentType::index_file;
    b.index_charset = params::IndexCharset::eng;
    state().hyperlink_paragraph_written = 0;
    EE_STECK(25);
    write_lines("content_book.txt", {"// [", "Intro   5", "Notes {==notes==}", "// ]"});
    write_lines("index_book.txt", {"Algebra, 12", "Axiom, 15"});
    write_lines("notes.txt", {"See 7"});

    b.text_kind = params::TextKind::contents;
    GENER_HTML("content_book.txt", "R_d_content_book.htm", "book.djvu");
    TIPS();
    CALL_INDEX(state().page, "R_d_index_book.htm");
    EPILOG_HTML(state().page);
    state().page.close();

    state().generation_pass = 3;
    b.text_kind = params::TextKind::index;
    GENER_HTML("index_book.txt", "R_d_index_book.htm", "book.djvu");
    BACK_CONTENT(state().page, "R_d_content_book.htm");
    EPILOG_HTML(state().page);
    state().page.close();

    ASSERT_EQ(state().linked_file_names, std::vector<std::string>{"notes"});
    GENER_HTML("notes.txt", "R_d_notes.htm", "book.djvu");
    EPILOG_EXT_IND(state().page);
    state().page.close();

    DEL_CNTL_SPACE();
    GENER_HYPERLINK(state().url_count_total);
    write_outline_line("</body>");
    write_outline_line("</html>");
    state().outline.close();

    EXPECT_EQ(state().url_count_total, 4);
    EXPECT_EQ(state().generated_file_count, 3);
    const std::vector<std::string> contents = body_of("R_d_content_book.htm");
    EXPECT_EQ(contents[0], "Intro   " + script_link("0007", "5") + kBr);
    EXPECT_EQ(contents[1], "Notes <a href=\"R_d_notes.htm\"> notes </a>" + kBr);
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    const std::vector<std::string> items(outline.begin() + 6, outline.end());
    EXPECT_EQ(items, (std::vector<std::string>{
                         " <ul> 1", " <li><a href=\"#0007\">Intro   5</a></li>",
                         " <li><a href=\"\">Notes    notes</a></li>", " </ul> 0",
                         " <li> <a href=\"\">    SUBJECT INDEX</a></li>", " <ul> 1",
                         " <li><a href=\"#0014\"> Algebra, 12</a></li>", " <li><a href=\"#0017\"> Axiom, 15</a></li>",
                         " <li><a href=\"#0009\">See 7</a></li>", " </body>", " </html>"}));
    EXPECT_EQ(lines_of("hyperlink.htm")[7], w(" &nbsp;&nbsp;&nbsp; Всего сгенерировано      4 гиперссылок."_w));
    EXPECT_TRUE(platform::file_exists("Read_book.djvu.htm"));
    EXPECT_TRUE(platform::file_exists("Init_book.djvu.htm"));
    EXPECT_EQ(lines_of("index_book.txt"), (std::vector<std::string>{" Algebra, 12", " Axiom, 15"}));
}

}  // namespace
}  // namespace quillary::html

namespace quillary::html {
namespace {

// Lines made of the pieces the generator looks for, in random order, never
// stop or break it: each gives one page line and the outline stays balanced.
TEST_F(PageLines, RandomLinesOfTrickyPiecesAreConverted) {
    const std::vector<std::string> pieces = {
        "12", "5", "600", "12345", ",", ", ", ";", "-", "~", " ", "  ", "page_", "^", "^pic^", "[==", "==]", "{==",
        "==}", "<br>", "</h4>", "<h4>", "<b>", "#", "I,", " II, ", " XX, ", "\t", "\xAD", "\x96", "\x97", "\"",
        "href='http://a.b/c'", "href='x.htm'", "\xC0\xE1\xE2", "`", "&", "%", "..", "// [", "// ]", "x", "\0"};
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i) {
        std::string line;
        const int count = 1 + static_cast<int>(next() % 12);
        for (int k = 0; k < count; ++k) line += pieces[next() % pieces.size()];
        if (line.find("{==") != std::string::npos) line += "==}";  // a linked name may hold a blank: keep them apart
        for (std::size_t p = line.find("{=="); p != std::string::npos; p = line.find("{==", p + 1)) {
            const std::size_t q = line.find("==}", p + 3);
            for (std::size_t c = p + 3; c < q && c < line.size(); ++c)
                if (!std::isalnum(static_cast<unsigned char>(line[c])) && line[c] != '=') line[c] = 'x';
        }
        lines.push_back(line);
    }
    quillary::testing::ScriptedAnswers answers(std::vector<std::string>(50, ""));
    for (int volumes : {0, 3}) {
        for (int text_kind : {1, 2}) {
            test::reset_all_areas();
            test::small_book();
            params::BookParameters& b = params::book();
            b.bookmarks = params::Bookmarks::outline;
            b.volumes = volumes;
            for (int v = 0; v < 20; ++v) {
                b.volume_name_list[static_cast<std::size_t>(v)] = "v" + std::to_string(v + 1) + ".djvu";
                b.shift_table_vol[static_cast<std::size_t>(v)] = {{1, 500, v}};
            }
            EE_STECK(25);
            try {
                convert_lines(lines, text_kind);
            } catch (const platform::Stop& s) {
                ADD_FAILURE() << "stop " << static_cast<int>(s.status) << " " << volumes << " " << text_kind << "\n"
                              << console.utf8().substr(console.utf8().size() > 2000 ? console.utf8().size() - 2000 : 0);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << " " << volumes << " " << text_kind;
            }
        }
    }
}

// A block label of the structured index names its block in the outline, an
// item without a link: its number is no page, whatever stands before it
// (",2" and "32", the labels of a block before the first letter heading,
// read as the pages 2 and 32), and in a book of volumes no number without
// its volume either.
TEST_F(PageLines, ABlockLabelOfTheIndexIsNoPageLink) {
    struct Case {
        std::string first;  // the first character of the terms
        std::string label;  // the label as page and outline show it
        int volumes;
    };
    for (const Case& c : {Case{",", ", 2", 0}, Case{"3", "32", 0}, Case{",", ", 2", 2}}) {
        SCOPED_TRACE(c.first + " " + std::to_string(c.volumes));
        reset_all_areas();
        test::small_book();
        params::BookParameters& b = params::book();
        b.bookmarks = params::Bookmarks::outline;
        b.document_type = params::DocumentType::index_file;
        b.index_charset = params::IndexCharset::eng;
        b.size_of_bookmark_block = 3;
        b.text_kind = params::TextKind::index;
        b.volumes = c.volumes;
        for (int v = 0; v < c.volumes; ++v) {
            b.volume_name_list[static_cast<std::size_t>(v)] = "v" + std::to_string(v + 1) + ".djvu";
            b.shift_table_vol[static_cast<std::size_t>(v)] = {{1, 500, 2}};
        }
        state().generation_pass = 3;
        EE_STECK(25);
        const std::string tag = c.volumes == 0 ? "" : "I, ";
        Lines terms;
        for (const char* term : {"a 5", "b 6", "c 7", "d 8", "e 9"}) terms.push_back(c.first + std::string(term, 2) + tag + (term + 2));
        write_lines("index_book.txt", terms);
        console.clear();
        GENER_HTML("index_book.txt", "R_d_index_book.htm", "book.djvu");
        state().page.close();
        state().outline.close();

        const std::string& label = c.label;
        const std::vector<std::string> page = body_of("R_d_index_book.htm");
        int links = 0;
        for (const std::string& line : page) links += line.find("openDJVU") != std::string::npos;
        EXPECT_EQ(links, 5) << ::testing::PrintToString(page);
        EXPECT_NE(std::find(page.begin(), page.end(), label + kBr), page.end()) << ::testing::PrintToString(page);
        EXPECT_FALSE(console.contains("многотомный"_oem)) << "no number of the label is reported";
        const std::vector<std::string> outline = lines_of("bookmarks.htm");
        int label_items = 0;
        for (const std::string& item : outline) {
            if (item.find(">" + label + "</a>") == std::string::npos) continue;
            ++label_items;
            EXPECT_EQ(item, " <li><a href=\"\">" + label + "</a></li>");
        }
        EXPECT_EQ(label_items, 1) << ::testing::PrintToString(outline);
    }
}

}  // namespace
}  // namespace quillary::html
