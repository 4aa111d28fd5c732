// The companion programs: their readers as units, and the programs
// themselves on real DjVu and PDF books.

#include <gtest/gtest.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"
#include "tools/companions/djvu_outline.hpp"
#include "tools/companions/exit_status.hpp"
#include "tools/companions/outline_htm.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace fs = std::filesystem;
using namespace quillary;
using namespace quillary::literals;
using quillary::testing::OutlineNode;

namespace {

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

// Records joined as a Windows-made file would hold them.
std::string crlf(const std::vector<std::string>& records) {
    std::string out;
    for (const auto& r : records) out += r + "\r\n";
    return out;
}

std::vector<std::string> all_files(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// ---- bookmarks.htm -------------------------------------------------------------

TEST(OutlineHtm, NestingFollowsTheListTagsAndTitlesAreTheLinkTexts) {
    const std::vector<std::string> records = {
        " <html>",
        " <ul> 1",
        w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"),
        " <ul> 2",
        w(" <li><a href=\"#0007\">  Глава 1 &amp; &quot;Начало&quot;&nbsp;</a></li>"),
        " <li><a href=\"#14\">&lt;b&gt;</a></li>",
        " </ul> 1",
        w(" <li> <a href=\"\">ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"),
        " <li><a href=\"vol2.djvu#0003\">Other volume</a></li>",
        " <li><a href=\"http://example.org/x\">Web</a></li>",
        " <p>not an item</p>",
    };
    const auto items = companions::read_outline_htm(records);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].title, w("ОГЛАВЛЕНИЕ"));
    EXPECT_EQ(items[0].link, "");
    ASSERT_EQ(items[0].children.size(), 2u);
    EXPECT_EQ(items[0].children[0].title, w("Глава 1 & \"Начало\""));
    EXPECT_EQ(items[0].children[0].link, "#7");
    EXPECT_EQ(items[0].children[1].title, "<b>");
    EXPECT_EQ(items[0].children[1].link, "#14");
    EXPECT_EQ(items[1].title, w("ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"));
    EXPECT_EQ(items[2].link, "vol2.djvu#3");
    EXPECT_EQ(items[3].link, "http://example.org/x");
}

TEST(OutlineHtm, UnbalancedListsNeverNestBelowTheTopAndOpenListsClose) {
    // Two "</ul>" too many, then a list left open at the end.
    const std::vector<std::string> records = {
        " <ul> 1", " <li><a href=\"#1\">A</a></li>", " </ul> 0", " </ul> -1", " </ul> -2",
        " <li><a href=\"#2\">B</a></li>", " <ul> 1", " <li><a href=\"#3\">C</a></li>",
        " <ul> <li><a href=\"#4\">tag and item</a></li>",
    };
    const auto items = companions::read_outline_htm(records);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "A");
    EXPECT_EQ(items[1].title, "B");
    ASSERT_EQ(items[1].children.size(), 1u);  // the count stays at 0, so C nests under B
    EXPECT_EQ(items[1].children[0].title, "C");
    EXPECT_TRUE(items[1].children[0].children.empty());  // a record with a list tag gives no item
}

TEST(OutlineHtm, LinksArePagesOrStayAsWritten) {
    struct Case {
        const char* link;
        const char* expected;
    } cases[] = {
        {"", ""},       {"#0007", "#7"},   {"#14", "#14"},   {"#7   ", "#7"},
        {"b.djvu#0012", "b.djvu#12"},      {"#intro", "#intro"}, {"file.htm", "file.htm"},
        {"http://x.org/#a", "http://x.org/#a"},
    };
    for (const auto& c : cases) EXPECT_EQ(companions::normalise_link(c.link), c.expected) << c.link;
}

TEST(OutlineHtm, DjvusedTextEscapesEveryByteOutsideAscii) {
    EXPECT_EQ(companions::djvused_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(companions::djvused_string("\xd0\x90"), "\"\\320\\220\"");
    EXPECT_EQ(companions::djvused_outline({}), "");
}

TEST(OutlineHtm, DeepNestingIsKeptAtALimit) {
    std::vector<std::string> records;
    for (int k = 0; k < 5000; ++k) {
        records.push_back(" <ul>");
        records.push_back(" <li><a href=\"#1\">x</a></li>");
    }
    const auto items = companions::read_outline_htm(records);
    EXPECT_FALSE(companions::djvused_outline(items).empty());  // no stack exhaustion
}

// ---- bookmarks.txt ------------------------------------------------------------

companions::TextItem record(std::string_view text, int* depth_out = nullptr,
                            std::vector<companions::TextMessage>* warnings_out = nullptr) {
    int depth = 0;
    std::vector<companions::TextMessage> warnings;
    auto item = companions::parse_text_record(text, 1, "~", "|", depth, warnings);
    if (depth_out) *depth_out = depth;
    if (warnings_out) *warnings_out = warnings;
    return item;
}

TEST(OutlineText, TheTailsOfTheOutlineTextAreRead) {
    using A = companions::TextItem::Action;
    using V = companions::TextItem::View;
    int depth = 0;
    auto heading = record(w("~ОГЛАВЛЕНИЕ|-1,#8000FF,Bold,notitalic,close,FitWidth,96"), &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(heading.title, w("ОГЛАВЛЕНИЕ"));
    EXPECT_EQ(heading.page, 0);
    EXPECT_TRUE(heading.bold);
    EXPECT_FALSE(heading.italic);
    EXPECT_TRUE(heading.closed);
    EXPECT_EQ(heading.view, V::fit_width);
    EXPECT_NEAR(heading.color[0], 128 / 255.0, 1e-9);
    EXPECT_NEAR(heading.color[2], 1.0, 1e-9);

    auto italic = record("~~Part|-1,#000000,notBold,italic,close,FitWidth,96", &depth);
    EXPECT_EQ(depth, 2);
    EXPECT_FALSE(italic.bold);
    EXPECT_TRUE(italic.italic);

    auto page = record("~~Chapter 1 |0007", &depth);
    EXPECT_EQ(page.title, "Chapter 1");
    EXPECT_EQ(page.page, 7);
    EXPECT_FALSE(page.closed);
    EXPECT_EQ(record("~Short |12  ").page, 12);
    EXPECT_EQ(record("~Title with | bar |0003").title, "Title with | bar");

    auto web = record("~Site |-1,Uri,example.org/a,b");
    EXPECT_EQ(web.action, A::uri);
    EXPECT_EQ(web.target, "http://example.org/a,b");

    auto file = record("~Notes |-1,#0000FF,close,FitWidth,96,Launch,..\\dir\\notes.djvu");
    EXPECT_EQ(file.action, A::launch);
    EXPECT_EQ(file.target, "../dir/notes.djvu");

    auto red = record("~Catalog |-1,Red,close,FitWidth,96,Launch,Catalog_Library.pdf");
    EXPECT_TRUE(red.has_color);
    EXPECT_EQ(red.color[0], 1.0);
    EXPECT_EQ(red.target, "Catalog_Library.pdf");

    auto other_djvu = record("~Leafpage=0007 |-1,Launch,vol2.djvu");
    EXPECT_EQ(other_djvu.title, "Leafpage=0007");
    EXPECT_EQ(other_djvu.action, A::launch);

    auto far = record("~Far |0009,FitHeight,0,GoToFile,vol2.pdf");
    EXPECT_EQ(far.action, A::go_to_file);
    EXPECT_EQ(far.page, 9);
    EXPECT_EQ(far.view, V::fit_height);
    EXPECT_EQ(far.target, "vol2.pdf");
}

TEST(OutlineText, ARecordWithoutTargetKeepsItsTitleAndIsReported) {
    std::vector<companions::TextMessage> warnings;
    auto item = record("~Lonely title", nullptr, &warnings);
    EXPECT_EQ(item.title, "Lonely title");
    EXPECT_EQ(item.page, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 1);
}

TEST(OutlineText, NestingFollowsTheIndentStrings) {
    const auto outline = companions::read_outline_text(
        {"~A|0001", "~~B|0002", "~~~C|0003", "", "~D|0004", "E|0005"}, "~", "|");
    ASSERT_EQ(outline.items.size(), 3u);
    EXPECT_EQ(outline.items[0].children[0].children[0].title, "C");
    EXPECT_EQ(outline.items[1].title, "D");
    EXPECT_EQ(outline.items[2].title, "E");
    EXPECT_TRUE(outline.warnings.empty());
}

// Both outline readers keep nesting at 200 levels below the top: an item
// nested at the limit is taken at its depth; one nested deeper joins the
// items at the limit as their sibling.
template <typename Item>
void deepest_level(const std::vector<Item>& items, int level, int& deepest, int& at_deepest) {
    if (items.empty()) return;
    if (level > deepest) {
        deepest = level;
        at_deepest = 0;
    }
    if (level == deepest) at_deepest += static_cast<int>(items.size());
    for (const Item& item : items) deepest_level(item.children, level + 1, deepest, at_deepest);
}

TEST(OutlineNesting, ItemsDeeperThanTheLimitJoinTheItemsAtIt) {
    struct Case {
        int nesting;     // the deepest item's nesting (0: the top)
        int deepest;     // the level it is taken at
        int at_deepest;  // items on that level
    };
    const Case cases[] = {{199, 199, 1}, {200, 200, 1}, {201, 200, 2}, {202, 200, 3}};
    for (const bool htm : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(htm ? "bookmarks.htm" : "outline text") + ", nesting " + std::to_string(c.nesting));
            std::vector<std::string> records;
            for (int d = 0; d <= c.nesting; ++d) {
                if (htm) {
                    if (d > 0) records.push_back(" <ul>");
                    records.push_back(" <li><a href=\"#1\">x</a></li>");
                } else {
                    records.push_back(std::string(static_cast<std::size_t>(d), '~') + "x|0001");
                }
            }
            int deepest = -1;
            int at_deepest = 0;
            if (htm) deepest_level(companions::read_outline_htm(records), 0, deepest, at_deepest);
            else deepest_level(companions::read_outline_text(records, "~", "|").items, 0, deepest, at_deepest);
            EXPECT_EQ(deepest, c.deepest);
            EXPECT_EQ(at_deepest, c.at_deepest);
        }
    }
}

