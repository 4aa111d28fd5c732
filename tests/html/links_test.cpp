// Link forms for every place and format, and books of several volumes.
#include <gtest/gtest.h>

#include "html/page_links.hpp"
#include "html/pages.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "html/volume_bookmarks.hpp"
#include "html/state.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

std::string volume_link(std::string_view page, std::string_view printed, std::string_view volume_field) {
    std::string field(printed);
    field.resize(4, ' ');
    return "<a HREF=\"javascript:void(0)\"onClick  =  \"openDJVU('" + std::string(page) + "','" +
           std::string(volume_field) + "')\" target=main > " + field + "      </a>";
}

using LinkForms = HtmlTest;

TEST_F(LinkForms, EveryPlaceAndFormat) {
    struct Case {
        std::string name;
        params::BookPlace locate;
        std::string document;
        params::BookFormat format;
        int volume;  // 0: a line without volume tags
        std::string book;
        std::string expected;
    };
    const std::string end12 = "\" target=main > 12  </a>";
    const std::vector<Case> cases = {
        {"local bundled djvu", params::BookPlace::local, ".djvu", params::BookFormat::bundled, 0, "book.djvu", script_link("0014", "12")},
        {"local bundled djvu, volume 3", params::BookPlace::local, ".djvu", params::BookFormat::bundled, 3, "v3.djvu", volume_link("0014", "12", "3 ")},
        {"local bundled djvu, volume 12", params::BookPlace::local, ".djvu", params::BookFormat::bundled, 12, "v12.djvu", volume_link("0014", "12", "12")},
        {"local indirect djvu", params::BookPlace::local, ".djvu", params::BookFormat::indirect, 0, "book.djvu", "<a HREF=\"book/0014.djvu" + end12},
        {"local indirect djvu, volume 2", params::BookPlace::local, ".djvu", params::BookFormat::indirect, 2, "v2.djvu", "<a HREF=\"vol2/0014.djvu" + end12},
        {"remote indirect djvu", params::BookPlace::remote, ".djvu", params::BookFormat::indirect, 0, "book.djvu",
         "<a HREF=\"book/directory.djvu?djvuopts&amp;page=0014" + end12},
        {"remote bundled djvu, volume 2", params::BookPlace::remote, ".djvu", params::BookFormat::bundled, 2, "v2.djvu",
         "<a HREF=\"../v2.djvu?djvuopts&amp;page=0014" + end12},
        {"remote bundled djvu", params::BookPlace::remote, ".djvu", params::BookFormat::bundled, 0, "book.djvu",
         "<a HREF=\"../book.djvu?djvuopts&amp;page=0014" + end12},
        {"remote bundled djvu, name without extension", params::BookPlace::remote, ".djvu", params::BookFormat::bundled, 0, "book",
         "<a HREF=\"../book.djvu?djvuopts&amp;page=0014" + end12},
        {"remote bundled djvu, name with a blank", params::BookPlace::remote, ".djvu", params::BookFormat::bundled, 0, "my book.djvu",
         "<a HREF=\"../my%20book.djvu?djvuopts&amp;page=0014" + end12},
        {"local pdf", params::BookPlace::local, ".pdf ", params::BookFormat::bundled, 0, "book.pdf", script_link("0014", "12")},
        {"remote pdf", params::BookPlace::remote, ".pdf ", params::BookFormat::indirect, 0, "book.pdf", script_link("0014", "12")},
        {"pdf, volume 4", params::BookPlace::remote, ".pdf ", params::BookFormat::bundled, 4, "v4.pdf", volume_link("0014", "12", "4 ")},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        params::BookParameters& b = params::book();
        b.Locate_doc = c.locate;
        b.document = params::BookDocument(c.document);
        b.Format_doc = c.format;
        b.volumes = c.volume == 0 ? 0 : 12;
        state().volume_folders[0] = "/home/u/books/book";
        state().volume_folders[1] = "/home/u/books/vol2";
        state().current_volume_file = c.book;
        EXPECT_EQ(page_link("0014", "12", c.volume, c.book), c.expected) << c.name;
    }
}

