// The outline bookmarks.htm, its bracket stack, titles and items.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/codepage.hpp"
#include "services/state.hpp"
#include "html/generator.hpp"
#include "html/outline.hpp"
#include "html/pages.hpp"
#include "html/state.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

const Lines kHead = {
    " <html>",
    " <TITLE>File for subroutineBookmarks-1.0  </TITLE>",
    " <head>",
    " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
    " </head>",
    " <body bgcolor=#EFFFE2 text=\"#000000\" >",
};

// ---- the bracket stack ------------------------------------------------------

using BracketStackTest = HtmlTest;

TEST_F(BracketStackTest, TwentyFivePushesThenOverflow) {
    EE_STECK(25);
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(STCPSH(i), 0);
    EXPECT_EQ(STCPSH(26), 1);
    EXPECT_EQ(state().bracket_stack.top, 25);
    EXPECT_EQ(console.lines().back(), " EE_STACK: STACK OVERFLOW          25          25");
    EXPECT_EQ(STCPSH(27), 1);  // refused again until a pop frees an entry
    int value = 0;
    EXPECT_EQ(STCPOP(value), 0);
    EXPECT_EQ(value, 25);
    EXPECT_EQ(STCPSH(28), 0);
}

TEST_F(BracketStackTest, PopOfAnEmptyStackNamesTheText) {
    EE_STECK(25);
    int value = 7;
    params::book().text_kind = params::TextKind::contents;
    EXPECT_EQ(STCPOP(value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(console.contains("Нарушен баланс структурных скобок \"// [\", \"// ]\" в файле ОГЛАВЛЕНИЯ."_oem));
    EXPECT_TRUE(console.contains("Закрывающих блок структурных скобок \"// ]\"  больше , чем  открывающих \"// [\","_oem));
    params::book().text_kind = params::TextKind::index;
    EXPECT_EQ(STCPOP(value), 1);
    EXPECT_TRUE(console.contains("Нарушен баланс структурных скобок \"// [\", \"// ]\" в файле INDEX."_oem));
    EXPECT_EQ(state().bracket_stack.top, 0);
}

TEST_F(BracketStackTest, PushPopAndReset) {
    EE_STECK(25);
    STCPSH(3);
    int value = 0;
    EXPECT_EQ(STCPOP(value), 0);
    EXPECT_EQ(value, 3);
    STCPSH(4);
    EE_STECK(25);
    EXPECT_EQ(state().bracket_stack.top, 0);
    for (int e : state().bracket_stack.entries) EXPECT_EQ(e, 0);
}

// ---- titles -------------------------------------------------------------------

TEST(BookmarkTitles, DeleteTagsInPlace) {
    struct Case {
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"<b>Word</b> 1", "   Word     1"},
        {"<i>a<i>b", "   a<i>b"},
        {"<B>x <br/>", "<B>x <br/>"},
        {"<h4>T</h4>", "    T     "},
        {"a<br>b", "a    b"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        B_DELETE_TEG(line, static_cast<int>(line.size()));
        EXPECT_EQ(line, c.expected) << c.line;
    }
    std::string cut = "abcdef";
    B_DELETE_TEG(cut, 3);
    EXPECT_EQ(cut, "abc");
}

// The rule tag by tag: the first "<b>" and "<i>", then the first of each of
// the others, each blanked where it stands.
TEST(BookmarkTitles, DeleteTagsAsTheRuleDoesOnMixedLines) {
    const std::vector<std::string> pieces = {"<b>", "<i>", "</b>", "</i>", "<h4>", "<h5>", "<br>", "<h6>", "</h4>",
                                             "</h5>", "</h6>", "<", "/", "b", ">", "h4", "<<", "x", " "};
    for (const std::string& line : mixed_lines(pieces, 4000, 14, 99)) {
        std::string model = line;
        for (std::string_view tag : {"<b>", "<i>", "</b>", "</i>", "<h4>", "<h5>", "<br>", "<h6>", "</h4>", "</h5>", "</h6>"})
            if (const std::size_t p = model.find(tag); p != std::string::npos) model.replace(p, tag.size(), tag.size(), ' ');
        std::string blanked = line;
        B_DELETE_TEG(blanked, static_cast<int>(blanked.size()));
        ASSERT_EQ(blanked, model) << line;
    }
}

// ---- the outline of converted texts -------------------------------------------

class Outline : public HtmlTest {
protected:
    Outline() {
        test::small_book();
        params::book().bookmarks = params::Bookmarks::outline;
        EE_STECK(25);
    }
    // The outline as the main program leaves it, without its head.
    Lines items() {
        state().outline.close();
        const Lines all = lines_of("bookmarks.htm");
        EXPECT_GE(all.size(), kHead.size());
        EXPECT_EQ(Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kHead.size())), kHead);
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(kHead.size()), all.end());
    }
    void convert(const Lines& lines, int text_kind = 1, std::string_view name = "t.txt") {
        params::book().text_kind = test::text_kind_numbered(text_kind);
        write_lines(name, lines);
        GENER_HTML(name, "p.htm", "book.djvu");
        state().page.close();
    }
};