// ---- djvused's printed outline ----------------------------------------------------

TEST(DjvuOutline, PrintedOutlineGivesDepthsAndPages) {
    const auto lines = companions::parse_djvu_outline(
        "(bookmarks\n (\"A\"\n  \"#1\"\n  (\"B \\\"q\\\"\"\n   \"#12\" ) )\n (\"\\320\\220\" \"\" ) )\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].depth, 0);
    EXPECT_EQ(lines[0].page, 1);
    EXPECT_EQ(lines[1].depth, 1);
    EXPECT_EQ(lines[1].title, "B \"q\"");
    EXPECT_EQ(lines[1].page, 12);
    EXPECT_EQ(lines[2].title, "\xd0\x90");
    EXPECT_EQ(lines[2].page, 0);
    EXPECT_TRUE(companions::parse_djvu_outline("").empty());
    // Links that name a page by its id or title.
    const auto pages = companions::parse_page_list(
        "   1 P      131  p0001.djvu\n     I     20  shared.djbz\n   2 P       53  p0002.djvu T=Intro\n");
    EXPECT_EQ(pages, (companions::PageNames{{"p0001.djvu", 1}, {"p0002.djvu", 2}, {"Intro", 2}}));
    const auto named = companions::parse_djvu_outline(
        "(bookmarks (\"A\" \"#p0002.djvu\") (\"B\" \"#Intro\") (\"C\" \"#nowhere\"))", pages);
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0].page, 2);
    EXPECT_EQ(named[1].page, 2);
    EXPECT_EQ(named[2].page, 0);
    EXPECT_THROW(companions::parse_djvu_outline("(bookmarks (\"A\""), std::runtime_error);
}

// ---- the programs -------------------------------------------------------------

class Programs : public ::testing::Test {
protected:
    quillary::testing::TempDir dir;
    quillary::testing::BinaryRun run(const std::string& program, const std::vector<std::string>& args,
                                     std::string_view answers = "") {
        return quillary::testing::run_binary(program, args, dir.path(), answers);
    }
};

// A two-level Cyrillic outline in the form the page generator writes it.
const std::vector<std::string> kTwoLevelHtm = {
    " <html>",
    " <body>",
    " <ul> 1",
    w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"),
    " <ul> 2",
    w(" <li><a href=\"#0001\">Глава 1. Введение</a></li>"),
    w(" <li><a href=\"#0002\">Глава 2. Ёлки &amp; палки</a></li>"),
    " </ul> 1",
    w(" <li> <a href=\"\">ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"),
    " <ul> 2",
    w(" <li><a href=\"#0003\">Алгебра</a></li>"),
    " </ul> 1",
    " </ul> 0",
    " </body>",
    " </html>",
};

const char* kTwoLevelTree =
    "ОГЛАВЛЕНИЕ -> \n"
    "  Глава 1. Введение -> #1\n"
    "  Глава 2. Ёлки & палки -> #2\n"
    "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ -> \n"
    "  Алгебра -> #3\n";

TEST_F(Programs, EveryProgramExplainsItself) {
    for (const char* program : {"quillary-embed-djvu", "quillary-embed-pdf", "quillary-bookmarks"}) {
        const auto r = run(program, {"--help"});
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_NE(r.out.find("Usage: "), std::string::npos) << program;
    }
    // Wrong arguments: the usage on standard error, status 2.
    const std::pair<const char*, std::vector<std::string>> wrong[] = {
        {"quillary-embed-djvu", {"only-one"}},
        {"quillary-embed-pdf", {"in.pdf"}},
        {"quillary-embed-pdf", {"--apply", "b.txt", "--out", "o.pdf", "--unknown", "in.pdf"}},
        {"quillary-bookmarks", {"a.djvu", "a.txt", "more"}},
    };
    for (const auto& [program, args] : wrong) {
        const auto r = run(program, args);
        EXPECT_EQ(r.status, 2) << program;
        EXPECT_TRUE(r.err.starts_with("Usage: " + std::string(program))) << r.err;
    }
}

