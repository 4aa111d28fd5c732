// Publishing the library catalog: the search page's head and rows, the catalog
// folders with their parameter files, scripts and contents files, the
// word-processor step and the closing texts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "catalog/catalog_closing.hpp"
#include "catalog/catalog_publish.hpp"
#include "catalog/search_page.hpp"
#include "catalog/state.hpp"
#include "classify/state.hpp"
#include "services/state.hpp"
#include "platform/clock.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"
#include "platform/file_writes.hpp"

namespace quillary::catalog {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

std::vector<std::string> records_of(const fs::path& file) {
    std::vector<std::string> lines;
    std::string bytes = testing::read_bytes(file);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    return lines;
}

// A catalog job's values in a fresh library folder (the current folder).
class Publish : public ::testing::Test {
protected:
    void SetUp() override {
        reset_state();
        classify::reset_state();
        services::reset_state();
        services::state().program_dir = dir.str();
        library = dir.path() / "lib";
        fs::create_directories(library);
        CatalogJob& j = state().catalog_job;
        j.catalog_kind = CatalogKind::simple;
        j.library_folder = library.string();
        classify::state().catalog_part.name = "Library";
        names(0);
        fs::current_path(library);
    }
    void TearDown() override { platform::clear_faults(); }

    void names(int keyword_mode) {
        CatalogJob& j = state().catalog_job;
        j.keyword_mode = keyword_mode;
        j.catalog_contents_name = keyword_mode ? "content_Catalog_Library_keyword.txt" : "content_Catalog_Library.txt";
        j.catalog_contents_name_p =
            keyword_mode ? "content_Catalog_Library_p_keyword.txt" : "content_Catalog_Library_p.txt";
        j.search_page_name = w(classify::state().catalog_part.name) + "_catalog._Search_for_books";
        j.search_page_htm = j.search_page_name + ".htm";
    }

    // What a routine writes into a page, as records.
    template <class Write>
    std::vector<std::string> page(Write write) {
        {
            platform::OutputFile out("page.htm");
            write(out);
            out.close();
        }
        return records_of(library / "page.htm");
    }

    testing::TempDir dir;
    fs::path library;
};

// ---- the search page -----------------------------------------------------------------

TEST_F(Publish, SearchRows) {
    const std::string tail =
        w("\" width=\"16\" height=\"16\" title=\"Чтобы открыть файл, кликните по картинке\" ></a></font><br>");
    const auto link_row = [&](std::string_view br, std::string_view text, std::string_view href, std::string_view kind) {
        return std::string(br) + "<b><font color=\"brown\">" + std::string(text) + "</b><a  href=\"" +
               std::string(href) + "\"><img border=\"0\" src=\"" + std::string(kind) + ".jpg" + tail;
    };
    const std::string long_name(300, 'n');
    const std::string long_text(3000, 't');
    struct Case {
        const char* what;
        std::string text;
        std::string link;
        std::string expected;
    };
    // One run: the first link row has no "<br>" in front, every later one has.
    const Case cases[] = {
        {"a keyword line before any link row", "KEYWORDS: laser(t)", " ",
         "<b><font color=\"black\">KEYWORDS: laser(t)</b></font><br>"},
        {"the first book", "A,T,P,", " href=\"book.djvu\"", link_row("", "A,T,P,", "book.djvu", "djvu")},
        {"an empty keyword line", "", " ", "<b><font color=\"black\"></b></font><br>"},
        {"a link of no characters gives a plain row", "x", "", "<b><font color=\"black\">x</b></font><br>"},
        {"a PDF book", "B,", " href=\"b.pdf\"", link_row("<br>", "B,", "b.pdf", "pdf")},
        {"the kind is matched with case", "C,", " href=\"C.PDF\"", link_row("<br>", "C,", "C.PDF", "")},
        {"both kinds: djvu", "D,", " href=\"d.pdf.djvu\"", link_row("<br>", "D,", "d.pdf.djvu", "djvu")},
        {"the file name as a URL path", "E,", " href=\"my book #2 100% & more.pdf\"",
         link_row("<br>", "E,", "my%20book%20%232%20100%25%20%26%20more.pdf", "pdf")},
        {"Cyrillic names stay", w("Ж,"), w(" href=\"Книга.djvu\""), link_row("<br>", w("Ж,"), w("Книга.djvu"), "djvu")},
        {"a branch entry", w("Каталог раздела библиотеки Optics"), " href=\"Optics/Catalog_Library.pdf\"",
         link_row("<br>", w("Каталог раздела библиотеки Optics"), "Optics/Catalog_Library.pdf", "pdf")},
        {"nothing is cut", long_text, " href=\"" + long_name + ".pdf\"",
         link_row("<br>", long_text, long_name + ".pdf", "pdf")},
        {"a plain row shows the editor's hard blanks as blanks", "KEYWORDS: version `1.0.8 (t); libbzip`2 (t);", " ",
         "<b><font color=\"black\">KEYWORDS: version 1.0.8 (t); libbzip 2 (t);</b></font><br>"},
        {"a link row too", "A,libbzip`2, version `1.0.8,", " href=\"f.pdf\"",
         link_row("<br>", "A,libbzip 2, version 1.0.8,", "f.pdf", "pdf")},
        // A link cut short: its file name runs to the line's end, written once.
        {"a link without its closing quote", "F,", " href=\"my f.pdf",
         "<br><b><font color=\"brown\">F,</b><a  href=\"my%20f.pdf><img border=\"0\" src=\"pdf.jpg" + tail},
        {"a link of its opening quote alone", "G,", " href=\"",
         "<br><b><font color=\"brown\">G,</b><a  href=\"><img border=\"0\" src=\".jpg" + tail},
    };
    const std::vector<std::string> rows = page([&](platform::OutputFile& out) {
        for (const Case& c : cases) FORM_SEARCH_BOOK(c.text, c.link, out);
    });
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], cases[k].expected) << cases[k].what;
}

