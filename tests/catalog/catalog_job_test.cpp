// The library catalog's pieces below the whole run: the kind and part names,
// the contents head by kind and scope, the book loop over a folder list and
// the branch entries of a root catalog.
#include <gtest/gtest.h>

#include "catalog/catalog_entries.hpp"
#include "catalog/catalog_job.hpp"
#include "catalog/state.hpp"
#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::catalog {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }
std::string u(std::string_view cp1251) { return platform::cp1251_to_utf8(cp1251); }

std::vector<std::string> utf8_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(u(line));
    return out;
}

void reset_all() { testing::reset_all_areas(); }

TEST(CatalogNames, KindFromTheAnswersFirstCharacter) {
    const std::pair<const char*, CatalogKind> cases[] = {
        {"s", CatalogKind::simple}, {"Simple", CatalogKind::simple}, {"r", CatalogKind::root},
        {"R", CatalogKind::root},   {"b", CatalogKind::branch},      {"Branch", CatalogKind::branch},
        {"x", CatalogKind::unmarked}, {"", CatalogKind::unmarked},   {" s", CatalogKind::unmarked},
    };
    for (const auto& [answer, kind] : cases) EXPECT_EQ(catalog_kind_of(answer), kind) << answer;
}

TEST(CatalogNames, PartNameFromTheListFile) {
    struct Case {
        std::string path;
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {w("/lib/Лазеры.txt"), w("Лазеры"), false},
        {"/lib/LIST.TXT", "LIST", false},           // the ending in any case
        {"/lib/list", "list", false},               // no ".txt": the whole name
        {"/lib/a.txt.txt", "a", false},             // up to the first ".txt"
        {"/lib/x.txt/Optics.txt", "Optics", false}, // a ".txt" in a folder name does not count
        {"/lib/Optics.Txt.bak", "Optics", false},
        {"/lib/.txt", "", true},
        {"/lib/.TXT", "", true},
    };
    for (const Case& c : cases) {
        const PartName part = part_name_of(c.path);
        EXPECT_EQ(part.name, c.name) << c.path;
        EXPECT_EQ(part.refused, c.refused) << c.path;
    }
}

TEST(CatalogNames, RecordsTheBookLoopPassesOver) {
    const std::pair<const char*, bool> cases[] = {
        {"Quick_Reference", true},      {"Quick_Reference_old", true}, {"Catalog_Library", true},
        {"Catalog_Library_p", true},    {"@old_books", true},          {"", true},
        {"   ", true},                  {"catalog_library", false},    {"Optics", false},
        {"a@b", false},                 {" Optics", false},
    };
    for (const auto& [record, skipped] : cases) EXPECT_EQ(skipped_record(record), skipped) << "[" << record << "]";
}

// The head of the contents file and the names of a run, by kind and scope.
TEST(CatalogHead, ByKindAndScope) {
    struct Case {
        const char* what;
        CatalogKind kind;
        int part_flag;
        std::string part_name;
        int keyword_mode;
        std::string page;
        std::vector<std::string> head;
        std::string contents_name;
    };
    const std::string date = "<h6>    Создано:      01-Mar-27</h6>     ";
    const std::string help = "*---  Краткая справка href='Quick_Reference/help_library.htm'";
    const std::string full_text =
        "*---  Поиск информации по всем оглавлениям и предметным указателям. href='Quick_Reference/Run_search.exe'";
    const std::string library = "<h4>Название библиотеки</h4>";
    const std::string compiler = "<h5>   составитель     </h5>";
    const std::string heading = "<h4>TABLE OF CONTENTS</h4>  ";
    const Case cases[] = {
        {"simple, whole library", CatalogKind::simple, 0, "Library", 0, "Library_catalog._Search_for_books",
         {library, compiler, date, "*", help,
          "*---  Поиск книг по каталогу. href='Library_catalog._Search_for_books.doc'", full_text, "*", heading},
         "content_Catalog_Library.txt"},
        {"simple, a part", CatalogKind::simple, 1, "Лазеры", 1, "Лазеры_catalog._Search_for_books",
         {library, compiler, date, "*", help,
          "*---  Поиск книг в папке этого раздела.  href='Лазеры_catalog._Search_for_books.doc'", full_text, "*",
          heading},
         "content_Catalog_Library_keyword.txt"},
        {"root", CatalogKind::root, 0, "Library", 0, "Root_catalog._Search_for_books",
         {library, compiler, date, "*", help,
          "*---  Поиск книг в папке этого раздела.  href='Root_catalog._Search_for_books.doc'", full_text, "*",
          heading},
         "content_Catalog_Library.txt"},
        {"branch: seven lines, no Quick_Reference", CatalogKind::branch, 0, "Library", 1,
         "Branch_catalog._Search_for_books",
         {"<h4>Catalog_Library</h4>", "<h5>Каталог раздела </h5>", date, "*",
          "*---  Поиск книг в папке этого раздела.  href='Branch_catalog._Search_for_books.doc'", "*", heading},
         "content_Catalog_Library_keyword.txt"},
        {"unmarked: as a whole library, under the root's page", CatalogKind::unmarked, 0, "Library", 0,
         "Root_catalog._Search_for_books",
         {library, compiler, date, "*", help,
          "*---  Поиск книг по каталогу. href='Root_catalog._Search_for_books.doc'", full_text, "*", heading},
         "content_Catalog_Library.txt"},
    };
    for (const Case& c : cases) {
        reset_all();
        CatalogJob& job = state().catalog_job;
        job.catalog_kind = c.kind;
        job.keyword_mode = c.keyword_mode;
        job.catalog_date_line = w("<h6>    Создано:      01-Mar-27</h6>");
        classify::state().catalog_part = {c.part_flag, w(c.part_name)};
        set_catalog_title_lines();
        set_contents_names();
        set_search_page_names();
        write_catalog_head();
        EXPECT_EQ(u(job.search_page_name), c.page) << c.what;
        EXPECT_EQ(u(job.search_page_htm), c.page + ".htm") << c.what;
        EXPECT_EQ(utf8_lines(job.catalog_contents), c.head) << c.what;
        EXPECT_EQ(job.catalog_contents[2].size(), 41u) << c.what;
        EXPECT_EQ(job.catalog_contents_name, c.contents_name) << c.what;
    }
}

