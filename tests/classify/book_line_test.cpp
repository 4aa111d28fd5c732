// A book's line as the catalog and the list of books write it, and as jobs 7
// and 9 read it back.
#include "classify/book_line.hpp"

#include <gtest/gtest.h>

namespace quillary::classify {
namespace {

TEST(BookLine, WrittenForms) {
    struct Case {
        const char* what;
        BookLine line;
        std::string catalog;
        std::string list;
        std::string page;
    };
    const Case cases[] = {
        {"a plain name",
         {"A,T,P, 2001,", "book.djvu"},
         "* A,T,P, 2001, href=\"book.djvu\"",
         "* A,T,P, 2001, href=\"book.djvu\"",
         "* A,T,P, 2001,  <a href=\"book.djvu\" > href=\"book.djvu\" </a> <br>"},
        {"the catalog writes an address, the list the name as it stands",
         {"A,T,", "my book #2, 100% \"new\" & <old>~.pdf"},
         "* A,T, href=\"my book %232%2C 100%25 %22new%22 %26 %3Cold%3E%7E.pdf\"",
         "* A,T, href=\"my book #2, 100% \"new\" & <old>~.pdf\"",
         "* A,T,  <a href=\"my%20book%20%232,%20100%25%20%22new%22%20%26%20%3Cold%3E%7E.pdf\" > "
         "href=\"my book #2, 100% \"new\" &amp; &lt;old&gt;~.pdf\" </a> <br>"},
        {"the description stays as written",
         {"<i>A</i> href=x,T,", "b.djvu"},
         "* <i>A</i> href=x,T, href=\"b.djvu\"",
         "* <i>A</i> href=x,T, href=\"b.djvu\"",
         "* <i>A</i> href=x,T,  <a href=\"b.djvu\" > href=\"b.djvu\" </a> <br>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalog_book_line(c.line), c.catalog) << c.what;
        EXPECT_EQ(book_list_line(c.line), c.list) << c.what;
        EXPECT_EQ(book_list_page_line(c.line), c.page) << c.what;
    }
    EXPECT_EQ(book_link("Optics/Catalog_Library.pdf"), " href=\"Optics/Catalog_Library.pdf\"");
}

TEST(BookLine, ReadBack) {
    struct Case {
        std::string line;
        bool book;
        std::string before_link;
    };
    const Case cases[] = {
        {catalog_book_line({"A,T,M., 1999,", "b.djvu"}), true, "* A,T,M., 1999, "},
        {"Каталог раздела библиотеки Optics href=\"Optics/Catalog_Library.pdf\"", true,
         "Каталог раздела библиотеки Optics "},
        {"*---  Краткая справка href='Quick_Reference/help_library.htm'", false, "*---  Краткая справка "},
        {"KEYWORDS:  laser (t);", false, "KEYWORDS:  laser (t);"},
        {"* A href=x, T, href=\"b.djvu\"", true, "* A "},
        {"* A,T, HREF=\"b.djvu\"", false, "* A,T, HREF=\"b.djvu\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_book_line(c.line), c.book) << c.line;
        EXPECT_EQ(text_before_link(c.line), c.before_link) << c.line;
        EXPECT_EQ(link_start(c.line) == std::string_view::npos, c.before_link == c.line) << c.line;
    }
}

// Job 9 looks for a year before the link: a year in the book's file name is
// no year of publication.
TEST(BookLine, FileNameStaysOutOfTheDescription) {
    const std::string line = catalog_book_line({"A,T,M., 1999.", "Physics 2005. Vol 2.djvu"});
    EXPECT_NE(text_before_link(line).find("1999."), std::string_view::npos);
    EXPECT_EQ(text_before_link(line).find("2005."), std::string_view::npos);
}

}  // namespace
}  // namespace quillary::classify
