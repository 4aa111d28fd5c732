// Page head, frameset and start page, names, paragraphs, notice box, pictures,
// link count, letter bars and the per-letter index pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "html/html.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "text/text.hpp"

namespace quillary::html {
namespace {

using namespace quillary::literals;
using namespace test;

// The page head of a page written for the given book name.
Lines head_for(std::string_view book_name) {
    state().page.open("head.htm");
    PROLOG_HTML_UNIV(book_name);
    state().page.close();
    return lines_of("head.htm");
}

bool has(const Lines& lines, std::string_view line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

std::size_t count_starting(const Lines& lines, std::string_view start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

using PageHead = HtmlTest;

TEST_F(PageHead, OneVolumeDjvuContentsPage) {
    params::book().text_kind = 1;
    const Lines expected = {
        " <html>",
        " <TITLE> Contents  </TITLE>",
        " <head>",
        " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
        " <body bgcolor=#EFFFE2 text=\"#000000\">",
        " <script language=\"JavaScript\">",
        " <!-- created by Quillary",
        " <!--  index number page in book.djvu ",
        w(" <!--  при использоании требуется замена book.djvu на теку.ее имя файла книги"_w),
        " function openDJVU (page) {",
        "   myWin= open(\"\", \"main\", ",
        "     \"width=500,height=400,status=yes,toolbar=yes,menubar=yes\");",
        w("   // открыть объект document для последующей печати "_w),
        "  ",
        "   myWin.document.open();",
        "   var page",
        "   var tem_begin1",
        "   var tem_begin2",
        "   var doc_djvu",
        "   var pdf_optin",
        "   var vol",
        "   var tem_end",
        "  ",
        "  tem_begin1=' <embed type=\"image/x.djvu\" src=';",
        "  tem_begin2=' width=\"100%\" height=\"100%\" page=';",
        "  tem_end=' menu=true   align=left  ></embed';",
        "  doc_djvu=\"../book.djvu\";",
        w("   // генерировать новый документ "_w),
        "   myWin.document.write(\"<html><head><title>On-the-fly\");",
        "   myWin.document.write(\"</title></head><body\");",
        "   myWin.document.write(\" leftmargin=0 rightmargin=0 topmargin=0 bottommargin=0>\");",
        "   myWin.document.write(tem_begin1+doc_djvu+tem_begin2+page+tem_end);",
        "   myWin.document.write(\"</font></center>\");",
        "   myWin.document.write(\"</body></html>\");",
        w("   // закрыть документ - (но не окно!)"_w),
        "   myWin.document.close();  ",
        " }",
        " // -->",
        " </script>",
        " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
        " </head>",
        " <body ",
        " <p><font face=\"Times New Roman, Times, serif\" color=\"#000000\" size=\"1\"><br>",
        "  ",
    };
    EXPECT_EQ(head_for("book.djvu"), expected);
}

TEST_F(PageHead, IndexPageOfABookNamedWithoutExtension) {
    params::book().text_kind = 2;
    const Lines head = head_for("book");
    EXPECT_EQ(count_starting(head, "  doc_djvu="), 2u);
    EXPECT_TRUE(has(head, "  doc_djvu=\"../book\";"));
    EXPECT_TRUE(has(head, "  doc_djvu=\"../book.djvu\";"));
    params::book().document = ".pdf ";
    EXPECT_TRUE(has(head_for("book"), "  doc_djvu=\"../book.pdf\";"));
    EXPECT_EQ(count_starting(head_for("book.pdf"), "  doc_djvu="), 1u);
}

TEST_F(PageHead, PdfBook) {
    params::book().document = ".pdf ";
    const Lines head = head_for("book.pdf");
    EXPECT_TRUE(has(head, "  tem_begin1=' <embed type=\"image/x.pdf\" src=';"));
    EXPECT_TRUE(has(head, "  tem_begin2=' width=\"100%\" height=\"100%\" ' ;"));
    EXPECT_TRUE(has(head, "  pdf_option='#page=';"));
    EXPECT_TRUE(has(head, "   myWin.document.write(tem_begin1+doc_djvu+pdf_option+page+tem_begin2+tem_end);"));
}

TEST_F(PageHead, BookOfThreeVolumes) {
    params::BookParameters& b = params::book();
    b.volumes = 3;
    b.volume_name_list[0] = "v1.djvu";
    b.volume_name_list[1] = "v2.djvu";
    b.volume_name_list[2] = "my v3.djvu";
    b.font = 1;
    const Lines head = head_for("v1.djvu");
    EXPECT_TRUE(has(head, " function openDJVU (page,vol) {"));
    EXPECT_EQ(count_starting(head, "  doc_djvu="), 0u);
    const auto at = std::find(head.begin(), head.end(), " if ( vol ==1  )doc_djvu=");
    ASSERT_NE(at, head.end());
    EXPECT_EQ(Lines(at, at + 9), (Lines{" if ( vol ==1  )doc_djvu=", " \"../v1.djvu\";", "",
                                        " if ( vol ==2  )doc_djvu=", " \"../v2.djvu\";", "",
                                        " if ( vol ==3  )doc_djvu=", " \"../my%20v3.djvu\";", ""}));
    EXPECT_TRUE(has(head, " <p><font face=\"Courier New\" size=\"3\"> <br>"));
}

// ---- frameset and start page ---------------------------------------------------

using ReadingFrames = HtmlTest;

TEST_F(ReadingFrames, DjvuBundledBook) {
    write_reading_frames("R_d_content_book.htm", "book.djvu");
    EXPECT_EQ(lines_of("Read_book.djvu.htm"),
              (Lines{" <HTML>", " <HEAD>", " <TITLE>*** Read Book format djvu ***</TITLE>",
                     " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", " </HEAD>",
                     " <FRAMESET cols=\"30%,*\">", " <FRAME SRC=\"R_d_content_book.htm\" name=\"menu\"   >",
                     " <FRAME SRC=\"Init_book.djvu.htm\" name=\"main\">", " </FRAMESET>", " <NOFRAMES>", " <body>",
                     " <p>This page uses frames, but your browser doesn't support them.</p>", " </body>",
                     " </NOFRAMES>", " </html>"}));
    EXPECT_EQ(lines_of("Init_book.djvu.htm"),
              (Lines{" <html>", " <TITLE>*** Init Book formata djvu ***</TITLE>",
                     " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", " </head>",
                     " <body bgcolor=\"#C0C0C0\" text=\"#000000\">",
                     " <embed type=\"image/x.djvu\" src=\"../book.djvu\" width=\"100%\" height=\"100%\"  page=\"1            "
                     "\"  menu=true align=left ></embed>                      ",
                     " </body>", " </html>"}));
}

TEST_F(ReadingFrames, WrittenOncePerRunWithTheFullBookName) {
    write_reading_frames("R_d_content_book.htm", "book");
    write_reading_frames("R_d_other.htm", "other.djvu");
    EXPECT_TRUE(platform::file_exists("Read_book.djvu.htm"));
    EXPECT_FALSE(platform::file_exists("Read_other.djvu.htm"));
    // Later references only hand their file page back.
    AUTONAME("other.djvu", "0012      ", "R_d_other.htm");
    EXPECT_EQ(state().file_page_text, "0012");
    EXPECT_FALSE(platform::file_exists("Read_other.djvu.htm"));
}

TEST_F(ReadingFrames, IndirectAndPdfStartPages) {
    struct Case {
        std::string locate, document, format, book, start_name, embed;
    };
    const Case cases[] = {
        {"local  ", ".djvu", "indirect", "book.djvu", "Init_book.djvu.htm",
         " <embed type=\"image/x.djvu\" src=\"book/0001.djvu\"  width=\"100%\" height=\"100%\"  menu=true align=left "
         "></embed>"},
        {"remoute", ".djvu", "indirect", "book.djvu", "Init_book.djvu.htm",
         " <embed type=\"image/x.djvu\" src=\"book/directory.djvu\"  width=\"100%\" height=\"100%\"  menu=true "
         "align=left ></embed>"},
        {"local  ", ".pdf ", "bundled ", "book.pdf", "Init_book.pdf.htm",
         " <embed type=\"image/x.pdf\"  src=\"../book.pdf\" width=\"100%\" height=\"100%\"             menu=true "
         "align=left ></embed>                        "},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        params::BookParameters& b = params::book();
        b.Locate_doc = c.locate;
        b.document = c.document;
        b.Format_doc = c.format;
        state().volume_folders[0] = "/home/u/books/book";
        write_reading_frames("R_d_content_book.htm", c.book);
        const Lines start = lines_of(c.start_name);
        EXPECT_TRUE(has(start, c.embed)) << c.start_name << " " << c.locate;
        EXPECT_EQ(has(start, " <body bgcolor=\"#C0C0C0\" text=\"#000000\">"), c.document == ".djvu");
    }
}

// ---- names, paragraphs and page ends --------------------------------------------

using PagePieces = HtmlTest;

TEST_F(PagePieces, PageNames) {
    EXPECT_EQ(NAME_WRITE("/home/u/content_abc.txt", 9, 15), "R_d_content_abc.htm");
    state().html_file_prefix = "R_p_";
    EXPECT_EQ(NAME_WRITE("content_abc.txt", 1, 15), "R_p_content_abc.htm");
    EXPECT_EQ(NAME_READ("content_abc.txt", 7), "content");
}

TEST_F(PagePieces, LinkParagraphsAndEnds) {
    platform::OutputFile& page = state().page;
    page.open("p.htm");
    CALL_INDEX(page, "R_d_index_book.htm");
    CALL_INDEX_VOL();
    params::book().document_type = 2;
    BACK_CONTENT(page, "R_d_content_book.htm");
    params::book().document_type = 3;
    BACK_CONTENT(page, "R_d_content_book.htm");
    EPILOG_EXT_IND(page);
    EXPECT_EQ(state().epilog_written, 0);
    EPILOG_HTML(page);
    EXPECT_EQ(state().epilog_written, 1);
    page.close();
    const std::string back = w(" <p><b><i><a href=\"R_d_content_book.htm\" target=\"menu\">&lt;&lt;=======</a><font "
                               "color=\"#000000\" size=2 >Возврат к оглавлению</font></font></i></b></p>"_w);
    EXPECT_EQ(lines_of("p.htm"),
              (Lines{" <p> <i><font color=\"#000000\" size=\"2\" ><b> ",
                     w(" Переход к предметному указателю( к Index)"_w),
                     "   <a href=\"R_d_index_book.htm\" target =\"menu\" >======&gt;&gt;</a></b></font></i></p>",
                     " <hr>", "  <i><b><font color=\"#000000\" size=\"2\" > ",
                     w(" Переход к предметному указателю( к Index)"_w), " </font></b></i><br>", "  <hr>", back, back,
                     " <hr>", w(" <b>Возврат по кнопке броузера</b>"_w), " </body>", " </html>", " </body>", " </html>"}));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(PagePieces, LongContentsPageNameIsWrittenWhole) {
    platform::OutputFile& page = state().page;
    page.open("p.htm");
    const std::string name(200, 'n');
    BACK_CONTENT(page, name + ".htm");
    page.close();
    EXPECT_NE(lines_of("p.htm")[0].find("</p>"), std::string::npos);
}

TEST_F(PagePieces, ClosedPageRefusesLines) {
    state().page.open("p.htm");
    state().page.close();
    EXPECT_THROW(EPILOG_HTML(state().page), platform::FileError);
}

// ---- notice box ---------------------------------------------------------------

using NoticeBox = HtmlTest;

Lines tips_lines() {
    state().page.open("tips.htm");
    TIPS();
    state().page.close();
    return lines_of("tips.htm");
}

TEST_F(NoticeBox, FormsOfTheBook) {
    params::BookParameters& b = params::book();
    b.document = ".pdf ";
    b.Format_doc = "bundled ";
    b.document_type = 2;
    Lines box = tips_lines();
    EXPECT_TRUE(has(box, w(" для работы с книгой  формата PDF(Book)"_w)));
    EXPECT_EQ(box.back(), " <hr>");
    EXPECT_FALSE(has(box, w("  КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\">"_w)));
    b.Format_doc = "indirect";
    b.document_type = 3;
    box = tips_lines();
    EXPECT_TRUE(has(box, w(" для работы с книгой  формата PDF(Multipage)"_w)));
    EXPECT_EQ(box.back(), "  </FONT></MARQUEE>  </TR></TBODY></TABLE>");

    b.document = ".djvu";
    b.Format_doc = "bundled ";
    b.call_page = 1;
    box = tips_lines();
    EXPECT_EQ(box.size(), 8u);  // the heading lines, the format line, F and U
    EXPECT_TRUE(has(box, w(" для работы с книгой   формата DJVU(Bundled) в режиме OFF-LINE"_w)));
    b.call_page = 2;
    box = tips_lines();
    EXPECT_TRUE(has(box, w(" &nbsp;1.&nbsp;&nbsp;Cтраницы книги формата DJVU вызываются путём"_w)));
    EXPECT_TRUE(has(box, w("  КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\">"_w)));

    b.call_page = 1;
    b.Locate_doc = "remoute";
    b.Format_doc = "indirect";
    box = tips_lines();
    EXPECT_TRUE(has(box, w(" для работы с книгой   формата DJVU(Indirect) в режиме ON-LINE"_w)));
    EXPECT_TRUE(has(box, w("  КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\">"_w)));
}

// ---- pictures, link count, ruler ---------------------------------------------------

using SmallWriters = HtmlTest;

TEST_F(SmallWriters, PictureTags) {
    params::book().image = "png";
    std::string line = "a ^map1^ b ^map2^ c";
    EXPECT_TRUE(REPLACE_NAME_TEG_IMAGE(line));
    EXPECT_EQ(line, "a <img src=\"images/map1.png\"> b <img src=\"images/map2.png\"> c");
    line = "only ^ one";
    EXPECT_FALSE(REPLACE_NAME_TEG_IMAGE(line));
    EXPECT_EQ(line, "only ^ one");
    line = "^a\"b^";
    EXPECT_FALSE(REPLACE_NAME_TEG_IMAGE(line));
    line = "^my map^";
    EXPECT_TRUE(REPLACE_NAME_TEG_IMAGE(line));
    EXPECT_EQ(line, "<img src=\"images/my%20map.png\">");
}

TEST_F(SmallWriters, LinkCountPage) {
    GENER_HYPERLINK(1234);
    const Lines page = lines_of("hyperlink.htm");
    ASSERT_EQ(page.size(), 11u);
    EXPECT_EQ(page[1], w(" <TITLE> Общее количество гиперссылок  </TITLE>"_w));
    EXPECT_EQ(page[6], "  ");
    EXPECT_EQ(page[7], w(" &nbsp;&nbsp;&nbsp; Всего сгенерировано   1234 гиперссылок."_w));
    GENER_HYPERLINK(123456);
    EXPECT_EQ(lines_of("hyperlink.htm")[7], w(" &nbsp;&nbsp;&nbsp; Всего сгенерировано  123456 гиперссылок."_w));
}

TEST_F(SmallWriters, ColumnRuler) {
    PRINT_NUMBER_COLUMN();
    EXPECT_EQ(console.lines(),
              (Lines{" 123456789111111111122222222223333333333444444444455555555556666666666777",
                     "          012345678901234567890123456789012345678901234567890123456789012"}));
}

// ---- letter bars and per-letter pages -----------------------------------------------

using LetterPages = HtmlTest;

TEST_F(LetterPages, BarsLinkEveryLetterPage) {
    params::book().index_page_naming = "Index    ";
    state().page.open("p.htm");
    EPILOG_HTML_VOL_E("book");
    EPILOG_HTML_VOL_R("book");
    state().page.close();
    const Lines bars = lines_of("p.htm");
    ASSERT_EQ(bars.size(), 27u + 29u);
    EXPECT_EQ(bars[0], " <a href=\"R_d_a_Index_e.htm\" >A</a>&nbsp;");
    EXPECT_EQ(bars[25], " <a href=\"R_d_z_Index_e.htm\" >Z</a>&nbsp;");
    EXPECT_EQ(bars[26], " <hr>");
    EXPECT_EQ(bars[27], w(" <a href=\"R_d_a_Index_r.htm\" >А</a>&nbsp;"_w));
    EXPECT_EQ(bars[33], w(" <a href=\"R_d_zh_Index_r.htm\" >Ж</a>&nbsp;"_w));
    EXPECT_EQ(bars[51], w(" <a href=\"R_d_shch_Index_r.htm\" >Щ</a>&nbsp;"_w));
    EXPECT_EQ(bars.back(), " <hr>");
    params::book().index_page_naming = "name_base";
    state().page.open("q.htm");
    EPILOG_HTML_VOL_E("my_book");
    state().page.close();
    EXPECT_EQ(lines_of("q.htm")[0], " <a href=\"R_d_a_my_book_e.htm\" >A</a>&nbsp;");
}

TEST_F(LetterPages, OnePagePerLetterWithItsBar) {
    test::small_book();
    params::BookParameters& b = params::book();
    letter_set("eng", "Index    ");
    write_lines("a_Index_e.txt", {"Algebra, 12"});
    GENER_FILE_INDEX_SET("book", "book", "R_d_content_book.htm");
    EXPECT_EQ(b.text_kind, 2);
    EXPECT_EQ(state().generated_file_count, 26);
    EXPECT_EQ(state().epilog_written, 1);
    EXPECT_FALSE(platform::file_exists("b_Index_e.txt"));
    const Lines a = test::body_of("R_d_a_Index_e.htm");
    EXPECT_EQ(a[0], "&nbsp;Algebra,&nbsp;"
                        "<a HREF=\"javascript:void(0)\"onClick  =  \"openDJVU('0014')\" target=main > 12  </a>    <br>");
    const Lines bpage = test::body_of("R_d_b_Index_e.htm");
    ASSERT_EQ(bpage.size(), 4u + 27u + 3u);
    EXPECT_EQ(bpage[0], " <hr>");
    EXPECT_EQ(bpage[4], " <a href=\"R_d_a_Index_e.htm\" >A</a>&nbsp;");
    EXPECT_EQ(bpage.back(), " </html>");
    EXPECT_TRUE(console.contains("     26 R_d_z_Index_e.htm           0"_oem));
    EXPECT_TRUE(console.contains("      1 R_d_a_Index_e.htm           1"_oem));
    EXPECT_FALSE(platform::file_exists("R_d_a_Index_r.htm"));
}

TEST_F(LetterPages, BothAlphabetsAndNoSet) {
    test::small_book();
    letter_set("all", "name_base");
    GENER_FILE_INDEX_SET("bk", "bk", "c.htm");
    EXPECT_EQ(state().generated_file_count, 54);
    EXPECT_TRUE(platform::file_exists("R_d_ja_bk_r.htm"));
    EXPECT_TRUE(platform::file_exists("R_d_a_bk_e.htm"));
    test::reset_all_areas();
    console.clear();
    params::book().index_type = "   ";
    GENER_FILE_INDEX_SET("bk", "bk", "c.htm");
    EXPECT_EQ(params::book().text_kind, 2);
    EXPECT_EQ(state().generated_file_count, 0);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(LetterPages, OutlineOfALetterSet) {
    test::small_book();
    outline_on();
    letter_set("all", "Index    ");
    write_lines("a_Index_e.txt", {"Algebra, 12"});
    GENER_FILE_INDEX_SET("book", "book", "c.htm");
    state().outline.close();
    const Lines outline = lines_of("bookmarks.htm");
    const Lines start(outline.begin() + 6, outline.begin() + 15);
    EXPECT_EQ(start, (Lines{" <li> <a href=\"\">    SUBJECT INDEX</a></li>", " <ul> 1", " <ul> 2",
                            " <li> <a href=\"\">A</a></li>", " <ul> 3", " <li><a href=\"#0014\"> Algebra, 12</a></li>",
                            " </ul> 2", " <li> <a href=\"\">B</a></li>", " <ul> 3"}));
    const auto russian = std::find(outline.begin(), outline.end(), w(" <li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"_w));
    ASSERT_NE(russian, outline.end());
    EXPECT_EQ(*(russian - 1), " </ul> 1");
    EXPECT_EQ(*(russian + 1), " <ul> 2");
    EXPECT_EQ(*(russian + 2), w(" <li> <a href=\"\">А</a></li>"_w));
    EXPECT_EQ(outline.back(), " </ul> 2");
    EXPECT_EQ(state().outline_depth, 2);
}

}  // namespace
}  // namespace quillary::html