TEST_F(Publish, SearchPageHeadByKindAndScope) {
    const std::string start = "<h2 style=\"text-align:right\"><font color=\"#0707FF\" size=\"3\"><i>&nbsp;";
    const std::string document = "<font color=\"#000080\" size=\"3\">_Search_for_books.doc</i></font></h2>";
    struct Case {
        const char* what;
        CatalogKind kind;
        std::string part;
        int keyword_mode;
        std::size_t lines;
        std::string heading;
    };
    const Case cases[] = {
        {"whole library", CatalogKind::simple, "Library", 0, 17,
         start + "Library_catalog._Search_for_books.doc</i></font></i></font></h2>"},
        {"a part, with keywords", CatalogKind::simple, w("Лазеры"), 1, 22,
         start + w("Лазеры") + "_catalog._Search_for_books.doc</i></font></i></font></h2>"},
        {"root", CatalogKind::root, "Library", 0, 17, start + " Root_catalog.</font>" + document},
        {"unmarked", CatalogKind::unmarked, "Library", 1, 22, start + " Root_catalog.</font>" + document},
        {"branch", CatalogKind::branch, "Library", 0, 17, start + " Branch_catalog. </font>" + document},
    };
    for (const Case& c : cases) {
        state().catalog_job.catalog_kind = c.kind;
        classify::state().catalog_part.name = c.part;
        names(c.keyword_mode);
        const std::vector<std::string> head = page(search_page_head);
        ASSERT_EQ(head.size(), c.lines) << c.what;
        EXPECT_EQ(head[0], "<html>");
        EXPECT_EQ(head[1], "<body>");
        EXPECT_EQ(head[2], "<head>");
        EXPECT_EQ(head[3], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"> ");
        EXPECT_EQ(head[4], "<title>Search_for_books_in_the_library_catalog</title> ");
        EXPECT_EQ(head[5], "</head>");
        EXPECT_EQ(head[6], c.heading) << c.what;
        if (c.kind == CatalogKind::branch) {
            EXPECT_EQ(head[7], w("<h2 align=\"center\" style=\"text-align:center\"><i><span style=\"color:#0707FF\">"
                                 "Список&nbsp; файлов &nbsp; данного&nbsp;каталога.</span></i></h2>"));
        } else {
            EXPECT_EQ(head[7], w("   <h2 align=\"center\" style=\"text-align:center\"><i><span style=\"color:navy\">"
                                 "Список&nbsp; файлов &nbsp; библиотеки.</span></i></h2>"));
        }
        // Right-aligned lines fill their fields exactly; line 15 stands whole.
        const std::size_t fields[] = {130, 100, 100, 100, 100, 100, 0, 100, 100, 100, 100, 100, 100, 100};
        for (std::size_t k = 8; k < head.size(); ++k) {
            if (fields[k - 8] == 0) {
                EXPECT_TRUE(head[k].starts_with(w("Для файлов .doc"))) << head[k];
                continue;
            }
            EXPECT_EQ(head[k].size(), fields[k - 8]) << c.what << ", line " << k + 1 << ": " << head[k];
            EXPECT_EQ(head[k][0], ' ') << k + 1;
        }
        EXPECT_EQ(head[10], std::string(79, ' ') + "<p class=\"MsoNormal\">");
        EXPECT_TRUE(head[13].ends_with(w("  width=\"16\" height=\"16\">&nbsp; -&nbsp;гиперссылка к файлу формата <b>djvu</b><br>")));
        if (c.keyword_mode == 1) {
            EXPECT_TRUE(head[21].ends_with(w(" </span>content, <b>(i) </b>- <span lang=\"ru\">в файле </span>index</i></p>")));
        }
    }
    EXPECT_EQ(page(search_page_tail), (std::vector<std::string>{"</body>", "</html>"}));
}