TEST_F(LinkForms, PointerOverOnceCallPageWasTwo) {
    test::small_book();
    params::book().call_page = 2;
    const std::vector<std::string> body = convert_lines({"A 12"});
    params::book().call_page = 1;
    const std::vector<std::string> later = convert_lines({"A 12"});
    for (const std::string& line : {body[0], later[0]})
        EXPECT_EQ(line, "A" + kNb + "<a HREF=\"javascript:void(0)\"onMouseOver=\"openDJVU('0014')\" target=main > 12  </a>" + kBr);
}

// The parts of a link follow the settings in force at each link: a setting
// or a volume folder changed between two links changes the next link.
TEST_F(LinkForms, FollowTheSettingsOfEachLink) {
    params::BookParameters& b = params::book();
    b.Locate_doc = params::BookPlace::local;
    b.document = params::BookDocument(".djvu");
    b.Format_doc = params::BookFormat::indirect;
    state().volume_folders[1] = "/books/first";
    EXPECT_EQ(page_link("0003", "1", 2, "v2.djvu"), "<a HREF=\"first/0003.djvu\" target=main > 1   </a>");
    state().volume_folders[1] = "/books/second one";
    EXPECT_EQ(page_link("0003", "1", 2, "v2.djvu"), "<a HREF=\"second%20one/0003.djvu\" target=main > 1   </a>");
    b.Locate_doc = params::BookPlace::remote;
    EXPECT_EQ(page_link("0003", "1", 2, "v2.djvu"),
              "<a HREF=\"second%20one/directory.djvu?djvuopts&amp;page=0003\" target=main > 1   </a>");
    b.Format_doc = params::BookFormat::bundled;
    EXPECT_EQ(page_link("0003", "12345", 0, "b.djvu"), "<a HREF=\"../b.djvu?djvuopts&amp;page=0003\" target=main > 1234</a>");
    state().on_mouse_over = true;
    b.document = params::BookDocument(".pdf ");
    EXPECT_EQ(page_link("0003", "7", 0, "b.pdf"),
              "<a HREF=\"javascript:void(0)\"onMouseOver=\"openDJVU('0003')\" target=main > 7   </a>");
    EXPECT_EQ(page_link("0003", "7", 123, "b.pdf"),
              "<a HREF=\"javascript:void(0)\"onMouseOver=\"openDJVU('0003','12')\" target=main > 7         </a>");
}

TEST_F(LinkForms, UnknownPlacementStopsAtTheFirstLink) {
    test::small_book();
    params::book().Locate_doc = params::BookPlace::unknown;
    quillary::testing::ScriptedAnswers answers({""});
    try {
        convert_lines({"A 12"});
        ADD_FAILURE() << "an unknown placement stops the run";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_TRUE(console.contains("Command not recognized; read  help"));
}

// ---- books of several volumes ------------------------------------------------

class Volumes : public HtmlTest {
protected:
    Volumes() {
        test::small_book();
        params::BookParameters& b = params::book();
        b.volumes = 3;
        b.volume_name_list[0] = "v1.djvu";
        b.volume_name_list[1] = "v2.djvu";
        b.volume_name_list[2] = "v3.djvu";
        b.shift_table_vol[0] = {{1, 500, 2}};
        b.shift_table_vol[1] = {{1, 500, 5}};
        b.shift_table_vol[2] = {{1, 500, 10}};
    }
};

TEST_F(Volumes, ALineWithTwoVolumeTags) {
    EXPECT_EQ(convert_lines({w("Алгебра I, 12 III, 7"_w)}),
              (std::vector<std::string>{w("Алгебра"_w) + kNb + "I," + kNb + volume_link("0014", "12", "1 ") + kNb + "III," +
                                        kNb + volume_link("0017", "7", "3 ") + kBr}));
    EXPECT_EQ(params::book().current_volume, 1);
    EXPECT_EQ(state().url_count_file, 2);
    // Numbers before the first tag belong to no volume.
    EXPECT_EQ(convert_lines({"5 II, 7"}),
              (std::vector<std::string>{"5" + kNb + "II," + kNb + volume_link("0012", "7", "2 ") + kBr}));
}

TEST_F(Volumes, ALineThatBeginsWithATagGetsItsBlank) {
    EXPECT_EQ(convert_lines({"II, 7"}),
              (std::vector<std::string>{kNb + "II," + kNb + volume_link("0012", "7", "2 ") + kBr}));
}

TEST_F(Volumes, IndexLineBeginningWithANumberTakesThePreviousTag) {
    quillary::testing::ScriptedAnswers answers({""});  // "Other 3" has no volume
    const std::vector<std::string> body = convert_lines({"Term II, 5", "  12, 15", "Other 3"}, 2);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[1], kNb + kNb + kNb + "II, " + volume_link("0017", "12", "2 ") + "," + kNb +
                           volume_link("0020", "15", "2 ") + kBr);
    EXPECT_EQ(body[2], "Other" + kNb + "3" + kBr);
}