TEST_F(Programs, EmbedDjvuWritesTheOutlineIntoACopyOfTheBook) {
    const fs::path book = quillary::testing::make_djvu_book(dir.path() / "Книга.djvu");
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    const std::string before = quillary::testing::read_bytes(book);

    const auto r = run("quillary-embed-djvu", {"bookmarks.htm", book.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path result = dir.path() / "Книга.new.djvu";
    ASSERT_TRUE(fs::exists(result));
    EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_djvu_outline(result)), kTwoLevelTree);
    EXPECT_EQ(quillary::testing::djvu_page_count(result), 3);
    EXPECT_EQ(quillary::testing::read_bytes(book), before);  // the book itself is untouched
    EXPECT_EQ(all_files(dir.path()), (std::vector<std::string>{"bookmarks.htm", "Книга.djvu", "Книга.new.djvu"}));
}

TEST_F(Programs, EmbedDjvuNamesTheResultAfterTheBooksOwnStem) {
    // A folder whose name holds ".djvu" does not cut the result name.
    const fs::path folder = dir.path() / "books.djvu.d";
    const fs::path book = quillary::testing::make_djvu_book(folder / "Algebra.DJVU");
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    // A previous result is replaced.
    quillary::testing::write_bytes(folder / "Algebra.new.djvu", "old");
    ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "books.djvu.d/Algebra.DJVU"}).status, 0);
    EXPECT_EQ(quillary::testing::read_djvu_outline(folder / "Algebra.new.djvu").size(), 2u);
}

TEST_F(Programs, EmbedDjvuClosesUnbalancedLists) {
    const fs::path book = quillary::testing::make_djvu_book(dir.path() / "b.djvu");
    quillary::testing::write_bytes(
        dir.path() / "bookmarks.htm",
        crlf({" <ul> 1", w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"), " <ul> 2",
              w(" <li><a href=\"#0001\">Глава 1</a></li>"), " </ul> 1", " </ul> 0", " </ul> -1",
              w(" <li> <a href=\"\">ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"), " <ul> 1",
              w(" <li><a href=\"#0003\">Алгебра</a></li>")}));
    ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}).status, 0);
    EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_djvu_outline(dir.path() / "b.new.djvu")),
              "ОГЛАВЛЕНИЕ -> \n  Глава 1 -> #1\nПРЕДМЕТНЫЙ УКАЗАТЕЛЬ -> \n  Алгебра -> #3\n");
}

// Items of a bookmarks.htm edited by hand, in the forms an HTML list takes
// beside the generator's own: an href quoted with apostrophes or not quoted,
// a bare item without a link. Each goes into the new book (spliced into a
// bundled book, through djvused into an indirect one) with its title and its
// page, as djvused and the extractor read them back.
TEST_F(Programs, EmbedDjvuTakesItemsWrittenByHand) {
    namespace qt = quillary::testing;
    struct Case {
        std::string record;  // UTF-8
        std::string tree;    // as djvused reads the new book back
        std::string text;    // as quillary-bookmarks saves it
    };
    const Case cases[] = {
        {"<li><a href=\"#0004\">Глава 1</a></li>", "Глава 1 -> #4\n", "Глава 1 4\n"},
        {"<li><a href='#0005'>Глава 2</a></li>", "Глава 2 -> #5\n", "Глава 2 5\n"},
        {" <li> <a href='#0006' >Глава 3</a></li>", "Глава 3 -> #6\n", "Глава 3 6\n"},
        {"<li><a href=#0002>Глава 4</a></li>", "Глава 4 -> #2\n", "Глава 4 2\n"},
        {"<li>Part One</li>", "Part One -> \n", "Part One\n"},
        {" <li>  Часть &amp; вторая  </li>", "Часть & вторая -> \n", "Часть & вторая\n"},
    };
    std::vector<qt::PageText> pages(6);
    const fs::path bundled = qt::make_djvu_book(dir.path() / "b.djvu", pages);
    qt::make_indirect_djvu(bundled, dir.path() / "ind", "index.djvu");
    for (const Case& c : cases) {
        for (const std::string book : {"b.djvu", "ind/index.djvu"}) {
            SCOPED_TRACE(c.record + " into " + book);
            qt::write_bytes(dir.path() / "bookmarks.htm", crlf({" <ul>", w(c.record), " </ul>"}));
            const auto r = run("quillary-embed-djvu", {"bookmarks.htm", book});
            ASSERT_EQ(r.status, 0) << r.describe();
            const fs::path result = dir.path() / fs::path(book).parent_path() / (fs::path(book).stem().string() + ".new.djvu");
            EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(result)), c.tree);
            ASSERT_EQ(run("quillary-bookmarks", {result.string(), "back.txt"}).status, 0);
            EXPECT_EQ(qt::read_bytes(dir.path() / "back.txt"), w(c.text));
        }
    }
}

// Both companions read a page field alike: a field that begins as a page
// number would but is none ("0", "5a", "5.0", "0x5", a sign, nothing at all)
// leads to no page of any book, and the outline is refused as one past the
// last page is: status 4, the item and its field named, no new book. A DjVu
// link into another DjVu book beside the book is read so too; one by a page's
// name, a web address and a link into another kind of file have no page field.
TEST_F(Programs, APageFieldThatIsNoPageEndsBothCompanionsWithStatusFour) {
    namespace qt = quillary::testing;
    qt::make_djvu_book(dir.path() / "b.djvu");
    qt::make_pdf_book(dir.path() / "b.pdf");
    struct Case {
        std::string field;  // after "#" in bookmarks.htm, after "|" in bookmarks.txt
        bool refused;
        std::string named;  // as the message names it
    };
    const Case cases[] = {
        {"0", true, "0"},     {"0000", true, "0"}, {"5a", true, "5a"}, {"5.0", true, "5.0"},
        {"0x5", true, "0x5"}, {"", true, ""},         {" ", true, ""},    {"+1", true, "+1"},
        {"-2", true, "-2"},   {"-5 ", true, "-5"},    {"3", false, ""},   {"0003", false, ""},
        {" 2 ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.field + "]");
        qt::write_bytes(dir.path() / "bookmarks.htm",
                        crlf({w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"), " <ul> 1",
                              w(" <li><a href=\"#" + c.field + "\">Глава X</a></li>"), " </ul> 0"}));
        qt::write_bytes(dir.path() / "bookmarks.txt", crlf({w("ОГЛАВЛЕНИЕ|-1"), w("~Глава X |" + c.field)}));
        fs::remove(dir.path() / "b.new.djvu");
        fs::remove(dir.path() / "b.new.pdf");
        const auto djvu = run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"});
        const auto pdf = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"});
        if (!c.refused) {
            EXPECT_EQ(djvu.status, 0) << djvu.describe();
            EXPECT_EQ(pdf.status, 0) << pdf.describe();
            continue;
        }
        for (const auto* r : {&djvu, &pdf}) {
            EXPECT_EQ(r->status, companions::kPagesPastEnd) << r->describe();
            EXPECT_NE(r->err.find("закладок, ведущих не на страницу книги: 1; первая из них - \"Глава X\", стр. \"" +
                                  c.named),
                      std::string::npos)
                << r->describe();
        }
        EXPECT_FALSE(fs::exists(dir.path() / "b.new.djvu"));
        EXPECT_FALSE(fs::exists(dir.path() / "b.new.pdf"));
    }
    // The same in a link into a DjVu volume beside the book; none in links
    // that lead to no page of a book.
    qt::make_djvu_book(dir.path() / "T2.djvu");
    const struct {
        std::string link;
        int status;
    } links[] = {{"T2.djvu#0", 4}, {"T2.DJVU#5a", 4}, {"T2.djvu#2", 0}, {"#intro", 0},
                 {"notes.htm#5a", 0}, {"http://example.org/#0", 0}, {"https://example.org/p#1a", 0}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.link);
        qt::write_bytes(dir.path() / "bookmarks.htm",
                        crlf({" <ul> 1", w(" <li><a href=\"" + l.link + "\">Глава X</a></li>"), " </ul> 0"}));
        EXPECT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}).status, l.status);
    }
}