TEST_F(Outline, SmallStructuredContents) {
    convert({"// [ -c", w("Введение   5"_w), w("Глава без страницы"_w), "// ] -c"});
    write_outline_line("</body>");
    write_outline_line("</html>");
    EXPECT_EQ(items(), (Lines{" <ul> 1", w(" <li><a href=\"#0007\">Введение   5</a></li>"_w),
                              w(" <li><a href=\"\">Глава без страницы</a></li>"_w), " </ul> 0", " </body>", " </html>"}));
    EXPECT_EQ(state().outline_depth, 0);
    EXPECT_EQ(state().bracket_stack.top, 0);
}

TEST_F(Outline, TwoTextsShareOneHead) {
    convert({"A 5"});
    convert({"B 6"});
    EXPECT_EQ(items(), (Lines{" <li><a href=\"#0007\">A 5</a></li>", " <li><a href=\"#0008\">B 6</a></li>"}));
}

TEST_F(Outline, BracketLines) {
    convert({"// [ -c", "x // ]", "// [ // ]", "// [", "// ]", "// ]"});
    EXPECT_EQ(items(), (Lines{" <ul> 1", " </ul> 0", " <ul> 1", " <ul> 2", " </ul> 1", " </ul> 0"}));
    Lines deep;
    for (int i = 0; i < 10; ++i) deep.push_back("// [");
    test::reset_all_areas();
    test::small_book();
    params::book().bookmarks = params::Bookmarks::outline;
    convert(deep);
    EXPECT_EQ(items().back(), " <ul> *");
}

TEST_F(Outline, UnbalancedClosingBracketStillWritesItsLine) {
    convert({"// ]"});
    EXPECT_EQ(items(), (Lines{" </ul> *"}));
    EXPECT_TRUE(console.contains("в файле ОГЛАВЛЕНИЯ."_oem));
}

// The second contents pass only relinks the page: neither its items nor its
// list lines go to the outline again. A text converted after it, with
// content_pass left at 2 (a linked text, a letter file), gets its items.
// The second contents pass writes its list lines again, without items; the
// texts converted after it (pass left at 2) get their items.
TEST_F(Outline, SecondContentsPassWritesListsButNoItemsLaterTextsDo) {
    params::book().document_type = params::DocumentType::contents_only;
    convert({"// [", "A 5", "// [", "B 6", "// ]", "// ]"});
    state().content_pass = 2;
    convert({"// [", "A 5", "// [", "B 6", "// ]", "// ]"});
    EXPECT_EQ(state().bracket_stack.top, 0);
    state().generation_pass = 3;
    convert({"// [", "See 7", "// ]"}, 2, "notes.txt");
    EXPECT_EQ(items(), (Lines{" <ul> 1", " <li><a href=\"#0007\">A 5</a></li>", " <ul> 2",
                              " <li><a href=\"#0008\">B 6</a></li>", " </ul> 1", " </ul> 0", " <ul> 1",
                              " <ul> 2", " </ul> 1", " </ul> 0", " <ul> 1",
                              " <li><a href=\"#0009\">See 7</a></li>", " </ul> 0"}));
    EXPECT_EQ(state().bracket_stack.top, 0);
}

