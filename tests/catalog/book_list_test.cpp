// The pieces of job 10 below the whole run: the page's lines, the folders
// it visits and the ones it passes over.
#include <gtest/gtest.h>

#include "catalog/book_list.hpp"
#include "catalog/state.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "support/support.hpp"

namespace quillary::catalog {
namespace {

namespace fs = std::filesystem;

std::string page_text(int mode, const BookLine& line, std::string_view name = "List_books_lib") {
    testing::TempDir dir;
    {
        platform::OutputFile page("page.htm");
        CONVERT_TEXT_LINE_TO_HTM_LINE(line, name, page, mode);
        page.close();
    }
    return testing::read_bytes(dir.path() / "page.htm");
}

TEST(BookListPage, LinkLines) {
    struct Case {
        const char* what;
        BookLine line;
        std::string expected;
    };
    const std::string long_description(600, 'D');
    const Case cases[] = {
        {"a plain name", {"A,T,P,", "book.djvu"}, "* A,T,P,  <a href=\"book.djvu\" > href=\"book.djvu\" </a> <br>\n"},
        {"a blank, \"#\", \"%\" and \"&\" in the name",
         {"A,T,", "my book #2 100% & more.pdf"},
         "* A,T,  <a href=\"my%20book%20%232%20100%25%20%26%20more.pdf\" > href=\"my book #2 100% &amp; more.pdf\" "
         "</a> <br>\n"},
        {"markup characters in the name are entities in the link's text",
         {"A,T,", "<b>.djvu"},
         "* A,T,  <a href=\"%3Cb%3E.djvu\" > href=\"&lt;b&gt;.djvu\" </a> <br>\n"},
        {"the description stays as written, an \"href=\" in it included",
         {"<i>A</i> href=x,T,", "b.djvu"},
         "* <i>A</i> href=x,T,  <a href=\"b.djvu\" > href=\"b.djvu\" </a> <br>\n"},
        {"a line over 500 characters is written whole",
         {long_description, "b.djvu"},
         "* " + long_description + "  <a href=\"b.djvu\" > href=\"b.djvu\" </a> <br>\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(page_text(2, c.line), c.expected) << c.what;
}

TEST(BookListPage, HeadTailAndOtherModes) {
    const std::string head = page_text(1, {});
    EXPECT_EQ(platform::cp1251_to_utf8(head),
              "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
              "<title>List_books_lib.htm </title>\n</head>\n<body>\n"
              "<p><b><font color=\"#008000\"><span lang=\"ru\">Для подключения функции поиска используйте "
              "</span>CNTL+F</font></b></p>\n");
    EXPECT_EQ(page_text(3, {}), "</body>\n</html>\n");
    EXPECT_EQ(page_text(0, {"A,", "b.djvu"}), "");
    EXPECT_EQ(page_text(4, {"A,", "b.djvu"}), "");
}

TEST(BookListFolders, PassedOver) {
    const std::pair<const char*, bool> cases[] = {
        {"Catalog_Library", true}, {"Catalog_Library_p", true}, {"old_Catalog_Lib", true},
        {"Quick_Reference", true}, {"x_Quick_Reference_y", true}, {"@drafts", true},
        {"a@b", false},            {"catalog_library", false},     {"Physics", false},
    };
    for (const auto& [name, skipped] : cases) EXPECT_EQ(skipped_folder(name), skipped) << name;
}

TEST(BookListFolders, SubFoldersSortedWithoutCaseHiddenAndUnnamedLeftOut) {
    testing::TempDir dir;
    testing::ConsoleCapture console;
    for (const char* folder : {"b", "A", ".hidden", "Книга", "C d", "日本"}) fs::create_directories(dir.path() / folder);
    testing::write_bytes(dir.path() / "a.txt", "not a folder");
    const std::vector<std::string> expected = {"A", "b", "C d", platform::utf8_to_cp1251("Книга")};
    EXPECT_EQ(library_folders("."), expected);
    EXPECT_NE(console.utf8().find("U+65E5"), std::string::npos) << console.utf8();
    EXPECT_NE(console.utf8().find(" Папка пропущена: в имени есть символы, которых нет в windows-1251 (U+65E5 U+672C): ??"),
              std::string::npos)
        << console.utf8();
}

}  // namespace
}  // namespace quillary::catalog