// The titles of both outlines are read as a browser shows them: every
// character reference of a character windows-1251 holds decoded, named or
// numeric, once; one of another character stays as written.
TEST_F(Programs, BothCompanionsDecodeEveryReferenceWindows1251Holds) {
    namespace qt = quillary::testing;
    qt::make_djvu_book(dir.path() / "b.djvu");
    const struct {
        std::string written;
        std::string shown;
    } cases[] = {
        {"&laquo;Цитата&raquo;", "«Цитата»"},
        {"&#171;Цитата&#187; &#xAB;x&#XBB;", "«Цитата» «x»"},
        {"Д&#39;Артаньян &apos;и&apos; &quot;он&quot;", "Д'Артаньян 'и' \"он\""},
        {"&mdash; &ndash; &hellip; &numero;5 &copy; &euro;", "— – … №5 © €"},
        {"&Acy;&bcy;&IOcy;&iocy;", "АбЁё"},
        {"a&nbsp;b&#160;c", "a b c"},
        {"&amp;lt; &amp;amp;", "&lt; &amp;"},
        {"&alpha; &#945; &#0; &#10; &bogus; AT&T &laquo", "&alpha; &#945; &#0; &#10; &bogus; AT&T &laquo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(quillary::companions::decode_entities(w(c.written)), w(c.shown));
        qt::write_bytes(dir.path() / "bookmarks.htm",
                        crlf({" <ul> 1", w(" <li><a href=\"#0002\">" + c.written + "</a></li>"), " </ul> 0"}));
        ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}).status, 0);
        EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(dir.path() / "b.new.djvu")), c.shown + " -> #2\n");
    }
}

TEST_F(Programs, EmbedDjvuWithAnEmptyOutlineGivesABookWithoutOutline) {
    const fs::path book = quillary::testing::make_djvu_book(dir.path() / "b.djvu");
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", " <html>\r\n </html>\r\n");
    ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}).status, 0);
    EXPECT_TRUE(quillary::testing::read_djvu_outline(dir.path() / "b.new.djvu").empty());
}