// ---- the catalog folders ------------------------------------------------------------

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// The parameter files as job 3 reads them: every line padded to its width.
TEST_F(Publish, ParameterFilesByteForByte) {
    testing::ConsoleCapture quiet;
    for (const int mode : {0, 1}) {
        names(mode);
        const std::string keyword = mode ? "_keyword" : "";
        const std::string lib = library.string();
        const std::vector<std::string> common = {
            padded("displacement=0", 14),          padded("Last_number=yes ", 16),  padded("shift= ", 7),
            padded("form_Line_of_Library=yes ", 25), padded("remove_leadering=yes ", 21),
        };
        std::vector<std::string> djvu = {padded("file_name_book_djvu=Catalog_Library.djvu", 99),
                                         padded("path_cont=" + lib + "/Catalog_Library/content_Catalog_Library" +
                                                    keyword + ".txt",
                                                255)};
        djvu.insert(djvu.end(), common.begin(), common.end());
        for (const std::string& line :
             {padded("name_base=Catalog_Library", 80), padded("document_type=1 ", 16), padded("bookmarks=1 ", 12),
              padded("document=.djvu ", 15), padded("Locate_doc=local ", 17), padded("Format_doc=bundled ", 19)})
            djvu.push_back(line);
        std::vector<std::string> pdf = {padded("file_name_book_djvu=Catalog_Library.pdf", 99),
                                        padded("path_cont=" + lib + "/Catalog_Library_p/content_Catalog_Library_p" +
                                                   keyword + ".txt",
                                               255)};
        pdf.insert(pdf.end(), common.begin(), common.end());
        for (const std::string& line :
             {padded("name_base=Catalog_Library_p", 80), padded("document_type=1 ", 16), padded("bookmarks=1 ", 12),
              padded("Link_to_Catalog=Catalog_Library.pdf", 99), padded("document=.pdf ", 14),
              padded("Locate_doc=local ", 17), padded("Format_doc=bundled ", 19)})
            pdf.push_back(line);
        ASSERT_EQ(djvu.size(), 13u);
        ASSERT_EQ(pdf.size(), 14u);

        catalog_closing_steps("// @\n");
        EXPECT_EQ(testing::read_bytes(library / "Catalog_Library" / "param_Catalog_Library.txt"),
                  platform::join_records(djvu))
            << mode;
        EXPECT_EQ(testing::read_bytes(library / "Catalog_Library_p" / "param_Catalog_Library_p.txt"),
                  platform::join_records(pdf))
            << mode;
    }
}

// A long library path is written whole (path_cont= was cut at 255).
TEST_F(Publish, LongLibraryPathIsNotCut) {
    testing::ConsoleCapture quiet;
    const fs::path deep = library / std::string(120, 'a') / std::string(120, 'b');
    fs::create_directories(deep);
    state().catalog_job.library_folder = deep.string();
    catalog_closing_steps("// @\n");
    const std::vector<std::string> pdf = records_of(deep / "Catalog_Library_p" / "param_Catalog_Library_p.txt");
    EXPECT_EQ(pdf[1], "path_cont=" + deep.string() + "/Catalog_Library_p/content_Catalog_Library_p.txt");
    const std::string script = testing::read_bytes(deep / "Catalog_Library_p" / "jpdf.sh");
    EXPECT_NE(script.find("'" + deep.string() + "/Catalog_Library.new.pdf' '" + deep.string() + "/Catalog_Library.pdf'"),
              std::string::npos)
        << script;
}

TEST_F(Publish, ClosingStepsFillBothFoldersAndNothingElse) {
    state().catalog_embed_program = "/opt/q/bin/quillary-embed-djvu";
    state().catalog_jpdf_path = "/opt/q/bin/quillary-embed-pdf";
    testing::ConsoleCapture console;
    catalog_closing_steps("<h4>x</h4>\n// @\n");

    std::vector<std::string> in_library;
    for (const auto& entry : fs::directory_iterator(library)) in_library.push_back(entry.path().filename().string());
    std::sort(in_library.begin(), in_library.end());
    EXPECT_EQ(in_library, (std::vector<std::string>{"Catalog_Library", "Catalog_Library_p"}));

    const fs::path djvu = library / "Catalog_Library";
    const fs::path pdf = library / "Catalog_Library_p";
    EXPECT_EQ(testing::read_bytes(djvu / "content_Catalog_Library.txt"), "<h4>x</h4>\n// @\n");
    EXPECT_EQ(testing::read_bytes(pdf / "content_Catalog_Library_p.txt"), "<h4>x</h4>\n// @\n");
    const std::string lib = library.string();
    EXPECT_EQ(testing::read_bytes(djvu / "WinDjView.sh"),
              "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'/opt/q/bin/quillary-embed-djvu' 'bookmarks.htm' '" + lib +
                  "/Catalog_Library.djvu'\n");
    EXPECT_EQ(testing::read_bytes(pdf / "jpdf.sh"),
              "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'/opt/q/bin/quillary-embed-pdf' -i '~' -p '|' --apply "
              "'bookmarks.txt' --out '" + lib + "/Catalog_Library.new.pdf' '" + lib + "/Catalog_Library.pdf'\n");
    for (const fs::path& script : {djvu / "WinDjView.sh", pdf / "jpdf.sh"}) {
        struct stat st {};
        ASSERT_EQ(::stat(script.c_str(), &st), 0);
        EXPECT_NE(st.st_mode & S_IXUSR, 0u) << script;
    }
    const std::vector<std::string> lines = console.lines();
    const auto formed = std::find(lines.begin(), lines.end(),
                                  "  ----------- Каталог сформироваа  ----------------------------------------------"_oem);
    const auto ready = std::find(lines.begin(), lines.end(),
                                 "  ----- Созданы папки Catalog_Library и Catalog_Library_p полностью готовые для создания "
                                 "закладок ----"_oem);
    EXPECT_NE(formed, lines.end()) << console.utf8();
    EXPECT_NE(ready, lines.end()) << console.utf8();
    EXPECT_LT(formed, ready);
}

