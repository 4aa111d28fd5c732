// The outline text for the PDF companion.

#include "tools/bookmark_text.hpp"

#include "text/escape.hpp"

#include "platform/stop.hpp"
#include "support/book_fixtures.hpp"

#include "tools_fixture.hpp"

namespace quillary::tools_test {
namespace {

namespace qt = quillary::testing;

using Records = std::vector<std::string>;

class BookmarkText : public ToolRun {};

TEST_F(BookmarkText, EveryKindOfItemGetsItsTail) {
    struct Case {
        const char* record;  // UTF-8
        const char* expected;
    } cases[] = {
        {" <li><a href=\"#0007\">Глава 1</a></li>", "~Глава 1 |0007"},
        {" <li><a href=\"#12\">  Short  </a></li>", "~Short |12  "},
        {" <li><a href=\"http://example.org/a\">Site</a></li>", "~Site |-1,Uri,example.org/a"},
        {" <li><a href=\"https://example.org\">Secure</a></li>",
         "~Secure |-1,Uri,https://example.org"},
        // A web address by its scheme in any case, its own "#" part and all;
        // the attribute in capitals, as an outline edited by hand has it.
        {" <li><a href=\"HTTPS://example.org/a\">Upper</a></li>", "~Upper |-1,Uri,HTTPS://example.org/a"},
        {" <li><a href=\"http://example.org/p#part\">Part</a></li>", "~Part |-1,Uri,example.org/p#part"},
        {" <li><a HREF=\"notes.htm\">Caps</a></li>", "~Caps |-1,#0000FF,close,FitWidth,96,Launch,notes.htm"},
        {" <li><a href=\"notes.htm\">&laquo;Д&#39;Артаньян&raquo; &#x2014; &amp;lt;</a></li>",
         "~«Д'Артаньян» — &lt; |-1,#0000FF,close,FitWidth,96,Launch,notes.htm"},
        {" <li><a href=\"notes/n.htm\">Notes</a></li>", "~Notes |-1,#0000FF,close,FitWidth,96,Launch,notes/n.htm"},
        // A link is an address: the PDF tool is given the file it names.
        {" <li><a href=\"we%22ird%2C 100%25%3F.pdf\">Book</a></li>",
         "~Book |-1,#0000FF,close,FitWidth,96,Launch,we\"ird, 100%?.pdf"},
        {" <li><a href=\"100% sure%2.pdf\">Sure</a></li>", "~Sure |-1,#0000FF,close,FitWidth,96,Launch,100% sure%2.pdf"},
        {" <li><a href=\"Catalog_Library.djvu\">Каталог</a></li>",
         "~Каталог |-1,Red,close,FitWidth,96,Launch,Catalog_Library.djvu"},
        {" <li><a href=\"vol2.djvu#0014\">Том 2</a></li>", "~Том 2page=0014 |-1,Launch,vol2.djvu"},
        {" <li><a href=\"vol2.pdf#0014\">Том 2</a></li>", "~Том 2 |0014,FitHeight,0,GoToFile,vol2.pdf"},
        // A title holding "#" or ".djvu" does not change the kind of its item.
        {" <li><a href=\"http://x.org\">C# и a.djvu</a></li>", "~C# и a.djvu |-1,Uri,x.org"},
    };
    for (const auto& c : cases) {
        const auto out = tools::bookmark_text({" <ul> 1", w(c.record)});
        ASSERT_EQ(out.size(), 1u) << c.record;
        EXPECT_EQ(out[0], w(c.expected)) << c.record;
    }
}

// The outline writes a volume's file name as an address; the outline text
// for the PDF tool must name that very file again.
TEST_F(BookmarkText, AVolumeLinkOpensTheFileTheOutlineNamed) {
    struct Case {
        const char* volume;  // UTF-8
        const char* tail;
    } cases[] = {
        {"vol2.pdf", " |0014,FitHeight,0,GoToFile,"},
        {"we\"ird 2.pdf", " |0014,FitHeight,0,GoToFile,"},
        {"100%41.pdf", " |0014,FitHeight,0,GoToFile,"},
        {"C#2, том 2.pdf", " |0014,FitHeight,0,GoToFile,"},
        {"Том 2.djvu", "page=0014 |-1,Launch,"},
        {"a#b%25.djvu", "page=0014 |-1,Launch,"},
    };
    for (const auto& c : cases) {
        const std::string record =
            " <li><a href=\"" + text::outline_address(w(c.volume)) + "#0014\">" + w("Том 2") + "</a></li>";
        const auto out = tools::bookmark_text({" <ul> 1", record});
        ASSERT_EQ(out.size(), 1u) << c.volume;
        EXPECT_EQ(out[0], w("~Том 2") + w(c.tail) + w(c.volume)) << c.volume;
    }
}

TEST_F(BookmarkText, HeadingsTakeTheirColoursFromTheSectionTheyStandIn) {
    const Records out = tools::bookmark_text({
        w(" <li><a href=\"\">Автор. Название</a></li>"),
        " <ul> 1",
        w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"),
        " <ul> 2",
        w(" <li><a href=\"\">Часть первая</a></li>"),
        " </ul> 1",
        w(" <li> <a href=\"\">ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"),
        " </ul> 0",
    });
    EXPECT_EQ(out, (Records{w("Автор. Название|-1,#000000,bold,notitalic,close,FitWidth,96"),
                            w("~ОГЛАВЛЕНИЕ|-1,#8000FF,Bold,notitalic,close,FitWidth,96"),
                            w("~~Часть первая|-1,#8000FF,notBold,italic,close,FitWidth,96"),
                            w("~ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ|-1,#8000FF,Bold,notitalic,close,FitWidth,96")}));
}

TEST_F(BookmarkText, ACatalogOutlineKeepsItsHeadingsBlackAndBold) {
    const Records out = tools::bookmark_text({
        " <li><a href=\"Quick_Reference/help.htm\">Help</a></li>",
        w(" <li><a href=\"\">TABLE OF CONTENTS</a></li>"),
        w(" <li><a href=\"\">Физика</a></li>"),
        w(" <li><a href=\"\">SUBJECT INDEX</a></li>"),
    });
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], "TABLE OF CONTENTS|-1,#8000FF,Bold,notitalic,close,FitWidth,96");
    EXPECT_EQ(out[2], w("Физика|-1,#000000,bold,notitalic,close,FitWidth,96"));
    EXPECT_EQ(out[3], "SUBJECT INDEX|-1,#000000,bold,notitalic,close,FitWidth,96");
    EXPECT_TRUE(tools::state().catalog_outline);
}