TEST_F(Programs, EmbedDjvuFailuresLeaveNoResult) {
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    // A missing book, a file that is no DjVu book, a missing outline.
    quillary::testing::write_bytes(dir.path() / "bad.djvu", "not a book");
    quillary::testing::make_djvu_book(dir.path() / "good.djvu");
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {{{"bookmarks.htm", "missing.djvu"}, 1},
                 {{"bookmarks.htm", "bad.djvu"}, quillary::companions::kNotABook},
                 {{"none.htm", "good.djvu"}, 1}};
    for (const auto& c : cases) {
        const auto r = run("quillary-embed-djvu", c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(all_files(dir.path()), (std::vector<std::string>{"bad.djvu", "bookmarks.htm", "good.djvu"}));
}

// A book cut short (its end lost in a broken download or copy) in each form
// the companion takes: bundled (spliced), one page and indirect (through
// djvused). Each is refused with status 8 before anything is written: one
// Russian line naming the book, the last good result byte for byte as it was,
// nothing else in the folder. The whole book embeds.
TEST_F(Programs, EmbedDjvuRefusesABookCutShortAndKeepsTheLastGoodResult) {
    namespace qt = quillary::testing;
    std::vector<qt::PageText> pages;
    for (int n = 1; n <= 8; ++n) pages.push_back({"Страница " + std::to_string(n)});
    const fs::path bundled = qt::make_djvu_book(dir.path() / "Книга.djvu", pages);
    const fs::path index = qt::make_indirect_djvu(bundled, dir.path() / "ind", "index.djvu");
    std::vector<fs::path> page_files;
    for (const auto& e : fs::directory_iterator(dir.path() / "ind"))
        if (e.path() != index) page_files.push_back(e.path());
    std::sort(page_files.begin(), page_files.end());
    fs::copy_file(page_files[0], dir.path() / "one.djvu");
    qt::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    qt::write_bytes(dir.path() / "first.htm", crlf({" <ul>", w(" <li><a href=\"#1\">Глава 1</a></li>"), " </ul>"}));

    struct Case {
        std::string book;    // the argument, relative to the folder
        std::string outline;
        fs::path damaged;    // the file cut short (or removed: percent 0)
        int percent;
        std::string fault;   // how the reason begins (UTF-8)
    };
    const fs::path page3 = page_files[2];
    const std::string page3_name = page3.filename().string();
    std::vector<Case> cases;
    for (const int percent : {30, 55, 90, 98})
        cases.push_back({"Книга.djvu", "bookmarks.htm", bundled, percent, "файл обрезан (длина файла: "});
    for (const int percent : {30, 90})
        cases.push_back({"one.djvu", "first.htm", dir.path() / "one.djvu", percent, "файл обрезан (длина файла: "});
    cases.push_back({"ind/index.djvu", "bookmarks.htm", index, 90, "файл обрезан (длина файла: "});
    cases.push_back({"ind/index.djvu", "bookmarks.htm", page3, 90, "файл " + page3_name + " из ее каталога поврежден: файл обрезан"});
    cases.push_back({"ind/index.djvu", "bookmarks.htm", page3, 0, "нет файла " + page3_name + ", который назван в ее каталоге"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.book + " with " + c.damaged.filename().string() + " cut at " + std::to_string(c.percent) + "%");
        const fs::path result = dir.path() / fs::path(c.book).parent_path() / (fs::path(c.book).stem().string() + ".new.djvu");
        // A sound run first: its result is the last good one.
        fs::remove(result);
        ASSERT_EQ(run("quillary-embed-djvu", {c.outline, c.book}).status, 0);
        const std::string good = qt::read_bytes(result);
        const std::string whole = qt::read_bytes(c.damaged);
        if (c.percent == 0) fs::remove(c.damaged);
        else qt::write_bytes(c.damaged, whole.substr(0, whole.size() * static_cast<std::size_t>(c.percent) / 100));
        const std::vector<std::string> before = all_files(result.parent_path());

        const auto r = run("quillary-embed-djvu", {c.outline, c.book});
        EXPECT_EQ(r.status, quillary::companions::kBookDamaged) << r.describe();
        EXPECT_TRUE(r.err.starts_with("quillary-embed-djvu: " + c.book + ": файл книги поврежден: " + c.fault)) << r.err;
        EXPECT_TRUE(r.err.ends_with("; ничего не записано\n")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(qt::read_bytes(result), good);
        EXPECT_EQ(all_files(result.parent_path()), before);
        qt::write_bytes(c.damaged, whole);
    }
}

// A new copy that would not be whole (the test hook checks its first half
// alone, as if the writer had stopped there), spliced or written by djvused:
// status 7, the book named, the last good result kept.
TEST_F(Programs, EmbedDjvuRefusesANewCopyThatIsNotWhole) {
    namespace qt = quillary::testing;
    const fs::path bundled = qt::make_djvu_book(dir.path() / "b.djvu");
    qt::make_indirect_djvu(bundled, dir.path() / "ind", "index.djvu");
    qt::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    for (const std::string book : {"b.djvu", "ind/index.djvu"}) {
        SCOPED_TRACE(book);
        const fs::path result = dir.path() / fs::path(book).parent_path() / (fs::path(book).stem().string() + ".new.djvu");
        qt::write_bytes(result, "last good");
        const std::vector<std::string> before = all_files(result.parent_path());
        const auto r = qt::run_binary("quillary-embed-djvu", {"bookmarks.htm", book}, dir.path(), "",
                                      {"QUILLARY_FAULT=copy:" + result.filename().string()});
        EXPECT_EQ(r.status, quillary::companions::kCopyReadsOtherwise) << r.describe();
        EXPECT_TRUE(r.err.starts_with("quillary-embed-djvu: " + book + ": копия книги с оглавлением повреждена: файл обрезан"))
            << r.err;
        EXPECT_TRUE(r.err.ends_with("; новый файл книги не записан; прежний файл оставлен как был\n")) << r.err;
        EXPECT_EQ(qt::read_bytes(result), "last good");
        EXPECT_EQ(all_files(result.parent_path()), before);
        // Without the hook the same copy is whole and takes its place.
        ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", book}).status, 0);
        EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(result)), kTwoLevelTree);
    }
}

// The outline text of a PDF book as the outline-text conversion writes it.
const std::vector<std::string> kTwoLevelTxt = {
    w("~ОГЛАВЛЕНИЕ|-1,#8000FF,Bold,notitalic,close,FitWidth,96"),
    w("~~Глава 1. Введение |0001"),
    w("~~Глава 2. Ёлки |2   "),
    w("~ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ|-1,#8000FF,Bold,notitalic,close,FitWidth,96"),
    w("~~Алгебра |0003"),
};

TEST_F(Programs, EmbedPdfAppliesTheOutlineText) {
    const fs::path book = quillary::testing::make_pdf_book(dir.path() / "Книга.pdf");
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(kTwoLevelTxt));
    const std::string before = quillary::testing::read_bytes(book);

    const auto r = run("quillary-embed-pdf",
                       {"-i", "~", "-p", "|", "--apply", "bookmarks.txt", "--out", "Книга.new.pdf", book.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto outline = quillary::testing::read_pdf_outline(dir.path() / "Книга.new.pdf");
    EXPECT_EQ(quillary::testing::outline_text(outline),
              "ОГЛАВЛЕНИЕ -> \n  Глава 1. Введение -> #1\n  Глава 2. Ёлки -> #2\n"
              "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ -> \n  Алгебра -> #3\n");
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_FALSE(outline[0].open);
    EXPECT_EQ(outline[0].style, 2);
    EXPECT_EQ(outline[0].color, "0.502 0.000 1.000");
    EXPECT_TRUE(outline[0].children[0].open);
    EXPECT_EQ(outline[0].children[0].view, "Fit");
    EXPECT_EQ(quillary::testing::read_bytes(book), before);
    EXPECT_EQ(quillary::testing::pdf_page_count(dir.path() / "Книга.new.pdf"), 3);
}

TEST_F(Programs, EmbedPdfTakesEveryTailOfTheOutlineText) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    quillary::testing::write_bytes(
        dir.path() / "bookmarks.txt",
        crlf({"~Contents|-1,#000000,bold,notitalic,close,FitWidth,96",
              "~~Section|-1,#8000FF,notBold,italic,close,FitWidth,96",
              "~Site |-1,Uri,example.org/page",
              "~Notes |-1,#0000FF,close,FitWidth,96,Launch,..\\notes\\n.djvu",
              "~Catalog |-1,Red,close,FitWidth,96,Launch,Catalog_Library.pdf",
              "~Otherpage=0004 |-1,Launch,vol2.djvu",
              "~Far |0009,FitHeight,0,GoToFile,vol2.pdf",
              "~Two |2   ",
              "~Odd |0003,Purple"}));
    const auto r = run("quillary-embed-pdf", {"-i", "~", "-p", "|", "--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    // What the outline text holds in vain is reported with the file and line.
    EXPECT_NE(r.err.find("bookmarks.txt:9: неизвестный признак \"Purple\" пропущен"), std::string::npos) << r.err;
    const auto o = quillary::testing::read_pdf_outline(dir.path() / "b.new.pdf");
    EXPECT_EQ(quillary::testing::outline_text(o),
              "Contents -> \n  Section -> \nSite -> uri:http://example.org/page\n"
              "Notes -> launch:../notes/n.djvu\nCatalog -> launch:Catalog_Library.pdf\n"
              "Otherpage=0004 -> launch:vol2.djvu\nFar -> gotor:vol2.pdf#9\nTwo -> #2\nOdd -> #3\n");
    EXPECT_EQ(o[0].style, 2);
    EXPECT_EQ(o[0].children[0].style, 1);
    EXPECT_EQ(o[2].color, "0.000 0.000 1.000");
    EXPECT_EQ(o[3].color, "1.000 0.000 0.000");
    EXPECT_EQ(o[5].view, "FitV");
}

// Each record of the outline text that the companion cannot follow whole is
// named with the file and its line, and its item is kept with what can be
// taken of it (its title); the new book is written, status 0.
TEST_F(Programs, EmbedPdfNamesEachRecordItCannotFollowWhole) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    struct Case {
        std::string record;  // UTF-8
        std::string said;    // after "quillary-embed-pdf: bookmarks.txt:<line>: "
        std::string item;    // as the new book's outline reads
    };
    const Case cases[] = {
        {"~Цвет |-1,#GG0000,Bold", "неверный цвет \"#GG0000\"", "Цвет -> \n"},
        {"~Без страницы", "нет страницы после \"|\": закладка ни на что не ведет", "Без страницы -> \n"},
        {"~Лиловая |0003,Purple", "неизвестный признак \"Purple\" пропущен", "Лиловая -> #3\n"},
    };
    std::vector<std::string> records;
    std::string said, outline;
    int line = 0;
    for (const Case& c : cases) {
        records.push_back(w(c.record));
        said += "quillary-embed-pdf: bookmarks.txt:" + std::to_string(++line) + ": " + c.said + "\n";
        outline += c.item;
    }
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(records));
    const auto r = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(r.err, said);
    EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_pdf_outline(dir.path() / "b.new.pdf")), outline);
}