// A text linked between "{==" and "==}" is converted as text_kind 2 after the
// index. It is no subject index: it gets no index heading or letter item, and
// its end closes no list, whatever the kind of book.
TEST_F(Outline, LinkedTextGetsItsItemsButNoIndexLists) {
    struct Case {
        int document_type;
        int open_after_index;  // lists the index leaves open
    };
    const Case cases[] = {{1, 0}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        params::BookParameters& b = params::book();
        b.bookmarks = params::Bookmarks::outline;
        b.document_type = params::document_type_of(c.document_type);
        b.index_charset = params::IndexCharset::eng;
        EE_STECK(25);
        convert({"// [", "Notes {==notes==} 9", "// ]"});
        if (c.document_type == 2) {
            state().generation_pass = 3;
            convert({"Term 5"}, 2, "terms.txt");
        } else if (c.document_type == 3) {
            b.index_type = params::IndexType::letter_set;
            b.index_page_naming = "Index    ";
            write_lines("a_Index_e.txt", {"<h5>A</h5>", "Axiom 4"});
            GENER_FILE_INDEX_SET("book", "book", "c.htm");
        }
        EXPECT_EQ(state().bracket_stack.top, c.open_after_index) << c.document_type;
        state().generation_pass = 3;
        b.text_kind = params::TextKind::index;
        ASSERT_EQ(state().linked_file_names, Lines{"notes"});
        write_lines("notes.txt", {"See 7"});
        GENER_HTML("notes.txt", "R_d_notes.htm", "book.djvu");
        state().page.close();
        EXPECT_EQ(state().bracket_stack.top, c.open_after_index) << c.document_type;
        EXPECT_EQ(state().outline_depth, c.open_after_index) << c.document_type;
        EXPECT_FALSE(console.contains("в файле INDEX."_oem)) << c.document_type;
        const Lines out = items();
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.back(), " <li><a href=\"#0009\">See 7</a></li>") << c.document_type;
        const std::string before = out[out.size() - 2];
        EXPECT_TRUE(before.starts_with(" </ul> ") || before.ends_with("</a></li>")) << before;
        EXPECT_EQ(std::count(out.begin(), out.end(), " <li> <a href=\"\">?</a></li>"), 0) << c.document_type;
        EXPECT_EQ(std::count(out.begin(), out.end(), w(" <li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"_w)), 0);
    }
}

TEST_F(Outline, ItemsOfTextLines) {
    quillary::testing::ScriptedAnswers answers({"", "", "", ""});
    const std::string long_title(300, 'x');
    convert({
        "term, 12, 15",
        w("<h4>ОГЛАВЛЕНИЕ</h4>"_w),
        "Word href=\"http://x.org/a\" Second",
        "href='file.htm' word",
        "Intro href='file.htm' rest",
        "Far 600",
        "Text // note",
        "[==Sec==] 5",
        "[==Sec==] 5, 6",
        "<b>a</b> <b>b</b> <b>c</b> 5",
        "Say \"hi\" 5",
        long_title + " 5",
        "<br>",
        "A 1, 2, 3",
        "B 1, 2 (plates)",
        "Notes {==notes==} 9",
        "Half {==open 9",
    });
    const Lines out = items();
    const Lines expected = {
        " <li><a href=\"#14\">term, 12</a></li>", " <ul> 1", " <li><a href=\"#17\">,  15</a></li>", " </ul> 0",
        w(" <li><a href=\"\">    ОГЛАВЛЕНИЕ</a></li>"_w),
        " <li><a href=\"http://x.org/a\">Word  Second</a></li>",
        " <li><a href=\"file.htm\"> word</a></li>",
        // A local link keeps the text after its address, as a web link does.
        " <li><a href=\"file.htm\">Intro  rest</a></li>",
        " <li><a href=\"\">Far 600</a></li>",
        " <li><a href=\"\">Text // note</a></li>",
        " <li><a href=\"#7\">[==Sec==] 5</a></li>", " <ul> 1", " <li><a href=\"#8\">,  6</a></li>", " </ul> 0",
        " <li><a href=\"#0007\">   a        b     <b>c</b> 5</a></li>",
        " <li><a href=\"#0007\">Say 'hi' 5</a></li>",
        " <li><a href=\"#0007\">" + long_title.substr(0, 255 - 20 - 9) + "</a></li>",
        " <li><a href=\"#3\">A 1</a></li>", " <ul> 1", " <li><a href=\"#4\">,  2</a></li>",
        " <li><a href=\"#5\">,  3</a></li>", " </ul> 0",
        // The last item of a group keeps the text after its number.
        " <li><a href=\"#3\">B 1</a></li>", " <ul> 1", " <li><a href=\"#4\">,  2 (plates)</a></li>", " </ul> 0",
        // The brackets of a linked text are blanked in place; its name stays.
        " <li><a href=\"#0011\">Notes    notes    9</a></li>",
        " <li><a href=\"#0011\">Half {==open 9</a></li>",
    };
    EXPECT_EQ(out, expected);
}

