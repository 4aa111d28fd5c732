// Job 6, the library catalog, through the real quillary binary: a small
// library (a DjVu and a PDF book, a rejected title part, an "@" folder, a
// folder without parameter file) catalogued whole with every written file
// compared; the search page opened from disk in headless Chromium; job 3 on
// both catalog folders and their scripts run, so that the new catalog
// documents carry outline items that open the book files. Then a table over
// the kinds and scopes, keyword mode, a second run over an edited contents
// file, and the runs that stop before the catalog is complete.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <sstream>

#include "bad_input_support.hpp"
#include "job23_support.hpp"
#include "platform/process.hpp"
#include "support/browser.hpp"

namespace quillary::e2e::job23 {
namespace {

// The creation line's date: SOURCE_DATE_EPOCH 1781222400 is 12 June 2026.
const std::vector<std::string> kEpoch = {"SOURCE_DATE_EPOCH=1781222400"};

class CatalogJob : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        // The word processor notes its folder and arguments; it opens nothing.
        testing::write_bytes(program / "word.sh", "#!/bin/sh\necho \"$PWD|$*\" >> \"$(dirname \"$0\")/word.log\"\n");
        fs::permissions(program / "word.sh", fs::perms::owner_all);
        testing::write_bytes(program / "Path_to_word_processor.dat", " \"" + (program / "word.sh").string() + "\" end_Path \n");
        write_text(dir.path() / "keys_en.txt", {"optics;lenses;lasers;holography;"});
        write_text(dir.path() / "keys_ru.txt", {"лазер;излучение;голография;"});
    }

    // Keyword mode, from the keyword question to the index question's answer:
    // the English file, a Russian one, no mixed one, no printing; an index
    // answer that is no number, then `index_search` ("1" or "0").
    std::vector<std::string> keyword_answers(const std::string& index_search = "1") const {
        return {"1", "", (dir.path() / "keys_en.txt").string(), "y", "", (dir.path() / "keys_ru.txt").string(),
                "n", "n", "i", index_search};
    }

    void book_folder(const std::string& folder, const std::string& book_file, const std::vector<std::string>& contents,
                     const fs::path& where) {
        fs::create_directories(where / folder);
        if (!book_file.empty())
            write_text(where / folder / ("param_" + folder + ".txt"),
                       {"// the book's parameters", "file_name_book_djvu=" + book_file, "shift=2"});
        if (!contents.empty()) write_text(where / folder / ("content_" + folder + ".txt"), contents);
    }

    // Two good books (DjVu and PDF), a rejected title part, an "@" folder and
    // a folder without parameter file.
    void make_library(const fs::path& where) {
        testing::make_djvu_book(where / "optics.djvu");
        testing::make_pdf_book(where / "Лазеры.pdf");
        book_folder("optics", "optics.djvu",
                    {"<h4> Optics </h4>", "<h5> E. Hecht </h5>", "<h6> Addison-Wesley, 2002 </h6>",
                     "<h4>TABLE OF CONTENTS</h4>", "1. Light 1", "2. Lenses 2", "3. Mirrors 3", "4. Prisms 3",
                     "5. Lasers 3"},
                    where);
        book_folder("Лазеры_p", "Лазеры.pdf",
                    {"<h4>Лазеры</h4>", "<h5>О.Звелто</h5>", "<h6>Мир, 1990</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>",
                     "Глава 1. Излучение 1"},
                    where);
        book_folder("tagless", "tagless.djvu", {"<h4>T</h4>", "<h5>A</h5>", "text", "<h4>ОГЛАВЛЕНИЕ</h4>"}, where);
        book_folder("@drafts", "drafts.djvu", {"<h4>D</h4>", "<h5>A</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"}, where);
        book_folder("noparam", "", {"<h4>N</h4>", "<h5>A</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"}, where);
    }

    // The menu's job 6 and the window pause, then `kind`, then the given answers.
    testing::BinaryRun run_job6(const std::vector<std::string>& answers) {
        std::vector<std::string> all = {"1064", "", ""};
        all.insert(all.end(), answers.begin(), answers.end());
        last = testing::run_binary("quillary", {}, program, joined(all), kEpoch);
        return last;
    }
    // Answers from the folder prompt's pause to the end: the picked file, the
    // pause after it, `scope`, the book loop's pauses, the word-processor
    // step's two pauses, no classification, the exit pause.
    std::vector<std::string> rest(const fs::path& picked, const std::vector<std::string>& scope, int loop_pauses) {
        std::vector<std::string> out = {"", picked.string(), ""};
        out.insert(out.end(), scope.begin(), scope.end());
        for (int k = 0; k < loop_pauses; ++k) out.push_back("");
        for (const char* a : {"", "", "n", "n", ""}) out.push_back(a);
        return out;
    }

    // Job 3 on a catalog folder (without embedding), then its script.
    void render_and_embed(const fs::path& folder, const std::string& param, const std::string& contents,
                          const std::string& script) {
        run({"1069", "", "", (folder / param).string(), contents, "", ""});
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(folder / "bookmarks.htm")) << report();
        platform::RunOptions options;
        options.capture_output = options.capture_errors = true;
        const platform::ProcessResult embed = platform::run_program({"sh", platform::from_fs_path(folder / script)}, options);
        ASSERT_TRUE(embed.ok()) << embed.output << embed.errors;
    }

    fs::path library = dir.path() / "lib";
};

const std::string kDate = "<h6>    Создано:      12-Jun-26</h6>     ";

const std::string kLibraryHead =
    "<h4>Название библиотеки</h4>\n<h5>   составитель     </h5>\n" + kDate + "\n*\n"
    "*---  Краткая справка href='Quick_Reference/help_library.htm'\n"
    "*---  Поиск книг по каталогу. href='Library_catalog._Search_for_books.doc'\n"
    "*---  Поиск информации по всем оглавлениям и предметным указателям. href='Quick_Reference/Run_search.exe'\n"
    "*\n<h4>TABLE OF CONTENTS</h4>  \n";

const std::string kRejected =
    "***   tagless/content_tagless.txt\n"
    "Error in the title of the file \"content_...\". There is not one of the tags: <h4>, <h5>, <h6> or wrong any of "
    "the tags.\n";

// A head line of the search page right-aligned in its field (widths count
// windows-1251 characters).
std::string right(const std::string& utf8, std::size_t width) {
    const std::size_t n = platform::utf8_to_cp1251(utf8).size();
    return std::string(n < width ? width - n : 0, ' ') + utf8;
}

// An ASCII record padded with blanks to its field.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