// An item's colour is "#" and six hexadecimal digits; any other word that
// begins with "#" is named as a colour mistyped and the item keeps no colour
// (its title and page stay as written).
TEST_F(Programs, EmbedPdfTakesAColourOnlyFromHashAndSixHexDigits) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    struct Case {
        const char* attribute;
        std::string color;  // as the new book's outline has it, "" for none
    };
    const Case cases[] = {
        {"#ff0000", "1.000 0.000 0.000"}, {"#00FF80", "0.000 1.000 0.502"}, {"#abc", ""},     {"#note", ""},
        {"#1234567", ""},                 {"#12345", ""},                   {"#12345g", ""},  {"#", ""},
    };
    std::vector<std::string> records;
    std::string said, outline;
    int line = 0;
    for (const Case& c : cases) {
        ++line;
        records.push_back("~Item " + std::to_string(line) + " |0002," + c.attribute + ",Bold");
        outline += "Item " + std::to_string(line) + " -> #2\n";
        if (c.color.empty())
            said += "quillary-embed-pdf: bookmarks.txt:" + std::to_string(line) + ": неверный цвет \"" + c.attribute + "\"\n";
    }
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(records));
    const auto r = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(r.err, said);
    const auto o = quillary::testing::read_pdf_outline(dir.path() / "b.new.pdf");
    EXPECT_EQ(quillary::testing::outline_text(o), outline);
    ASSERT_EQ(o.size(), std::size(cases));
    for (std::size_t k = 0; k < o.size(); ++k) {
        EXPECT_EQ(o[k].color, cases[k].color) << cases[k].attribute;
        EXPECT_EQ(o[k].style, 2) << cases[k].attribute;  // the attribute after it is read all the same
    }
}

// An open item's /Count takes in every entry shown below it, the open
// grandchildren too; a closed one's is negative (the test reader checks each).
TEST_F(Programs, EmbedPdfCountsTheEntriesShownBelowOpenItems) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt",
                                   crlf({"~Part |0001", "~~Chapter 1 |0001", "~~~Section 1.1 |0002", "~~Chapter 2 |0003",
                                         "~Closed |-1,close", "~~Hidden |0002"}));
    ASSERT_EQ(run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"}).status, 0);
    const auto o = quillary::testing::read_pdf_outline(dir.path() / "b.new.pdf");
    EXPECT_EQ(quillary::testing::outline_text(o),
              "Part -> #1\n  Chapter 1 -> #1\n    Section 1.1 -> #2\n  Chapter 2 -> #3\nClosed -> \n  Hidden -> #2\n");
    ASSERT_EQ(o.size(), 2u);
    EXPECT_TRUE(o[0].open);
    EXPECT_TRUE(o[0].children[0].open);
    EXPECT_FALSE(o[1].open);
}

// A page item's view keeps its page in sight: FitWidth shows the page from
// the top of its MediaBox, FitHeight from its left edge. Boxes that start
// away from 0 0 tell the top from the bottom and the left edge from zero.
TEST_F(Programs, EmbedPdfViewsStartAtTheTopOrLeftEdgeOfTheirPage) {
    quillary::testing::make_pdf_book(dir.path() / "plain.pdf");
    {
        QPDF pdf;
        pdf.processFile((dir.path() / "plain.pdf").c_str());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        ASSERT_EQ(pages.size(), 3u);
        pages[1].getObjectHandle().replaceKey("/MediaBox", QPDFObjectHandle::parse("[10 20 300 400]"));
        pages[2].getObjectHandle().replaceKey("/MediaBox", QPDFObjectHandle::parse("[-40 60.5 500 700.25]"));
        const std::string name = (dir.path() / "b.pdf").string();
        QPDFWriter writer(pdf, name.c_str());
        writer.write();
    }
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt",
                                   crlf({"~Chapter 1 |0002,FitWidth", "~Tables |0002,FitHeight",
                                         "~Chapter 2 |3,FitWidth", "~Maps |0003,FitHeight", "~Whole |0003"}));
    const auto r = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "b.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;

    // Each top-level item's destination as "page view value".
    QPDF pdf;
    pdf.processFile((dir.path() / "b.new.pdf").c_str());
    std::map<QPDFObjGen, int> numbers;
    int n = 0;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) numbers[page.getObjectHandle().getObjGen()] = ++n;
    std::string got;
    for (auto& item : QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines()) {
        QPDFObjectHandle d = item.getDest();
        got += item.getTitle() + ":";
        for (int k = 0; d.isArray() && k < d.getArrayNItems(); ++k) {
            QPDFObjectHandle e = d.getArrayItem(k);
            char value[32];
            std::snprintf(value, sizeof value, "%g", e.isNumber() ? e.getNumericValue() : 0.0);
            got += " " + (k == 0 ? "#" + std::to_string(numbers[e.getObjGen()]) : e.isName() ? e.getName() : value);
        }
        got += "\n";
    }
    EXPECT_EQ(got,
              "Chapter 1: #2 /FitH 400\nTables: #2 /FitV 10\nChapter 2: #3 /FitH 700.25\nMaps: #3 /FitV -40\n"
              "Whole: #3 /Fit\n");
}

TEST_F(Programs, EmbedPdfReplacesAnOldOutlineAndGivesTheSameFileForTheSameInput) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    quillary::testing::write_bytes(dir.path() / "first.txt", crlf(kTwoLevelTxt));
    quillary::testing::write_bytes(dir.path() / "second.txt", "~Only |0002\r\n");
    const std::vector<std::string> first = {"--apply", "first.txt", "--out", "with.pdf", "b.pdf"};
    ASSERT_EQ(run("quillary-embed-pdf", first).status, 0);
    const std::string once = quillary::testing::read_bytes(dir.path() / "with.pdf");
    ASSERT_EQ(run("quillary-embed-pdf", first).status, 0);
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "with.pdf"), once);

    ASSERT_EQ(run("quillary-embed-pdf", {"--apply", "second.txt", "--out", "again.pdf", "with.pdf"}).status, 0);
    EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_pdf_outline(dir.path() / "again.pdf")),
              "Only -> #2\n");
}