TEST_F(Publish, ContentsNameInThePdfFolder) {
    testing::ConsoleCapture quiet;
    struct Case {
        const char* what;
        CatalogKind kind;
        int part_flag;
        std::string part;
        int empty;
        int keyword_mode;
        std::string name;
    };
    const Case cases[] = {
        {"whole library", CatalogKind::simple, 0, "Library", 0, 0, "content_Catalog_Library_p.txt"},
        {"whole library, keywords", CatalogKind::simple, 0, "Library", 0, 1, "content_Catalog_Library_p_keyword.txt"},
        {"empty base", CatalogKind::simple, 0, "Library", 1, 0, "empty_base_content_Catalog_Library_p.txt"},
        {"empty base, keywords", CatalogKind::simple, 0, "Library", 1, 1,
         "empty_base_content_Catalog_Library_p_keyword.txt"},
        {"a part", CatalogKind::simple, 1, w("Лазеры"), 0, 1, w("Лазеры_content_Catalog_Library_p_keyword.txt")},
        {"root", CatalogKind::root, 0, "Library", 0, 0, "content_Catalog_Library_p.txt"},
        {"branch", CatalogKind::branch, 0, "Library", 0, 1, "content_Catalog_Library_p_keyword.txt"},
    };
    for (const Case& c : cases) {
        state().catalog_job.catalog_kind = c.kind;
        classify::state().catalog_part = {c.part_flag, c.part};
        state().catalog_job.catalog_empty = c.empty;
        names(c.keyword_mode);
        EXPECT_EQ(pdf_contents_name(), c.name) << c.what;
        fs::remove_all(library / "Catalog_Library_p");
        catalog_closing_steps("// @\n");
        EXPECT_TRUE(platform::is_regular_file(platform::in_folder(library.string(), "Catalog_Library_p/" + c.name)))
            << c.what;
        // path_cont= names the unprefixed file, which job 3 reads.
        const std::vector<std::string> pdf = records_of(library / "Catalog_Library_p" / "param_Catalog_Library_p.txt");
        EXPECT_TRUE(pdf[1].starts_with("path_cont=" + library.string() + "/Catalog_Library_p/" +
                                       state().catalog_job.catalog_contents_name_p + " "))
            << c.what;
    }
}

// A second run refreshes every file; the contents files that users edit are
// kept as .old (first free name) when their content differs.
TEST_F(Publish, SecondRunRefreshesAndKeepsEditedContents) {
    testing::ConsoleCapture quiet;
    catalog_closing_steps("first\n// @\n");
    const fs::path djvu = library / "Catalog_Library";
    const fs::path pdf = library / "Catalog_Library_p";
    testing::write_bytes(pdf / "content_Catalog_Library_p.txt", "edited by hand\n");
    testing::write_bytes(pdf / "param_Catalog_Library_p.txt", "stale\n");
    testing::write_bytes(djvu / "WinDjView.sh", "stale\n");

    catalog_closing_steps("second\n// @\n");
    EXPECT_EQ(testing::read_bytes(pdf / "content_Catalog_Library_p.txt"), "second\n// @\n");
    EXPECT_EQ(testing::read_bytes(pdf / "content_Catalog_Library_p.txt.old"), "edited by hand\n");
    EXPECT_EQ(testing::read_bytes(djvu / "content_Catalog_Library.txt"), "second\n// @\n");
    EXPECT_EQ(testing::read_bytes(djvu / "content_Catalog_Library.txt.old"), "first\n// @\n");
    EXPECT_EQ(records_of(pdf / "param_Catalog_Library_p.txt").size(), 14u);
    EXPECT_TRUE(testing::read_bytes(djvu / "WinDjView.sh").starts_with("#!/bin/sh\n"));

    // The same catalog again keeps nothing more; another edit takes .old2.
    catalog_closing_steps("second\n// @\n");
    EXPECT_FALSE(fs::exists(djvu / "content_Catalog_Library.txt.old2"));
    testing::write_bytes(pdf / "content_Catalog_Library_p.txt", "edited again\n");
    catalog_closing_steps("second\n// @\n");
    EXPECT_EQ(testing::read_bytes(pdf / "content_Catalog_Library_p.txt.old"), "edited by hand\n");
    EXPECT_EQ(testing::read_bytes(pdf / "content_Catalog_Library_p.txt.old2"), "edited again\n");
    EXPECT_FALSE(fs::exists(djvu / "content_Catalog_Library.txt.old2"));
}

