// Jobs 7 and 9 from the function menu of the real quillary binary, the date fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "e2e/program_folder.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

// The output with each record that the console printer wrapped at 78
// characters joined to the rest of its text, which the next record holds
// after the blank that begins every record.
std::string rejoined(const std::string& out) {
    std::string joined;
    bool wrapped = false;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t end = out.find('\n', from);
        if (end == std::string::npos) end = out.size();
        const std::string record = out.substr(from, end - from);
        if (!wrapped) joined += "\n";
        joined += wrapped && record.starts_with(' ') ? record.substr(1) : record;
        wrapped = platform::utf8_to_cp866(record).size() == 79 && record.starts_with(' ');
        from = end + 1;
    }
    return joined;
}

class ClassifyRun : public ::testing::Test {
protected:
    void SetUp() override {
        write_program_records(dir.path());
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
        testing::write_bytes(library / "content_Catalog_Library_p.txt",
                             lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                    "* Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                                    "KEYWORDS:  interference (t);",
                                    "* Smith, Lasers, 2020. href=\"lasers.pdf\"", "// @"}));
        testing::write_bytes(library / "topics.txt", "OPTICS:interference;\nLASERS:laser;\n");
    }
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        last = testing::run_binary("quillary", {}, dir.path(), lines(answers), {"SOURCE_DATE_EPOCH=1781222400"});
        return last;
    }
    std::string report() const { return last.describe(); }
    void job7_then_job9();

    testing::TempDir dir;
    fs::path library = dir.path() / "library";
    testing::BinaryRun last;
};