// ---- the book loop ---------------------------------------------------------------

class BookLoop : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        classify::state().catalog_part = {0, "Library"};
    }
    void TearDown() override { reset_all(); }

    void book(const std::string& folder, const std::vector<std::string>& param, const std::vector<std::string>& contents) {
        fs::create_directories(dir.path() / folder);
        if (!param.empty()) write(folder + "/param_" + folder + ".txt", param);
        if (!contents.empty()) write(folder + "/content_" + folder + ".txt", contents);
    }
    void write(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += w(line) + "\r\n";
        testing::write_bytes(dir.path() / name, bytes);
    }
    // Runs the loop over the folder list with empty answers to its pauses;
    // gives the contents lines it wrote (UTF-8).
    std::vector<std::string> run(const std::vector<std::string>& folder_list, std::vector<std::string> answers = {}) {
        write("Folder_Library.txt", folder_list);
        answers.resize(answers.size() + 20);
        return entries(catalog_book_entries, answers);
    }
    // Runs a stretch of the job with the given answers into a page and
    // Processed_folder.txt; gives the contents lines (UTF-8).
    std::vector<std::string> entries(void (*stretch)(CatalogRun&), const std::vector<std::string>& answers) {
        testing::ScriptedAnswers input(answers);
        platform::OutputFile page("page.htm");
        platform::OutputFile processed("Processed_folder.txt");
        CatalogRun r{page, processed};
        stretch(r);
        page.close();
        processed.close();
        consumed = input.consumed();
        return utf8_lines(state().catalog_job.catalog_contents);
    }
    std::size_t consumed = 0;
    std::string processed() const { return u(testing::read_bytes(dir.path() / "Processed_folder.txt")); }

    testing::TempDir dir;
    testing::ConsoleCapture console;
};

const std::vector<std::string> kTitle = {"<h4> Optics </h4>", "<h5> E. Hecht </h5>", "<h6> Addison-Wesley, 2002 </h6>",
                                         "<h4>TABLE OF CONTENTS</h4>"};

