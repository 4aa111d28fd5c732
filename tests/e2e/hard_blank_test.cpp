// The hard blank "`" that the contents editor puts in front of the numbers of
// a title line, through the real quillary binary: the stored texts keep it
// (the catalog's build needs it, so that no year becomes a page link), and
// whatever a reader sees shows it as a blank: the outline embedded into the
// book, job 8's text of that outline, the list of books, the catalog's search
// page and the outline and pages of the built catalog; the keyword search of
// jobs 6 and 7 reads the title as typed, without them.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

const std::vector<std::string> kEpoch = {"SOURCE_DATE_EPOCH=1781222400"};

// A title part whose numbers the editor marks: after a blank, within a word,
// after a comma (the year, which job 9 reads back with its full stop).
const std::vector<std::string> kTitlePart = {"<h4>GnuCOBOL 3.1.2 and libbzip2, version 1.0.8</h4>",
                                             "<h5>G. Chece</h5>", "<h6>Free Software Foundation,2020.</h6>"};
// The same lines as the editor writes them back.
const std::vector<std::string> kMarkedTitlePart = {"<h4>GnuCOBOL `3.1.2 and libbzip`2, version `1.0.8</h4>",
                                                   "<h5>G. Chece</h5>", "<h6>Free Software Foundation,`2020.</h6>"};
// What a reader sees of them.
const std::string kTitle = "GnuCOBOL 3.1.2 and libbzip 2, version 1.0.8";
const std::string kPublisher = "Free Software Foundation, 2020.";
const std::string kDescription = "G. Chece,GnuCOBOL 3.1.2 and libbzip 2, version 1.0.8,Free Software Foundation, 2020.,";

bool holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

class HardBlank : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        // Job 8's extractor is the companion; its editor does nothing.
        testing::write_bytes(program / "Path_to_ex_pdf_djvu.dat",
                             " \"" + testing::bin_dir() + "/quillary-bookmarks\" end_Path \n");
        testing::write_bytes(program / "Path_to_ed_pdf_djvu.dat", " \"/usr/bin/true\" end_Path \n");
    }

    // A book folder (root, or root_p for a PDF) beside its book file
    // root.djvu or root.pdf in `library`; its parameter file asks for the
    // contents editing.
    fs::path book_folder(const fs::path& library, const std::string& root, bool pdf,
                        const std::vector<std::string>& title_part) {
        const std::string base = pdf ? root + "_p" : root;
        const fs::path folder = library / base;
        fs::create_directories(folder);
        const std::string file = root + (pdf ? ".pdf" : ".djvu");
        if (pdf) testing::make_pdf_book(library / file, 8);
        else testing::make_djvu_book(library / file, std::vector<testing::PageText>(8));
        write_text(folder / ("param_" + base + ".txt"),
                   {" file_name_book_djvu=" + file, " index_charset=rus", " shift=2", " name_base=" + base,
                    pdf ? " document=.pdf" : " document=.djvu", " document_type=1", " bookmarks=1",
                    " Locate_doc=local", " Format_doc=bundled"});
        std::vector<std::string> contents = title_part;
        for (const char* line : {"<h4>TABLE OF CONTENTS</h4>", "Introduction 1", "Getting started 2", "// @"})
            contents.emplace_back(line);
        write_text(folder / ("content_" + base + ".txt"), contents);
        return folder;
    }

    // Job 3 on a book folder with its outline embedded: the menu, dialog
    // 111's box "Внедряем Bookmarks.", the two texts, the pauses.
    void build_and_embed(const fs::path& folder, const std::string& base) {
        run({"1069", "", "1037", "", (folder / ("param_" + base + ".txt")).string(), "content_" + base + ".txt", "",
             "", ""});
        ASSERT_EQ(last.status, 0) << report();
    }

    // Job 8 on a book: the text it saves in the program folder.
    std::string job8_text(const fs::path& book) {
        const testing::BinaryRun job8 =
            testing::run_binary("quillary", {}, program, "1092\n\n\n\n" + book.string() + "\n\n\n");
        EXPECT_EQ(job8.status, 0) << job8.describe();
        const fs::path saved = program / ("bookmarks_" + book.stem().string() + ".txt");
        EXPECT_TRUE(fs::exists(saved)) << job8.describe();
        return fs::exists(saved) ? utf8_text(saved) : std::string();
    }

    fs::path library = books;
};