// A file that cannot be written ends the run naming it; the earlier file stays
// and neither banner, "formed" nor "ready", is printed.
TEST_F(Publish, FailedWriteEndsTheRunNamingTheFile) {
    {
        testing::ConsoleCapture quiet;
        catalog_closing_steps("first\n// @\n");
    }
    struct Case {
        int nth_write;
        std::string file;
    };
    // The writes in order: WinDjView.sh, the DjVu parameter file, jpdf.sh, the
    // PDF parameter file, the two contents files.
    const Case cases[] = {{1, "Catalog_Library/WinDjView.sh"},
                          {4, "Catalog_Library_p/param_Catalog_Library_p.txt"},
                          {5, "Catalog_Library/content_Catalog_Library.txt"}};
    for (const Case& c : cases) {
        testing::ConsoleCapture console;
        platform::inject_fault(platform::FileStep::write, c.nth_write);
        try {
            catalog_closing_steps("first\n// @\n");
            ADD_FAILURE() << "no error for write " << c.nth_write;
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.path, (library / c.file).string());
        }
        platform::clear_faults();
        EXPECT_FALSE(console.contains("Созданы папки"_oem)) << c.file;
        EXPECT_FALSE(console.contains("Каталог сформироваа"_oem)) << c.file;
    }
    EXPECT_EQ(testing::read_bytes(library / "Catalog_Library" / "content_Catalog_Library.txt"), "first\n// @\n");
    EXPECT_EQ(records_of(library / "Catalog_Library" / "param_Catalog_Library.txt").size(), 13u);
}

// ---- the word processor ------------------------------------------------------------------

// PATH for one test, restored after.
class PathFor {
public:
    explicit PathFor(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathFor() {
        if (old_) ::setenv("PATH", old_->c_str(), 1);
        else ::unsetenv("PATH");
    }
    PathFor(const PathFor&) = delete;
    PathFor& operator=(const PathFor&) = delete;

private:
    std::optional<std::string> old_;
};

class WordProcessorStep : public Publish {
protected:
    // A program that logs its folder and arguments, one a line, into `log`.
    fs::path logging_program(const fs::path& folder, const std::string& name) {
        fs::create_directories(folder);
        const fs::path program = folder / name;
        testing::write_bytes(program, "#!/bin/sh\n{ echo \"$PWD\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                          log.string() + "'\n");
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
        return program;
    }
    std::vector<std::string> logged() { return fs::exists(log) ? records_of(log) : std::vector<std::string>{}; }
    std::string record() { return testing::read_bytes(dir.path() / "Path_to_word_processor.dat"); }

    fs::path log = dir.path() / "word.log";
};

TEST_F(WordProcessorStep, MissingRecordIsFilledFromPath) {
    struct Case {
        const char* what;
        std::vector<std::string> installed;  // logging programs on PATH
        std::string chosen;
        bool infilter;
    };
    const Case cases[] = {
        {"lowriter first", {"abiword", "soffice", "lowriter"}, "lowriter", true},
        {"libreoffice", {"libreoffice", "abiword"}, "libreoffice", true},
        {"soffice", {"soffice"}, "soffice", true},
        {"abiword: the page as it is", {"abiword"}, "abiword", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path bin = dir.path() / ("bin" + std::to_string(++n));
        for (const std::string& name : c.installed) logging_program(bin, name);
        fs::remove(dir.path() / "Path_to_word_processor.dat");
        fs::remove(log);
        PathFor path(bin.string());
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({"", ""});
        search_document_step();
        EXPECT_EQ(answers.consumed(), 2u) << c.what;
        const std::string program = (bin / c.chosen).string();
        EXPECT_EQ(record(), " \"" + program + "\" end_Path \n") << c.what;
        EXPECT_TRUE(console.contains("Path_to_word_processor.dat: " + std::string("найдена программа "_oem) + program))
            << console.utf8();
        std::vector<std::string> expected = {library.string()};
        if (c.infilter) expected.push_back("--infilter=HTML (StarWriter)");
        expected.push_back("Library_catalog._Search_for_books.htm");
        EXPECT_EQ(logged(), expected) << c.what;
    }
}

TEST_F(WordProcessorStep, RecordNamesTheProgram) {
    const fs::path program = logging_program(dir.path() / "tools", "my-writer");
    testing::write_bytes(dir.path() / "Path_to_word_processor.dat", " \"" + program.string() + "\" end_Path \n");
    state().catalog_job.catalog_kind = CatalogKind::root;
    state().catalog_job.search_page_htm = "Root_catalog._Search_for_books.htm";
    PathFor path((dir.path() / "nothing").string());
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({"", ""});
    const WordProcessor word = WIND_7_OR_10_XP();
    EXPECT_EQ(word.word_found, 1);
    EXPECT_EQ(word.program, program.string());
    search_document_step();
    EXPECT_EQ(logged(), (std::vector<std::string>{library.string(), "Root_catalog._Search_for_books.htm"}));
    EXPECT_FALSE(console.contains("Path_to_word_processor.dat:")) << console.utf8();
}

// Nothing on PATH: xdg-open is recorded; when it cannot start, the step names
// it and goes on to its pause. A damaged record starts nothing.
TEST_F(WordProcessorStep, FailuresAreNamedAndThePausesStay) {
    PathFor path((dir.path() / "nothing").string());
    {
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({"", ""});
        search_document_step();
        EXPECT_EQ(answers.consumed(), 2u);
        EXPECT_EQ(record(), " \"xdg-open\" end_Path \n");
        EXPECT_TRUE(console.contains("записан xdg-open"_oem)) << console.utf8();
        EXPECT_TRUE(console.contains("Не удалось запустить текстовый процессор"_oem)) << console.utf8();
        EXPECT_TRUE(console.contains(" xdg-open")) << console.utf8();
    }
    {
        const fs::path failing = dir.path() / "tools" / "failing";
        testing::write_bytes(failing, "#!/bin/sh\nexit 3\n");
        fs::permissions(failing, fs::perms::owner_all, fs::perm_options::add);
        testing::write_bytes(dir.path() / "Path_to_word_processor.dat", " \"" + failing.string() + "\" end_Path \n");
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({"", ""});
        search_document_step();
        EXPECT_EQ(answers.consumed(), 2u);
        EXPECT_TRUE(console.contains("завершился с ошибкой (код 3)"_oem)) << console.utf8();
    }
    {
        testing::write_bytes(dir.path() / "Path_to_word_processor.dat", " \"/bin/true\"\n");
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({"", ""});
        search_document_step();
        EXPECT_EQ(answers.consumed(), 2u);
        EXPECT_TRUE(console.contains("затерта"_oem)) << console.utf8();
        EXPECT_EQ(record(), " \"/bin/true\"\n");  // never rewritten
    }
}

// A record that cannot be written ends the run naming it, and is not said to
// be written.
TEST_F(WordProcessorStep, ARecordThatCannotBeWrittenIsNotSaidWritten) {
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "a word processor on PATH" : "nothing on PATH");
        const fs::path bin = dir.path() / "bin";
        if (installed) logging_program(bin, "lowriter");
        PathFor path(bin.string());
        testing::ConsoleCapture console;
        platform::inject_fault(platform::FileStep::write, 1);
        try {
            WIND_7_OR_10_XP();
            ADD_FAILURE() << "no error";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.path, (dir.path() / "Path_to_word_processor.dat").string());
        }
        platform::clear_faults();
        EXPECT_FALSE(console.contains("Path_to_word_processor.dat:")) << console.utf8();
        EXPECT_FALSE(fs::exists(dir.path() / "Path_to_word_processor.dat"));
    }
}