TEST_F(CatalogJob, AWholeLibraryCatalogEveryFileAndTheFolderState) {
    make_library(library);
    // A keyword answer that is no number, then one out of range, are asked again.
    run_job6([&] {
        std::vector<std::string> a = {"s", "x1", "2", "0"};
        // Pauses in the loop: the rejected title part, the missing parameter file.
        const std::vector<std::string> more = rest(library / "optics.djvu", {"a", "n"}, 2);
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }());
    ASSERT_EQ(last.status, 0) << report();

    EXPECT_EQ(names_in(library),
              (std::set<std::string>{"@drafts", "Catalog_Library", "Catalog_Library.djvu", "Catalog_Library.pdf",
                                     "Catalog_Library_p", "Folder_Library.txt", "Library_catalog._Search_for_books.htm",
                                     "Processed_folder.txt", "Quick_Reference", "djvu.jpg", "noparam", "optics",
                                     "optics.djvu", "pdf.jpg", "tagless", "Лазеры.pdf", "Лазеры_p"}));
    EXPECT_EQ(names_in(library / "Catalog_Library"),
              (std::set<std::string>{"WinDjView.sh", "content_Catalog_Library.txt", "param_Catalog_Library.txt"}));
    EXPECT_EQ(names_in(library / "Catalog_Library_p"),
              (std::set<std::string>{"jpdf.sh", "content_Catalog_Library_p.txt", "param_Catalog_Library_p.txt"}));
    EXPECT_EQ(names_in(library / "Quick_Reference"), (std::set<std::string>{"djvu.jpg", "help_library.htm", "pdf.jpg"}));
    EXPECT_FALSE(fs::exists(library / "noparam" / "param_noparam.txt")) << "a missing parameter file is not created";

    EXPECT_EQ(utf8_text(library / "Folder_Library.txt"), "@drafts\nnoparam\noptics\ntagless\nЛазеры_p\n");
    EXPECT_EQ(utf8_text(library / "Processed_folder.txt"),
              "     2  noparam\n     3  optics\n     4  tagless\n     5  Лазеры_p\n");
    const std::string contents = kLibraryHead +
                                 "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n" + kRejected +
                                 "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n// @\n";
    EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt"), contents);
    EXPECT_EQ(utf8_text(library / "Catalog_Library_p" / "content_Catalog_Library_p.txt"), contents);

    const std::string lib = library.string();
    EXPECT_EQ(utf8_text(library / "Catalog_Library" / "param_Catalog_Library.txt"),
              joined({padded("file_name_book_djvu=Catalog_Library.djvu", 99),
                      padded("path_cont=" + lib + "/Catalog_Library/content_Catalog_Library.txt", 255),
                      "displacement=0", "Last_number=yes ", "shift= ", "form_Line_of_Library=yes ",
                      "remove_leadering=yes ", padded("name_base=Catalog_Library", 80), "document_type=1 ",
                      "bookmarks=1 ", "document=.djvu ", "Locate_doc=local ", "Format_doc=bundled "}));
    EXPECT_EQ(utf8_text(library / "Catalog_Library_p" / "param_Catalog_Library_p.txt"),
              joined({padded("file_name_book_djvu=Catalog_Library.pdf", 99),
                      padded("path_cont=" + lib + "/Catalog_Library_p/content_Catalog_Library_p.txt", 255),
                      "displacement=0", "Last_number=yes ", "shift= ", "form_Line_of_Library=yes ",
                      "remove_leadering=yes ", padded("name_base=Catalog_Library_p", 80), "document_type=1 ",
                      "bookmarks=1 ", padded("Link_to_Catalog=Catalog_Library.pdf", 99), "document=.pdf ",
                      "Locate_doc=local ", "Format_doc=bundled "}));
    const std::string bin = testing::bin_dir();
    EXPECT_EQ(testing::read_bytes(library / "Catalog_Library" / "WinDjView.sh"),
              "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'" + bin + "/quillary-embed-djvu' 'bookmarks.htm' '" +
                  lib + "/Catalog_Library.djvu'\n");
    EXPECT_EQ(testing::read_bytes(library / "Catalog_Library_p" / "jpdf.sh"),
              "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'" + bin +
                  "/quillary-embed-pdf' -i '~' -p '|' --apply 'bookmarks.txt' --out '" + lib +
                  "/Catalog_Library.new.pdf' '" + lib + "/Catalog_Library.pdf'\n");

    const std::string icon = "\" width=\"16\" height=\"16\" title=\"Чтобы открыть файл, кликните по картинке\" ></a></font><br>";
    EXPECT_EQ(utf8_text(library / "Library_catalog._Search_for_books.htm"),
              joined({
                  "<html>", "<body>", "<head>",
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"> ",
                  "<title>Search_for_books_in_the_library_catalog</title> ", "</head>",
                  "<h2 style=\"text-align:right\"><font color=\"#0707FF\" size=\"3\"><i>&nbsp;Library_catalog._Search_"
                  "for_books.doc</i></font></i></font></h2>",
                  right("<h2 align=\"center\" style=\"text-align:center\"><i><span style=\"color:navy\">Список&nbsp; "
                        "файлов &nbsp; библиотеки.</span></i></h2>", 130),
                  right("<h3 align=\"center\" style=\"text-align:center\"><span style=\"color:navy\">Файл предназначен "
                        "для поиска книг в библиотеке<i>", 130),
                  right("&nbsp; по авторам, по контексту из названия книги, по году издания</i></h3></span></p>", 100),
                  right("<p class=\"MsoNormal\">", 100),
                  right("<i>&nbsp;<img border=\"0\" src=\"pdf.jpg\" width=\"16\" height=\"16\">&nbsp;- гиперссылка к "
                        "файлу&nbsp;", 100),
                  right("формата <b>pdf</b>, &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; <img border=\"0\" "
                        "src=\"djvu.jpg\"", 100),
                  right(" width=\"16\" height=\"16\">&nbsp; -&nbsp;гиперссылка к файлу формата <b>djvu</b><br>", 100),
                  "Для файлов .doc переход по ссылке</span><span lang=\"EN-US\"><b>CTRL+&nbsp;\"клик\"</b><br>Поиск "
                  "информации",
                  right("&nbsp;<b><span lang=\"EN-US\">CTRL+F</span></b></span></i><span lang=\"EN-US\"><span "
                        "lang=\"EN-US\"", 100),
                  right("style=\"font-size: 12.0pt; font-family: Times New Roman\"><br><br>&nbsp;</span>", 100),
                  "<b><font color=\"brown\">E. Hecht,Optics,Addison-Wesley, 2002,</b><a  href=\"optics.djvu\"><img "
                  "border=\"0\" src=\"djvu.jpg" + icon,
                  "<br><b><font color=\"brown\">О.Звелто,Лазеры,Мир, 1990,</b><a  "
                  "href=\"Лазеры.pdf\"><img border=\"0\" src=\"pdf.jpg" + icon,
                  "</body>", "</html>",
              }));

    // The word processor was given the page in the library folder.
    EXPECT_EQ(testing::read_bytes(program / "word.log"), lib + "|Library_catalog._Search_for_books.htm\n");
    EXPECT_TRUE(said(" ----- Созданы папки Catalog_Library и Catalog_Library_p полностью готовые для создания закладок ----"))
        << report();
    EXPECT_TRUE(said("-----EXIT-------")) << report();

    // From disk in headless Chromium the icons show and a click on each opens
    // its book file (the DjVu one as a download).
    const std::string chromium = testing::chromium_program();
    if (!chromium.empty()) {
        platform::RunOptions options;
        options.capture_output = options.capture_errors = true;
        options.environment = {"TMPDIR=" + dir.str()};  // the driver's browser folder
        const platform::ProcessResult clicks = platform::run_program(
            {"python3", testing::source_dir() + "/tests/catalog/search_page_click.py", chromium,
             platform::from_fs_path(library / "Library_catalog._Search_for_books.htm")},
            options);
        ASSERT_TRUE(clicks.ok()) << clicks.output << clicks.errors;
        const std::string url = "file://" + lib + "/";
        EXPECT_EQ(clicks.output,
                  "IMAGE " + url + "pdf.jpg 16x16 complete\nIMAGE " + url + "djvu.jpg 16x16 complete\nIMAGE " + url +
                      "djvu.jpg 16x16 complete\nIMAGE " + url + "pdf.jpg 16x16 complete\nLINK 0 " + url +
                      "optics.djvu\nLINK 1 " + url + "%D0%9B%D0%B0%D0%B7%D0%B5%D1%80%D1%8B.pdf\nCLICK 0 download " +
                      url + "optics.djvu\nCLICK 1 open " + url + "%D0%9B%D0%B0%D0%B7%D0%B5%D1%80%D1%8B.pdf\nDONE\n");
    }

    // Job 3 renders each catalog folder like a book; its script embeds the
    // outline, whose book items open the book files beside the catalog.
    render_and_embed(library / "Catalog_Library", "param_Catalog_Library.txt", "content_Catalog_Library.txt",
                     "WinDjView.sh");
    render_and_embed(library / "Catalog_Library_p", "param_Catalog_Library_p.txt", "content_Catalog_Library_p.txt",
                     "jpdf.sh");
    const std::string djvu = testing::outline_text(testing::read_djvu_outline(library / "Catalog_Library.new.djvu"));
    EXPECT_NE(djvu.find("* E. Hecht, Optics, Addison-Wesley, 2002, -> optics.djvu"), std::string::npos) << djvu;
    EXPECT_NE(djvu.find("* О.Звелто, Лазеры, Мир, 1990, -> Лазеры.pdf"), std::string::npos) << djvu;
    EXPECT_NE(djvu.find("*---  Краткая справка -> Quick_Reference/help_library.htm"), std::string::npos) << djvu;
    const std::string pdf = testing::outline_text(testing::read_pdf_outline(library / "Catalog_Library.new.pdf"));
    EXPECT_NE(pdf.find("* E. Hecht, Optics, Addison-Wesley, 2002, -> launch:optics.djvu"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("* О.Звелто, Лазеры, Мир, 1990, -> launch:Лазеры.pdf"), std::string::npos) << pdf;
}


// Two runs per kind and scope over the same library, without and with
// keywords: the files it names, the contents it writes (head, entries,
// branch entries, keyword lines) and the search rows.
TEST_F(CatalogJob, KindsAndScopes) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;  // from the kind question to the end
        std::string page;                  // the search page
        std::string pdf_contents;          // the contents file's name in Catalog_Library_p
        std::string contents;              // its text
        bool quick_reference;              // Quick_Reference copied
        int rows;                          // link rows of the page
    };
    const fs::path picked = library / "optics.djvu";
    const std::string books = "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n" + kRejected +
                              "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n";
    const std::string tail = "\n\nn\nn\n";  // the word processor's pauses, no classification (then the exit pause)
    const auto head = [](const std::string& call) {
        return "<h4>Название библиотеки</h4>\n<h5>   составитель     </h5>\n" + kDate + "\n*\n"
               "*---  Краткая справка href='Quick_Reference/help_library.htm'\n" + call + "\n"
               "*---  Поиск информации по всем оглавлениям и предметным указателям. href='Quick_Reference/Run_search.exe'\n"
               "*\n<h4>TABLE OF CONTENTS</h4>  \n";
    };
    // The part list lies outside the library: the copies and the catalog
    // still go into the library.
    const std::string part_list = (dir.path() / "lists" / "Лазеры.TXT").string();
    const Case cases[] = {
        {"a part: a Cancel, a missing list and one named \".txt\" are asked again; '@' and blank records passed over",
         {"s", "0", "", picked.string(), "", "p", "", "x", "y", "", "", (library / "missing.txt").string(),
          (library / ".txt").string(), part_list, ""},
         "Лазеры_catalog._Search_for_books.htm", "Лазеры_content_Catalog_Library_p.txt",
         head("*---  Поиск книг в папке этого раздела.  href='Лазеры_catalog._Search_for_books.doc'") +
             "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n// @\n",
         true, 1},
        {"an empty base catalog", {"s", "0", "", picked.string(), "", "a", "x", "e"},
         "Library_catalog._Search_for_books.htm", "empty_base_content_Catalog_Library_p.txt",
         head("*---  Поиск книг по каталогу. href='Library_catalog._Search_for_books.doc'") + "// @\n", true, 0},
        {"a branch: its name is asked and not used; no Quick_Reference",
         {"b", "Мой раздел", "0", "", "", picked.string(), "", "", ""}, "Branch_catalog._Search_for_books.htm",
         "content_Catalog_Library_p.txt",
         "<h4>Catalog_Library</h4>\n<h5>Каталог раздела </h5>\n" + kDate +
             "\n*\n*---  Поиск книг в папке этого раздела.  href='Branch_catalog._Search_for_books.doc'\n*\n"
             "<h4>TABLE OF CONTENTS</h4>  \n" + books + "// @\n",
         false, 2},
        {"a root: the branch list walked from its end after two refusals",
         {"r", "0", "", picked.string(), "", "", "", "Optics Лазеры", "Optics,,Лазеры", "Optics,Лазеры"},
         "Root_catalog._Search_for_books.htm", "content_Catalog_Library_p.txt",
         head("*---  Поиск книг в папке этого раздела.  href='Root_catalog._Search_for_books.doc'") + books +
             "Каталог раздела библиотеки Лазеры href=\"Лазеры/Catalog_Library.pdf\"\n"
             "Каталог раздела библиотеки Optics href=\"Optics/Catalog_Library.pdf\"\n// @\n",
         true, 4},
        {"unmarked: no folder prompt, no scope question", {"x", "0", picked.string(), "", "", ""},
         "Root_catalog._Search_for_books.htm", "content_Catalog_Library_p.txt",
         head("*---  Поиск книг по каталогу. href='Root_catalog._Search_for_books.doc'") + books + "// @\n", true, 2},
    };
    for (const Case& c : cases) {
        for (const int mode : {0, 1}) {
            const std::string what = std::string(c.what) + (mode == 1 ? ", keyword mode" : "");
            fs::remove_all(library);
            make_library(library);
            fs::create_directories(dir.path() / "lists");
            write_text(dir.path() / "lists" / "Лазеры.TXT", {"@optics", "", "Лазеры_p"});
            write_text(library / ".txt", {"optics"});
            write_text(library / "Optics_keywords_without_duplicate_file.txt", {"pbs=1", "KEYWORDS:  lens (t);"});
            write_text(library / "Лазеры_keywords_without_duplicate_file.txt", {"pbs=1", "KEYWORDS:  лазер (t);"});
            std::vector<std::string> answers = c.answers;
            if (mode == 1) {
                const auto zero = std::find(answers.begin(), answers.end(), "0");
                const std::vector<std::string> keywords = keyword_answers();
                answers.insert(answers.erase(zero), keywords.begin(), keywords.end());
            }
            last = testing::run_binary("quillary", {}, program, joined({"1064", "", ""}) + joined(answers) + tail + "\n",
                                       kEpoch);
            ASSERT_EQ(last.status, 0) << what << "\n" << report();
            EXPECT_TRUE(fs::is_regular_file(library / c.page)) << what;
            const std::string suffix = mode == 1 ? "_keyword.txt" : ".txt";
            const fs::path djvu_contents = library / "Catalog_Library" / ("content_Catalog_Library" + suffix);
            const fs::path pdf_contents =
                library / "Catalog_Library_p" / (c.pdf_contents.substr(0, c.pdf_contents.size() - 4) + suffix);
            EXPECT_EQ(utf8_text(pdf_contents), utf8_text(djvu_contents)) << what;
            // Keyword mode adds the keyword lines after each book and branch entry.
            std::string entries;
            int keyword_lines = 0;
            for (const std::string& line : utf8_records(djvu_contents)) {
                if (line.starts_with("KEYWORDS:") || line.starts_with("--- ") || line.empty()) ++keyword_lines;
                else entries += line + "\n";
            }
            EXPECT_EQ(entries, c.contents) << what;
            EXPECT_EQ(keyword_lines, mode == 1 ? c.rows : 0) << what;
            EXPECT_EQ(names_in(library / "Catalog_Library_p").size(), 3u) << what;
            EXPECT_EQ(fs::exists(library / "Quick_Reference"), c.quick_reference) << what;
            EXPECT_TRUE(fs::exists(library / "djvu.jpg") && fs::exists(library / "pdf.jpg")) << what;
            EXPECT_FALSE(fs::exists(library / "missing.txt")) << what;
            EXPECT_EQ(names_in(dir.path() / "lists"), std::set<std::string>{"Лазеры.TXT"}) << what;
            const std::string page = utf8_text(library / c.page);
            std::size_t rows = 0;
            for (std::size_t p = page.find("<font color=\"brown\">"); p != std::string::npos;
                 p = page.find("<font color=\"brown\">", p + 1))
                ++rows;
            EXPECT_EQ(rows, static_cast<std::size_t>(c.rows)) << what << "\n" << page;
        }
    }
}