TEST_F(HardBlank, TheEmbeddedOutlineAndJob8sTextShowTitleNumbersAsBlanks) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        // Roots of their own: job 8 names its text after the book's stem.
        const std::string root = pdf ? "manual" : "cobol";
        const std::string base = pdf ? root + "_p" : root;
        const fs::path folder = book_folder(library, root, pdf, kTitlePart);
        build_and_embed(folder, base);
        // The editor marked the numbers, and the contents keeps the marks.
        const std::vector<std::string> contents = utf8_records(folder / ("content_" + base + ".txt"));
        ASSERT_GE(contents.size(), 3U);
        EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + 3), kMarkedTitlePart);

        const std::string outline = utf8_text(folder / "bookmarks.htm");
        EXPECT_TRUE(holds(outline, "<li><a href=\"\">    " + kTitle + "</a></li>")) << outline;
        EXPECT_TRUE(holds(outline, "<li><a href=\"\">    " + kPublisher + "</a></li>")) << outline;
        EXPECT_FALSE(holds(outline, "`")) << outline;
        if (pdf) {
            EXPECT_FALSE(holds(utf8_text(folder / "bookmarks.txt"), "`"));
        }

        const fs::path book = library / (root + (pdf ? ".new.pdf" : ".new.djvu"));
        const std::vector<testing::OutlineNode> tree =
            pdf ? testing::read_pdf_outline(book) : testing::read_djvu_outline(book);
        ASSERT_GE(tree.size(), 3U) << testing::outline_text(tree);
        EXPECT_EQ(tree[0].title, kTitle);
        EXPECT_EQ(tree[2].title, kPublisher);
        EXPECT_FALSE(holds(testing::outline_text(tree), "`")) << testing::outline_text(tree);

        const std::string text = job8_text(book);
        EXPECT_TRUE(holds(text, kTitle)) << text;
        EXPECT_FALSE(holds(text, "`")) << text;
    }
}

// Hard blanks typed between the words of a contents line that has a page:
// its item carries the page, and bookmarks.htm and the outline embedded in
// the book show them as blanks.
TEST_F(HardBlank, AnItemWithAPageShowsItsHardBlanksAsBlanks) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        const std::string root = pdf ? "garden" : "drain";
        const std::string base = pdf ? root + "_p" : root;
        const fs::path folder = book_folder(library, root, pdf, kTitlePart);
        const fs::path contents = folder / ("content_" + base + ".txt");
        std::vector<std::string> lines = utf8_records(contents);
        lines.insert(lines.end() - 1, "Дренаж`и`полив 4");
        write_text(contents, lines);
        build_and_embed(folder, base);

        // shift=2: the printed page 4 is file page 6.
        const std::string outline = utf8_text(folder / "bookmarks.htm");
        EXPECT_TRUE(holds(outline, "<li><a href=\"#0006\">Дренаж и полив 4</a></li>")) << outline;
        EXPECT_FALSE(holds(outline, "`")) << outline;
        const fs::path book = library / (root + (pdf ? ".new.pdf" : ".new.djvu"));
        const std::vector<testing::OutlineNode> tree =
            pdf ? testing::read_pdf_outline(book) : testing::read_djvu_outline(book);
        const std::string text = testing::outline_text(tree);
        EXPECT_TRUE(holds(text, "Дренаж и полив 4 -> #6")) << text;
        EXPECT_FALSE(holds(text, "`")) << text;
    }
}

// A library of one book whose contents the editor has marked.
class HardBlankLibrary : public HardBlank {
protected:
    void SetUp() override {
        HardBlank::SetUp();
        book_folder(library, "cobol", false, kMarkedTitlePart);
    }
};

