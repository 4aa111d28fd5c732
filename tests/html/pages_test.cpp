// Page head, frameset and start page, names, paragraphs, notice box, pictures,
// link count, letter bars and the per-letter index pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "html/page_head.hpp"
#include "html/pages.hpp"
#include "html/reading_frames.hpp"
#include "html/state.hpp"
#include "html_test.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/book_fixtures.hpp"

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
    params::book().text_kind = params::TextKind::contents;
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
        "   var e = window.event;",
        "   if (e) {",
        "     // the link's own javascript: address would be sent to the frame too",
        "     e.preventDefault();",
        "     if (e.type != \"click\" && e.currentTarget) e.currentTarget.onclick = function () { return false; };",
        "   }",
        "   var address = \"Init_book.djvu.htm?page=\" + page;",
        "   myWin= open(address, \"main\", ",
        "     \"width=500,height=400,status=yes,toolbar=yes,menubar=yes\");",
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

// The script opens the start page that write_reading_frames writes: the book
// name with the document's extension, escaped for an address.
TEST_F(PageHead, StartPageOfTheLinks) {
    struct Case {
        std::string document, book, address;
    };
    const Case cases[] = {
        {".djvu", "book", "   var address = \"Init_book.djvu.htm?page=\" + page;"},
        {".djvu", "book.djvu", "   var address = \"Init_book.djvu.htm?page=\" + page;"},
        {".pdf ", "book", "   var address = \"Init_book.pdf.htm?page=\" + page;"},
        {".pdf ", "my \"book\".pdf", "   var address = \"Init_my%20%22book%22.pdf.htm?page=\" + page;"},
    };
    for (const Case& c : cases) {
        for (const int kind : {1, 2}) {
            test::reset_all_areas();
            params::book().document = params::BookDocument(c.document);
            params::book().text_kind = test::text_kind_numbered(kind);
            const Lines head = head_for(c.book);
            EXPECT_TRUE(has(head, c.address)) << c.book << " " << kind;
            // Nothing is written into another frame's document.
            EXPECT_EQ(count_starting(head, "   myWin.document"), 0u);
        }
    }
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
    // "2 " in a link's volume argument: the query takes the number.
    const auto at = std::find(head.begin(), head.end(), "   var address = \"Init_v1.djvu.htm?page=\" + page;");
    ASSERT_NE(at, head.end());
    EXPECT_EQ(*(at + 1), "   address += \"&vol=\" + parseInt(vol, 10);");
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
              (Lines{" <html>",
                     " <TITLE>*** Init Book formata djvu ***</TITLE>",
                     " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
                     " </head>",
                     " <body bgcolor=\"#C0C0C0\" text=\"#000000\">",
                     " <script language=\"JavaScript\">",
                     " var page = \"\";",
                     " var vol = 1;",
                     " var found = /[?&]page=(\\d+)/.exec(location.search);",
                     " if (found) page = found[1];",
                     " found = /[?&]vol=(\\d+)/.exec(location.search);",
                     " if (found) vol = Number(found[1]);",
                     " var doc_djvu=\"../book.djvu\";",
                     " var viewer_file=\"../book.djvu\";",
                     " var volume=\"\";",
                     " if ((navigator.mimeTypes && navigator.mimeTypes[\"image/x.djvu\"]) || \"ActiveXObject\" in window)",
                     " document.write('<embed type=\"image/x.djvu\" src=\"' + doc_djvu + '\" width=\"100%\" "
                     "height=\"100%\" page=\"' + (page || \"1\") + '\" menu=true align=left ></embed>');",
                     " else {",
                     " document.write('<div id=\"no_djvu_viewer\" style=\"margin:2em;padding:0.5em 1.5em;"
                     "background:#EFFFE2;color:#000000;border:1px solid #808080;font-family:Times New Roman,Times,serif\">'",
                     w("  + '<p><b>Этот браузер не показывает страницы книг DjVu.</b></p>'"_w),
                     w("  + (page ? '<p>Выбрана страница <b id=\"djvu_page\">' + Number(page) + '</b> файла ' + "
                       "(volume ? 'тома <b id=\"djvu_volume\">' + volume + '</b>' : 'книги') + '.</p>' : '')"_w),
                     w("  + '<p>Откройте файл в программе просмотра DjVu, например djview' + "
                       "(page ? ', и перейдите на эту страницу' : '') + ':</p>'"_w),
                     "  + '<p><a id=\"djvu_file\" href=\"' + viewer_file + '\"></a></p></div>');",
                     " var link = document.getElementById(\"djvu_file\");",
                     " try { link.textContent = decodeURIComponent(viewer_file.slice(3)); } catch (e) { "
                     "link.textContent = viewer_file.slice(3); }",
                     " }",
                     " </script>",
                     " <noscript>",
                     " <embed type=\"image/x.djvu\" src=\"../book.djvu\" width=\"100%\" height=\"100%\"  page=\"1            "
                     "\"  menu=true align=left ></embed>                      ",
                     " </noscript>",
                     " </body>",
                     " </html>"}));
}