TEST_F(BookLoop, EntriesInListOrderWithTheSkippedPositionsCounted) {
    book("Optics", {" file_name_book_djvu=Optics.djvu", "shift=0"}, kTitle);
    book("Лазеры_p", {"file_name_book_djvu=Лазеры.pdf", "shift=3"},
         {"<h4>Лазеры</h4>", "<h5>Иванов</h5>", "<h6>Москва, 1990</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    book("tagless", {"file_name_book_djvu=t.djvu", "shift=0"},
         {"<h4>T</h4>", "<h5>A</h5>", "text", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    book("short", {"file_name_book_djvu=s.djvu", "shift=0"}, {"<h4>T</h4>", "<h5>A</h5>"});
    book("noparam", {}, kTitle);
    book("nocontents", {"file_name_book_djvu=n.djvu", "shift=0"}, {});
    book("noshift", {"file_name_book_djvu=n.djvu"}, kTitle);

    const std::vector<std::string> lines =
        run({"Optics", "Quick_Reference", "@old", "", "Лазеры_p", "tagless", "short", "noparam", "nocontents",
             "noshift", "Catalog_Library_p"});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"Optics.djvu\"",
                         "* Иванов,Лазеры,Москва, 1990, href=\"Лазеры.pdf\"",
                         "***   tagless/content_tagless.txt",
                         "Error in the title of the file \"content_...\". There is not one of the tags: <h4>, <h5>, "
                         "<h6> or wrong any of the tags.",
                         "***   short/content_short.txt",
                         "file \"Content_...\" was created the old version Quillary",
                     }));
    EXPECT_EQ(processed(),
              "     1  Optics\n     5  Лазеры_p\n     6  tagless\n     7  short\n     8  noparam\n     9  nocontents\n"
              "    10  noshift\n");
    // A missing parameter file reads as empty: it is reported, never created,
    // and a blank record opens nothing.
    EXPECT_FALSE(fs::exists(dir.path() / "noparam" / "param_noparam.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "param_.txt"));
    EXPECT_TRUE(console.contains("не найден файл file_name_book_djvu"_oem)) << console.utf8();
    EXPECT_TRUE(console.contains("noparam/param_noparam.txt")) << console.utf8();
    EXPECT_TRUE(console.contains(">> Cannot find file nocontents/content_nocontents.txt")) << console.utf8();
    // The text that ends before its heading gets the no-title messages.
    EXPECT_TRUE(console.contains("--------NO TITLE !!!---------")) << console.utf8();
}

TEST_F(BookLoop, ALongBookFileNameIsLinkedWhole) {
    const std::string name = "shelf/" + std::string(700, 'x') + ".djvu";
    book("long", {"file_name_book_djvu=" + name, "shift=0"}, kTitle);
    EXPECT_EQ(run({"long"}),
              std::vector<std::string>{"* E. Hecht,Optics,Addison-Wesley, 2002, href=\"" + name + "\""});
}

TEST_F(BookLoop, AnEmptyBaseCatalogEntersNoBook) {
    book("Optics", {"file_name_book_djvu=Optics.djvu", "shift=0"}, kTitle);
    state().catalog_job.catalog_empty = 1;
    EXPECT_EQ(run({"Optics"}), std::vector<std::string>{});
    EXPECT_EQ(processed(), "");
}

TEST_F(BookLoop, APartReadsItsOwnList) {
    book("Optics", {"file_name_book_djvu=Optics.djvu", "shift=0"}, kTitle);
    book("Other", {"file_name_book_djvu=Other.djvu", "shift=0"}, kTitle);
    write("Лазеры.TXT", {"Other", "@Optics"});
    classify::state().catalog_part = {1, w("Лазеры")};
    state().catalog_job.part_list_file = platform::from_fs_path(dir.path() / "Лазеры.TXT");
    EXPECT_EQ(run({"Optics", "Other"}), std::vector<std::string>{"* E. Hecht,Optics,Addison-Wesley, 2002, href=\"Other.djvu\""});
    EXPECT_EQ(processed(), "     1  Other\n");
}

// Keyword mode: the title, the contents from the fifth line after the heading
// and, when asked, the index named by a "path_index=" line met before the scan
// completes.
TEST_F(BookLoop, KeywordLinesFromTitleContentsAndIndex) {
    classify::state().keyword_table.english_list =
        classify::load_keyword_list("keys.txt", {"optics;laser;mirror;prism;lens;"});
    classify::state().keyword_table.working_list = classify::state().keyword_table.english_list;
    state().catalog_job.keyword_mode = 1;
    state().catalog_job.index_search = 1;
    const std::vector<std::string> contents = {
        kTitle[0], kTitle[1], kTitle[2], kTitle[3], "1 prism", "2", "3", "4 lens", "5 laser", "6 laser again"};
    // "path_index=" before the pair completes: X is searched, whatever the key names.
    book("indexed", {"path_index=other.txt", "shift=1", "file_name_book_djvu=i.djvu"}, contents);
    write("indexed/index_indexed.txt", {"mirror, 12"});
    // "path_index=" after the pair: the index is not searched.
    book("late", {"shift=1", "file_name_book_djvu=l.djvu", "path_index=index_late.txt"}, contents);
    write("late/index_late.txt", {"mirror, 12"});
    // A wanted index that is missing: named; the book keeps its other keywords.
    book("noindex", {"path_index=index_noindex.txt", "file_name_book_djvu=n.djvu", "shift=1"}, contents);
    book("plain", {"file_name_book_djvu=p.djvu", "shift=1"},
         {"<h4>Nothing</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h4>TABLE OF CONTENTS</h4>"});

    const std::vector<std::string> lines = run({"indexed", "late", "noindex", "plain"});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"i.djvu\"",
                         "KEYWORDS:  optics (t); laser (c); mirror (i);",
                         "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"l.djvu\"",
                         "KEYWORDS:  optics (t); laser (c);",
                         "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"n.djvu\"",
                         "KEYWORDS:  optics (t); laser (c);",
                         "* A,Nothing,P, href=\"p.djvu\"",
                         "",
                     }));
    EXPECT_TRUE(console.contains(">> Cannot find file noindex/index_noindex.txt")) << console.utf8();
    EXPECT_FALSE(fs::exists(dir.path() / "noindex" / "index_noindex.txt"));
}