TEST_F(HardBlankLibrary, TheListOfBooksShowsTitleNumbersAsBlanks) {
    // Job 10: the pauses around the Open-file prompt, the result's pause.
    run({"1065", "", "", (library / "cobol.djvu").string(), "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string line = "* " + kDescription + " href=\"cobol.djvu\"";
    EXPECT_EQ(utf8_records(library / "List_books_books.txt").at(0), line);
    const std::vector<std::string> page = utf8_records(library / "List_books_books.htm");
    EXPECT_NE(std::find(page.begin(), page.end(),
                        "* " + kDescription + "  <a href=\"cobol.djvu\" > href=\"cobol.djvu\" </a> <br>"),
              page.end())
        << joined(page);
}

TEST_F(HardBlankLibrary, TheCatalogKeepsTheMarksItsBuildNeedsAndShowsBlanksToItsReaders) {
    // Job 6: a simple catalog of the whole library, no keywords, no classification.
    last = testing::run_binary("quillary", {}, program,
                               joined({"1064", "", "", "s", "0", "", (library / "cobol.djvu").string(), "", "a", "n",
                                       "", "", "n", "n", ""}),
                               kEpoch);
    ASSERT_EQ(last.status, 0) << report();
    // The catalog is a contents text that job 3 builds: its book line keeps the marks.
    const fs::path catalog = library / "Catalog_Library";
    const std::string marked = "* G. Chece,GnuCOBOL `3.1.2 and libbzip`2, version `1.0.8,Free Software Foundation,`2020.,";
    const std::vector<std::string> lines = utf8_records(catalog / "content_Catalog_Library.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), marked + " href=\"cobol.djvu\""), lines.end()) << joined(lines);
    // The search page is read: blanks.
    const std::string search = utf8_text(library / "Library_catalog._Search_for_books.htm");
    EXPECT_TRUE(holds(search, "<b><font color=\"brown\">" + kDescription + "</b>")) << search;
    EXPECT_FALSE(holds(search, "`")) << search;

    // Job 3 on the catalog: no year becomes a page link, and its outline shows blanks.
    run({"1069", "", "", (catalog / "param_Catalog_Library.txt").string(), "content_Catalog_Library.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(holds(utf8_text(catalog / "R_d_content_Catalog_Library.htm"), "openDJVU('2020"));
    const std::string outline = utf8_text(catalog / "bookmarks.htm");
    EXPECT_TRUE(holds(outline, "<li><a href=\"cobol.djvu\">* G. Chece, GnuCOBOL 3.1.2 and libbzip 2, version 1.0.8, "
                               "Free Software Foundation, 2020., </a></li>"))
        << outline;
    EXPECT_FALSE(holds(outline, "`")) << outline;

    // Job 9 reads the year back from the marked line.
    last = testing::run_binary(
        "quillary", {}, program,
        joined({"1094", "", "", (catalog / "content_Catalog_Library.txt").string(), "0", "", "", "", "", ""}), kEpoch);
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> years = utf8_records(catalog / "content_Catalog_Library.year.txt");
    const auto group = std::find(years.begin(), years.end(), " {_5 год_2020");
    ASSERT_NE(group, years.end()) << joined(years);
    ASSERT_NE(group + 1, years.end());
    EXPECT_EQ(group[1], " " + marked + " href=\"cobol.djvu\"");
}

TEST_F(HardBlankLibrary, TheKeywordSearchReadsTitlesAsTypedAndTheWrittenLinesKeepTheMarks) {
    // Keys as a user types them from the title: a word with a number inside,
    // quoted numbers after a comma and after a blank, a plain key across a
    // blank; and a key copied from the marked contents, its mark and all.
    struct Case {
        std::string key;
        std::string shown;   // its name in the book's keyword line
    };
    const Case cases[] = {{"libbzip2", "libbzip2"}, {"\"2020\"", "2020"}, {"\"3.1.2\"", "3.1.2"},
                          {"version 1.0.8", "version 1.0.8"}, {"zip`2", "zip`2"}};
    std::string keys;
    std::string keyword_line = "KEYWORDS: ";
    for (const Case& c : cases) {
        keys += c.key + ";";
        keyword_line += " " + c.shown + " (t);";
    }
    write_text(dir.path() / "keys_en.txt", {keys});
    write_text(dir.path() / "topics.txt", {"SOFTWARE:" + keys});

    // Job 6 in keyword mode: the English list alone, no printing, no index;
    // the whole library; no classification.
    last = testing::run_binary("quillary", {}, program,
                               joined({"1064", "", "", "s", "1", "", (dir.path() / "keys_en.txt").string(), "n", "n",
                                       "n", "0", "", (library / "cobol.djvu").string(), "", "a", "n", "", "", "", "n",
                                       "n", ""}),
                               kEpoch);
    ASSERT_EQ(last.status, 0) << report();
    const std::string book_line =
        "* G. Chece,GnuCOBOL `3.1.2 and libbzip`2, version `1.0.8,Free Software Foundation,`2020., href=\"cobol.djvu\"";
    const fs::path catalog = library / "Catalog_Library" / "content_Catalog_Library_keyword.txt";
    const std::vector<std::string> lines = utf8_records(catalog);
    const auto book = std::find(lines.begin(), lines.end(), book_line);
    ASSERT_NE(book, lines.end()) << joined(lines);
    ASSERT_NE(book + 1, lines.end()) << joined(lines);
    EXPECT_EQ(book[1], keyword_line) << joined(lines);

    // Job 7 on that catalog, by the title part alone (so that the keyword
    // lines decide nothing), every key in its own group.
    last = testing::run_binary("quillary", {}, program,
                               joined({"1090", "", "", "", "2", "", (dir.path() / "topics.txt").string(), "1", "", "",
                                       catalog.string(), "0", ""}),
                               kEpoch);
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> classes =
        utf8_records(library / "Catalog_Library" / "content_Catalog_Library_keyword.class.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto group = std::find(classes.begin(), classes.end(), " {_4 " + c.key);
        ASSERT_NE(group, classes.end()) << joined(classes);
        ASSERT_NE(group + 1, classes.end());
        EXPECT_EQ(group[1], " " + book_line);
    }
    EXPECT_EQ(std::find(classes.begin(), classes.end(), " {_3 NO KEYWORD: Books other subjects"), classes.end())
        << joined(classes);
}

}  // namespace
}  // namespace quillary::e2e::job23