// Keyword mode: the English and Russian keyword files, the subject index
// searched; an index answer that is no number is asked again.
class KeywordCatalog : public CatalogJob {
protected:
    void make_keyword_library() {
        make_library(library);
        write_text(library / "optics" / "param_optics.txt",
                   {"path_index=index_optics.txt", "file_name_book_djvu=optics.djvu", "shift=2"});
        write_text(library / "optics" / "index_optics.txt", {"<h5>H</h5>", "Holography, 7"});
        write_text(library / "Лазеры_p" / "content_Лазеры_p.txt",
                   {"<h4>Лазеры</h4>", "<h5>О.Звелто</h5>", "<h6>Мир, 1990</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>",
                    "Глава 1. Излучение 1", "2", "3", "4", "Глава 5. Излучение и лазер 9"});
    }
};

TEST_F(KeywordCatalog, BookEntriesCarryTheirKeywordLines) {
    make_keyword_library();
    std::vector<std::string> answers = {"s"};
    for (const std::string& a : keyword_answers()) answers.push_back(a);
    for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();

    const std::string contents = kLibraryHead +
                                 "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n"
                                 "KEYWORDS:  optics (t); lasers (c); holography (i);\n" +
                                 kRejected +
                                 "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n"
                                 "KEYWORDS:  лазер (t); излучение (c);\n// @\n";
    EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt"), contents);
    EXPECT_EQ(utf8_text(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.txt"), contents);
    EXPECT_NE(utf8_text(library / "Catalog_Library_p" / "param_Catalog_Library_p.txt")
                  .find("path_cont=" + library.string() + "/Catalog_Library_p/content_Catalog_Library_p_keyword.txt"),
              std::string::npos);

    const std::vector<std::string> page = utf8_records(library / "Library_catalog._Search_for_books.htm");
    ASSERT_EQ(page.size(), 22u + 4u + 2u);
    EXPECT_TRUE(page[22].starts_with("<b><font color=\"brown\">E. Hecht,Optics,Addison-Wesley, 2002,</b><a ")) << page[22];
    EXPECT_EQ(page[23], "<b><font color=\"black\">KEYWORDS:  optics (t); lasers (c); holography (i);</b></font><br>");
    EXPECT_EQ(page[25], "<b><font color=\"black\">KEYWORDS:  лазер (t); излучение (c);</b></font><br>");
}

// Keys of blanks, of hard blanks alone, or a quoted word of them are the
// empty key: each is left out, named with its file and the file's own line
// (blank lines counted), and the catalog is the one the other keys make: no
// book gets a key of blanks in its keyword lines.
TEST_F(KeywordCatalog, KeysOfBlanksAreLeftOutNamedWithTheirFileAndLine) {
    make_keyword_library();
    const fs::path keys_en = dir.path() / "keys_en.txt", keys_ru = dir.path() / "keys_ru.txt";
    write_text(keys_en, {"optics;` `;lenses; ;", "", "lasers;\"`\";holography;"});
    write_text(keys_ru, {"лазер; ;излучение;голография;"});
    std::vector<std::string> answers = {"s"};
    for (const std::string& a : keyword_answers()) answers.push_back(a);
    for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    const std::string contents = kLibraryHead +
                                 "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n"
                                 "KEYWORDS:  optics (t); lasers (c); holography (i);\n" +
                                 kRejected +
                                 "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n"
                                 "KEYWORDS:  лазер (t); излучение (c);\n// @\n";
    EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt"), contents);
    EXPECT_EQ(utf8_text(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.txt"), contents);
    const std::string out = without_padding(last.out);
    const auto times = [&out](const std::string& said) {
        std::size_t n = 0;
        for (std::size_t p = out.find(said); p != std::string::npos; p = out.find(said, p + 1)) ++n;
        return n;
    };
    const std::string left_out = " Пустое ключевое слово в строке номер ";
    EXPECT_EQ(times(left_out + "1 пропущено: файл\n " + keys_en.string() + "\n"), 2u) << report();
    EXPECT_EQ(times(left_out + "3 пропущено: файл\n " + keys_en.string() + "\n"), 1u) << report();
    EXPECT_EQ(times(left_out + "1 пропущено: файл\n " + keys_ru.string() + "\n"), 1u) << report();
    EXPECT_EQ(times(left_out), 4u) << report();
}

// The index question decides whether a book's subject index is searched:
// "holography" stands only in the index of the book that names one.
TEST_F(KeywordCatalog, TheIndexIsSearchedOnlyWhenTheUserAsks) {
    struct Case {
        const char* answer;
        const char* said;
        const char* keywords;
    };
    const Case cases[] = {
        {"1", " Принято: Поиск ключевых слов в файлах Subject Index.",
         "KEYWORDS:  optics (t); lasers (c); holography (i);"},
        {"0", " Принято: При поиске ключевых слов файлы  Subject Index пропускаем.",
         "KEYWORDS:  optics (t); lasers (c);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("index answer ") + c.answer);
        fs::remove_all(library);
        make_keyword_library();
        std::vector<std::string> answers = {"s"};
        for (const std::string& a : keyword_answers(c.answer)) answers.push_back(a);
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said(c.said)) << report();
        const std::vector<std::string> contents =
            utf8_records(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt");
        const auto book = std::find(contents.begin(), contents.end(),
                                    "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"");
        ASSERT_TRUE(book != contents.end() && book + 1 != contents.end()) << joined(contents);
        EXPECT_EQ(book[1], c.keywords);
        // The index file is read, never changed.
        EXPECT_EQ(utf8_records(library / "optics" / "index_optics.txt"),
                  (std::vector<std::string>{"<h5>H</h5>", "Holography, 7"}));
    }
}

// A keyword list saved as UTF-8 (a Russian one, with a byte-order mark or
// without, or an English one with the mark), after a sound catalog: the job
// stops with status 1 at the list, before it writes anything, naming the
// list with the iconv line that converts it; every file is as it was.
TEST_F(KeywordCatalog, AKeywordListSavedAsUtf8StopsTheCatalogBeforeItWrites) {
    struct Case {
        const char* list;
        std::string mark;
    };
    for (const Case& c : {Case{"keys_ru.txt", ""}, Case{"keys_ru.txt", "\xEF\xBB\xBF"}, Case{"keys_en.txt", "\xEF\xBB\xBF"}}) {
        SCOPED_TRACE(c.list + std::string(c.mark.empty() ? "" : ", BOM"));
        fs::remove_all(library);
        make_keyword_library();
        write_text(dir.path() / "keys_en.txt", {"optics;lenses;lasers;holography;"});
        write_text(dir.path() / "keys_ru.txt", {"лазер;излучение;голография;"});
        std::vector<std::string> answers = {"s"};
        for (const std::string& a : keyword_answers()) answers.push_back(a);
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << "the sound catalog\n" << report();
        const fs::path list = dir.path() / c.list;
        testing::write_bytes(list, c.mark + platform::cp1251_to_utf8(testing::read_bytes(list)));
        const auto before = snapshot(dir.path());

        run_job6(answers);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + list.string() + " записан в кодировке UTF-8, а не windows-1251:")) << report();
        EXPECT_TRUE(said_wrapped(" Ожидался файл ключевых слов: текст в кодировке windows-1251.")) << report();
        EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + list.string() + "' > '" + list.string() +
                         ".1251' && mv '" + list.string() + ".1251' '" + list.string() + "'\n"))
            << report();
        EXPECT_TRUE(snapshot(dir.path()) == before) << "nothing written" << report();
    }
}

// A book whose contents, parameter file or searched index is saved as UTF-8
// (with a byte-order mark or without): read as windows-1251 its title and
// book name would be other letters. The catalog leaves the book out, naming
// the file with the iconv line and the book's folder, and goes on: the other
// books are catalogued as before, status 0.
TEST_F(KeywordCatalog, ABookWhoseTextIsSavedAsUtf8IsLeftOutNamed) {
    struct Case {
        const char* folder;
        const char* file;
        const char* book_line;  // the line of the book left out
        const char* other;      // the line of the other book, still there
    };
    const char* lasers = "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"";
    const char* optics = "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"";
    const Case cases[] = {
        {"Лазеры_p", "content_Лазеры_p.txt", lasers, optics},
        {"Лазеры_p", "param_Лазеры_p.txt", lasers, optics},
        {"optics", "index_optics.txt", optics, lasers},
    };
    for (const Case& c : cases)
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(c.file + std::string(mark.empty() ? "" : ", BOM"));
            fs::remove_all(library);
            make_keyword_library();
            write_text(library / "optics" / "index_optics.txt", {"<h5>H</h5>", "Holography, 7", "Голография, 7"});
            const fs::path file = library / c.folder / c.file;
            testing::write_bytes(file, mark + platform::cp1251_to_utf8(testing::read_bytes(file)));
            std::vector<std::string> answers = {"s"};
            for (const std::string& a : keyword_answers()) answers.push_back(a);
            for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 3)) answers.push_back(a);
            run_job6(answers);
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_TRUE(said_wrapped(" Файл " + file.string() + " записан в кодировке UTF-8, а не windows-1251:"))
                << report();
            EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + file.string() + "' > '")) << report();
            EXPECT_TRUE(said_wrapped(" Книга папки " + std::string(c.folder) + " пропущена: ее строки нет в результате."))
                << report();
            const std::string contents = utf8_text(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt");
            EXPECT_EQ(contents.find(c.book_line), std::string::npos) << contents;
            EXPECT_NE(contents.find(std::string(c.other) + "\nKEYWORDS:"), std::string::npos) << contents;
            EXPECT_EQ(contents.find("Р›Р°"), std::string::npos) << "no garbled letters\n" << contents;
        }
}