// A damaged book whose trailer lacks /Size and whose metadata holds the text
// of a catalog and an empty page tree: the new file reads back whole, its
// pages and the outline item by item, without a repair by any reader.
TEST_F(Programs, EmbedPdfWritesADamagedBookSoThatItReadsBackWhole) {
    const fs::path book = quillary::testing::make_damaged_pdf_book(dir.path() / "Книга.pdf");
    ASSERT_EQ(quillary::testing::pdf_page_count(book), 3);
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(kTwoLevelTxt));
    const std::string before = quillary::testing::read_bytes(book);

    const auto r = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "Книга.new.pdf", "Книга.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Книга.pdf: книга повреждена; взято то, что удалось восстановить:"), std::string::npos) << r.err;
    const fs::path result = dir.path() / "Книга.new.pdf";
    QPDF copy;
    copy.setSuppressWarnings(true);
    copy.processFile(result.c_str());
    EXPECT_EQ(QPDFPageDocumentHelper(copy).getAllPages().size(), 3u);
    EXPECT_TRUE(copy.getWarnings().empty()) << "the new file needed a repair";
    EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_pdf_outline(result)),
              "ОГЛАВЛЕНИЕ -> \n  Глава 1. Введение -> #1\n  Глава 2. Ёлки -> #2\n"
              "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ -> \n  Алгебра -> #3\n");
    const auto saved = run("quillary-bookmarks", {"Книга.new.pdf", "saved.txt"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "saved.txt"),
              w("ОГЛАВЛЕНИЕ\n  Глава 1. Введение 1\n  Глава 2. Ёлки 2\nПРЕДМЕТНЫЙ УКАЗАТЕЛЬ\n  Алгебра 3\n"));
    EXPECT_EQ(quillary::testing::read_bytes(book), before);
}

// The check of a new file against the book it was written from: a sound
// copy passes; a copy written with the damaged book's trailer (no /Size)
// reads with no page, a copy cut short does not read, and a copy with
// another outline than the one applied is named by its first differing entry.
TEST(WrittenPdfBook, ACopyThatReadsBackOtherwiseIsNamed) {
    quillary::testing::TempDir dir;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(quillary::testing::make_damaged_pdf_book(dir.path() / "b.pdf").c_str());
    const std::vector<companions::TextItem> items = companions::read_outline_text(kTwoLevelTxt, "~", "|").items;
    std::vector<companions::TextMessage> warnings;
    companions::apply_outline(pdf, items, warnings);
    const std::shared_ptr<Buffer> sound = companions::write_pdf_book(pdf);
    pdf.getTrailer().removeKey("/Size");
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> without_size = writer.getBufferSharedPointer();

    std::vector<companions::TextItem> renamed = items, moved = items, fewer = items;
    renamed[1].children[0].title = w("Геометрия");
    moved[0].children[1].page = 3;
    fewer.pop_back();
    const std::string_view copy = companions::bytes_of(*sound);
    struct Case {
        const char* what;
        std::string_view copy;
        const std::vector<companions::TextItem>& items;
        std::string fault;  // UTF-8
        bool words;         // the library's own words come with it
    } cases[] = {
        {"a sound copy", copy, items, "", false},
        {"a copy without /Size", companions::bytes_of(*without_size), items, "страниц в копии: 0, а в книге: 3", false},
        {"a copy cut short", copy.substr(0, copy.size() / 2), items, "копия не читается", true},
        {"another title", copy, renamed, "закладка 5 \"Геометрия\" читается из копии иначе", false},
        {"another page", copy, moved, "закладка 3 \"Глава 2. Ёлки\" читается из копии иначе", false},
        {"fewer entries", copy, fewer, "закладок в оглавлении копии: 5, а внедрялось: 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string words;
        EXPECT_EQ(platform::cp1251_to_utf8(companions::written_book_fault(c.copy, 3, c.items, words)), c.fault);
        EXPECT_EQ(!words.empty(), c.words) << words;
    }
}

TEST_F(Programs, EmbedPdfFailuresLeaveNoResult) {
    quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(kTwoLevelTxt));
    quillary::testing::write_bytes(dir.path() / "bad.pdf", "%PDF-1.4 broken");
    EXPECT_EQ(run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "x.pdf", "missing.pdf"}).status, 1);
    EXPECT_EQ(run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "x.pdf", "bad.pdf"}).status, 1);
    EXPECT_EQ(run("quillary-embed-pdf", {"--apply", "none.txt", "--out", "x.pdf", "b.pdf"}).status, 1);
    EXPECT_EQ(run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "b.pdf", "b.pdf"}).status, 1);
    EXPECT_EQ(all_files(dir.path()), (std::vector<std::string>{"b.pdf", "bad.pdf", "bookmarks.txt"}));
}

// A result that cannot be written whole (a file-size limit: every write past
// it fails with EFBIG, as on a full disk) fails the embedding: exit status 1
// naming the result, the last good result kept, nothing half-written beside it.
// The bundled DjVu book takes the splice, its indirect form djvused, the PDF
// book the PDF writer. (Named in SIZE_LIMITED of scripts/coverage.)
TEST_F(Programs, EmbeddingsThatCannotWriteTheirResultFailAndKeepTheLastOne) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "prlimit is not installed";
    const fs::path djvu = quillary::testing::make_djvu_book(dir.path() / "b.djvu", std::vector<quillary::testing::PageText>(20));
    quillary::testing::make_indirect_djvu(djvu, dir.path() / "ind", "index.djvu");
    const fs::path pdf = quillary::testing::make_pdf_book(dir.path() / "p.pdf", 20);
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(kTwoLevelTxt));
    struct Case {
        const char* program;
        std::vector<std::string> args;
        fs::path result;
        fs::path book;  // the size the result will about have
    } cases[] = {
        {"quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}, dir.path() / "b.new.djvu", djvu},
        {"quillary-embed-djvu", {"bookmarks.htm", "ind/index.djvu"}, dir.path() / "ind" / "index.new.djvu", djvu},
        {"quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "p.new.pdf", "p.pdf"}, dir.path() / "p.new.pdf", pdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.string());
        quillary::testing::write_bytes(c.result, "last good");
        const auto limit = fs::file_size(c.book) / 2;
        ASSERT_GT(limit, 500u);  // above what the program says on standard error
        const std::vector<std::string> before = all_files(c.result.parent_path());
        std::vector<std::string> args = {"--fsize=" + std::to_string(limit), quillary::testing::bin_dir() + "/" + c.program};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The signal that would kill the program instead stays ignored across exec.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        const auto r = run("/usr/bin/prlimit", args);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.result.filename().string() + ": "), std::string::npos) << r.err;
        EXPECT_EQ(quillary::testing::read_bytes(c.result), "last good");
        EXPECT_EQ(all_files(c.result.parent_path()), before);
    }
}

TEST_F(Programs, BookmarksSavesTheOutlineOfBothKindsOfBook) {
    quillary::testing::make_djvu_book(dir.path() / "d.djvu");
    quillary::testing::make_pdf_book(dir.path() / "p.pdf");
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf(kTwoLevelTxt));
    ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "d.djvu"}).status, 0);
    ASSERT_EQ(run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "p.new.pdf", "p.pdf"}).status, 0);

    const std::string expected_djvu = w("ОГЛАВЛЕНИЕ\n  Глава 1. Введение 1\n  Глава 2. Ёлки & палки 2\n"
                                        "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ\n  Алгебра 3\n");
    ASSERT_EQ(run("quillary-bookmarks", {"d.new.djvu", "out.txt"}).status, 0);
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "out.txt"), expected_djvu);

    // Without arguments the book is asked for on standard input.
    const auto asked = run("quillary-bookmarks", {}, "p.new.pdf\n");
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "bookmarks_p.new.txt"),
              w("ОГЛАВЛЕНИЕ\n  Глава 1. Введение 1\n  Глава 2. Ёлки 2\nПРЕДМЕТНЫЙ УКАЗАТЕЛЬ\n  Алгебра 3\n"));
    EXPECT_NE(asked.out.find("bookmarks_p.new.txt"), std::string::npos);
}