// A link line's item is titled with the text its page shows, whatever
// markup stands inside the link, for a local file and a web address, in
// either quote; its address ends at its own closing quote. Each link kind
// with each inner markup, all in one text.
TEST_F(Outline, ALinkLineIsTitledWithTheTextItsPageShows) {
    struct Link {
        std::string open;       // the anchor's opening tag
        std::string attribute;  // as the item carries it
    };
    const Link links[] = {
        {"<a href='notes.htm'>", "href=\"notes.htm\""},
        {"<a href=\"notes.htm\">", "href=\"notes.htm\""},
        {"<A HREF='notes.htm'>", "HREF=\"notes.htm\""},
        {"<a href='http://example.org/notes'>", "href=\"http://example.org/notes\""},
        {"<a href=\"http://example.org/notes\">", "href=\"http://example.org/notes\""},
    };
    struct Inner {
        std::string markup;  // the link's text as typed
        std::string shown;   // the title
    };
    const Inner inners[] = {
        {"Notes", "Notes"},
        {"<!-- draft -->Notes", "Notes"},
        {"<!-- a > b -->Notes<!---->", "Notes"},
        {"<b>Notes</b>", "Notes"},
        {"<i>Notes</i> <b>and</b> <b>more</b>", "Notes and more"},
        {"<span class='note'>Notes</span>", "Notes"},
        {"<span class=\"note\">Notes</span>", "Notes"},
        {"Notes<br>and more", "Notes and more"},
        {"a < b", "a &lt; b"},
    };
    Lines text;
    Lines expected;
    for (const Link& l : links) {
        for (const Inner& i : inners) {
            text.push_back(l.open + i.markup + "</a>");
            expected.push_back(" <li><a " + l.attribute + ">" + i.shown + "</a></li>");
        }
    }
    // Text around the anchor is shown too.
    text.push_back("See <a href='notes.htm'><!-- draft -->Notes</a> (draft)");
    expected.push_back(" <li><a href=\"notes.htm\">See Notes (draft)</a></li>");
    convert(text);
    EXPECT_EQ(items(), expected);
}

// Every spelling of a link line gives the item its page shows, linked to its
// address in the form both outline readers take: an apostrophe and a double
// quote as typed, references left for the readers to decode, a picture by
// its alt text (else the address), a comment left open showing nothing, the
// attribute in any case and with blanks around "=", each link of a line its
// own item, a closing block tag a blank, and a catalog's book line linked to
// its book whatever its description holds.
TEST_F(Outline, EverySpellingOfALinkLineIsItsOwnLinkedItem) {
    struct Case {
        std::string line;                 // UTF-8, as typed
        std::vector<std::string> items;  // UTF-8, as bookmarks.htm holds them
    };
    const Case cases[] = {
        {"<a href='notes.htm'>Д'Артаньян</a>", {"<a href=\"notes.htm\">Д'Артаньян</a>"}},
        {"<a href=\"notes.htm\">Он сказал \"да\"</a>", {"<a href=\"notes.htm\">Он сказал \"да\"</a>"}},
        {"<A HREF='notes.htm'>Заглавные</A>", {"<a HREF=\"notes.htm\">Заглавные</a>"}},
        {"<a Href=\"notes.htm\">Смешанные</a>", {"<a href=\"notes.htm\">Смешанные</a>"}},
        {"<a href = 'notes.htm' >С пробелами</a>", {"<a href=\"notes.htm\">С пробелами</a>"}},
        {"<a href=notes.htm>Без кавычек</a>", {"<a href=\"notes.htm\">Без кавычек</a>"}},
        {"<a href='notes.htm'>&laquo;Цитата&raquo;</a>", {"<a href=\"notes.htm\">&laquo;Цитата&raquo;</a>"}},
        {"<a href='notes.htm'><img src='map.png' alt='Схема сада'></a>", {"<a href=\"notes.htm\">Схема сада</a>"}},
        {"<a href='map.htm'><IMG SRC=\"map.png\"></a>", {"<a href=\"map.htm\">map.htm</a>"}},
        {"<a href='notes.htm'><!-- черновик Заметки</a>", {"<a href=\"notes.htm\">notes.htm</a>"}},
        {"<a href='notes.htm'>Notes</p><p>Part two</a>", {"<a href=\"notes.htm\">Notes  Part two</a>"}},
        {"<a href='one.htm'>Первая</a> и <a href=\"two.htm\">Вторая</a>",
         {"<a href=\"one.htm\">Первая</a>", "<a href=\"two.htm\">Вторая</a>"}},
        {"<a href='a.htm'>А</a><a href='b.htm'><img alt=\"Б\"></a><A HREF='http://c.org/'>В</A>",
         {"<a href=\"a.htm\">А</a>", "<a href=\"b.htm\">Б</a>", "<a HREF=\"http://c.org/\">В</a>"}},
        {"<a href='https://example.org/q?a=1'>Сайт</a>", {"<a href=\"https://example.org/q?a=1\">Сайт</a>"}},
        {"* HTTP: протокол https://github.com/x/y \"Кавычки\" href=\"gost.djvu\"",
         {"<a href=\"gost.djvu\">* HTTP: протокол https://github.com/x/y \"Кавычки\" </a>"}},
        {"* Обзор http://example.org, 2020, href=\"rfc.pdf\"",
         {"<a href=\"rfc.pdf\">* Обзор http://example.org, 2020, </a>"}},
    };
    Lines text;
    Lines expected;
    for (const Case& c : cases) {
        text.push_back(platform::utf8_to_cp1251(c.line));
        for (const std::string& item : c.items) expected.push_back(platform::utf8_to_cp1251(" <li>" + item + "</li>"));
    }
    convert(text);
    EXPECT_EQ(items(), expected);
}