TEST_F(Volumes, UntaggedNumbersAreReportedOnceAndListedPerText) {
    quillary::testing::ScriptedAnswers answers({""});
    EXPECT_EQ(convert_lines({"Term 12", "<h4>Part 3</h4>", "Year 12345", "Other 4"}),
              (std::vector<std::string>{"Term" + kNb + "12" + kBr, "<h4>Part" + kNb + "3</h4>", "Year" + kNb + "12345" + kBr,
                                        "Other" + kNb + "4" + kBr}));
    convert_lines({"Again 9"});
    EXPECT_EQ(state().volume_tag_missing, 1);
    EXPECT_EQ(answers.consumed(), 1u);
    state().volume_report.close();
    // A number of five digits stands where a page does: it needs its volume too.
    EXPECT_EQ(lines_of("Error_number_volume.txt"),
              (std::vector<std::string>{" F i l e:", " t.txt", " Term 12", " Year 12345", " Other 4", " F i l e:", " t.txt",
                                        " Again 9"}));
    EXPECT_TRUE(console.contains(" Однако номер тома не указан.Смотрите файл \"Error_number_volume.txt\""_oem));
}

TEST_F(Volumes, OutlineItemsPointIntoTheVolumeFiles) {
    params::book().bookmarks = params::Bookmarks::outline;
    convert_lines({w("Алгебра I, 12 III, 7"_w), "Plain", "One II, 4"});
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    const std::vector<std::string> items(outline.begin() + 6, outline.end());
    EXPECT_EQ(items, (std::vector<std::string>{
                         w(" <li><a href=\"v1.djvu#14\">Алгебра I, 12</a></li>"_w),
                         " <ul> 1",
                         " <li><a href=\"v3.djvu#17\"> III, 7</a></li>",
                         " </ul> 0",
                         " <li><a href=\"\">Plain</a></li>",
                         " <li><a href=\"v2.djvu#0009\">One II, 4</a></li>",
                     }));
    EXPECT_EQ(state().outline_depth, 0);
    EXPECT_EQ(state().bracket_stack.top, 0);
}

// An item is cut to 255 characters, its closing tags kept; a double quote in a
// volume's file name is escaped in the address.
TEST_F(Volumes, LongItemsAreCutAndQuotesEscaped) {
    params::BookParameters& b = params::book();
    b.bookmarks = params::Bookmarks::outline;
    b.volume_name_list[0] = "v\"1.djvu";
    const std::string words(300, 'w');
    convert_lines({words + " I, 12 III, 7", words + " I, 5"});
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    const std::string head = "<li><a href=\"v%221.djvu#14\">";
    const std::string single = "<li><a href=\"v%221.djvu#0007\">";
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 6, outline.end()),
              (std::vector<std::string>{" " + head + words.substr(0, 255 - head.size() - 9) + "</a></li>", " <ul> 1",
                                        " <li><a href=\"v3.djvu#17\"> III, 7</a></li>", " </ul> 0",
                                        " " + single + words.substr(0, 255 - single.size() - 9) + "</a></li>"}));
}

// Link lines of a book of volumes keep the text after a local address too.
TEST_F(Volumes, LinkLinesKeepTheirTail) {
    params::book().bookmarks = params::Bookmarks::outline;
    convert_lines({"Word href=\"http://x.org/a\" Second", "href='file.htm' word", "Intro href='file.htm' rest"});
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 6, outline.end()),
              (std::vector<std::string>{" <li><a href=\"http://x.org/a\">Word  Second</a></li>",
                                        " <li><a href=\"file.htm\"> word</a></li>",
                                        " <li><a href=\"file.htm\">Intro  rest</a></li>"}));
}