// The saved text is bookmarks_<stem>.txt unless another DjVu or PDF book of
// that stem lies beside the book; the user's own war.txt or a folder named
// like a book leaves the short name, so that an edited bookmarks_war.txt is
// kept as .old before it is replaced, never left beside a new name.
TEST_F(Programs, BookmarksTakesTheLongNameOnlyBesideAnotherBookOfTheStem) {
    struct Case {
        const char* what;
        std::vector<std::string> beside;  // a name ending in "/" is a folder
        const char* text;
    } cases[] = {
        {"the book alone", {}, "bookmarks_war.txt"},
        {"a text of the stem", {"war.txt"}, "bookmarks_war.txt"},
        {"a folder named like a book", {"war.pdf/"}, "bookmarks_war.txt"},
        {"a PDF book", {"war.pdf"}, "bookmarks_war.djvu.txt"},
        {"a DjVu book named in capitals", {"war.DJV"}, "bookmarks_war.djvu.txt"},
    };
    const fs::path book = quillary::testing::make_djvu_book(dir.path() / "book.djvu");
    quillary::testing::write_bytes(dir.path() / "bookmarks.htm", crlf(kTwoLevelHtm));
    ASSERT_EQ(run("quillary-embed-djvu", {"bookmarks.htm", "book.djvu"}).status, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path shelf = dir.path() / ("shelf" + std::to_string(++n));
        const fs::path here = dir.path() / ("here" + std::to_string(n));
        fs::create_directories(here);
        fs::create_directories(shelf);
        fs::copy_file(dir.path() / "book.new.djvu", shelf / "war.djvu");
        for (const std::string& other : c.beside) {
            if (other.ends_with("/")) fs::create_directories(shelf / other);
            else quillary::testing::write_bytes(shelf / other, "not this book");
        }
        // The text edited after an earlier run.
        quillary::testing::write_bytes(here / "bookmarks_war.txt", "edited\n");
        const auto r = quillary::testing::run_binary("quillary-bookmarks", {(shelf / "war.djvu").string()}, here, "");
        ASSERT_EQ(r.status, 0) << r.describe();
        const bool short_name = std::string(c.text) == "bookmarks_war.txt";
        const std::vector<std::string> expected =
            short_name ? std::vector<std::string>{"bookmarks_war.txt", "bookmarks_war.txt.old"}
                       : std::vector<std::string>{"bookmarks_war.djvu.txt", "bookmarks_war.txt"};
        EXPECT_EQ(all_files(here), expected);
        EXPECT_NE(quillary::testing::read_bytes(here / c.text).find(w("Глава 1. Введение 1")), std::string::npos);
    }
}

TEST_F(Programs, BookmarksSurvivesAnOutlineLoop) {
    quillary::testing::make_pdf_book(dir.path() / "p.pdf");
    {
        QPDF pdf;
        pdf.processFile((dir.path() / "p.pdf").string().c_str());
        QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
        QPDFObjectHandle a = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (A) >>"));
        QPDFObjectHandle b = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (B) >>"));
        a.replaceKey("/Next", b);
        b.replaceKey("/Next", a);  // the loop
        b.replaceKey("/First", a);
        outlines.replaceKey("/First", a);
        pdf.getRoot().replaceKey("/Outlines", outlines);
        const std::string name = (dir.path() / "loop.pdf").string();
        QPDFWriter writer(pdf, name.c_str());
        writer.write();
    }
    const auto r = run("quillary-bookmarks", {"loop.pdf", "loop.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "loop.txt"), "A\nB\n");
}

// Each book the extractor cannot read, named on the command line or typed
// at its prompt: one line saying why, nothing written.
TEST_F(Programs, BookmarksReportsWhatItCannotRead) {
    quillary::testing::write_bytes(dir.path() / "x.txt", "plain text");
    struct Case {
        std::vector<std::string> args;
        std::string typed;  // the answer at the prompt (with its line end), when no book is named
        int status;
        std::string said;   // the whole of standard error
    };
    const Case cases[] = {
        {{"missing.djvu"}, "", 1, "quillary-bookmarks: missing.djvu: нет такого файла книги\n"},
        {{"x.txt"}, "", 1, "quillary-bookmarks: x.txt: это не файл книги DjVu или PDF\n"},
        {{"Книга★.djvu"}, "", 2, "quillary-bookmarks: Книга★.djvu: в имени есть знаки вне кодировки windows-1251\n"},
        {{}, "\n", 1, "quillary-bookmarks: файл книги не задан\n"},
        {{}, "  \"\"  \n", 1, "quillary-bookmarks: файл книги не задан\n"},
        // A name of no file is said and asked again; an empty line then is Cancel.
        {{}, " \"missing.pdf\" \n\n", 1,
         "quillary-bookmarks: missing.pdf: нет такого файла книги\n"
         "quillary-bookmarks: выберите существующий файл; пустая строка - отмена\n"
         "quillary-bookmarks: файл книги не задан\n"},
        {{}, "Книга★.djvu\n", 1, "quillary-bookmarks: Книга★.djvu: в имени есть знаки вне кодировки windows-1251\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "typed " + c.typed : c.args[0]);
        const auto r = run("quillary-bookmarks", c.args, c.typed);
        EXPECT_EQ(r.status, c.status) << r.describe();
        EXPECT_EQ(r.err, c.said);
    }
    EXPECT_EQ(all_files(dir.path()), std::vector<std::string>{"x.txt"});
    const auto ended = run("quillary-bookmarks", {}, "");
    EXPECT_EQ(ended.status, 2) << ended.describe();  // input ended
}

// The companions' options in their other spellings: "-h" as "--help", and
// the PDF companion's short and long names of each option, all giving the
// same book.
TEST_F(Programs, EveryOptionTakesItsShortAndLongSpelling) {
    for (const char* program : {"quillary-embed-djvu", "quillary-embed-pdf", "quillary-bookmarks"}) {
        const auto r = run(program, {"-h"});
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_TRUE(r.out.starts_with("Usage: " + std::string(program))) << program << "\n" << r.out;
    }
    const fs::path book = quillary::testing::make_pdf_book(dir.path() / "b.pdf");
    quillary::testing::write_bytes(dir.path() / "bookmarks.txt", crlf({w("~Глава 1 |1"), w("~~Раздел |2")}));
    const std::vector<std::vector<std::string>> spellings = {
        {"-i", "~", "-p", "|", "-a", "bookmarks.txt", "-o", "short.pdf", "b.pdf"},
        {"--indentation", "~", "--page-sep", "|", "--apply", "bookmarks.txt", "--out", "long.pdf", "b.pdf"},
    };
    for (const std::vector<std::string>& args : spellings) {
        SCOPED_TRACE(args[0]);
        const auto r = run("quillary-embed-pdf", args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(quillary::testing::outline_text(quillary::testing::read_pdf_outline(dir.path() / args[7])),
                  "Глава 1 -> #1\n  Раздел -> #2\n");
    }
}

}  // namespace
