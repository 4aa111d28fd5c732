// Names written into pages: the outline's addresses and the shown texts.
#include "text/escape.hpp"

#include <gtest/gtest.h>

#include "platform/codepage.hpp"

namespace quillary::text {
namespace {

using namespace quillary::literals;

TEST(OutlineAddress, EscapesTheQuotePercentAndHashOnly) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"book.djvu", "book.djvu"},
        {"my \"best\" book #2 100%.pdf", "my %22best%22 book %232 100%25.pdf"},
        {"#%\"", "%23%25%22"},
        {"\xCA\xED\xE8\xE3\xE0 & <1>'~.djvu", "\xCA\xED\xE8\xE3\xE0 & <1>'~.djvu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline_address(c.name), c.expected) << c.name;
        std::string out = "<a href=\"";
        append_outline_address(out, c.name);
        EXPECT_EQ(out, "<a href=\"" + c.expected) << c.name;
    }
    // Every byte but the three stands as it is.
    for (int b = 0; b < 256; ++b) {
        const std::string name(1, static_cast<char>(b));
        const bool escaped = b == '"' || b == '%' || b == '#';
        EXPECT_EQ(outline_address("a" + name + "b") == "a" + name + "b", !escaped) << b;
    }
}

TEST(UrlText, KeepsLettersAndEscapesWhatWouldEndOrChangeTheAddress) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"book-1_(2).djvu", "book-1_(2).djvu"},
        {std::string("Ёлка_ёж_№2.djvu"_w), std::string("Ёлка_ёж_№2.djvu"_w)},
        {"a b~c", "a%20b%7Ec"},
        {"\"'<>&#?%", "%22%27%3C%3E%26%23%3F%25"},
    };
    for (const Case& c : cases) EXPECT_EQ(url_text(c.name), c.expected) << c.name;
    // Every byte of a windows-1251 letter, Ё, ё and № (0xA8, 0xB8, 0xB9) among
    // them, stands as it is: the page's charset names it to the browser.
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string name(1, static_cast<char>(b));
        EXPECT_EQ(url_text(name), name) << b;
    }
}

TEST(ShownText, DownloadListsAndBookList) {
    const std::string name = "a&b <c> \"d\".pdf";
    EXPECT_EQ(shown_text(name), "a&amp;b &lt;c&gt; &quot;d&quot;.pdf");
    EXPECT_EQ(book_list_shown_text(name), "a&amp;b &lt;c&gt; \"d\".pdf");
    EXPECT_EQ(shown_text("plain.djvu"), "plain.djvu");
    EXPECT_EQ(book_list_shown_text("plain.djvu"), "plain.djvu");
}

TEST(TextAngles, OnlyTheBoldItalicAndBreakTagsAreMarkupOutsideTitleAndLinkLines) {
    struct Case {
        std::string line;
        bool holds_text;       // holds_text_angle
        std::string escaped;   // text_angles_escaped
    };
    const Case cases[] = {
        {"6.1.2 <variable> 19", true, "6.1.2 &lt;variable&gt; 19"},
        {"vector<T> 3", true, "vector&lt;T&gt; 3"},
        {"a<<b и a>>b", true, "a&lt;&lt;b и a&gt;&gt;b"},
        {"<dir prefix=\"default\">", true, "&lt;dir prefix=\"default\"&gt;"},
        {"a <b и a >b", true, "a &lt;b и a &gt;b"},
        {"<b>Итоги</b> 22", false, "<b>Итоги</b> 22"},
        {"<B>Итоги</B><br><I>x</i>", false, "<B>Итоги</B><br><I>x</i>"},
        {"<b>vector<T></b> 3", true, "<b>vector&lt;T&gt;</b> 3"},
        {"Введение 5", false, "Введение 5"},
        {"<", true, "&lt;"},
        {"<b", true, "&lt;b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds_text_angle(c.line), c.holds_text) << c.line;
        EXPECT_EQ(text_angles_escaped(c.line), c.escaped) << c.line;
    }
    // Title and link lines are markup as a whole.
    for (const std::string line : {"<h4>Шаблоны <T></h4>", "<h4>Половина", "другая половина</h4>",
                                   "Глава 1 <a href=\"x.htm\">Основы</a> 5", "<A HREF='y.htm'>Ссылка</A>"}) {
        EXPECT_TRUE(is_markup_line(line)) << line;
        EXPECT_FALSE(holds_text_angle(line)) << line;
    }
    // A link attribute in any case, blanks (or the page generator's "~")
    // around "=", the address quoted either way or not: the line is a link
    // line. A word that only ends in "href", or "href" with no value, is none.
    const struct {
        std::string line;
        bool link;
        std::string address;
    } links[] = {
        {"<a href='x.htm'>А</a>", true, "x.htm"},        {"<a Href=\"x.htm\">А</a>", true, "x.htm"},
        {"<a href = 'x.htm' >А</a>", true, "x.htm"},     {"<a~href~=~'x.htm'~>А</a>", true, "x.htm"},
        {"<a href=x.htm>А</a>", true, "x.htm"},          {"<a href='x.htm>А</a>", true, "x.htm>А</a>"},
        {"<a data-href='x.htm'>А</a>", false, ""},       {"<a xhref='x.htm'>А</a>", false, ""},
        {"Атрибут href", false, ""},                     {"href=", false, ""},
    };
    for (const auto& l : links) {
        const LinkSearch found = find_link_attribute(l.line);
        EXPECT_EQ(found.found, l.link) << l.line;
        EXPECT_EQ(is_markup_line(l.line), l.link) << l.line;
        if (found.found) {
            EXPECT_EQ(found.attribute.address(l.line), l.address) << l.line;
        }
    }
    EXPECT_TRUE(is_web_address("https://example.org"));
    EXPECT_TRUE(is_web_address("HTTP://example.org"));
    EXPECT_FALSE(is_web_address("http.htm"));
    EXPECT_FALSE(is_web_address("ftp://example.org"));
    EXPECT_EQ(first_text_angle("<b>a<c>d", '<'), 4u);
    EXPECT_EQ(first_text_angle("<b>a<c>d</b>", '>'), 6u);
    EXPECT_EQ(first_text_angle("<b>a</b>", '<'), std::string::npos);
    EXPECT_TRUE(holds_markup_tag("Итоги<br>"));
    EXPECT_FALSE(holds_markup_tag("vector<T>"));
}

}  // namespace
}  // namespace quillary::text
