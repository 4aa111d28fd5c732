// Names written into pages: the outline's addresses and the shown texts.
#include "text/escape.hpp"

#include <gtest/gtest.h>

namespace quillary::text {
namespace {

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

TEST(ShownText, DownloadListsAndBookList) {
    const std::string name = "a&b <c> \"d\".pdf";
    EXPECT_EQ(shown_text(name), "a&amp;b &lt;c&gt; &quot;d&quot;.pdf");
    EXPECT_EQ(book_list_shown_text(name), "a&amp;b &lt;c&gt; \"d\".pdf");
    EXPECT_EQ(shown_text("plain.djvu"), "plain.djvu");
    EXPECT_EQ(book_list_shown_text("plain.djvu"), "plain.djvu");
}

}  // namespace
}  // namespace quillary::text