// One line of the contents of "Лазеры" pasted from a UTF-8 editor, in its
// body, after the title part. A simple catalog reads only the title part: the
// book is catalogued, nothing is said and no pause is added; so does a
// keyword catalog for one of the four lines after the heading, which its
// keyword lines pass over. A line it reads for them leaves the book out, that
// line named with the one advice that mends it (type it anew), never "save
// the file in windows-1251" or the iconv line beside it; one pause more.
TEST_F(KeywordCatalog, OnlyTheLinesTheCatalogReadsAreJudgedForUtf8) {
    const std::string lasers = "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"";
    const std::string optics = "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"";
    struct Case {
        bool keywords;
        const char* pasted;  // the line pasted in UTF-8
        int line;            // its number
    };
    const Case cases[] = {
        {false, "Глава 5. Излучение и лазер 9", 0},
        {false, "Глава 1. Излучение 1", 0},
        // The keyword lines pass over the four lines after the heading.
        {true, "Глава 1. Излучение 1", 0},
        {true, "Глава 5. Излучение и лазер 9", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keywords ? "keyword catalog: " : "simple catalog: ") + c.pasted);
        fs::remove_all(library);
        make_keyword_library();
        const fs::path file = library / "Лазеры_p" / "content_Лазеры_p.txt";
        std::string text = testing::read_bytes(file);
        const std::string windows_1251 = platform::utf8_to_cp1251(c.pasted);
        text.replace(text.find(windows_1251), windows_1251.size(), c.pasted);
        testing::write_bytes(file, text);
        std::vector<std::string> answers = {"s"};
        if (c.keywords)
            for (const std::string& a : keyword_answers()) answers.push_back(a);
        else
            answers.push_back("0");
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, c.line != 0 ? 3 : 2)) answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Сохраните файл в")) << report();
        EXPECT_FALSE(said("iconv -f")) << report();
        const std::string contents = utf8_text(library / "Catalog_Library" /
                                               (c.keywords ? "content_Catalog_Library_keyword.txt" : "content_Catalog_Library.txt"));
        EXPECT_NE(contents.find(optics + "\n"), std::string::npos) << contents;
        if (c.line == 0) {
            EXPECT_NE(contents.find(lasers + "\n"), std::string::npos) << contents;
            EXPECT_FALSE(said("UTF-8")) << report();
            continue;
        }
        EXPECT_EQ(contents.find(lasers), std::string::npos) << contents;
        EXPECT_TRUE(said_wrapped(" Строка " + std::to_string(c.line) + ": " + c.pasted)) << report();
        EXPECT_TRUE(said_wrapped(" Наберите эти строки заново в кодировке windows-1251")) << report();
        EXPECT_TRUE(said_wrapped(" Книга папки Лазеры_p пропущена: ее строки нет в результате.")) << report();
    }
}

// A part list saved as UTF-8 would name folders that are nowhere: it is said
// with the iconv line and asked for again; the windows-1251 list answered
// then is taken.
TEST_F(CatalogJob, APartListSavedAsUtf8IsAskedForAgain) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(mark.empty() ? "without a mark" : "BOM");
        fs::remove_all(library);
        make_library(library);
        const fs::path utf8_list = library / "Лазеры_utf8.txt";
        testing::write_bytes(utf8_list, mark + "optics\nЛазеры_p\n");
        const fs::path part_list = library / "Лазеры.txt";
        testing::write_bytes(part_list, platform::utf8_to_cp1251("optics\nЛазеры_p\n"));
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a :
             rest(library / "optics.djvu", {"p", "", "y", "", utf8_list.string(), part_list.string(), ""}, 0))
            answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + utf8_list.string() + " записан в кодировке UTF-8, а не windows-1251:"))
            << report();
        EXPECT_TRUE(said_wrapped(" Укажите файл списка папок снова, когда он будет сохранен так.")) << report();
        EXPECT_EQ(platform::cp1251_to_utf8(testing::read_bytes(library / "Processed_folder.txt")),
                  "     1  optics\n     2  Лазеры_p\n");
    }
}

// The closing offers taken: job 7 on the new catalog, then job 9 on its class
// catalog, in the same run. A title holding braces, the last book of its
// key's block: each book line stands once in each result.
TEST_F(CatalogJob, BothClassificationsAfterTheCatalogKeepEveryBookOnce) {
    testing::make_pdf_book(library / "mech.pdf");
    testing::make_djvu_book(library / "optics.djvu");
    book_folder("mech", "mech.pdf",
                {"<h4>Механика {т. 1}</h4>", "<h5>Автор А.А.</h5>", "<h6>Наука, 1988.</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>",
                 "Глава 1. Движение 1"},
                library);
    book_folder("optics", "optics.djvu",
                {"<h4>Оптика</h4>", "<h5>Петров П.П.</h5>", "<h6>Мир, 1990.</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Свет 1"},
                library);
    write_text(dir.path() / "physics.txt", {"ФИЗИКА:механика;оптика;"});
    const fs::path folder = library / "Catalog_Library_p";
    const std::string catalog = (folder / "content_Catalog_Library_p.txt").string();
    const std::string class_catalog = (folder / "content_Catalog_Library_p.class.txt").string();
    run_job6({"s", "0", "", (library / "mech.pdf").string(), "", "a", "n", "", "",
              // job 7: its help pause, mode 2, the topic file, titles and keyword lines, the catalog, printed keywords
              "y", "", "2", "", (dir.path() / "physics.txt").string(), "2", "", "", catalog, "1", "",
              // job 9: the class catalog, no keyword lists, the default range
              "y", "", class_catalog, "0", "", "", "", "", "",
              // the exit pause
              ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string mechanics = "* Автор А.А.,Механика {т. 1},Наука, 1988., href=\"mech.pdf\"";
    const std::string optics = "* Петров П.П.,Оптика,Мир, 1990., href=\"optics.djvu\"";
    const std::vector<std::string> classes = utf8_records(class_catalog);
    const std::vector<std::string> expected_classes = {"{_3 ФИЗИКА", " {_4 механика", " " + mechanics, " {_4 оптика",
                                                       " " + optics, "  ", " // @"};
    ASSERT_GE(classes.size(), expected_classes.size()) << joined(classes);
    EXPECT_EQ(std::vector<std::string>(classes.end() - static_cast<std::ptrdiff_t>(expected_classes.size()), classes.end()),
              expected_classes);
    const std::vector<std::string> years = utf8_records(folder / "content_Catalog_Library_p.class.year.txt");
    const std::vector<std::string> expected_years = {" {_3 ФИЗИКА", "  {_4 механика", " {_5 год_1988", "  " + mechanics,
                                                     "  {_4 оптика", " {_5 год_1990", "  " + optics, " // @"};
    ASSERT_GE(years.size(), expected_years.size()) << joined(years);
    EXPECT_EQ(std::vector<std::string>(years.end() - static_cast<std::ptrdiff_t>(expected_years.size()), years.end()),
              expected_years);
    EXPECT_TRUE(said("Выполните нужное редактирование content_Catalog_Library_p.class.year.txt")) << report();
}

// A second run over the same library after the PDF contents file was edited:
// every file is in place again, the edited text is kept beside it.
TEST_F(CatalogJob, ASecondRunKeepsAnEditedContentsFile) {
    make_library(library);
    const std::vector<std::string> answers = [&] {
        std::vector<std::string> a = {"s", "0"};
        for (const std::string& r : rest(library / "optics.djvu", {"a", "n"}, 2)) a.push_back(r);
        return a;
    }();
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    const fs::path pdf_contents = library / "Catalog_Library_p" / "content_Catalog_Library_p.txt";
    const std::string first = testing::read_bytes(pdf_contents);
    const std::string edited = first + "* my own line\n";
    testing::write_bytes(pdf_contents, edited);

    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(pdf_contents), first);
    EXPECT_EQ(testing::read_bytes(library / "Catalog_Library_p" / "content_Catalog_Library_p.txt.old"), edited);
    EXPECT_TRUE(said_wrapped(" Прежний файл content_Catalog_Library_p.txt сохранен как content_Catalog_Library_p.txt.old"));
    EXPECT_EQ(names_in(library / "Catalog_Library_p"),
              (std::set<std::string>{"jpdf.sh", "content_Catalog_Library_p.txt", "content_Catalog_Library_p.txt.old",
                                     "param_Catalog_Library_p.txt"}));
    EXPECT_EQ(names_in(library / "Catalog_Library"),
              (std::set<std::string>{"WinDjView.sh", "content_Catalog_Library.txt", "param_Catalog_Library.txt"}));
    EXPECT_EQ(testing::read_bytes(library / "Catalog_Library" / "content_Catalog_Library.txt"), first);
    // The catalog's own folders are listed now, and passed over.
    EXPECT_EQ(utf8_text(library / "Processed_folder.txt"),
              "     4  noparam\n     5  optics\n     7  tagless\n     8  Лазеры_p\n");
    EXPECT_TRUE(said(" ----- Созданы папки Catalog_Library и Catalog_Library_p полностью готовые для создания закладок ----"));
}

// A full disk: a file of the catalog, or the word processor's record, that
// cannot be written ends the run naming it (status 1), before the catalog
// is said to be made; that file keeps what the run before left.
TEST_F(CatalogJob, AFileThatCannotBeWrittenIsNeverSaidToBeMade) {
    make_library(library);
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& r : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(r);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    // The second run has one book more, so that its catalog differs.
    testing::make_djvu_book(library / "waves.djvu");
    book_folder("waves", "waves.djvu", {"<h4>Waves</h4>", "<h5>F. Crawford</h5>", "<h4>TABLE OF CONTENTS</h4>"},
                library);
    struct Case {
        const char* what;
        fs::path file;
        std::vector<std::string> said;  // none of these was said
    };
    const Case cases[] = {
        {"the PDF folder's contents file", library / "Catalog_Library_p" / "content_Catalog_Library_p.txt",
         {"Каталог сформироваа", "Созданы папки", "РЕЗУЛЬТАТ РАБОТЫ ПРОГРАММЫ"}},
        {"the word processor's record", program / "Path_to_word_processor.dat",
         {"Path_to_word_processor.dat:", "РЕЗУЛЬТАТ РАБОТЫ ПРОГРАММЫ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file.filename() == "Path_to_word_processor.dat") fs::remove(c.file);
        const std::optional<std::string> before =
            fs::exists(c.file) ? std::optional<std::string>(testing::read_bytes(c.file)) : std::nullopt;
        std::vector<std::string> env = kEpoch;
        env.push_back("QUILLARY_FAULT=write:" + c.file.filename().string());
        last = testing::run_binary("quillary", {}, program, joined({"1064", "", ""}) + joined(answers), env);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_NE(last.err.find(c.file.string() + ": не удается записать новый текст: нет места на диске"), std::string::npos)
            << report();
        for (const std::string& text : c.said) EXPECT_FALSE(said(text)) << text << "\n" << report();
        EXPECT_EQ(fs::exists(c.file) ? std::optional<std::string>(testing::read_bytes(c.file)) : std::nullopt, before);
    }
}

// A book whose parameter file lacks a key is left out with the lines that
// blame the book name key, and one more that names the key really missing.
TEST_F(CatalogJob, ABookLeftOutForAMissingKeyIsToldWhichKey) {
    struct Case {
        const char* what;
        std::vector<std::string> param;  // empty: no parameter file
        std::string said;
    };
    const std::string file = "В файле параметров книги optics/param_optics.txt ";
    const Case cases[] = {
        {"no shift= line", {"// the book's parameters", "file_name_book_djvu=optics.djvu"}, file + "нет строки shift="},
        {"no book name line", {"shift=2"}, file + "нет строки file_name_book_djvu="},
        {"neither", {"// the book's parameters"}, file + "нет строк file_name_book_djvu= и shift="},
        {"no parameter file", {}, "Нет файла параметров книги optics/param_optics.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(library);
        make_library(library);
        fs::remove(library / "optics" / "param_optics.txt");
        if (!c.param.empty()) write_text(library / "optics" / "param_optics.txt", c.param);
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 3)) answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        // The console's records without the blanks that pad them: the new
        // line follows the two that blame the book name key.
        std::vector<std::string> records;
        std::istringstream console(last.out);
        for (std::string r; std::getline(console, r);) records.push_back(r.substr(0, r.find_last_not_of(' ') + 1));
        const auto follows_blame = [&](const std::string& said) {
            for (std::size_t k = 2; k < records.size(); ++k)
                if (records[k - 2] == " в этом файле не найден файл file_name_book_djvu" &&
                    records[k - 1] == " не найден файл file_name_book_djvu" && records[k].starts_with(" " + said.substr(0, 40)))
                    return true;
            return false;
        };
        EXPECT_TRUE(said_wrapped(c.said)) << report();
        EXPECT_TRUE(follows_blame(c.said)) << report();
        EXPECT_TRUE(follows_blame("Нет файла параметров книги noparam/param_noparam.txt"));
        EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt"),
                  kLibraryHead + kRejected + "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n// @\n");
    }
}

// A part list saved by an editor that doubles carriage returns ("\r\r\n"), or
// whose last line ends in a stray "\r": the "\r"s that end a record are no part
// of a folder's name, so every book is found and logged by its name.
TEST_F(CatalogJob, APartListsLineEndsAreNoPartOfItsFolderNames) {
    struct Case {
        const char* what;
        std::string list;  // UTF-8
    } cases[] = {
        {"doubled carriage returns", "optics\r\r\n\r\r\n@drafts\r\r\nЛазеры_p\r\r\n"},
        {"a stray one at the end", "optics\r\n\r\r\r\n@drafts\nЛазеры_p\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(library);
        make_library(library);
        const fs::path part_list = library / "Лазеры.txt";
        testing::write_bytes(part_list, platform::utf8_to_cp1251(c.list));
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a : rest(library / "optics.djvu", {"p", "", "y", "", part_list.string(), ""}, 0))
            answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(platform::cp1251_to_utf8(testing::read_bytes(library / "Processed_folder.txt")),
                  "     1  optics\n     4  Лазеры_p\n");
        const std::string contents = utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt");
        EXPECT_NE(contents.find("* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n"
                                "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n// @\n"),
                  std::string::npos)
            << contents;
        EXPECT_EQ(last.out.find("не найден файл"), std::string::npos) << report();
    }
}

// A library that holds only book folders has no file to point at: the
// folder answered is the library (typed with or without a trailing "/"), and
// nothing is written above it.
TEST_F(CatalogJob, AFolderAnsweredIsTheLibrary) {
    for (const std::string& answer : {library.string(), library.string() + "/"}) {
        SCOPED_TRACE(answer);
        fs::remove_all(library);
        make_library(library);
        fs::remove(library / "optics.djvu");
        fs::remove(library / "Лазеры.pdf");
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a : rest(answer, {"a", "n"}, 2)) answers.push_back(a);
        run_job6(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(utf8_text(library / "Processed_folder.txt"),
                  "     2  noparam\n     3  optics\n     4  tagless\n     5  Лазеры_p\n");
        EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt"),
                  kLibraryHead + "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n" + kRejected +
                      "* О.Звелто,Лазеры,Мир, 1990, href=\"Лазеры.pdf\"\n// @\n");
        EXPECT_TRUE(said("Current directory is: \n " + library.string() + "  ")) << report();
        EXPECT_EQ(last.out.find("Cannot find file"), std::string::npos) << report();
        EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"Quillary", "keys_en.txt", "keys_ru.txt", "lib"}));
    }
}