TEST_F(Outline, IndexGroupsTitleEachFurtherNumberAlone) {
    params::book().document_type = params::DocumentType::index_file;
    params::book().index_charset = params::IndexCharset::eng;
    convert({"term, 12, 15"}, 2, "terms.txt");
    EXPECT_EQ(items(), (Lines{" <li> <a href=\"\">    SUBJECT INDEX</a></li>", " <ul> 1",
                              " <li><a href=\"#14\">term, 12</a></li>", " <ul> 2", " <li><a href=\"#17\"> 15</a></li>",
                              " </ul> 1"}));
    // The one-file index leaves its own list open.
    EXPECT_EQ(state().outline_depth, 1);
}

// In the index the last number's item is the number alone too: a note after
// it is left out, where the last item of a contents group ends with it.
TEST_F(Outline, IndexGroupsTitleTheLastNumberAloneBeforeTrailingText) {
    params::book().document_type = params::DocumentType::index_file;
    params::book().index_charset = params::IndexCharset::eng;
    convert({"term, 12, 15 (plates)"}, 2, "terms.txt");
    EXPECT_EQ(items(), (Lines{" <li> <a href=\"\">    SUBJECT INDEX</a></li>", " <ul> 1",
                              " <li><a href=\"#14\">term, 12</a></li>", " <ul> 2", " <li><a href=\"#17\"> 15</a></li>",
                              " </ul> 1"}));
}

TEST_F(Outline, OneFileIndexHeadingsByCharset) {
    struct Case {
        params::IndexCharset charset;
        Lines head;
    };
    const std::string en = " <li> <a href=\"\">    SUBJECT INDEX</a></li>";
    const std::string ru = w(" <li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"_w);
    const Case cases[] = {
        {params::IndexCharset::eng, {en, " <ul> 1"}},
        {params::IndexCharset::rus, {ru, " <ul> 1"}},
        {params::IndexCharset::all, {ru, " <ul> 1", en, " <ul> 2"}},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        test::small_book();
        params::book().bookmarks = params::Bookmarks::outline;
        params::book().document_type = params::DocumentType::index_file;
        params::book().index_charset = c.charset;
        convert({"// [", "// ]"});  // balanced contents first
        convert({"Term"}, 2, "terms.txt");
        Lines expected = {" <ul> 1", " </ul> 0"};
        expected.insert(expected.end(), c.head.begin(), c.head.end());
        expected.push_back(" <li><a href=\"\">Term</a></li>");
        EXPECT_EQ(items(), expected) << params::charset_word(c.charset);
    }
}

}  // namespace
}  // namespace quillary::html