TEST_F(BookmarkText, ASectionCatalogLinksBackToThePreviousCatalogAndPausesOnce) {
    qt::ScriptedAnswers answers({""});
    const Records records = {
        w(" <li><a href=\"search.htm\">Поиск книг</a></li>"),
        " <li><a href=\"Catalog_Library.djvu\">Up</a></li>",
        " <li><a href=\"Physics/Catalog_Library.djvu\">Physics</a></li>",
    };
    const Records out = tools::bookmark_text(records);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "<--- Return to the previous Catalog_Library |-1,Red,close,FitWidth,96,Launch,../Catalog_Library.djvu");
    EXPECT_EQ(out[2], "Physics |-1,#0000FF,close,FitWidth,96,Launch,Physics/Catalog_Library.djvu");
    EXPECT_EQ(answers.consumed(), 1u);
    // The pause comes once per run, whatever is converted later.
    tools::bookmark_text(records);
    EXPECT_EQ(answers.consumed(), 1u);
}

TEST_F(BookmarkText, TheListCountMayGoBelowZeroAndThenGivesNoPrefix) {
    const Records out = tools::bookmark_text({" </ul>", " <li><a href=\"#1\">A</a></li>", " <ul>", " <ul>",
                                              " <li><a href=\"#2\">B</a></li>", " <p>other</p>"});
    EXPECT_EQ(out, (Records{"A |1   ", "~B |2   "}));
    EXPECT_TRUE(tools::bookmark_text({" <html>", " <ul> 1", " </ul> 0"}).empty());
}