// A catalog of no book is not made: a file picked inside the catalog's own
// folder (Catalog_Library after a run), a folder that holds no book folder
// (but for a root catalog, whose branches may hold every book), a part list
// naming none. The run says why and what to pick, ends with status 1 and
// writes nothing (for a part, only the library's folder listing).
TEST_F(CatalogJob, ACatalogOfNoBookIsNotMade) {
    fs::remove_all(library);
    make_library(library);
    run_job6({"s", "0", "", (library / "optics.djvu").string(), "", "a", "n", "", "", "", "", "n", "n", ""});
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::is_regular_file(library / "Catalog_Library" / "content_Catalog_Library.txt")) << report();
    fs::create_directories(dir.path() / "empty");
    write_text(dir.path() / "empty" / "notes.txt", {"нет книг"});
    fs::create_directories(dir.path() / "empty" / "drafts");
    write_text(library / "none.txt", {"@optics", "noparam", "Catalog_Library"});

    const std::string own = (library / "Catalog_Library" / "content_Catalog_Library.txt").string();
    const std::string own_p = (library / "Catalog_Library_p" / "param_Catalog_Library_p.txt").string();
    const std::string empty = (dir.path() / "empty" / "notes.txt").string();
    const auto own_said = [&](const std::string& folder) {
        return std::vector<std::string>{" Папка " + folder + " - папка, которую задание делает само",
                                        "для каталога, а не папка библиотеки: книг в ней нет, и каталог",
                                        "  " + (library / folder).string() + "\n", "  " + library.string() + "\n",
                                        "Ничего не записано."};
    };
    const std::vector<std::string> empty_said = {"В этой папке нет ни одной книги",
                                                 "  " + (dir.path() / "empty").string() + "\n",
                                                 "Каталог без книг не составляется.", "Ничего не записано."};
    // A simple catalog's folder is judged after the scope question, which may
    // ask for an empty base catalog; the folder listing is written by then.
    const std::vector<std::string> empty_listed = {"В этой папке нет ни одной книги",
                                                   "  " + (dir.path() / "empty").string() + "\n",
                                                   "Каталог без книг не составляется.",
                                                   "Записан только список папок библиотеки Folder_Library.txt."};
    struct Case {
        const char* what;
        std::vector<std::string> answers;  // from the kind question on
        std::vector<std::string> said;
        std::string listed = {};  // the Folder_Library.txt written, relative to the test folder
    };
    const Case cases[] = {
        {"simple, a file of Catalog_Library", {"s", "0", "", own, ""}, own_said("Catalog_Library")},
        {"branch, a file of Catalog_Library_p", {"b", "Раздел", "0", "", "", own_p, ""}, own_said("Catalog_Library_p")},
        {"root, a file of Catalog_Library", {"r", "0", "", own, ""}, own_said("Catalog_Library")},
        {"unmarked, a file of Catalog_Library", {"x", "0", own, ""}, own_said("Catalog_Library")},
        {"simple, a folder without books", {"s", "0", "", empty, "", "a", "n"}, empty_listed, "empty/Folder_Library.txt"},
        {"branch, a folder without books", {"b", "Раздел", "0", "", "", empty, ""}, empty_said},
        {"unmarked, a folder without books", {"x", "0", empty, ""}, empty_said},
        {"a part list naming no book folder",
         {"s", "0", "", (library / "optics.djvu").string(), "", "p", "", "y", "", (library / "none.txt").string(), ""},
         {"В списке папок нет ни одной папки книги этой библиотеки",
          "Каталог без книг не составляется.", "Записан только список папок библиотеки Folder_Library.txt."},
         "lib/Folder_Library.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(library / "Folder_Library.txt");
        fs::remove(dir.path() / "empty" / "Folder_Library.txt");
        const std::map<std::string, std::string> before = snapshot(dir.path());
        run_job6(c.answers);
        EXPECT_EQ(last.status, 1) << report();
        for (const std::string& s : c.said) EXPECT_TRUE(said(s)) << s << "\n" << report();
        EXPECT_FALSE(said("Каталог сформирован")) << report();
        std::map<std::string, std::string> after = snapshot(dir.path());
        if (!c.listed.empty()) {
            EXPECT_EQ(after.erase(c.listed), 1u) << c.listed;
        }
        EXPECT_TRUE(after == before) << "a refused run changed a file\n" << report();
    }
    // An empty base catalog holds no book by design: a folder without books makes one.
    fs::remove(dir.path() / "empty" / "Folder_Library.txt");
    run_job6({"s", "0", "", empty, "", "a", "e", "", "", "", "", "n", "n", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "empty" / "Catalog_Library" / "content_Catalog_Library.txt"))
        << report();
}

