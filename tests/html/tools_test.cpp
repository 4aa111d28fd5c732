// The download list, the per-volume outlines and the catalog item.
#include <gtest/gtest.h>

#include "html/outline.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "html/catalog_link.hpp"
#include "tools/downloads.hpp"
#include "tools/state.hpp"
#include "html/volume_bookmarks.hpp"
#include "html/state.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

using DownloadList = HtmlTest;

TEST_F(DownloadList, ListsEveryFileOfThePageFolder) {
    platform::make_dirs("book/d_book");
    write_lines("book/d_book/0001.djvu", {});
    write_lines("book/d_book/directory.djvu", {});
    tools::state().indirect_folder = platform::current_dir() + "/book/d_book";
    tools::WRITE_LIST_DOWNLOADS(0);
    EXPECT_EQ(lines_of("book/List_of_the_files_for_downloads.htm"),
              (Lines{"<html>", w("<TITLE> Список файлов для загрузки  </TITLE>"_w), "<head>",
                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", "</head>",
                     "<body bgcolor=#EFFFE2 text=\"#000000\" >",
                     w("<font color=\"#cc0000\">&nbsp;&nbsp;&nbsp;СПИСОК ФАЙЛОВ ДЛЯ ЗАГРУЗКИ </font> <br>"_w),
                     "<a HREF=\"d_book/0001.djvu\" > 0001.djvu </a> <br>",
                     "<a HREF=\"d_book/directory.djvu\" > directory.djvu </a> <br>",
                     w("<font color=\"#cc0000\">&nbsp;&nbsp;&nbsp; Всего файлов :    2 </font>"_w), "</body>", "</html>"}));
}

TEST_F(DownloadList, EmptyFolderAndVolumeNames) {
    platform::make_dirs("book/d_book_07");
    tools::state().indirect_folder = platform::current_dir() + "/book/d_book_07";
    tools::WRITE_LIST_DOWNLOADS(7);
    const Lines page = lines_of("book/List_of_the_files_for_downloads_07.htm");
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page[7], w("<font color=\"#cc0000\">&nbsp;&nbsp;&nbsp; Всего файлов :    0 </font>"_w));

    state().page.open("p.htm");
    tools::WRITE_LINK_DOWNLOADS(state().page, 3);
    state().page.close();
    EXPECT_EQ(lines_of("p.htm"),
              (Lines{"<a href=\"List_of_the_files_for_downloads_01.htm\" target =\"main\" > "
                     "List_of_the_files_for_downloads_01.htm </a> <br>",
                     "<a href=\"List_of_the_files_for_downloads_02.htm\" target =\"main\" > "
                     "List_of_the_files_for_downloads_02.htm </a> <br>",
                     "<a href=\"List_of_the_files_for_downloads_03.htm\" target =\"main\" > "
                     "List_of_the_files_for_downloads_03.htm </a> <br>"}));
}

class VolumeOutlines : public HtmlTest {
protected:
    VolumeOutlines() {
        params::BookParameters& b = params::book();
        b.volumes = 3;
        b.volume_name_list[0] = "v1.djvu";
        b.volume_name_list[1] = "v2.djvu";
        b.volume_name_list[2] = "v3.djvu";
        write_lines("bookmarks.htm", {" <html>", " <li><a href=\"v1.djvu#14\">A I, 12</a></li>",
                                      " <li><a href=\"v2.djvu#0005\">B II, 3</a></li>", " </html>"});
    }
};

TEST_F(VolumeOutlines, AllVolumesGetTheirOwnLinksLocal) {
    quillary::testing::ScriptedAnswers answers({"a"});
    html::BOOKMARKS_FOR_VOLUMES(3);
    EXPECT_EQ(lines_of("bookmarks_01.htm"), (Lines{" <html>", " <li><a href=\"#14\">A I, 12</a></li>",
                                                   " <li><a href=\"v2.djvu#0005\">B II, 3</a></li>", " </html>"}));
    EXPECT_EQ(lines_of("bookmarks_02.htm")[2], " <li><a href=\"#0005\">B II, 3</a></li>");
    EXPECT_EQ(lines_of("bookmarks_03.htm"), lines_of("bookmarks.htm"));
    EXPECT_EQ(tools::state().first_volume, 1);
    EXPECT_EQ(tools::state().last_volume, 3);
    EXPECT_FALSE(platform::file_exists("bookmarks_01.txt"));
}

TEST_F(VolumeOutlines, CustomRangeAndEqualOutlines) {
    params::book().Vol_equal_bookmarks = 1;
    params::book().document = params::BookDocument(".pdf ");
    quillary::testing::ScriptedAnswers answers({"c", "x", "2", "9", "3"});
    html::BOOKMARKS_FOR_VOLUMES(3);
    EXPECT_FALSE(platform::file_exists("bookmarks_01.htm"));
    EXPECT_EQ(lines_of("bookmarks_02.htm"), lines_of("bookmarks.htm"));
    EXPECT_TRUE(platform::file_exists("bookmarks_03.htm"));
    EXPECT_TRUE(platform::file_exists("bookmarks_03.txt"));
    EXPECT_EQ(tools::state().first_volume, 2);
    EXPECT_EQ(tools::state().last_volume, 3);
    EXPECT_TRUE(console.contains(" from2 to3  step 1"));
}