// A link line of a book of volumes is titled with the text its page shows,
// its address ending at its own quote, whatever markup stands in the link.
TEST_F(Volumes, AnAnchorIsTitledWithItsText) {
    params::book().bookmarks = params::Bookmarks::outline;
    convert_lines({"<a href='notes.htm'><!-- draft -->Notes</a>",
                   "<a href=\"http://x.org/a\"><span class=\"k\">Site</span><br>map</a>"});
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 6, outline.end()),
              (std::vector<std::string>{" <li><a href=\"notes.htm\">Notes</a></li>",
                                        " <li><a href=\"http://x.org/a\">Site map</a></li>"}));
}

// The second contents pass writes its list lines but no items; the letter set
// converted after it, with content_pass left at 2, gets its items.
TEST_F(Volumes, OnlyTheSecondContentsPassWritesNoItems) {
    outline_on();
    letter_set(params::IndexCharset::eng, "Index    ");
    state().content_pass = 2;
    convert_lines({"// [", "One II, 4", "// ]"});
    test::write_lines("a_Index_e.txt", {"<h5>A</h5>", "Axiom III, 4"});
    GENER_FILE_INDEX_SET("book", "book", "c.htm");
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    ASSERT_GE(outline.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 6, outline.begin() + 14),
              (std::vector<std::string>{" <ul> 1", " </ul> 0", " <li> <a href=\"\">    SUBJECT INDEX</a></li>", " <ul> 1",
                                        " <li> <a href=\"\">A</a></li>", " <ul> 2", " <li><a href=\"\">     A</a></li>",
                                        " <li><a href=\"v3.djvu#0014\"> Axiom III, 4</a></li>"}));
}

TEST_F(Volumes, LetterSetOfABookOfVolumes) {
    outline_on();
    letter_set(params::IndexCharset::eng, "Index    ");
    test::write_lines("a_Index_e.txt", {"<h5>A</h5>", "Algebra I, 12, 15", "  17", "Axiom III, 4"});
    quillary::testing::ScriptedAnswers answers({"", "", ""});
    GENER_FILE_INDEX_SET("book", "book", "c.htm");
    state().outline.close();
    const std::vector<std::string> outline = lines_of("bookmarks.htm");
    const auto has = [&](std::string_view line) {
        return std::find(outline.begin(), outline.end(), line) != outline.end();
    };
    EXPECT_TRUE(has(" <li><a href=\"v1.djvu#14\"> Algebra I, 12</a></li>"));
    EXPECT_TRUE(has(" <li><a href=\"v1.djvu#17\"> I, 15</a></li>"));
    EXPECT_TRUE(has(" <li><a href=\"v3.djvu#0014\"> Axiom III, 4</a></li>"));
    EXPECT_EQ(state().outline_depth, 1);
    const std::vector<std::string> page = test::body_of("R_d_a_Index_e.htm");
    EXPECT_NE(page[2].find(volume_link("0019", "17", "1 ")), std::string::npos);
}

// ---- page lines under the settings of the number search -------------------------

// The edge cases of the number filters and the volume tags, each through the
// whole conversion of its text: the settings, the input lines, the page lines.
// In a book of volumes, printed page p of volume v is file page p + v.
using PageLinesUnderSettings = HtmlTest;