TEST_F(BookmarkText, TheFileIsWrittenAnew) {
    qt::write_bytes(dir.path() / "bookmarks.htm", w(" <ul> 1\r\n <li><a href=\"#0003\">Введение</a></li>\r\n </ul> 0\r\n"));
    qt::write_bytes(dir.path() / "bookmarks.txt", "old\nold\nold\n");
    tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt");
    EXPECT_EQ(qt::read_bytes(dir.path() / "bookmarks.txt"), w("~Введение |0003\n"));
    EXPECT_THROW(tools::BKMRK__HTM_TO_TXT("missing.htm", "x.txt"), platform::FileError);
}

// The outline text of every kind of item, applied by the PDF companion and
// read back from the book.
TEST_F(BookmarkText, ThePdfCompanionAppliesEveryKindOfRecord) {
    qt::make_pdf_book(dir.path() / "b.pdf");
    qt::write_bytes(dir.path() / "bookmarks.htm",
                    w(" <ul> 1\r\n"
                      " <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>\r\n"
                      " <ul> 2\r\n"
                      " <li><a href=\"#0002\">Глава | 1</a></li>\r\n"
                      " <li><a href=\"\">Часть</a></li>\r\n"
                      " </ul> 1\r\n"
                      " <li><a href=\"http://example.org/x\">Сайт</a></li>\r\n"
                      " <li><a href=\"notes.htm\">Заметки</a></li>\r\n"
                      " <li><a href=\"vol2.djvu#0005\">Том 2</a></li>\r\n"
                      " <li><a href=\"vol2.pdf#0005\">Том 2 pdf</a></li>\r\n"
                      " <li> <a href=\"\">ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>\r\n"
                      " <li><a href=\"#3\">Алгебра</a></li>\r\n"
                      " </ul> 0\r\n"));
    tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt");
    const auto r = qt::run_binary("quillary-embed-pdf",
                                  {"-i", "~", "-p", "|", "--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"},
                                  dir.path(), "");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto o = qt::read_pdf_outline(dir.path() / "b.new.pdf");
    EXPECT_EQ(qt::outline_text(o),
              "ОГЛАВЛЕНИЕ -> \n"
              "  Глава | 1 -> #2\n"
              "  Часть -> \n"
              "Сайт -> uri:http://example.org/x\n"
              "Заметки -> launch:notes.htm\n"
              "Том 2page=0005 -> launch:vol2.djvu\n"
              "Том 2 pdf -> gotor:vol2.pdf#5\n"
              "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ -> \n"
              "Алгебра -> #3\n");
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0].style, 2);                      // Bold
    EXPECT_FALSE(o[0].open);                       // close
    EXPECT_EQ(o[0].children[1].style, 1);          // italic
    EXPECT_EQ(o[0].children[1].color, "0.502 0.000 1.000");
    EXPECT_EQ(o[2].color, "0.000 0.000 1.000");
    EXPECT_EQ(o[5].style, 2);                      // the index heading
}