TEST_F(VolumeOutlines, ARangeAnswerThatIsNoVolumeOfTheBookIsAskedAgain) {
    struct Case {
        std::vector<std::string> answers;
        int first, last;
        const char* refusal;  // UTF-8
    } cases[] = {
        {{"c", "0", "1", "3"}, 1, 3, " Нет такого тома: введите номер от 1 до 3."},
        {{"c", "4", "3", "3"}, 3, 3, " Нет такого тома: введите номер от 1 до 3."},
        {{"c", "2", "9", "2"}, 2, 2, " Нет такого тома: введите номер от 2 до 3."},
        {{"c", "3", "1", "-3", "3"}, 3, 3, " Нет такого тома: введите номер от 3 до 3."},
        {{"c", "two", "2", "3"}, 2, 3, " Введите номер тома числом."},
    };
    for (const auto& c : cases) {
        console.clear();
        quillary::testing::ScriptedAnswers answers(c.answers);
        html::BOOKMARKS_FOR_VOLUMES(3);
        EXPECT_EQ(answers.consumed(), c.answers.size()) << c.answers[1];
        EXPECT_EQ(tools::state().first_volume, c.first) << c.answers[1];
        EXPECT_EQ(tools::state().last_volume, c.last) << c.answers[1];
        EXPECT_TRUE(console.contains(platform::utf8_to_cp866(c.refusal))) << c.answers[1];
    }
}

// A volume's own links lose its name only where the address's file part is
// exactly that name: "11.djvu" ends with "1.djvu" and stays whole in volume 1;
// an address of the whole file, up to its closing quote, loses it too.
TEST_F(VolumeOutlines, OnlyTheVolumesOwnFileNameIsTakenOut) {
    struct Case {
        std::string document;
        std::vector<std::string> names;
        Lines volume_1;  // bookmarks_01.htm
    } cases[] = {
        {".djvu", {"1.djvu", "11.djvu", "x1.djvu"},
         {" <li><a href=\"#0003\">A I, 1</a></li>", " <li><a href=\"11.djvu#0005\">B II, 3</a></li>",
          " <li><a href=\"x1.djvu#0007\">C III, 5</a></li>", " <li><a href='#0009'>D</a></li>", " <li><a href=\"\">E</a></li>"}},
        {".pdf ", {"1.pdf", "11.pdf", "x1.pdf"},
         {" <li><a href=\"#0003\">A I, 1</a></li>", " <li><a href=\"11.pdf#0005\">B II, 3</a></li>",
          " <li><a href=\"x1.pdf#0007\">C III, 5</a></li>", " <li><a href='#0009'>D</a></li>", " <li><a href=\"\">E</a></li>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0]);
        params::BookParameters& b = params::book();
        b.document = params::BookDocument(c.document);
        for (std::size_t v = 0; v < 3; ++v) b.volume_name_list[v] = c.names[v];
        write_lines("bookmarks.htm", {" <li><a href=\"" + c.names[0] + "#0003\">A I, 1</a></li>",
                                      " <li><a href=\"" + c.names[1] + "#0005\">B II, 3</a></li>",
                                      " <li><a href=\"" + c.names[2] + "#0007\">C III, 5</a></li>",
                                      " <li><a href='" + c.names[0] + "#0009'>D</a></li>",
                                      " <li><a href=\"" + c.names[0] + "\">E</a></li>"});
        quillary::testing::ScriptedAnswers answers({"a"});
        html::BOOKMARKS_FOR_VOLUMES(3);
        EXPECT_EQ(lines_of("bookmarks_01.htm"), c.volume_1);
        EXPECT_EQ(lines_of("bookmarks_02.htm")[1], " <li><a href=\"#0005\">B II, 3</a></li>");
        EXPECT_EQ(lines_of("bookmarks_03.htm")[0], " <li><a href=\"" + c.names[0] + "#0003\">A I, 1</a></li>");
        if (c.document == ".pdf ") {
            const std::string text = platform::join_records(lines_of("bookmarks_01.txt"));
            EXPECT_EQ(text.find("1#0005"), std::string::npos) << text;
            EXPECT_NE(text.find("11.pdf"), std::string::npos) << text;
        }
    }
}

// A volume's name at the very start of a line has no quote before it: it is no
// address and stays (a line longer than a short string, so that a read before
// the line's first character meets the sanitizer's guard).
TEST_F(VolumeOutlines, ANameThatStartsALineIsNoAddress) {
    const Lines lines = {"v1.djvu is the first volume of the book", "v1.djvu\"", "v1.djvu'x",
                         "v1.djvu#0003 <a href=\"v1.djvu#0004\">A</a>"};
    write_lines("bookmarks.htm", lines);
    quillary::testing::ScriptedAnswers answers({"a"});
    html::BOOKMARKS_FOR_VOLUMES(3);
    EXPECT_EQ(lines_of("bookmarks_01.htm"),
              (Lines{lines[0], lines[1], lines[2], "v1.djvu#0003 <a href=\"#0004\">A</a>"}));
    EXPECT_EQ(lines_of("bookmarks_02.htm"), lines);
}

TEST_F(VolumeOutlines, MissingOutline) {
    platform::remove_file("bookmarks.htm");
    html::BOOKMARKS_FOR_VOLUMES(3);
    EXPECT_EQ(console.lines(), (Lines{" bookmarks.htm  not found"}));
}

using CatalogItem = HtmlTest;

TEST_F(CatalogItem, LastItemOfTheOutline) {
    params::book().Link_to_Catalog = "../Catalog_Library.djvu";
    html::FORM_LINK_TO_CATALOG("", 3);  // no outline open: nothing
    open_outline();
    html::FORM_LINK_TO_CATALOG("", 3);
    state().outline.close();
    EXPECT_EQ(lines_of("bookmarks.htm").back(),
              w(" <li><a href=\"../Catalog_Library.djvu\">Переход к каталогу библиотеки - файлу "
                "../Catalog_Library.djvu</a></li>"_w));
}

}  // namespace
}  // namespace quillary::html