// Job 7 (grouping mode 2, title and keyword lines, keyword lists printed) of
// the catalog and topic file of the fixture, then job 9 of its class catalog.
void ClassifyRun::job7_then_job9() {
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    run({"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", catalog, "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(library / "content_Catalog_Library_p.class.txt"),
              lines({" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 OPTICS", " {_4 interference",
                     " * Born M., Principles of Optics, 1980. href=\"born.djvu\"", " KEYWORDS:  interference (t);",
                     "  ", "{_3 LASERS", " {_4 laser", " * Smith, Lasers, 2020. href=\"lasers.pdf\"", "  ", " // @"}));

    const std::string class_catalog = (library / "content_Catalog_Library_p.class.txt").string();
    run({"1094", "", "", class_catalog, "0", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find(" current year: 2026"), std::string::npos) << report();
    EXPECT_EQ(testing::read_bytes(library / "content_Catalog_Library_p.class.year.txt"),
              lines({"  <h5>Library</h5>", "  <h4>TABLE OF CONTENTS</h4>", " {_3 OPTICS", "  {_4 interference",
                     std::string(" {_5 год_1980"_w), "  * Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                     "  KEYWORDS:  interference (t);", " {_3 LASERS", "  {_4 laser",
                     std::string(" {_5 год_2020"_w), "  * Smith, Lasers, 2020. href=\"lasers.pdf\"", " // @"}));
}

TEST_F(ClassifyRun, Job7ThenJob9FromTheMenu) { job7_then_job9(); }

// Jobs 7 and 9 keep an edited result as ".old" before they write it anew. A
// full disk at the new result (its write or its rename) replaced nothing: no
// ".old" stays and none is said, the edited result stays, and the next good
// run keeps it as ".old", not ".old2".
TEST_F(ClassifyRun, AFailedWriteOfAResultKeepsNoOldText) {
    job7_then_job9();
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    const std::string class_catalog = (library / "content_Catalog_Library_p.class.txt").string();
    struct Case {
        const char* what;
        fs::path result;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"job 7", library / "content_Catalog_Library_p.class.txt",
         {"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", catalog, "1", ""}},
        {"job 9", library / "content_Catalog_Library_p.class.year.txt",
         {"1094", "", "", class_catalog, "0", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        for (const char* step : {"write", "rename"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + step);
            const std::string fresh = testing::read_bytes(c.result);
            const std::string edited = fresh + " edited by hand\n";
            testing::write_bytes(c.result, edited);
            const std::string name = c.result.filename().string();
            last = testing::run_binary("quillary", {}, dir.path(), lines(c.answers),
                                       {"SOURCE_DATE_EPOCH=1781222400", std::string("QUILLARY_FAULT=") + step + ":" + name});
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_EQ(testing::read_bytes(c.result), edited);
            EXPECT_FALSE(fs::exists(c.result.string() + ".old")) << report();
            EXPECT_EQ(last.out.find("сохранен как"), std::string::npos) << report();
            run(c.answers);
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_EQ(testing::read_bytes(c.result.string() + ".old"), edited);
            EXPECT_FALSE(fs::exists(c.result.string() + ".old2")) << report();
            EXPECT_EQ(testing::read_bytes(c.result), fresh);
            fs::remove(c.result.string() + ".old");
        }
    }
}

// A catalog and a topic file edited on another system: "\r\r\n" line ends
// (an editor that doubles carriage returns) and "\r" before trailing blanks.
// Their "\r"s belong to the line ends: the results are the same, byte for
// byte, and no topic line is taken for one without its closing ";".
TEST_F(ClassifyRun, LineEndsOfAnotherSystemGiveTheSameResults) {
    const auto with_line_ends = [](const std::string& text, const std::string& line_end) {
        std::string out;
        for (const char c : text) out += c == '\n' ? line_end : std::string(1, c);
        return out;
    };
    const fs::path catalog = library / "content_Catalog_Library_p.txt";
    testing::write_bytes(catalog, with_line_ends(testing::read_bytes(catalog), "\r  \n"));
    const fs::path topics = library / "topics.txt";
    testing::write_bytes(topics, with_line_ends(testing::read_bytes(topics), "\r\r\n"));
    job7_then_job9();
    EXPECT_EQ(last.out.find("после последнего ключевого слова"), std::string::npos) << report();
}

// A book whose description holds braces, the only book of a topic's first
// key: job 9 writes it once, under its year in that key's block, and the
// next key's block begins with its own head line only.
TEST_F(ClassifyRun, Job9WritesABookWithBracesOnce) {
    const fs::path catalog = library / "catalog.txt";
    const std::string mechanics(std::string_view("* Автор А.А., Механика {т. 1},Наука, 1988. href=\"mech.djvu\""_w));
    const std::string optics(std::string_view("* Петров П.П., Оптика, Мир, 1990. href=\"optics.pdf\""_w));
    const std::string keywords(std::string_view("KEYWORDS:  механика (t);"_w));
    testing::write_bytes(catalog, lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>", mechanics, keywords, optics,
                                         "// @"}));
    testing::write_bytes(library / "physics.txt", "ФИЗИКА:механика;оптика;\n"_w);
    run({"1090", "", "", "", "2", "", (library / "physics.txt").string(), "2", "", "", catalog.string(), "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string physics(std::string_view("{_3 ФИЗИКА"_w));
    const std::string key_mechanics(std::string_view(" {_4 механика"_w)), key_optics(std::string_view(" {_4 оптика"_w));
    EXPECT_EQ(testing::read_bytes(library / "catalog.class.txt"),
              lines({" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", physics, key_mechanics, " " + mechanics,
                     " " + keywords, key_optics, " " + optics, "  ", " // @"}));

    run({"1094", "", "", (library / "catalog.class.txt").string(), "0", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(library / "catalog.class.year.txt"),
              lines({"  <h5>Library</h5>", "  <h4>TABLE OF CONTENTS</h4>", " " + physics, " " + key_mechanics,
                     std::string(" {_5 год_1988"_w), "  " + mechanics, "  " + keywords, " " + key_optics,
                     std::string(" {_5 год_1990"_w), "  " + optics, " // @"}));
}

// A topic file's key that the syntax check reports is left out: no group
// without a name that takes every book ("(&)", an empty operand) or the books
// of a key without its ")" ("(лазер"); the run goes on to its class catalog.
TEST_F(ClassifyRun, Job7LeavesOutTheKeysItsSyntaxCheckRefuses) {
    const fs::path catalog = library / "catalog.txt";
    const std::string ivanov(std::string_view("* Иванов, Лазеры, 2019. href=\"las.djvu\""_w));
    testing::write_bytes(catalog, lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                         "* Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                                         "KEYWORDS:  interference (t);", ivanov, "// @"}));
    testing::write_bytes(library / "faulty.txt", "PHYSICS:(&);\nOPTICS:interference;(лазер;\n"_w);
    run({"1090", "", "", "", "2", "", (library / "faulty.txt").string(), "2", "", "", catalog.string(), "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(library / "catalog.class.txt"),
              lines({" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "  ", "{_3 OPTICS", " {_4 interference",
                     " * Born M., Principles of Optics, 1980. href=\"born.djvu\"", " KEYWORDS:  interference (t);",
                     "  ", " {_3 NO KEYWORD: Books other subjects", " " + ivanov, " // @"}));
    const std::string out = unwrapped(last.out);
    EXPECT_NE(out.find("ключевого слова с оператором \"&\": пустой операнд."), std::string::npos) << report();
    EXPECT_NE(out.find("Ошибка синтаксиса ключевого слова: нет скобки \")\"."), std::string::npos) << report();
    for (const char* line : {"1", "2"})
        EXPECT_NE(out.find(std::string(" Ключевое слово с ошибкой синтаксиса в строке номер ") + line + " пропущено"),
                  std::string::npos)
            << report();
}

// A catalog without a book line leaves jobs 7 and 9 nothing to do: they say
// so naming the catalog, end with status 1 and leave an earlier result as it was.
TEST_F(ClassifyRun, ACatalogWithoutBooksIsNotClassified) {
    struct Case {
        const char* what;
        std::string catalog;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"blank lines", "   \n\n"},
        {"the head and end of a catalog", lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>", "// @"})},
        {"a class catalog's headings", lines({" <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 OPTICS", " {_4 interference",
                                              "  ", " {_3 NO KEYWORD: Books other subjects", " // @"})},
        {"the catalog's own link lines", lines({"*---  Search href='Library_catalog._Search_for_books.htm'", "// @"})},
    };
    const fs::path catalog = library / "Учёба";
    for (const Case& c : cases) {
        for (const char* result : {"class.txt", "year.txt"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + result);
            testing::write_bytes(catalog.string() + ".txt", c.catalog);
            const fs::path earlier = catalog.string() + "." + result;
            testing::write_bytes(earlier, "edited by the user\n");
            const std::string chosen = catalog.string() + ".txt";
            if (std::string_view(result) == "class.txt")
                run({"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", chosen, "1", ""});
            else
                run({"1094", "", "", chosen, "0", ""});
            EXPECT_EQ(last.status, 1) << report();
            const std::string out = unwrapped(last.out);
            EXPECT_NE(out.find(" В каталоге нет ни одной строки книги"), std::string::npos) << report();
            EXPECT_NE(out.find(chosen), std::string::npos) << report();
            EXPECT_NE(out.find(" классифицировать нечего, файл результата не записан."), std::string::npos) << report();
            EXPECT_EQ(testing::read_bytes(earlier), "edited by the user\n");
            EXPECT_FALSE(fs::exists(earlier.string() + ".old"));
        }
    }
}

// A key that job 7 refuses is shown as the topic file holds it.
TEST_F(ClassifyRun, Job7EchoesARefusedKeyAsWritten) {
    testing::write_bytes(library / "topics.txt", platform::utf8_to_cp1251("LASERS:лазер);\n"));
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    run({"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", catalog, "1", "", "", ""});
    EXPECT_NE(last.out.find(" лазер)\n"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("ырчхЁ"), std::string::npos) << report();
}

// Job 9 shows each book line it gives a year (its year's place in the range,
// the line's place among the records, the year, the line's first 25
// characters): a Russian book line reads as written.
TEST_F(ClassifyRun, Job9ShowsTheBookLineOfAYearAsWritten) {
    const fs::path catalog = library / "catalog.txt";
    testing::write_bytes(catalog, lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                         std::string("* Мохов, Флора, 1999. href=\"flora.djvu\""_w), "// @"}));
    run({"1094", "", "", catalog.string(), "0", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("\n pc_print(3,number_recl)= 29 3 1999 * Мохов, Флора, 1999. hre\n"), std::string::npos)
        << report();
    EXPECT_EQ(last.out.find("╠юїют"), std::string::npos) << report();
}

TEST_F(ClassifyRun, TwoCancelsEndTheRunWritingNothing) {
    run({"1094", "", "", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("No file name specified"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(library / "content_Catalog_Library_p.year.txt"));
}

// A name that names no file is said and asked again; two Cancels then end
// the run.
TEST_F(ClassifyRun, AFileThatIsNotThereIsNamedAndNothingIsCreated) {
    const fs::path missing = library / "no such catalog.txt";
    run({"1094", "", "", missing.string(), "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("Файл не найден: " + missing.string()), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(library / "no such catalog.year.txt"));
}

// A book or a folder picked where jobs 7 and 9 ask for a text (the topic
// file, the catalog) is refused by name before anything is read as keys or
// book lines: nothing is written and every file stays as it was.
TEST_F(ClassifyRun, Jobs7And9RefuseAFileThatIsNoText) {
    const fs::path studies = library / "Учёба";
    fs::create_directories(studies / "пусто");
    testing::make_djvu_book(studies / "Оптика.djvu");
    testing::make_pdf_book(studies / "Лазеры.pdf");
    const std::string topics = (library / "topics.txt").string();
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    const auto at = [&](const char* name) { return (studies / name).string(); };
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        std::string said;  // the refusal's first line, then what it says and expected
        const char* kind;
        const char* expected;
    };
    const Case cases[] = {
        {"job 7, a PDF book as the topic file",
         {"1090", "", "", "", "2", "", at("Лазеры.pdf"), "2", "", "", catalog, "1", ""},
         " Файл " + at("Лазеры.pdf") + ":", "это книга в формате PDF, а не текст.",
         "Ожидался файл ключевых слов, разделенных по темам"},
        {"job 7, a DjVu book as the catalog",
         {"1090", "", "", "", "2", "", topics, "2", "", "", at("Оптика.djvu"), "1", ""},
         " Файл " + at("Оптика.djvu") + ":", "это книга в формате DjVu, а не текст.", "Ожидался каталог библиотеки"},
        {"job 9, a PDF book as the catalog", {"1094", "", "", at("Лазеры.pdf"), "0", ""},
         " Файл " + at("Лазеры.pdf") + ":", "это книга в формате PDF, а не текст.", "Ожидался каталог библиотеки"},
        {"job 9, a folder as the catalog", {"1094", "", "", at("пусто"), "0", ""}, " Папка " + at("пусто") + ":",
         "это папка, а не файл.", "Ожидался каталог библиотеки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> before;
        for (const auto& e : fs::recursive_directory_iterator(library))
            if (e.is_regular_file()) before[e.path().string()] = testing::read_bytes(e.path());
        run(c.answers);
        EXPECT_EQ(last.status, 1) << report();
        const std::string out = unwrapped(last.out);
        EXPECT_NE(out.find(c.said), std::string::npos) << report();
        EXPECT_NE(out.find(std::string(" ") + c.kind), std::string::npos) << report();
        EXPECT_NE(out.find(std::string(" ") + c.expected + ": текст в кодировке windows-1251."), std::string::npos)
            << report();
        std::map<std::string, std::string> after;
        for (const auto& e : fs::recursive_directory_iterator(library))
            if (e.is_regular_file()) after[e.path().string()] = testing::read_bytes(e.path());
        EXPECT_TRUE(after == before) << "a file was written or changed" << report();
    }
}

// The contents editor marks a title's numbers with the hard blank "`"
// (libbzip`2, p`c); job 7 reads titles, keyword lines and keys without the
// marks: "pc" and "p`c" take the same books, by their titles and by a
// keyword line that names the key as a keyword list wrote it, and a key of
// marks alone takes no book: it is the empty key, left out by its file and line.
TEST_F(ClassifyRun, Job7ReadsKeysTitlesAndKeywordLinesWithoutHardBlanks) {
    const fs::path catalog = library / "content_Catalog_Library_p_keyword.txt";
    const std::string bzip = "* Seward J., libbzip`2 and bzip`2, version `1.0.8, `2019. href=\"bzip2.pdf\"";
    const std::string handbook = "* Ivanov I., The p`c handbook, `2001. href=\"pc.djvu\"";
    const std::string home = "* Petrov P., A p`c at home, `2005. href=\"home.djvu\"";
    const std::string computers = "* Sidorov S., Computers, 2010. href=\"comp.djvu\"";
    const std::string keywords = "KEYWORDS:  p`c (c);";
    testing::write_bytes(catalog, lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>", bzip, handbook, home,
                                         computers, keywords, "// @"}));
    testing::write_bytes(library / "grave.txt", "SOFT:libbzip2;\nPC:pc;\nGRAVE:p`c;`;\nMARKS:``;\n");
    run({"1090", "", "", "", "2", "", (library / "grave.txt").string(), "2", "", "", catalog.string(), "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> group = {" " + handbook, " " + home, " " + computers, " " + keywords};
    std::vector<std::string> expected = {" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 SOFT",
                                         " {_4 libbzip2", " " + bzip, "  ", "{_3 PC", " {_4 pc"};
    expected.insert(expected.end(), group.begin(), group.end());
    for (const char* line : {"  ", "{_3 GRAVE", " {_4 p`c"}) expected.emplace_back(line);
    expected.insert(expected.end(), group.begin(), group.end());
    for (const char* line : {"  ", "  ", " // @"}) expected.emplace_back(line);
    EXPECT_EQ(testing::read_bytes(library / "content_Catalog_Library_p_keyword.class.txt"), lines(expected));
    const std::string out = without_padding(last.out);
    for (const char* line : {"3", "4"})
        EXPECT_NE(out.find(std::string(" Пустое ключевое слово в строке номер ") + line + " пропущено: файл\n " +
                           (library / "grave.txt").string() + "\n"),
                  std::string::npos)
            << report();
    EXPECT_EQ(out.find("Ошибка синтаксиса"), std::string::npos) << report();
}

// In a library folder with a Russian name: a key of a hard blank, a blank and
// a hard blank ("` `"), a key of one blank (a sub-heading's second key, "; ;")
// and a quoted hard blank are the empty key. Each is left out, named with the
// topic file and its line there (the blank line counted); no group lists every
// book under "` `" or under an empty sub-heading, and the run goes on.
TEST_F(ClassifyRun, Job7LeavesOutKeysOfBlanksNamingTheFileAndLine) {
    const fs::path shelf = dir.path() / "Библиотека";
    fs::create_directories(shelf);
    const fs::path catalog = shelf / "Каталог.txt";
    const std::string fir = "* Иванов, Ель и сосна, 2019. href=\"el.djvu\"";
    const std::string sea = "* Петров, Море, 2001. href=\"more.pdf\"";
    const std::string hills = "* Сидоров, Горы, 1999. href=\"gory.djvu\"";
    testing::write_bytes(catalog, platform::utf8_to_cp1251(lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                                                  fir, sea, hills, "// @"})));
    const fs::path topics = shelf / "темы.txt";
    testing::write_bytes(topics, platform::utf8_to_cp1251("ЛЕС:Ель;` `;\n\nВОДА:Море; ;\n\"`\";\n"));
    run({"1090", "", "", "", "2", "", topics.string(), "2", "", "", catalog.string(), "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(platform::cp1251_to_utf8(testing::read_bytes(shelf / "Каталог.class.txt")),
              lines({" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 ЛЕС", " {_4 ель", " " + fir, "  ",
                     "{_3 ВОДА", " {_4 море", " " + sea, "  ", " {_3 NO KEYWORD: Books other subjects", " " + hills,
                     " // @"}));
    const std::string out = without_padding(last.out);
    for (const char* line : {"1", "3", "4"})
        EXPECT_NE(out.find(std::string(" Пустое ключевое слово в строке номер ") + line + " пропущено: файл\n " +
                           topics.string() + "\n"),
                  std::string::npos)
            << line << "\n" << report();
    EXPECT_EQ(out.find(" Пустое ключевое слово в строке номер 2 "), std::string::npos) << report();
}

// A catalog line holds up to 4096 characters: jobs 7 and 9 take a book line
// of exactly 4096 whole, and refuse one of 4097 naming the file and the
// line, with status 1, writing nothing and changing no file.
TEST_F(ClassifyRun, Jobs7And9TakeCatalogLinesOf4096CharactersAndRefuseLonger) {
    const fs::path catalog = library / "Каталог.txt";
    const auto book_line = [](std::size_t length) {
        const std::string head = "* Smith, Laser ", tail = ", 1999. href=\"long.djvu\"";
        return head + std::string(length - head.size() - tail.size(), 'w') + tail;
    };
    const std::string topics = (library / "topics.txt").string();
    struct Case {
        const char* what;
        std::size_t length;
        std::vector<std::string> answers;
        const char* result;
        std::vector<std::string> written;  // the lines the result holds, after the head
    };
    const Case cases[] = {
        {"job 7, 4096", 4096, {"1090", "", "", "", "2", "", topics, "2", "", "", catalog.string(), "1", ""}, "class.txt",
         {"  ", "  ", "{_3 LASERS", " {_4 laser", " " + book_line(4096), "  ", " // @"}},
        {"job 9, 4096", 4096, {"1094", "", "", catalog.string(), "0", "", "", "", "", ""}, "year.txt",
         {std::string(" {_5 год_1999"_w), " " + book_line(4096), " // @"}},
        {"job 7, 4097", 4097, {"1090", "", "", "", "2", "", topics, "2", "", "", catalog.string(), "1", ""}, "class.txt",
         {}},
        {"job 9, 4097", 4097, {"1094", "", "", catalog.string(), "0", "", "", "", "", ""}, "year.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(book_line(c.length).size(), c.length);
        const std::string content = lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>", book_line(c.length), "// @"});
        testing::write_bytes(catalog, content);
        const fs::path result = library / (std::string("Каталог.") + c.result);
        fs::remove(result);
        run(c.answers);
        EXPECT_EQ(testing::read_bytes(catalog), content);
        const std::string out = rejoined(last.out);
        if (c.written.empty()) {
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_NE(out.find(" max Length records .GT. 4096 bytes. Stop"), std::string::npos) << report();
            EXPECT_NE(out.find(" Файл " + catalog.string() + ", строка 3: строка длиннее 4096 символов."),
                      std::string::npos)
                << report();
            EXPECT_FALSE(fs::exists(result));
            continue;
        }
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(out.find("max Length records"), std::string::npos) << report();
        std::vector<std::string> expected = {" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>"};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        EXPECT_EQ(testing::read_bytes(result), lines(expected));
    }
}

// A topic file or a catalog saved as UTF-8 (with a byte-order mark or
// without), after a sound run that left its result: jobs 7 and 9 stop with
// status 1 before they write, naming the file by its absolute path with the
// iconv line that converts it, and every file is as it was (the result was
// written with garbled topics before).
TEST_F(ClassifyRun, ATopicFileOrCatalogSavedAsUtf8StopsTheJobBeforeItWrites) {
    const fs::path catalog = library / "catalog.txt";
    const fs::path topics = library / "physics.txt";
    const std::vector<std::string> job7 = {"1090", "", "", "", "2", "", topics.string(), "2", "", "", catalog.string(),
                                           "1",    ""};
    const std::vector<std::string> job9 = {"1094", "", "", catalog.string(), "0", "", "", "", "", ""};
    struct Case {
        const char* what;
        const std::vector<std::string>& answers;
        fs::path utf8;
        const char* expected;
    };
    const Case cases[] = {
        {"job 7, its topic file", job7, topics, "файл ключевых слов, разделенных по темам"},
        {"job 7, its catalog", job7, catalog, "каталог библиотеки"},
        {"job 9, its catalog", job9, catalog, "каталог библиотеки"},
    };
    for (const Case& c : cases)
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(std::string(c.what) + (mark.empty() ? "" : ", BOM"));
            fs::remove_all(library);
            fs::create_directories(library);
            testing::write_bytes(catalog, lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                                 std::string("* Петров П.П., Оптика, Мир, 1990. href=\"optics.pdf\""_w),
                                                 std::string("KEYWORDS:  линза (t);"_w), "// @"}));
            testing::write_bytes(topics, "ОПТИКА:линза;оптика;\n"_w);
            run(c.answers);
            ASSERT_EQ(last.status, 0) << "the sound run\n" << report();
            testing::write_bytes(c.utf8, mark + platform::cp1251_to_utf8(testing::read_bytes(c.utf8)));
            const auto before = snapshot(dir.path());

            run(c.answers);
            EXPECT_EQ(last.status, 1) << report();
            const std::string out = rejoined(last.out);
            const std::string path = c.utf8.string();
            EXPECT_NE(out.find(" Файл " + path + " записан в кодировке UTF-8, а не windows-1251:"), std::string::npos)
                << report();
            EXPECT_NE(out.find(" Ожидался " + std::string(c.expected) + ": текст в кодировке windows-1251."),
                      std::string::npos)
                << report();
            EXPECT_NE(out.find(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + path + "' > '" + path + ".1251' && mv '" +
                               path + ".1251' '" + path + "'\n"),
                      std::string::npos)
                << report();
            EXPECT_TRUE(snapshot(dir.path()) == before) << "nothing written" << report();
        }
}

}  // namespace
}  // namespace quillary::e2e