TEST_F(PageLinesUnderSettings, EdgeCasesOfNumbersAndVolumeTags) {
    struct Settings {
        int text_kind = 1;
        int after_number_minus = 0;
        int hash_number = 0;
        int last_number = 0;
        int volumes = 0;
    };
    struct Case {
        std::string name;
        Settings settings;
        std::vector<std::string> lines;
        std::vector<std::string> body;
    };
    const auto S = [](std::string_view page, std::string_view printed) { return script_link(page, printed); };
    const auto V = [](std::string_view page, std::string_view printed, std::string_view volume) {
        return volume_link(page, printed, volume);
    };
    Settings minus1;
    minus1.after_number_minus = 1;
    Settings hash;
    hash.hash_number = 1;
    Settings last;
    last.last_number = 1;
    Settings three;
    three.volumes = 3;
    Settings index4;
    index4.text_kind = 2;
    index4.volumes = 4;
    Settings index18;
    index18.text_kind = 2;
    index18.volumes = 18;
    const std::vector<Case> cases = {
        {"a number before a minus stays", {}, {"A 12-15"}, {"A" + kNb + S("0014", "12") + "-15" + kBr}},
        {"a digit after the minus keeps it", minus1, {"A 12-15"}, {"A" + kNb + S("0014", "12") + "-15" + kBr}},
        {"a letter after the minus drops it", minus1, {"A 12-a"}, {"A" + kNb + "12-a" + kBr}},
        {"a minus that ends the line drops it", minus1, {"A 12-"}, {"A" + kNb + "12-" + kBr}},
        {"without the setting it stays", {}, {"A 12-"}, {"A" + kNb + S("0014", "12") + "-" + kBr}},
        {"a bracket after it", {}, {"12) x 5"}, {"12)" + kNb + "x" + kNb + S("0007", "5") + kBr}},
        {"a semicolon after it", {}, {"A 12; 7"}, {"A" + kNb + S("0014", "12") + ";" + kNb + S("0009", "7") + kBr}},
        {"a semicolon before, a letter before", {}, {"A;12 b7"}, {"A;" + S("0014", "12") + kNb + "b7" + kBr}},
        {"the same in the other order", {}, {"b7 A;12"}, {"b7" + kNb + "A;" + S("0014", "12") + kBr}},
        {"column 1 is never dropped", {}, {"12-15 x"}, {S("0014", "12") + "-15" + kNb + "x" + kBr}},
        {"marked numbers", hash, {"Part #7 and #123"},
         {"Part" + kNb + "#" + S("0009", "7") + kNb + "and" + kNb + "#" + S("0125", "123") + kBr}},
        {"unmarked numbers", hash, {"Part 7 and 123"}, {"Part" + kNb + "7" + kNb + "and" + kNb + "123" + kBr}},
        {"only the last number", last, {"A 12 15"}, {"A" + kNb + "12" + kNb + S("0017", "15") + kBr}},
        {"two segments", three, {"T I, 12, 15 II, 7"},
         {"T" + kNb + "I," + kNb + V("0013", "12", "1 ") + "," + kNb + V("0016", "15", "1 ") + kNb + "II," + kNb +
          V("0009", "7", "2 ") + kBr}},
        {"a volume owning two segments", three, {"T II, 5 I, 8 II, 9"},
         {"T" + kNb + "II," + kNb + V("0007", "5", "2 ") + kNb + "I," + kNb + V("0009", "8", "1 ") + kNb + "II," +
          kNb + V("0011", "9", "2 ") + kBr}},
        {"a line beginning with III", three, {"III, 7"}, {kNb + "III," + kNb + V("0010", "7", "3 ") + kBr}},
        {"numbers before the first tag", three, {"T 5 II, 7"},
         {"T" + kNb + "5" + kNb + "II," + kNb + V("0009", "7", "2 ") + kBr}},
        {"an untagged heading is not reported", three, {"<b>Title</b> 12"}, {"<b>Title</b>" + kNb + "12" + kBr}},
        {"an index line takes the previous tag", index4, {"T IV, 5", "  12, 15"},
         {"T" + kNb + "IV," + kNb + V("0009", "5", "4 ") + kBr,
          kNb + kNb + kNb + "IV, " + V("0016", "12", "4 ") + "," + kNb + V("0019", "15", "4 ") + kBr}},
        {"after an untagged line it stays untagged", index4, {"T 5", "  12, 15"},
         {"T" + kNb + "5" + kBr, kNb + kNb + "12," + kNb + "15" + kBr}},
        {"volume XVIII", index18, {"T XVIII, 5", "  12"},
         {"T" + kNb + "XVIII," + kNb + V("0023", "5", "18") + kBr,
          kNb + kNb + kNb + "XVIII, " + V("0030", "12", "18") + kBr}},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        params::BookParameters& b = params::book();
        b.after_number_minus = c.settings.after_number_minus;
        b.hash_number = c.settings.hash_number;
        b.Last_number = c.settings.last_number;
        b.volumes = c.settings.volumes;
        for (int v = 1; v <= c.settings.volumes; ++v) {
            b.volume_name_list[static_cast<std::size_t>(v - 1)] = "v" + std::to_string(v) + ".djvu";
            b.shift_table_vol[static_cast<std::size_t>(v - 1)] = {{1, 500, v}};
        }
        quillary::testing::ScriptedAnswers answers({"", ""});  // the untagged numbers' pause
        EXPECT_EQ(convert_lines(c.lines, c.settings.text_kind), c.body) << c.name;
        state().volume_report.close();
    }
}

}  // namespace
}  // namespace quillary::html