// A name in the library that a reader's aid of the catalog needs, held by
// something of another kind: the run names it in Russian and ends with
// status 1 before it copies anything or writes the catalog; what held the
// name stays. A Quick_Reference that lacks a file of the help gets it.
TEST_F(CatalogJob, AnAidWhoseNameIsTakenEndsTheJob) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        std::string taken;  // relative to the library; "" when the run goes on
        std::string said;
    };
    const Case cases[] = {
        {"a file Quick_Reference",
         [](const fs::path& lib) { testing::write_bytes(lib / "Quick_Reference", "my notes\n"); }, "Quick_Reference",
         "   а на этом месте нужна папка Quick_Reference."},
        {"a folder in place of the help page",
         [](const fs::path& lib) { fs::create_directories(lib / "Quick_Reference" / "help_library.htm"); },
         "Quick_Reference/help_library.htm", "   а на этом месте нужен файл help_library.htm."},
        {"a folder in place of an icon", [](const fs::path& lib) { fs::create_directories(lib / "djvu.jpg"); },
         "djvu.jpg", "   а на этом месте нужен файл djvu.jpg."},
        {"a link to nothing in place of a catalog document",
         [](const fs::path& lib) { fs::create_symlink(lib / "gone.pdf", lib / "Catalog_Library.pdf"); },
         "Catalog_Library.pdf", "   а на этом месте нужен файл Catalog_Library.pdf."},
        {"a Quick_Reference without the help page",
         [](const fs::path& lib) { testing::write_bytes(lib / "Quick_Reference" / "pdf.jpg", "my icon"); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(library);
        make_library(library);
        c.prepare(library);
        const std::set<std::string> before = names_in(library);
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
        run_job6(answers);
        if (c.taken.empty()) {
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_EQ(testing::read_bytes(library / "Quick_Reference" / "help_library.htm"),
                      testing::read_bytes(fs::path(testing::bin_dir()).parent_path() / "share" / "quillary" /
                                          "Quick_Reference" / "help_library.htm"));
            EXPECT_EQ(testing::read_bytes(library / "Quick_Reference" / "pdf.jpg"), "my icon");
            continue;
        }
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said(" Справку, значки и документы каталога нельзя поместить в библиотеку:")) << report();
        EXPECT_TRUE(said(" " + (library / c.taken).string() + "\n")) << report();
        EXPECT_TRUE(said(c.said)) << report();
        std::set<std::string> expected = before;
        expected.insert("Folder_Library.txt");
        EXPECT_EQ(names_in(library), expected) << "nothing copied, no catalog";
        if (c.taken == "Quick_Reference") {
            EXPECT_EQ(testing::read_bytes(library / "Quick_Reference"), "my notes\n");
        }
    }
}

// A catalog document that is no whole book of its kind (an empty file that a
// failed copy left, another file's bytes, a book of the other kind, told by
// its first bytes; a book cut short), is named with what goes there and what
// to do, and the run ends with status 1 before anything is copied or the
// catalog is said to be ready; every file stays as it was. A user's own documents, books of their kind
// with an outline, are kept byte for byte and the catalog is made.
TEST_F(CatalogJob, ACatalogDocumentThatIsNoBookOfItsKindEndsTheJob) {
    const auto djvu_with_outline = [this](const fs::path& path) {
        testing::make_djvu_book(path);
        const fs::path outline = dir.path() / "outline.djvused";
        testing::write_bytes(outline, "(bookmarks (\"Мой каталог\" \"#1\"))\n");
        ASSERT_EQ(std::system(("djvused -s -e 'set-outline " + outline.string() + "' '" + path.string() + "'").c_str()), 0);
    };
    const auto pdf_with_outline = [this](const fs::path& path) {
        const fs::path plain = testing::make_pdf_book(dir.path() / "plain.pdf");
        testing::write_bytes(dir.path() / "outline.txt", platform::utf8_to_cp1251("~Мой каталог |0001\n"));
        const testing::BinaryRun embed = testing::run_binary(
            "quillary-embed-pdf", {"--apply", "outline.txt", "--out", path.string(), plain.string()}, dir.path(), "");
        ASSERT_EQ(embed.status, 0) << embed.describe();
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        std::vector<std::string> said;  // empty: the documents are kept and the catalog made
    };
    // As the console shows them: each record begins with a blank of its own.
    const auto shipped_size = [](const char* document) { return fs::file_size(shipped_help_dir() / document); };
    const std::string djvu_place = "    а на этом месте нужен документ каталога, книга DjVu Catalog_Library.djvu.";
    const std::string pdf_place = "    а на этом месте нужен документ каталога, книга PDF Catalog_Library.pdf.";
    const Case cases[] = {
        {"two empty files",
         [](const fs::path& lib) {
             testing::write_bytes(lib / "Catalog_Library.djvu", "");
             testing::write_bytes(lib / "Catalog_Library.pdf", "");
         },
         {"  Мешает пустой файл\n " + (library / "Catalog_Library.djvu").string() + "\n" + djvu_place,
          "  Мешает пустой файл\n " + (library / "Catalog_Library.pdf").string() + "\n" + pdf_place}},
        {"another file's bytes, a book of the other kind",
         [](const fs::path& lib) {
             testing::write_bytes(lib / "Catalog_Library.pdf", "my notes\n");
             testing::make_pdf_book(lib / "Catalog_Library.djvu");
         },
         {"  Мешает книга PDF\n " + (library / "Catalog_Library.djvu").string() + "\n" + djvu_place,
          "  Мешает файл, который не книга PDF (так говорят его первые байты),\n " +
              (library / "Catalog_Library.pdf").string() + "\n" + pdf_place}},
        // As a broken copy leaves the documents job 6 placed: the DjVu one 40
        // bytes short, the PDF one its first 300 bytes alone.
        {"documents cut short",
         [&](const fs::path& lib) {
             for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"}) {
                 const std::string whole = testing::read_bytes(shipped_help_dir() / document);
                 const std::size_t kept = fs::path(document).extension() == ".djvu" ? whole.size() - 40 : 300;
                 ASSERT_LT(kept, whole.size());
                 testing::write_bytes(lib / document, whole.substr(0, kept));
             }
         },
         {"  Мешает поврежденная книга DjVu\n " + (library / "Catalog_Library.djvu").string() +
              "\n    файл обрезан (длина файла: " + std::to_string(shipped_size("Catalog_Library.djvu") - 40) +
              ", а по его заголовку: " + std::to_string(shipped_size("Catalog_Library.djvu")) + ");\n" + djvu_place,
          "  Мешает поврежденная книга PDF\n " + (library / "Catalog_Library.pdf").string() +
              "\n    libqpdf не читает книгу;\n" + pdf_place}},
        {"a user's documents with their outlines",
         [&](const fs::path& lib) {
             djvu_with_outline(lib / "Catalog_Library.djvu");
             pdf_with_outline(lib / "Catalog_Library.pdf");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(library);
        make_library(library);
        c.prepare(library);
        std::map<fs::path, std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(library))
            if (entry.is_regular_file()) before[entry.path()] = testing::read_bytes(entry.path());
        std::vector<std::string> answers = {"s", "0"};
        for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
        run_job6(answers);
        if (c.said.empty()) {
            ASSERT_EQ(last.status, 0) << report();
            for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"})
                EXPECT_EQ(testing::read_bytes(library / document), before[library / document]) << document;
            EXPECT_EQ(testing::outline_text(testing::read_djvu_outline(library / "Catalog_Library.djvu")),
                      "Мой каталог -> #1\n");
            EXPECT_NE(testing::outline_text(testing::read_pdf_outline(library / "Catalog_Library.pdf"))
                          .find("Мой каталог -> #1"),
                      std::string::npos);
            EXPECT_TRUE(said("Созданы папки Catalog_Library и Catalog_Library_p")) << report();
            continue;
        }
        EXPECT_EQ(last.status, 1) << report();
        const std::string shown = without_padding(last.out);  // none of these lines is wrapped
        EXPECT_NE(shown.find(" Справку, значки и документы каталога нельзя поместить в библиотеку:\n"), std::string::npos)
            << report();
        for (const std::string& text : c.said) EXPECT_NE(shown.find(text + "\n"), std::string::npos) << text << "\n" << report();
        EXPECT_NE(shown.find("  Уберите или переименуйте мешающее и запустите задание 6 снова.\n"
                             "  Вместо убранного документа каталога задание 6 положит новый, пустой.\n"),
                  std::string::npos)
            << report();
        for (const char* ready : {"Каталог сформирова", "Созданы папки", "создан файл Catalog_Library"})
            EXPECT_FALSE(said(ready)) << ready << "\n" << report();
        std::map<fs::path, std::string> after;
        for (const auto& entry : fs::recursive_directory_iterator(library))
            if (entry.is_regular_file() && entry.path().filename() != "Folder_Library.txt")
                after[entry.path()] = testing::read_bytes(entry.path());
        EXPECT_TRUE(after == before) << "a file was written or changed" << report();
    }
}

// A user's PDF catalog document locked by a user password is no file in the
// way: it is kept byte for byte and the catalog is made (job 3 says what it
// needs when it is to embed into it). Catalog documents their user may not
// read could never become the catalog book: each is named with the system's
// reason, not as a book in the way, and the run ends with status 1 before
// anything is copied or the catalog written; both stay as they were.
TEST_F(CatalogJob, ALockedCatalogDocumentIsKeptAndOneThatCannotBeReadIsNamed) {
    const auto answers = [this] {
        std::vector<std::string> a = {"s", "0"};
        for (const std::string& r : rest(library / "optics.djvu", {"a", "n"}, 2)) a.push_back(r);
        return a;
    };
    const auto files = [this] {
        std::map<fs::path, std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(library))
            if (entry.is_regular_file() && entry.path().filename() != "Folder_Library.txt")
                all[entry.path()] = testing::read_bytes(entry.path());
        return all;
    };
    {
        SCOPED_TRACE("a PDF document locked by a user password");
        make_library(library);
        const fs::path plain = testing::make_pdf_book(dir.path() / "plain.pdf");
        ASSERT_EQ(std::system(("qpdf --encrypt user owner 256 -- '" + plain.string() + "' '" +
                               (library / "Catalog_Library.pdf").string() + "'")
                                  .c_str()),
                  0);
        const std::string locked = testing::read_bytes(library / "Catalog_Library.pdf");
        run_job6(answers());
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(testing::read_bytes(library / "Catalog_Library.pdf"), locked);
        EXPECT_FALSE(said("Мешает")) << report();
        EXPECT_TRUE(said("Созданы папки Catalog_Library и Catalog_Library_p")) << report();
    }
    if (!bad_input::permissions_can_bind()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    SCOPED_TRACE("documents their user may not read");
    fs::remove_all(library);
    make_library(library);
    for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"})
        fs::copy_file(shipped_help_dir() / document, library / document);
    const std::map<fs::path, std::string> before = files();
    for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"})
        fs::permissions(library / document, fs::perms::none);
    // The superuser's override of file permissions dropped, as in the bad-input runs.
    const std::string quillary = testing::bin_dir() + "/quillary";
    std::vector<std::string> all = {"1064", "", ""};
    for (const std::string& a : answers()) all.push_back(a);
    last = bad_input::is_root()
               ? testing::run_binary(bad_input::kSetpriv, {bad_input::kNoOverride, quillary}, program, joined(all), kEpoch)
               : testing::run_binary(quillary, {}, program, joined(all), kEpoch);
    for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"})
        fs::permissions(library / document, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(last.status, 1) << report();
    const std::string shown = without_padding(last.out);
    for (const char* document : {"Catalog_Library.djvu", "Catalog_Library.pdf"})
        EXPECT_NE(shown.find("  Документ каталога не читается:\n " + (library / document).string() +
                             "\n    не удается открыть: нет прав доступа.\n"),
                  std::string::npos)
            << report();
    EXPECT_NE(shown.find("  Устраните причину и запустите задание 6 снова.\n"), std::string::npos) << report();
    for (const char* not_said : {"Мешает", "Каталог сформирова", "Созданы папки", "создан файл Catalog_Library"})
        EXPECT_FALSE(said(not_said)) << not_said << "\n" << report();
    EXPECT_TRUE(files() == before) << "a file was written or changed" << report();
}

// Book lines on the console show Ё and ё as they are.
TEST_F(CatalogJob, TheConsoleShowsYoAsItIs) {
    make_library(library);
    book_folder("moeller", "optics.djvu",
                {"<h4> Оптика лёгких систем </h4>", "<h5> Н. Мёллер, Ё. Сёмин </h5>", "<h6> Мир, 1990 </h6>",
                 "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Свет 1"},
                library);
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" * Н. Мёллер, Ё. Сёмин,Оптика лёгких систем,Мир, 1990, ")) << report();
    EXPECT_EQ(last.out.find("╕"), std::string::npos) << report();
}