// ---- branch entries -------------------------------------------------------------------

class BranchEntries : public BookLoop {
protected:
    std::vector<std::string> branches(const std::vector<std::string>& answers) {
        state().catalog_job.catalog_kind = CatalogKind::root;
        return entries(catalog_branch_entries, answers);
    }
};

std::string entry(const std::string& name) {
    return "Каталог раздела библиотеки " + name + " href=\"" + name + "/Catalog_Library.pdf\"";
}

TEST_F(BranchEntries, TheListIsWalkedFromItsEndAndRefusedListsAskedAgain) {
    const std::vector<std::string> lines = branches(
        {"", "Nonlinear Optics", "Optics,,Lasers", "Optics,", ",Optics", "Optics,日本", "Optics,Лазеры,Acoustics"});
    EXPECT_EQ(lines, (std::vector<std::string>{entry("Acoustics"), entry("Лазеры"), entry("Optics")}));
    EXPECT_EQ(consumed, 7u);
    EXPECT_TRUE(console.contains("В списке есть символы, которых нет в windows-1251 (U+65E5 U+672C)"_oem))
        << console.utf8();
    EXPECT_TRUE(console.contains("Ошибка, поле ввода пустое."_oem)) << console.utf8();
    EXPECT_TRUE(console.contains("temp_branch=Optics,,Lasers")) << console.utf8();
    EXPECT_TRUE(console.contains(std::string("temp_branch=Nonlinear Optics"))) << console.utf8();
}

TEST_F(BranchEntries, OneNameGivesOneEntryAndLongNamesStayWhole) {
    const std::string name(80, 'n');
    EXPECT_EQ(branches({name}), std::vector<std::string>{entry(name)});
    // A list longer than 250 characters of names longer than 60.
    reset_all();
    const std::string a(90, 'a'), b(90, 'b'), c(90, 'c');
    EXPECT_EQ(branches({a + "," + b + "," + c}), (std::vector<std::string>{entry(c), entry(b), entry(a)}));
}

TEST_F(BranchEntries, KeywordModeCopiesEachBranchsKeywordFile) {
    state().catalog_job.keyword_mode = 1;
    write("Optics_keywords_without_duplicate_file.txt", {"pbs= 12", "KEYWORDS: lens (t);  ", "--- prism (c);"});
    write("Lasers_keywords_without_duplicate_file.txt", {"pbs=3"});
    EXPECT_EQ(branches({"Optics,Lasers"}),
              (std::vector<std::string>{entry("Lasers"), entry("Optics"), "KEYWORDS: lens (t);", "--- prism (c);"}));
}

TEST_F(BranchEntries, AMissingKeywordFileOfTheFirstNameIsExplainedAndSkipped) {
    state().catalog_job.keyword_mode = 1;
    write("Lasers_keywords_without_duplicate_file.txt", {"pbs=3", "KEYWORDS: ruby (t);"});
    EXPECT_EQ(branches({"Optics,Lasers", "3", "1"}),
              (std::vector<std::string>{entry("Lasers"), "KEYWORDS: ruby (t);", entry("Optics")}));
    EXPECT_TRUE(console.contains("Выберите вариант причины 1/2"_oem)) << console.utf8();
}

TEST_F(BranchEntries, AMissingKeywordFileOfAnyOtherNameStopsTheRun) {
    state().catalog_job.keyword_mode = 1;
    write("Optics_keywords_without_duplicate_file.txt", {"pbs=3"});
    try {
        branches({"Optics,Lasers", ""});
        FAIL() << "the run goes on";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_TRUE(console.contains(">> Cannot find file Lasers_keywords_without_duplicate_file.txt")) << console.utf8();
}

}  // namespace
}  // namespace quillary::catalog