// Where the browser has no DjVu viewer, the start page names the file to
// open in one: the copy with the outline when it lies beside the book (or
// beside a volume's file) and holds it as it is now, else the book file;
// after the embedding the page is written again with what the run left, and
// the copies it does not name for being out of date are handed back.
TEST_F(ReadingFrames, DjvuViewerFileIsTheCopyWithTheOutline) {
    namespace fs = std::filesystem;
    params::BookParameters& b = params::book();
    b.volumes = 2;
    b.volume_name_list[0] = "v1.djvu";
    b.volume_name_list[1] = "my v2.djvu";
    ASSERT_TRUE(platform::make_dirs("shelf/v1"));
    const fs::path shelf = fs::current_path() / "shelf";
    quillary::testing::make_djvu_book(shelf / "v1.djvu");
    quillary::testing::make_djvu_book(shelf / "my v2.djvu");
    fs::copy_file(shelf / "my v2.djvu", shelf / "my v2.new.djvu");
    const std::string folder = platform::current_dir();
    ASSERT_TRUE(platform::change_dir("shelf/v1"));
    write_reading_frames("R_d_content_v1.htm", "v1.djvu");
    const Lines before = lines_of("Init_v1.djvu.htm");
    EXPECT_TRUE(has(before, " var viewer_file=\"../v1.djvu\";"));
    EXPECT_TRUE(has(before, " if ( vol ==1  ){viewer_file=\"../v1.djvu\";volume=\"I\";}"));
    EXPECT_TRUE(has(before, " if ( vol ==2  ){viewer_file=\"../my%20v2.new.djvu\";volume=\"II\";}"));

    // The embedding wrote the first volume's copy; the run is elsewhere now.
    fs::copy_file(shelf / "v1.djvu", shelf / "v1.new.djvu");
    ASSERT_TRUE(platform::change_dir(folder));
    EXPECT_TRUE(name_viewer_files().empty());
    const Lines after = lines_of("shelf/v1/Init_v1.djvu.htm");
    EXPECT_TRUE(has(after, " var viewer_file=\"../v1.new.djvu\";"));
    EXPECT_TRUE(has(after, " if ( vol ==1  ){viewer_file=\"../v1.new.djvu\";volume=\"I\";}"));
    EXPECT_TRUE(has(after, " if ( vol ==2  ){viewer_file=\"../my%20v2.new.djvu\";volume=\"II\";}"));
    EXPECT_FALSE(platform::file_exists("Init_v1.djvu.htm"));

    // Volume 2's file replaced after its copy was made: its own file is
    // named, and its copy handed back once, with its volume.
    fs::last_write_time(shelf / "my v2.djvu", fs::last_write_time(shelf / "my v2.new.djvu") + std::chrono::seconds(5));
    const std::vector<StaleCopy> stale = name_viewer_files();
    const Lines replaced = lines_of("shelf/v1/Init_v1.djvu.htm");
    EXPECT_TRUE(has(replaced, " if ( vol ==1  ){viewer_file=\"../v1.new.djvu\";volume=\"I\";}"));
    EXPECT_TRUE(has(replaced, " if ( vol ==2  ){viewer_file=\"../my%20v2.djvu\";volume=\"II\";}"));
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].volume, 2);
    EXPECT_EQ(stale[0].book, (shelf / "my v2.djvu").string());
    EXPECT_EQ(stale[0].copy.path, (shelf / "my v2.new.djvu").string());
    EXPECT_EQ(stale[0].copy.verdict, tools::DjvuCopy::Verdict::older);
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