// A library named in Russian: a folder whose name is not UTF-8 is left out,
// told in Russian with its name read as windows-1251, and a book whose
// contents text is saved as UTF-8 is left out, the text and the book named.
TEST_F(CatalogJob, AFolderNotNamedInUtf8AndAUtf8ContentsAreTold) {
    library = dir.path() / "Библиотека";
    make_library(library);
    book_folder("utf", "optics.djvu", {}, library);
    testing::write_bytes(library / "utf" / "content_utf.txt", "<h4>Оптика</h4>\n<h5>Иванов</h5>\n<h4>ОГЛАВЛЕНИЕ</h4>\n");
    fs::create_directories(library / std::string("\xCA\xED\xE8\xE3\xE0"));  // "Книга" in windows-1251
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 3)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    const std::string out = unwrapped(last.out);
    EXPECT_NE(out.find(" Папка пропущена: имя записано не в UTF-8 (в windows-1251 это \"Книга\")\n"), std::string::npos)
        << report();
    EXPECT_NE(out.find(" Файл " + (library / "utf" / "content_utf.txt").string() +
                       " записан в кодировке UTF-8, а не windows-1251:"),
              std::string::npos)
        << report();
    EXPECT_NE(out.find(" Книга папки utf пропущена: ее строки нет в результате."), std::string::npos) << report();
    EXPECT_EQ(utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt").find("utf/content_utf.txt"),
              std::string::npos);
    EXPECT_EQ(out.find("╩эшур"), std::string::npos) << report();
}

// A file path from a file: URL or an address: its %XX escapes decoded.
std::string percent_decoded(const std::string& address) {
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size() && std::isxdigit(static_cast<unsigned char>(address[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(address[i + 2]))) {
            out += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += address[i];
        }
    }
    return out;
}

// Book files named with characters that would end the link's attribute,
// change its address, or that the page generator changes ("~", a comma): the
// catalog writes each name as an address, and the outline job 3 makes of the
// catalog opens the very file, embedded into the DjVu catalog and the PDF one
// and clicked in a browser.
TEST_F(CatalogJob, EveryBookNameIsLinkedToItsFile) {
    struct Case {
        std::string file;
        std::string address;  // as the catalog writes it
    };
    const Case cases[] = {
        {"bk_we\"ird.pdf", "bk_we%22ird.pdf"},  {"bk_it's.djvu", "bk_it%27s.djvu"},
        {"bk_<a>&b.pdf", "bk_%3Ca%3E%26b.pdf"}, {"bk_no#1.pdf", "bk_no%231.pdf"},
        {"bk_100%.pdf", "bk_100%25.pdf"},       {"bk_why?.djvu", "bk_why%3F.djvu"},
        {"bk_~a,b.pdf", "bk_%7Ea%2Cb.pdf"},     {"bk_plain name;|.pdf", "bk_plain name;|.pdf"},
    };
    const fs::path pdf = testing::make_pdf_book(dir.path() / "one.pdf", 1);
    const fs::path djvu = testing::make_djvu_book(dir.path() / "one.djvu");
    char folder = 'a';
    for (const Case& c : cases) {
        fs::create_directories(library);
        fs::copy_file(c.file.ends_with(".pdf") ? pdf : djvu, library / c.file);
        const std::string f(1, folder++);
        book_folder(f, c.file, {"<h4>Title " + f + "</h4>", "<h5>Author " + f + "</h5>", "<h6>Publisher</h6>",
                                "<h4>TABLE OF CONTENTS</h4>", "Chapter 1"},
                    library);
    }
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& a : rest(library / cases[0].file, {"a", "n"}, 0)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    const std::string contents = utf8_text(library / "Catalog_Library" / "content_Catalog_Library.txt");
    for (const Case& c : cases)
        EXPECT_NE(contents.find(",Publisher, href=\"" + c.address + "\"\n"), std::string::npos) << c.file << "\n" << contents;

    render_and_embed(library / "Catalog_Library", "param_Catalog_Library.txt", "content_Catalog_Library.txt",
                     "WinDjView.sh");
    render_and_embed(library / "Catalog_Library_p", "param_Catalog_Library_p.txt", "content_Catalog_Library_p.txt",
                     "jpdf.sh");
    const std::string outline = utf8_text(library / "Catalog_Library" / "bookmarks.htm");
    const std::string djvu_outline =
        testing::outline_text(testing::read_djvu_outline(library / "Catalog_Library.new.djvu"));
    const std::string pdf_outline = testing::outline_text(testing::read_pdf_outline(library / "Catalog_Library.new.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(percent_decoded(c.address), c.file);
        EXPECT_NE(outline.find("<li><a href=\"" + c.address + "\">"), std::string::npos) << outline;
        EXPECT_NE(djvu_outline.find(", Publisher, -> " + c.address + "\n"), std::string::npos) << djvu_outline;
        EXPECT_NE(pdf_outline.find(", Publisher, -> launch:" + c.file + "\n"), std::string::npos) << pdf_outline;
    }

    // The outline's links resolve against the catalog book, which lies
    // beside the books: a copy of it there, opened from disk in headless
    // Chromium, opens each book file with a click.
    std::string chromium = platform::find_on_path("chromium");
    if (chromium.empty()) chromium = platform::find_on_path("chromium-browser");
    if (chromium.empty()) return;
    fs::copy_file(library / "Catalog_Library" / "bookmarks.htm", library / "outline.htm");
    platform::RunOptions options;
    options.capture_output = options.capture_errors = true;
    options.environment = {"TMPDIR=" + dir.str()};  // the driver's browser folder
    const platform::ProcessResult clicks =
        platform::run_program({"python3", testing::source_dir() + "/tests/catalog/search_page_click.py", chromium,
                               platform::from_fs_path(library / "outline.htm"), "/bk_"},
                              options);
    ASSERT_TRUE(clicks.ok()) << clicks.output << clicks.errors;
    const std::string url = "file://" + library.string() + "/";
    std::set<std::string> opened;
    std::istringstream facts(clicks.output);
    for (std::string fact; std::getline(facts, fact);) {
        const std::size_t at = fact.find(url);
        if (!fact.starts_with("CLICK ") || at == std::string::npos) continue;
        const std::string file = percent_decoded(fact.substr(at + url.size()));
        EXPECT_TRUE(fs::is_regular_file(library / file)) << fact;
        EXPECT_NE(fact.find(file.ends_with(".pdf") ? " open " : " download "), std::string::npos) << fact;
        opened.insert(file);
    }
    std::set<std::string> books;
    for (const Case& c : cases) books.insert(c.file);
    EXPECT_EQ(opened, books) << clicks.output;
}

// Keys that would be found in every book ("&", "|", an operand missing on
// one side) or whose brackets do not close are refused: each is named with
// its line, the run ends with status 1, and nothing of the catalog is
// written. Once the file holds only sound keys of every kind, the catalog
// is made with their finds.
TEST_F(KeywordCatalog, KeysTheSyntaxCheckRefusesEndTheJob) {
    make_keyword_library();
    const std::vector<std::string> refused = {"&", "|", "optics&", "&optics", "poly(optics|holo", "lens&&prism",
                                              "light|", "x(lasers&)", "poly()"};
    std::string line;
    for (const std::string& key : refused) line += key + ";";
    write_text(dir.path() / "keys_en.txt", {"optics;lenses;", "", line});
    const std::set<std::string> before = names_in(library);
    run_job6({"s", "1", "", (dir.path() / "keys_en.txt").string(), ""});
    EXPECT_EQ(last.status, 1) << report();
    for (const std::string& key : refused) EXPECT_TRUE(said(" ключевое слово: " + key + "\n")) << key << "\n" << report();
    EXPECT_TRUE(said(" в строке номер № 3 :\n")) << report();  // the file's line, the blank one counted
    EXPECT_TRUE(said(" Total error rows: 1\n")) << report();
    EXPECT_EQ(names_in(library), before);

    write_text(dir.path() / "keys_en.txt",
               {"optics;\"lasers\";light&mirrors;lasers&^masers;prisms|lasers;holo(holography|speckle);"});
    std::vector<std::string> answers = {"s"};
    for (const std::string& a : keyword_answers()) answers.push_back(a);
    for (const std::string& a : rest(library / "optics.djvu", {"a", "n"}, 2)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(utf8_text(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt")
                  .find("* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.djvu\"\n"
                        "KEYWORDS:  optics (t); lasers (c); lasers&^masers (c); prisms|lasers (c);\n"
                        "--- holo (i);\n"),
              std::string::npos)
        << report();
}

// The library's own DjVu book, or a PDF, picked where job 6 asks for a
// keyword file is refused by name: nothing is read as keys, nothing written.
TEST_F(KeywordCatalog, AKeywordFileThatIsNoTextIsRefused) {
    make_keyword_library();
    for (const char* book : {"optics.djvu", "Лазеры.pdf"}) {
        SCOPED_TRACE(book);
        std::map<fs::path, std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(library))
            if (entry.is_regular_file()) before[entry.path()] = testing::read_bytes(entry.path());
        run_job6({"s", "1", "", (library / book).string(), ""});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + (library / book).string() + ":")) << report();
        EXPECT_TRUE(said(" Ожидался файл ключевых слов: текст в кодировке windows-1251.")) << report();
        std::map<fs::path, std::string> after;
        for (const auto& entry : fs::recursive_directory_iterator(library))
            if (entry.is_regular_file()) after[entry.path()] = testing::read_bytes(entry.path());
        EXPECT_TRUE(after == before) << "a file was written or changed" << report();
    }
}