// ---- the closing texts ----------------------------------------------------------------------

// The console's text as the printer laid it out: each record without its
// leading blank, so that a text longer than a record reads on.
std::string console_text(const testing::ConsoleCapture& console) {
    std::string text;
    for (const platform::ConsoleRecord& record : console.records()) text += record.text.substr(1) + "\n";
    return platform::cp866_to_utf8(text);
}

// A text printed as one line (over as many records as it needs).
bool has_line(const testing::ConsoleCapture& console, std::string_view utf8) {
    std::string text = console_text(console);
    std::erase(text, '\n');
    return text.find(utf8) != std::string::npos;
}

TEST_F(Publish, ResultProtocolByKind) {
    struct Case {
        CatalogKind kind;
        int keyword_mode;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string lib = library.string();
    const Case cases[] = {
        {CatalogKind::simple,
         0,
         {"В корневой папке " + lib + ":", "  1)  создан файл Library_catalog._Search_for_books.htm;",
          "  2)  созданa папка  Quick_Reference;", "         b) вызова Краткая справка         - help_library.htm",
          "        2. файл content_Catalog_Library.txt и записан в Catalog_Library;",
          "Таким образом, в content_Catalog_Library.txt сформирован текст каталога библиотеки."},
         {}},
        {CatalogKind::branch,
         1,
         {"В  папке " + lib + ":", "  1)  создан файл Branch_catalog._Search_for_books.htm",
          "  4)  создана папка Catalog_Library;", "        1. файл param_Catalog_Library.txt;",
          "        2.  файл content_Catalog_Library_keyword.txt ;",
          "         a) названия каталога раздела библиотеки",
          "         f) описания книг и ссылок на книги, расположенные в папке раздела.",
          "Таким образом, в content_Catalog_Library_keyword.txt сформирован текст каталога библиотеки."},
         {"  2)  созданa папка  Quick_Reference;", "         b) вызова Краткая справка         - help_library.htm"}},
    };
    for (const Case& c : cases) {
        state().catalog_job.catalog_kind = c.kind;
        names(c.keyword_mode);
        if (c.kind == CatalogKind::branch) state().catalog_job.search_page_htm = "Branch_catalog._Search_for_books.htm";
        testing::ConsoleCapture console;
        result_protocol();
        EXPECT_TRUE(has_line(console, "РЕЗУЛЬТАТ РАБОТЫ ПРОГРАММЫ:")) << console.utf8();
        for (const std::string& line : c.present) EXPECT_TRUE(has_line(console, line)) << line << "\n" << console.utf8();
        for (const std::string& line : c.absent) EXPECT_FALSE(has_line(console, line)) << line;
    }
}

TEST_F(Publish, ClassificationOffersAskUntilYesOrNo) {
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({"x", "Y", "", "no", "maybe", "N", "nope"});
    classification_offers();
    EXPECT_EQ(answers.consumed(), 7u);
    // The advice: 387 characters, the console's five lines.
    EXPECT_TRUE(has_line(console, " Чтобы сделать каталог более наглядным, необходимо строки вызова книг структу-"))
        << console.utf8();
    int topic = 0;
    int year = 0;
    for (const std::string& line : console.lines()) {
        if (line == platform::utf8_to_cp866("  Надо ли сейчас приступить к классификации строк каталога - y(es)/n(o)?"))
            ++topic;
        if (line == platform::utf8_to_cp866("  Ранжировать ли книги по времени их издания. - y(es)/n(o)?")) ++year;
    }
    EXPECT_EQ(topic, 4);  // "x", "Y", "" asked again; "no" counts as "n"
    EXPECT_EQ(year, 3);   // "maybe", "N" asked again
}

TEST_F(Publish, EditingReminderNamesTheFileToEdit) {
    struct Case {
        const char* what;
        int keyword_mode;
        int part_flag;
        bool topic, year;
        int class_position;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"neither", 0, 0, false, false, 0, {"content_Catalog_Library_p.txt"}},
        {"neither, keywords", 1, 0, false, false, 0, {"content_Catalog_Library_p_keyword.txt"}},
        {"topic", 1, 0, true, false, 0, {"content_Catalog_Library_p_keyword.class.txt"}},
        {"topic then year", 1, 0, true, true, 35, {"content_Catalog_Library_p_keyword.class.year.txt"}},
        {"year on the unclassified catalog", 0, 0, true, true, 0,
         {"content_Catalog_Library_p.class.year.txt", "content_Catalog_Library_p.year.txt"}},
        {"year alone", 0, 0, false, true, 0, {"content_Catalog_Library_p.year.txt"}},
        {"a part", 0, 1, false, false, 0, {"Лазеры_content_Catalog_Library_p.txt"}},
    };
    for (const Case& c : cases) {
        classify::state().catalog_part = {c.part_flag, c.part_flag ? w("Лазеры") : std::string("Library")};
        names(c.keyword_mode);
        classify::ClassifyState& k = classify::state();
        k.entrance_flags.entrance_classification = c.topic;
        k.entrance_flags.entrance_year = c.year;
        k.class_position = c.class_position;
        testing::ConsoleCapture console;
        testing::ScriptedAnswers answers({""});
        final_instructions();
        EXPECT_EQ(answers.consumed(), 1u);
        std::vector<std::string> edits;
        std::string text = console_text(console);
        std::erase(text, '\n');
        const std::string prefix = "Выполните нужное редактирование ";
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            const std::size_t start = at + prefix.size();
            edits.push_back(text.substr(start, text.find(' ', start) - start));
        }
        EXPECT_EQ(edits, c.lines) << c.what;
        EXPECT_TRUE(has_line(console, "3. файл  Catalog_Library.new.pdf переименовать в Catalog_Library.pdf"));
    }
    state().catalog_job.catalog_kind = CatalogKind::branch;
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({""});
    final_instructions();
    EXPECT_TRUE(has_line(console, "   * Каталог раздела <xxxx> href=\"<xxxx>/Catalog_Library.pdf\"")) << console.utf8();
    EXPECT_TRUE(has_line(console, "После завершения программы Quillary необходим:"));
}