// A page set's pages are plain links: its start page only shows the first
// file. The others show the page of their query, through a script.
TEST_F(ReadingFrames, IndirectPdfAndVolumeStartPages) {
    struct Case {
        params::BookPlace locate;
        std::string document;
        params::BookFormat format;
        int volumes;
        std::string book, start_name;
        Lines present;
        bool script;
    };
    const Case cases[] = {
        {params::BookPlace::local, ".djvu", params::BookFormat::indirect, 0, "book.djvu", "Init_book.djvu.htm",
         {" <embed type=\"image/x.djvu\" src=\"book/0001.djvu\"  width=\"100%\" height=\"100%\"  menu=true align=left "
          "></embed>"},
         false},
        {params::BookPlace::remote, ".djvu", params::BookFormat::indirect, 0, "book.djvu", "Init_book.djvu.htm",
         {" <embed type=\"image/x.djvu\" src=\"book/directory.djvu\"  width=\"100%\" height=\"100%\"  menu=true "
          "align=left ></embed>"},
         false},
        {params::BookPlace::local, ".pdf ", params::BookFormat::bundled, 0, "book.pdf", "Init_book.pdf.htm",
         {" var doc_djvu=\"../book.pdf\";",
          " document.write('<embed type=\"application/pdf\" src=\"' + doc_djvu + (page ? \"#page=\" + page : \"\") + "
          "'\" width=\"100%\" height=\"100%\" menu=true align=left ></embed>');",
          " <embed type=\"application/pdf\"  src=\"../book.pdf\" width=\"100%\" height=\"100%\"             menu=true "
          "align=left ></embed>                        "},
         true},
        {params::BookPlace::local, ".pdf ", params::BookFormat::bundled, 2, "v1.pdf", "Init_v1.pdf.htm",
         {" if ( vol ==1  )doc_djvu=", " \"../v1.pdf\";", " if ( vol ==2  )doc_djvu=", " \"../my%20v2.pdf\";"},
         true},
    };
    for (const Case& c : cases) {
        test::reset_all_areas();
        params::BookParameters& b = params::book();
        b.Locate_doc = c.locate;
        b.document = params::BookDocument(c.document);
        b.Format_doc = c.format;
        b.volumes = c.volumes;
        b.volume_name_list[0] = "v1.pdf";
        b.volume_name_list[1] = "my v2.pdf";
        state().volume_folders[0] = "/home/u/books/book";
        write_reading_frames("R_d_content_book.htm", c.book);
        const Lines start = lines_of(c.start_name);
        for (const std::string& line : c.present) EXPECT_TRUE(has(start, line)) << c.start_name << " " << line;
        EXPECT_EQ(has(start, " <script language=\"JavaScript\">"), c.script) << c.start_name;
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
    params::book().document_type = params::DocumentType::index_file;
    BACK_CONTENT(page, "R_d_content_book.htm");
    params::book().document_type = params::DocumentType::letter_set;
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
    b.document = params::BookDocument(".pdf ");
    b.Format_doc = params::BookFormat::bundled;
    b.document_type = params::DocumentType::index_file;
    Lines box = tips_lines();
    EXPECT_TRUE(has(box, w(" для работы с книгой  формата PDF(Book)"_w)));
    EXPECT_EQ(box.back(), " <hr>");
    EXPECT_FALSE(has(box, w("  КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\">"_w)));
    b.Format_doc = params::BookFormat::indirect;
    b.document_type = params::DocumentType::letter_set;
    box = tips_lines();
    EXPECT_TRUE(has(box, w(" для работы с книгой  формата PDF(Multipage)"_w)));
    EXPECT_EQ(box.back(), "  </FONT></MARQUEE>  </TR></TBODY></TABLE>");

    b.document = params::BookDocument(".djvu");
    b.Format_doc = params::BookFormat::bundled;
    b.call_page = 1;
    box = tips_lines();
    EXPECT_EQ(box.size(), 8u);  // the heading lines, the format line, F and U
    EXPECT_TRUE(has(box, w(" для работы с книгой   формата DJVU(Bundled) в режиме OFF-LINE"_w)));
    b.call_page = 2;
    box = tips_lines();
    EXPECT_TRUE(has(box, w(" &nbsp;1.&nbsp;&nbsp;Cтраницы книги формата DJVU вызываются путём"_w)));
    EXPECT_TRUE(has(box, w("  КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\">"_w)));

    b.call_page = 1;
    b.Locate_doc = params::BookPlace::remote;
    b.Format_doc = params::BookFormat::indirect;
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
    letter_set(params::IndexCharset::eng, "Index    ");
    write_lines("a_Index_e.txt", {"Algebra, 12"});
    GENER_FILE_INDEX_SET("book", "book", "R_d_content_book.htm");
    EXPECT_EQ(b.text_kind, params::TextKind::index);
    EXPECT_EQ(state().generated_file_count, 26);
    EXPECT_EQ(state().epilog_written, 1);
    EXPECT_FALSE(platform::file_exists("b_Index_e.txt"));
    // The pages come out with their final spacing ("R_" pages are spaced as
    // they are written): a leading entity stays, the others are blanks.
    const Lines a = test::body_of("R_d_a_Index_e.htm");
    EXPECT_EQ(a[0], "&nbsp; Algebra, "
                        "<a HREF=\"javascript:void(0)\"onClick  =  \"openDJVU('0014')\" target=main > 12  </a>    <br>");
    const Lines bpage = test::body_of("R_d_b_Index_e.htm");
    ASSERT_EQ(bpage.size(), 4u + 27u + 3u);
    EXPECT_EQ(bpage[0], " <hr>");
    EXPECT_EQ(bpage[4], " <a href=\"R_d_a_Index_e.htm\" >A</a> ");
    EXPECT_EQ(bpage.back(), " </html>");
    EXPECT_TRUE(console.contains("     26 R_d_z_Index_e.htm           0"_oem));
    EXPECT_TRUE(console.contains("      1 R_d_a_Index_e.htm           1"_oem));
    EXPECT_FALSE(platform::file_exists("R_d_a_Index_r.htm"));
}

TEST_F(LetterPages, BothAlphabetsAndNoSet) {
    test::small_book();
    letter_set(params::IndexCharset::all, "name_base");
    GENER_FILE_INDEX_SET("bk", "bk", "c.htm");
    EXPECT_EQ(state().generated_file_count, 54);
    EXPECT_TRUE(platform::file_exists("R_d_ja_bk_r.htm"));
    EXPECT_TRUE(platform::file_exists("R_d_a_bk_e.htm"));
    test::reset_all_areas();
    console.clear();
    params::book().index_type = params::IndexType::one_file;
    GENER_FILE_INDEX_SET("bk", "bk", "c.htm");
    EXPECT_EQ(params::book().text_kind, params::TextKind::index);
    EXPECT_EQ(state().generated_file_count, 0);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(LetterPages, OutlineOfALetterSet) {
    test::small_book();
    outline_on();
    letter_set(params::IndexCharset::all, "Index    ");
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