// A root catalog in keyword mode stops when a branch's keyword file is
// missing: the catalog of the run before stays as it was.
TEST_F(KeywordCatalog, AStopLeavesTheEarlierCatalogIntact) {
    make_keyword_library();
    write_text(library / "Optics_keywords_without_duplicate_file.txt", {"pbs=2", "KEYWORDS:  lens (t);"});
    write_text(library / "Acoustics_keywords_without_duplicate_file.txt", {"pbs=1", "--- sound (c);"});
    std::vector<std::string> answers = {"r"};
    for (const std::string& a : keyword_answers()) answers.push_back(a);
    for (const std::string& a : {std::string(), (library / "optics.djvu").string(), std::string(), std::string(),
                                 std::string(), std::string("Optics,Acoustics")})
        answers.push_back(a);
    std::vector<std::string> first_run = answers;
    for (const char* a : {"", "", "n", "n", ""}) first_run.push_back(a);
    run_job6(first_run);
    ASSERT_EQ(last.status, 0) << report();
    const std::string contents =
        utf8_text(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt");
    EXPECT_NE(contents.find("Каталог раздела библиотеки Acoustics href=\"Acoustics/Catalog_Library.pdf\"\n--- sound (c);\n"
                            "Каталог раздела библиотеки Optics href=\"Optics/Catalog_Library.pdf\"\nKEYWORDS:  lens (t);\n// @\n"),
              std::string::npos)
        << contents;

    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(library))
        if (entry.is_regular_file()) before[entry.path()] = testing::read_bytes(entry.path());
    fs::remove(library / "Acoustics_keywords_without_duplicate_file.txt");
    before.erase(library / "Acoustics_keywords_without_duplicate_file.txt");
    // The folder list is the library's listing of this run (now with the
    // catalog's own folders); everything else stays.
    before.erase(library / "Folder_Library.txt");
    answers.push_back("");  // the pause after the message
    run_job6(answers);
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said(">> Cannot find file Acoustics_keywords_without_duplicate_file.txt")) << report();
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(library))
        if (entry.is_regular_file() && entry.path().filename() != "Folder_Library.txt")
            after[entry.path()] = testing::read_bytes(entry.path());
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [path, bytes] : before) EXPECT_EQ(after[path], bytes) << path;
}

// Runs that end before the catalog is written, each with status 0: a second
// Cancel of the library choice, "n" to the part-list check, a second Cancel of
// the part list. Nothing is copied into the library.
TEST_F(CatalogJob, RunsThatEndBeforeTheCatalog) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        bool listed;  // Folder_Library.txt was written
    };
    const std::string picked = (library / "optics.djvu").string();
    const Case cases[] = {
        {"two Cancels of the library choice", {"s", "0", "", "", ""}, false},
        {"no part list", {"s", "0", "", picked, "", "p", "", "n", ""}, true},
        {"two Cancels of the part list", {"s", "0", "", picked, "", "p", "", "y", "", "", ""}, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(library);
        make_library(library);
        const std::set<std::string> before = names_in(library);
        run_job6(c.answers);
        EXPECT_EQ(last.status, 0) << c.what << "\n" << report();
        std::set<std::string> expected = before;
        if (c.listed) expected.insert("Folder_Library.txt");
        EXPECT_EQ(names_in(library), expected) << c.what;
    }
}

// The part list's name before ".txt" names the catalog's files: a name of 50
// characters is taken whole, a longer one is said and cut to its first 50.
TEST_F(CatalogJob, APartListNameOfFiftyCharactersIsTakenWholeAndALongerOneIsCut) {
    const std::string fifty(50, 'p');
    const struct Case {
        std::string stem;
        bool cut;
    } cases[] = {{fifty, false}, {fifty + "q", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem.size());
        fs::remove_all(library);
        make_library(library);
        const fs::path list = dir.path() / "lists" / (c.stem + ".txt");
        write_text(list, {"@optics", "", "Лазеры_p"});
        std::vector<std::string> answers = {"s", "0", "", (library / "optics.djvu").string(), "", "p", "", "y", "",
                                            list.string(), ""};
        if (c.cut) answers.push_back("");  // the pause after the message
        // The word processor's pauses, no classification, the exit pause.
        answers.insert(answers.end(), {"", "", "n", "n", ""});
        last = testing::run_binary("quillary", {}, program, joined({"1064", "", ""}) + joined(answers), kEpoch);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(fs::is_regular_file(library / (fifty + "_catalog._Search_for_books.htm"))) << report();
        EXPECT_TRUE(fs::is_regular_file(library / "Catalog_Library_p" / (fifty + "_content_Catalog_Library_p.txt")))
            << report();
        EXPECT_EQ(said("списка папок htm-интерфейса описания книг больше 50"), c.cut) << report();
    }
}

}  // namespace
}  // namespace quillary::e2e::job23

namespace quillary::e2e::job23 {
namespace {

// A book whose title part holds "HTTP", a web address (http:// or https://)
// or quotes is, in the outline job 3 makes of the catalog, an item linked to
// its book like any other, its title the description without the link, in
// bookmarks.htm, in the DjVu catalog and in the PDF one.
TEST_F(CatalogJob, EveryBookLineIsLinkedToItsBookWhateverItsDescriptionHolds) {
    fs::create_directories(library);
    const struct {
        std::string folder, file;
        std::vector<std::string> title_part;
    } books[] = {
        {"gost", "gost.djvu", {"<h4>Протоколы сетей</h4>", "<h5>HTTP: рабочая группа</h5>", "<h6>https://github.com/gost/docs, 2020</h6>"}},
        {"rfc", "rfc.pdf", {"<h4>Обзор сетей</h4>", "<h5>\"Кавычки\" и 'апострофы'</h5>", "<h6>http://example.org</h6>"}},
        {"plain", "plain.djvu", {"<h4>Простая книга</h4>", "<h5>Автор</h5>", "<h6>Изд</h6>"}},
    };
    for (const auto& b : books) {
        if (b.file.ends_with(".pdf")) testing::make_pdf_book(library / b.file, 1);
        else testing::make_djvu_book(library / b.file);
        std::vector<std::string> contents = b.title_part;
        contents.insert(contents.end(), {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1"});
        book_folder(b.folder, b.file, contents, library);
    }
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& a : rest(library / "plain.djvu", {"a", "n"}, 0)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    render_and_embed(library / "Catalog_Library", "param_Catalog_Library.txt", "content_Catalog_Library.txt",
                     "WinDjView.sh");
    render_and_embed(library / "Catalog_Library_p", "param_Catalog_Library_p.txt", "content_Catalog_Library_p.txt",
                     "jpdf.sh");
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        const fs::path folder = library / (pdf ? "Catalog_Library_p" : "Catalog_Library");
        const std::string outline = utf8_text(folder / "bookmarks.htm");
        std::vector<testing::OutlineNode> embedded =
            pdf ? testing::read_pdf_outline(library / "Catalog_Library.new.pdf")
                : testing::read_djvu_outline(library / "Catalog_Library.new.djvu");
        std::map<std::string, std::string> linked;  // book file -> title
        std::function<void(const std::vector<testing::OutlineNode>&)> walk = [&](const auto& nodes) {
            for (const testing::OutlineNode& n : nodes) {
                std::string file = n.link;
                if (file.starts_with("launch:")) file = file.substr(7);
                linked[file] = n.title;
                walk(n.children);
            }
        };
        walk(embedded);
        for (const auto& b : books) {
            SCOPED_TRACE(b.file);
            EXPECT_NE(outline.find("<li><a href=\"" + b.file + "\">* "), std::string::npos) << outline;
            ASSERT_EQ(linked.count(b.file), 1u) << testing::outline_text(embedded);
            const std::string& title = linked[b.file];
            EXPECT_EQ(title.find("href"), std::string::npos) << title;
            EXPECT_NE(title.find(b.title_part[0].substr(4, b.title_part[0].size() - 9)), std::string::npos) << title;
        }
        EXPECT_EQ(outline.find("href=\"\">* "), std::string::npos) << outline;
    }
}

// Dates in a book's title part stand in the catalog's book line as part of
// its description: job 3 on the catalog links none of its numbers as a page
// of the catalog document, on the page or in the outline, for the DjVu and
// the PDF catalog alike; the book line's own link is kept.
TEST_F(CatalogJob, TheNumbersOfABookLineAreNoPages) {
    fs::create_directories(library);
    testing::make_pdf_book(library / "eskd.pdf", 1);
    book_folder("eskd", "eskd.pdf",
                {"<h4>ЕСКД. Общие правила</h4>", "<h5>26 января 2012</h5>", "<h6>2011 — Коллекция документов по ЕСКД</h6>",
                 "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 3"},
                library);
    std::vector<std::string> answers = {"s", "0"};
    for (const std::string& a : rest(library / "eskd.pdf", {"a", "n"}, 0)) answers.push_back(a);
    run_job6(answers);
    ASSERT_EQ(last.status, 0) << report();
    for (const char* folder : {"Catalog_Library", "Catalog_Library_p"}) {
        SCOPED_TRACE(folder);
        const fs::path catalog = library / folder;
        const std::string name(folder);
        run({"1069", "", "", (catalog / ("param_" + name + ".txt")).string(), "content_" + name + ".txt", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        const std::string outline = utf8_text(catalog / "bookmarks.htm");
        EXPECT_NE(outline.find("<li><a href=\"eskd.pdf\">"), std::string::npos) << outline;
        EXPECT_NE(outline.find("<li><a href=\"eskd.pdf\">* 26 января 2012, ЕСКД. Общие правила, 2011 - Коллекция "
                               "документов по ЕСКД, </a></li>"),
                  std::string::npos)
            << outline;
        EXPECT_EQ(outline.find("href=\"#"), std::string::npos) << outline;
        std::string page;
        for (const auto& e : fs::directory_iterator(catalog))
            if (e.path().extension() == ".htm" && e.path().filename().string().starts_with("R_"))
                page += utf8_text(e.path());
        ASSERT_FALSE(page.empty()) << names_in(catalog).size();
        EXPECT_EQ(page.find("openDJVU('"), std::string::npos) << page;
        EXPECT_NE(page.find("26 января 2012"), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