// ---- the start of the job -----------------------------------------------------------------

TEST_F(Publish, CreationLineFromThePlatformClock) {
    platform::set_fixed_time(1709600000);  // 2024-03-05 UTC
    EXPECT_EQ(DATE_XO(), w("<h6>    Создано:      05-Mar-24</h6>"));
    EXPECT_EQ(DATE_XO().size(), 36u);
    platform::set_fixed_time(std::nullopt);
    ::setenv("SOURCE_DATE_EPOCH", "946684800", 1);  // 2000-01-01
    EXPECT_EQ(DATE_XO(), w("<h6>    Создано:      01-Jan-00</h6>"));
    ::unsetenv("SOURCE_DATE_EPOCH");
}

// The templates come from the data folder beside the executable's bin; an
// existing document is never replaced; a failed copy is named, paused, and
// ends the run.
TEST_F(Publish, CatalogDocumentsFromTheDataFolder) {
    LIBRATY_CATALOG();
    const std::string data = platform::program_data_dir();
    EXPECT_EQ(state().help_catalog_djvu_path, data + "/Quillary Help/Catalog_Library.djvu");
    EXPECT_EQ(state().help_catalog_pdf_path, data + "/Quillary Help/Catalog_Library.pdf");
    EXPECT_EQ(state().quick_reference_source, data + "/Quick_Reference");
    ASSERT_TRUE(fs::exists(state().help_catalog_djvu_path)) << "build the quillary_share target";

    testing::write_bytes(library / "Catalog_Library.pdf", "the user's own\n");
    {
        testing::ConsoleCapture console;
        place_catalog_documents();
        EXPECT_EQ(testing::read_bytes(library / "Catalog_Library.djvu"),
                  testing::read_bytes(state().help_catalog_djvu_path));
        EXPECT_EQ(testing::read_bytes(library / "Catalog_Library.pdf"), "the user's own\n");
    }
    fs::remove(library / "Catalog_Library.pdf");
    state().help_catalog_pdf_path = (dir.path() / "no such" / "Catalog_Library.pdf").string();
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({""});
    try {
        place_catalog_documents();
        ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_EQ(answers.consumed(), 1u);
    EXPECT_TRUE(console.contains("Не удалось скопировать"_oem)) << console.utf8();
    // The reason in Russian, no English word of the system.
    EXPECT_TRUE(console.contains(" не удается открыть: нет такого файла или папки"_oem)) << console.utf8();
    EXPECT_EQ(console.utf8().find("No such"), std::string::npos) << console.utf8();
    EXPECT_TRUE(console.contains(" " + state().help_catalog_pdf_path)) << console.utf8();
    EXPECT_TRUE(console.contains(" " + (library / "Catalog_Library.pdf").string())) << console.utf8();
    EXPECT_FALSE(fs::exists(library / "Catalog_Library.pdf"));
}

TEST_F(Publish, CopyWhenMissingCopiesFoldersWholeAndNeverReplaces) {
    const fs::path source = dir.path() / "src";
    testing::write_bytes(source / "help.htm", "help\n");
    testing::write_bytes(source / "sub" / "x.jpg", "jpg");
    copy_when_missing(source.string(), "Quick_Reference", "----");
    EXPECT_EQ(testing::read_bytes(library / "Quick_Reference" / "sub" / "x.jpg"), "jpg");
    testing::write_bytes(source / "help.htm", "changed\n");
    copy_when_missing(source.string(), "Quick_Reference", "----");
    EXPECT_EQ(testing::read_bytes(library / "Quick_Reference" / "help.htm"), "help\n");
    // A file of that name counts as present too.
    testing::write_bytes(library / "pdf.jpg", "mine");
    copy_when_missing((source / "sub" / "x.jpg").string(), "pdf.jpg", "----");
    EXPECT_EQ(testing::read_bytes(library / "pdf.jpg"), "mine");
    // A library on a stick that gives no file a second name (FAT, exFAT).
    platform::inject_no_hard_links(true);
    copy_when_missing((source / "help.htm").string(), "help_copy.htm", "----");
    platform::inject_no_hard_links(false);
    EXPECT_EQ(testing::read_bytes(library / "help_copy.htm"), "changed\n");
}

// ---- the shipped data ----------------------------------------------------------------------

// The catalog documents are one-page books that DjVuLibre and libqpdf read;
// the help page declares its code page and is written in it; the icons are
// 16 x 16 JPEG pictures.
TEST(ShippedCatalogData, DocumentsHelpPageAndIcons) {
    const fs::path data = platform::program_data_dir();
    EXPECT_EQ(testing::djvu_page_count(data / "Quillary Help" / "Catalog_Library.djvu"), 1);
    EXPECT_EQ(testing::pdf_page_count(data / "Quillary Help" / "Catalog_Library.pdf"), 1);

    const std::string help = testing::read_bytes(data / "Quick_Reference" / "help_library.htm");
    EXPECT_NE(help.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
              std::string::npos);
    for (const char* text : {"Каталог библиотеки", "CTRL+F", "src=\"pdf.jpg\"", "src=\"djvu.jpg\"", "jpdf.sh"})
        EXPECT_NE(help.find(w(text)), std::string::npos) << text;

    for (const char* icon : {"pdf.jpg", "djvu.jpg"}) {
        const std::string jpeg = testing::read_bytes(data / "Quick_Reference" / icon);
        ASSERT_TRUE(jpeg.starts_with("\xFF\xD8")) << icon;
        const std::size_t frame = jpeg.find("\xFF\xC0");  // baseline frame: height, then width
        ASSERT_NE(frame, std::string::npos) << icon;
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(jpeg[frame + k]); };
        EXPECT_EQ(byte(5) * 256 + byte(6), 16) << icon;
        EXPECT_EQ(byte(7) * 256 + byte(8), 16) << icon;
    }
}

}  // namespace
}  // namespace quillary::catalog