// A link whose file part escapes a control byte names no file that the
// escape could be decoded into: the escape stays as written, in the outline
// text and in the PDF book's action, and the link is said with the outline's
// name and its record. Other escapes of the same link are decoded.
TEST_F(BookmarkText, AnEscapedControlByteOfALinkStaysEscapedAndIsSaid) {
    struct Case {
        const char* link;
        const char* file;     // as the outline text names it
        const char* control;  // the escape said, "" when none is
    } cases[] = {
        {"a%00b.pdf", "a%00b.pdf", "%00"},
        {"%00", "%00", "%00"},
        {"a%0Ab.pdf", "a%0Ab.pdf", "%0A"},
        {"a%0db.pdf", "a%0db.pdf", "%0d"},
        {"a%09b%1F.pdf", "a%09b%1F.pdf", "%09"},
        {"a%7Fb.pdf", "a%7Fb.pdf", "%7F"},
        {"we%22ird%00 100%25.pdf", "we\"ird%00 100%.pdf", "%00"},
        {"a%20b%41.pdf", "a bA.pdf", ""},
        {"a%2", "a%2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        qt::ConsoleCapture console;
        const Records out = tools::bookmark_text(
            {" <ul> 1", " <li><a href=\"x\">X</a></li>", " <li><a href=\"" + std::string(c.link) + "\">T</a></li>",
             " <li><a href=\"" + std::string(c.link) + "#0003\">V</a></li>"},
            "R/bookmarks.htm");
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[1], "~T |-1,#0000FF,close,FitWidth,96,Launch," + std::string(c.file));
        EXPECT_EQ(out[2], "~V |0003,FitHeight,0,GoToFile," + std::string(c.file));
        for (const std::string& line : out) EXPECT_EQ(line.find('\0'), std::string::npos);
        const std::string said = console.utf8();
        if (*c.control == '\0') {
            EXPECT_EQ(said.find("управляющий"), std::string::npos) << said;
            continue;
        }
        for (const char* record : {"строка 3)", "строка 4)"})
            EXPECT_NE(said.find(std::string("Ссылка \"") + c.link + "\" (файл R/bookmarks.htm, " + record +
                                " кодирует управляющий символ " + c.control + "."),
                      std::string::npos)
                << said;
    }

    // The PDF companion writes the escape into the book's action as it stands.
    qt::ConsoleCapture console;
    qt::write_bytes(dir.path() / "bookmarks.htm",
                    " <ul> 1\n <li><a href=\"a%00b.pdf\">Appendix</a></li>\n <li><a href=\"#0002\">One</a></li>\n"
                    " </ul> 0\n");
    tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt");
    EXPECT_EQ(qt::read_bytes(dir.path() / "bookmarks.txt"),
              "~Appendix |-1,#0000FF,close,FitWidth,96,Launch,a%00b.pdf\n~One |0002\n");
    EXPECT_NE(console.utf8().find("(файл bookmarks.htm, строка 2) кодирует управляющий символ %00."), std::string::npos)
        << console.utf8();
    qt::make_pdf_book(dir.path() / "b.pdf", 3);
    const auto r = qt::run_binary("quillary-embed-pdf",
                                  {"-i", "~", "-p", "|", "--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"},
                                  dir.path(), "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qt::read_bytes(dir.path() / "b.new.pdf").find(std::string("a\0b", 3)), std::string::npos);
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "b.new.pdf")),
              "Appendix -> launch:a%00b.pdf\nOne -> #2\n");
}

TEST(BookmarkLines, PageFieldsAreFourCharacters) {
    EXPECT_EQ(tools::BOOKMARK_LINE_1("T", "7"), "T |7   ");
    EXPECT_EQ(tools::BOOKMARK_LINE_1("T", "123456"), "T |1234");
    EXPECT_EQ(tools::BOOKMARK_LINE_0("T", "|-1,x"), "T|-1,x");
}

// A section catalog's link to the catalog of a folder below it, written with
// a backslash as a text made on Windows has it, is a link down like the one
// written with "/": only the catalog beside the section's own is the way back.
TEST_F(BookmarkText, ALinkDownWrittenWithABackslashIsALinkDown) {
    qt::ScriptedAnswers answers({""});
    const Records out = tools::bookmark_text({
        w(" <li><a href=\"search.htm\">Поиск книг</a></li>"),
        " <li><a href=\"Physics/Catalog_Library.djvu\">Physics</a></li>",
        " <li><a href=\"Chemistry\\Catalog_Library.djvu\">Chemistry</a></li>",
    });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "Physics |-1,#0000FF,close,FitWidth,96,Launch,Physics/Catalog_Library.djvu");
    // The PDF companion turns the backslash into "/" when it applies the text.
    EXPECT_EQ(out[2], "Chemistry |-1,#0000FF,close,FitWidth,96,Launch,Chemistry\\Catalog_Library.djvu");
}

}  // namespace
}  // namespace quillary::tools_test
