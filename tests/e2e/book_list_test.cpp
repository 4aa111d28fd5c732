// Job 10, the list of books, through the real quillary binary: a small
// library with a DjVu and a PDF book, folders the job passes over, and every
// way a book can be missing or rejected. The three files are compared whole;
// the page is opened from disk in headless Chromium and every link must
// name its book file.
#include "job23_support.hpp"
#include "platform/process.hpp"
#include "support/browser.hpp"

namespace quillary::e2e::job23 {
namespace {

class BookListRun : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(program / record, " \"/usr/bin/true\" end_Path \n");
    }

    // A book's interface folder: its parameter file (when `book_file` is not
    // empty) and contents text (when `contents` is not empty).
    void book_folder(const std::string& folder, const std::string& book_file, const std::vector<std::string>& contents) {
        fs::create_directories(library / folder);
        if (!book_file.empty())
            write_text(library / folder / ("param_" + folder + ".txt"),
                       {"// the book's parameters", "file_name_book_djvu=" + book_file, "shift=0"});
        if (!contents.empty()) write_text(library / folder / ("content_" + folder + ".txt"), contents);
    }

    void make_library() {
        testing::make_djvu_book(library / "war and peace #1.djvu");
        testing::make_pdf_book(library / "optics.pdf");
        for (const char* other : {"old.djvu", "short.djvu", "tagless.djvu"}) testing::write_bytes(library / other, "book");
        book_folder("war", "war and peace #1.djvu",
                    {"<h4> Война и мир </h4>", "<h5> Л.Н.Толстой </h5>", "<h6> Москва, 1869 </h6>",
                     "<h4>ОГЛАВЛЕНИЕ</h4>", "Том 1 ..... 5"});
        book_folder("optics_p", "optics.pdf",
                    {"<h4>Optics</h4>", "<h5>E. Hecht</h5>", "<h6>Addison-Wesley, 2002</h6>",
                     "<h4>TABLE OF CONTENTS</h4>"});
        book_folder("@drafts", "drafts.djvu", {"<h4>T</h4>", "<h5>A</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        book_folder("Catalog_Library_p", "Catalog_Library.pdf", {"<h4>T</h4>", "<h5>A</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        book_folder("missingbook", "lost.djvu", {"<h4>Lost</h4>", "<h5>Nobody</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        book_folder("nocontents", "nocontents.djvu", {});
        book_folder("noparam", "", {"<h4>T</h4>", "<h5>A</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        book_folder("oldformat", "old.djvu", {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h5>ОГЛАВЛЕНИЕ</h5>"});
        book_folder("short", "short.djvu", {"<h4>T</h4>"});
        book_folder("tagless", "tagless.djvu", {"<h4>T</h4>", "<h5>A</h5>", "text", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        testing::write_bytes(library / ".hidden" / "param_.hidden.txt", "file_name_book_djvu=hidden.djvu\n");
    }

    // The menu's job 10, the two pauses around the Open-file prompt, then
    // the given answers.
    testing::BinaryRun run_job10(const std::string& choice, const std::vector<std::string>& more) {
        std::vector<std::string> answers = {"1065", "", "", choice, ""};
        answers.insert(answers.end(), more.begin(), more.end());
        return run(answers);
    }

    fs::path library = dir.path() / "lib";
};

const std::string kHeadPage =
    "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
    "<title>List_books_lib.htm </title>\n</head>\n<body>\n"
    "<p><b><font color=\"#008000\"><span lang=\"ru\">Для подключения функции поиска используйте "
    "</span>CNTL+F</font></b></p>\n";

TEST_F(BookListRun, ListsTheBooksOfALibrary) {
    make_library();
    // Pauses: the missing contents text, three rejected title parts, the
    // error count, the result.
    run_job10((library / "war and peace #1.djvu").string(), {"", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();

    EXPECT_EQ(utf8_text(library / "List_books_lib.txt"),
              "* Nobody,Lost, href=\"lost.djvu\"\n"
              "----not found-----noparam/param_noparam.txt\n"
              " \n"
              "***   oldformat/content_oldformat.txt\n"
              "file \"Content_...\" was created the old version Quillary\n"
              " \n"
              "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.pdf\"\n"
              " \n"
              "***   short/content_short.txt\n"
              "file \"Content_...\" was created the old version Quillary\n"
              " \n"
              " \n"
              "***   tagless/content_tagless.txt\n"
              "Error in the title of the file \"content_...\". There is not one of the tags: <h4>, <h5>, <h6> or "
              "wrong any of the tags.\n"
              " \n"
              "* Л.Н.Толстой,Война и мир,Москва, 1869, href=\"war and peace #1.djvu\"\n"
              " \n"
              "THE PROCESS FOLDERS ARE MISSING THE FOLLOWING FILES:\n"
              "lost.djvu\n"
              "nocontents.djvu\n");
    EXPECT_EQ(utf8_text(library / "List_folders_lib.txt"),
              "     3  missingbook\n     4  nocontents\n     5  noparam\n     6  oldformat\n     7  optics_p\n"
              "     8  short\n     9  tagless\n    10  war\n");
    EXPECT_EQ(utf8_text(library / "List_books_lib.htm"),
              kHeadPage +
                  "* Nobody,Lost,  <a href=\"lost.djvu\" > href=\"lost.djvu\" </a> <br>\n"
                  "* E. Hecht,Optics,Addison-Wesley, 2002,  <a href=\"optics.pdf\" > href=\"optics.pdf\" </a> <br>\n"
                  "* Л.Н.Толстой,Война и мир,Москва, 1869,  <a href=\"war%20and%20peace%20%231.djvu\" > "
                  "href=\"war and peace #1.djvu\" </a> <br>\n"
                  "</body>\n</html>\n");
    EXPECT_FALSE(fs::exists(library / "dir.txt")) << "the listing is made in memory";

    const std::string out = unwrapped(last.out);
    EXPECT_NE(out.find(" >> Cannot find file noparam/param_noparam.txt"), std::string::npos) << out;
    EXPECT_NE(out.find(" >> Cannot find file nocontents/content_nocontents.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("Число файлов с ошибками в титульной части :4"), std::string::npos) << out;
    EXPECT_NE(out.find("------RESULT--- exit -----"), std::string::npos) << out;
}

TEST_F(BookListRun, ManyBooksAndLongNamesAreListedWhole) {
    // More books than a table of 5,000 would hold, and a book file name of
    // over 255 characters (below the interface folder) that exists: every book is
    // listed, and only the one book file that is missing is named.
    const int books = 5001;
    fs::create_directories(library);
    for (int k = 1; k <= books; ++k) {
        const std::string folder = "b" + std::to_string(100000 + k);
        fs::create_directories(library / folder);
        testing::write_bytes(library / folder / ("param_" + folder + ".txt"), "file_name_book_djvu=" + folder + ".djvu\n");
        testing::write_bytes(library / folder / ("content_" + folder + ".txt"),
                             "<h4>T" + std::to_string(k) + "</h4>\n<h5>A</h5>\n<h4>TABLE OF CONTENTS</h4>\n");
        if (k != 4321) testing::write_bytes(library / (folder + ".djvu"), "book");
    }
    const std::string shelf = "long/" + std::string(200, 's') + "/" + std::string(100, 'n') + ".djvu";
    ASSERT_GT(shelf.size(), 255u);
    testing::write_bytes(library / shelf, "book");
    fs::create_directories(library / "long");
    testing::write_bytes(library / "long" / "param_long.txt", "file_name_book_djvu=" + shelf + "\n");
    testing::write_bytes(library / "long" / "content_long.txt", "<h4>L</h4>\n<h5>A</h5>\n<h4>TABLE OF CONTENTS</h4>\n");

    run_job10(library.string(), {""});  // the library's folder itself
    ASSERT_EQ(last.status, 0) << last.err;
    const std::vector<std::string> list = utf8_records(library / "List_books_lib.txt");
    ASSERT_EQ(list.size(), static_cast<std::size_t>(books + 1 + 3));
    EXPECT_EQ(list[static_cast<std::size_t>(books)], "* A,L, href=\"" + shelf + "\"");
    EXPECT_EQ(list[static_cast<std::size_t>(books) + 2], "THE PROCESS FOLDERS ARE MISSING THE FOLLOWING FILES:");
    EXPECT_EQ(list.back(), "b104321.djvu");
    EXPECT_EQ(utf8_records(library / "List_folders_lib.txt").size(), static_cast<std::size_t>(books + 1));
}

TEST_F(BookListRun, ALibraryWithoutBooksGivesEmptyListsAndAPageTail) {
    fs::create_directories(library / "@drafts");
    fs::create_directories(library / "Quick_Reference");
    testing::write_bytes(library / "any.txt", "x");
    run_job10((library / "any.txt").string(), {""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(library / "List_books_lib.txt"), "");
    EXPECT_EQ(testing::read_bytes(library / "List_folders_lib.txt"), "");
    EXPECT_EQ(testing::read_bytes(library / "List_books_lib.htm"), "</body>\n</html>\n");
}

// A full disk: a list file that cannot be written ends the run naming it
// (status 1), and the three files are never announced; that file keeps what
// the run before left.
TEST_F(BookListRun, AListThatCannotBeWrittenIsNeverAnnounced) {
    book_folder("war", "war.djvu", {"<h4>Война и мир</h4>", "<h5>Л.Н.Толстой</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    testing::write_bytes(library / "war.djvu", "book");
    run_job10((library / "war.djvu").string(), {""});
    ASSERT_EQ(last.status, 0) << report();
    // The next runs have one book more, so that their lists differ.
    book_folder("optics_p", "optics.pdf", {"<h4>Optics</h4>", "<h5>E. Hecht</h5>", "<h4>TABLE OF CONTENTS</h4>"});
    testing::write_bytes(library / "optics.pdf", "book");
    for (const char* fault : {"write:List_books_lib.txt", "write:List_books_lib.htm", "close:List_folders_lib.txt"}) {
        SCOPED_TRACE(fault);
        const std::string name = std::string(fault).substr(std::string(fault).find(':') + 1);
        const std::string before = testing::read_bytes(library / name);
        last = testing::run_binary("quillary", {}, program, joined({"1065", "", "", (library / "war.djvu").string(), "", ""}),
                                   {std::string("QUILLARY_FAULT=") + fault});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_NE(last.err.find((library / name).string() + ": "), std::string::npos) << report();
        EXPECT_NE(last.err.find("нет места на диске"), std::string::npos) << report();
        for (const char* result : {"Результат работы программы в файлах", "Результат в 3-х файлах"})
            EXPECT_FALSE(said(result)) << result << "\n" << report();
        EXPECT_EQ(testing::read_bytes(library / name), before);
    }
}

// Book folders named in Russian are visited in the alphabet's order, each
// capital with its small letter: Я last, Ё after Е.
TEST_F(BookListRun, RussianFoldersComeInTheAlphabetsOrder) {
    const std::vector<std::string> folders = {"абрикосы", "вишня", "ель", "Ёлка", "жимолость", "Ягоды"};
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
        book_folder(*f, *f + ".djvu", {"<h4>" + *f + "</h4>", "<h5>Садовод</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        testing::write_bytes(library / (*f + ".djvu"), "book");
    }
    run_job10((library / "вишня.djvu").string(), {""});
    ASSERT_EQ(last.status, 0) << report();
    std::string numbered;
    std::string books;
    for (std::size_t k = 0; k < folders.size(); ++k) {
        numbered += "     " + std::to_string(k + 1) + "  " + folders[k] + "\n";
        books += "* Садовод," + folders[k] + ", href=\"" + folders[k] + ".djvu\"\n";
    }
    EXPECT_EQ(utf8_text(library / "List_folders_lib.txt"), numbered);
    EXPECT_EQ(utf8_text(library / "List_books_lib.txt"), books + " \nTHE PROCESS FOLDERS ARE MISSING THE FOLLOWING FILES:\n");
}

TEST_F(BookListRun, ASecondCancelEndsTheRunWithNothingWritten) {
    fs::create_directories(library);
    run({"1065", "", "", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(names_in(library), std::set<std::string>{});
    EXPECT_EQ(names_in(program).count("List_books_Quillary.txt"), 0u);
    EXPECT_NE(unwrapped(last.out).find("повторная отмена - выход"), std::string::npos) << report();
}

TEST_F(BookListRun, ACancelAsksAgain) {
    fs::create_directories(library / "war");
    testing::write_bytes(library / "any.txt", "x");
    run({"1065", "", "", "", (library / "any.txt").string(), "", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(utf8_text(library / "List_folders_lib.txt"), "     1  war\n");
}

// A library that holds only book folders has no file to point at: the
// folder answered (as typed, with a trailing "/", or relative to the
// program folder) is the library, and nothing is written above it.
TEST_F(BookListRun, AFolderAnsweredIsTheLibrary) {
    for (const std::string& answer : {library.string(), library.string() + "/", std::string("../lib")}) {
        SCOPED_TRACE(answer);
        fs::remove_all(library);
        book_folder("optics_p", "optics.pdf",
                    {"<h4>Optics</h4>", "<h5>E. Hecht</h5>", "<h6>Addison-Wesley, 2002</h6>", "<h4>TABLE OF CONTENTS</h4>"});
        book_folder("war", "war.djvu", {"<h4>Война и мир</h4>", "<h5>Л.Н.Толстой</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
        run_job10(answer, {""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(utf8_text(library / "List_folders_lib.txt"), "     1  optics_p\n     2  war\n");
        EXPECT_EQ(utf8_text(library / "List_books_lib.txt"),
                  "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.pdf\"\n* Л.Н.Толстой,Война и мир, "
                  "href=\"war.djvu\"\n \nTHE PROCESS FOLDERS ARE MISSING THE FOLLOWING FILES:\noptics.pdf\nwar.djvu\n");
        EXPECT_EQ(last.out.find("Cannot find file"), std::string::npos) << report();
        EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"Quillary", "lib"}));
    }
}

// A library and its book folders named in Russian: the console shows every
// name as typed. A folder whose name is not UTF-8 is left out, told in
// Russian with its name read as windows-1251; a book whose contents text is
// saved as UTF-8 is left out, the text and the book named.
TEST_F(BookListRun, RussianNamesAreShownAsTyped) {
    library = dir.path() / "Библиотека";
    testing::make_djvu_book(library / "Учебник.djvu");
    book_folder("Учёба", "Учебник.djvu", {"<h4>Учебник</h4>", "<h5>Иванов</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    book_folder("Пропажа", "Пропажа.djvu", {"<h4>Пропажа</h4>", "<h5>Никто</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    book_folder("utf", "utf.djvu", {});
    testing::write_bytes(library / "utf" / "content_utf.txt", "<h4>Учебник</h4>\n<h5>Иванов</h5>\n<h4>ОГЛАВЛЕНИЕ</h4>\n");
    fs::create_directories(library / std::string("\xCA\xED\xE8\xE3\xE0"));  // "Книга" in windows-1251
    fs::create_directories(library / std::string("Tom_\xFF"));  // "Tom_я": only its last byte is no UTF-8
    run_job10((library / "Учебник.djvu").string(), {"", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string out = unwrapped(last.out);
    const std::string shown[] = {
        " Open file " + (library / "Учебник.djvu").string() + "\n",
        "  Учёба\n",
        " List_books_Библиотека.txt\n",
        " List_books_Библиотека.htm\n",
        " List_folders_Библиотека.txt\n",
        " Пропажа.djvu\n",
        " Папка пропущена: имя записано не в UTF-8 (в windows-1251 это \"Книга\")\n",
        " Папка пропущена: имя записано не в UTF-8 (в windows-1251 это \"Tom_я\")\n",
        " Файл " + (library / "utf" / "content_utf.txt").string() + " записан в кодировке UTF-8, а не windows-1251:",
        " Книга папки utf пропущена: ее строки нет в результате.",
    };
    for (const std::string& line : shown) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << report();
    EXPECT_EQ(out.find("╩эшур"), std::string::npos) << report();
}

// After a sound list, a book's contents text or parameter file (naming a
// book file in Russian) saved as UTF-8, with a byte-order mark or without:
// read as windows-1251 its title and book name would be other letters. The list leaves the book out, naming
// the file with the iconv line and the book's folder, and lists the others as
// before, status 0.
TEST_F(BookListRun, ABookWhoseTextIsSavedAsUtf8IsLeftOutNamed) {
    const std::string war = "* Л.Н.Толстой,Война и мир,Москва, 1869, href=\"Война и мир.djvu\"\n";
    const std::string optics = "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.pdf\"\n";
    for (const char* file : {"content_war.txt", "param_war.txt"})
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(file + std::string(mark.empty() ? "" : ", BOM"));
            fs::remove_all(library);
            testing::make_djvu_book(library / "Война и мир.djvu");
            testing::make_pdf_book(library / "optics.pdf");
            book_folder("war", "Война и мир.djvu",
                        {"<h4> Война и мир </h4>", "<h5> Л.Н.Толстой </h5>", "<h6> Москва, 1869 </h6>",
                         "<h4>ОГЛАВЛЕНИЕ</h4>", "Том 1 ..... 5"});
            book_folder("optics_p", "optics.pdf",
                        {"<h4>Optics</h4>", "<h5>E. Hecht</h5>", "<h6>Addison-Wesley, 2002</h6>",
                         "<h4>TABLE OF CONTENTS</h4>"});
            run_job10((library / "optics.pdf").string(), {""});
            ASSERT_EQ(last.status, 0) << "the sound list\n" << report();
            ASSERT_TRUE(utf8_text(library / "List_books_lib.txt").starts_with(optics + war)) << report();
            const fs::path utf8 = library / "war" / file;
            testing::write_bytes(utf8, mark + platform::cp1251_to_utf8(testing::read_bytes(utf8)));

            run_job10((library / "optics.pdf").string(), {"", ""});
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_TRUE(said_wrapped(" Файл " + utf8.string() + " записан в кодировке UTF-8, а не windows-1251:"))
                << report();
            EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + utf8.string() + "' > '")) << report();
            EXPECT_TRUE(said_wrapped(" Книга папки war пропущена: ее строки нет в результате.")) << report();
            const std::string list = utf8_text(library / "List_books_lib.txt");
            EXPECT_TRUE(list.starts_with(optics)) << list;
            EXPECT_EQ(list.find("Война"), std::string::npos) << list;
        }
}

// One line of a windows-1251 text pasted from a UTF-8 editor: in the body of
// the contents, after the title part the list does not read, or in a
// comment of the parameter file: the book is listed as before, nothing is
// said and no pause is added (the sound run's answers still do). In the
// title part: the book is left out, that line named with the one advice that
// mends it (type it anew; iconv would damage the other lines), never "save
// the file in windows-1251" beside it; one pause.
TEST_F(BookListRun, OnlyTheLinesTheListReadsAreJudgedForUtf8) {
    const std::string war = "* Л.Н.Толстой,Война и мир,Москва, 1869, href=\"Война и мир.djvu\"\n";
    const std::string optics = "* E. Hecht,Optics,Addison-Wesley, 2002, href=\"optics.pdf\"\n";
    struct Case {
        const char* file;  // in the folder "war"
        const char* line;  // the line pasted in UTF-8
        bool left_out;
    };
    const Case cases[] = {
        {"content_war.txt", "Том 1 ..... 5", false},
        {"content_war.txt", "Глава «Бородино» — 7", false},
        {"param_war.txt", "// Параметры книги", false},
        {"content_war.txt", "<h5> Л.Н.Толстой </h5>", true},
        {"content_war.txt", "<h4> Война и мир </h4>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        fs::remove_all(library);
        testing::make_djvu_book(library / "Война и мир.djvu");
        testing::make_pdf_book(library / "optics.pdf");
        book_folder("war", "Война и мир.djvu",
                    {"<h4> Война и мир </h4>", "<h5> Л.Н.Толстой </h5>", "<h6> Москва, 1869 </h6>",
                     "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава «Бородино» — 7", "Том 1 ..... 5"});
        write_text(library / "war" / "param_war.txt",
                   {"// Параметры книги", "file_name_book_djvu=Война и мир.djvu", "shift=0"});
        book_folder("optics_p", "optics.pdf",
                    {"<h4>Optics</h4>", "<h5>E. Hecht</h5>", "<h6>Addison-Wesley, 2002</h6>",
                     "<h4>TABLE OF CONTENTS</h4>"});
        const fs::path file = library / "war" / c.file;
        std::string text = testing::read_bytes(file);
        const std::string windows_1251 = platform::utf8_to_cp1251(c.line);
        const std::size_t at = text.find(windows_1251);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, windows_1251.size(), c.line);
        testing::write_bytes(file, text);

        run_job10((library / "optics.pdf").string(), c.left_out ? std::vector<std::string>{"", ""} : std::vector<std::string>{""});
        ASSERT_EQ(last.status, 0) << report();
        const std::string list = utf8_text(library / "List_books_lib.txt");
        EXPECT_FALSE(said("Сохраните файл в")) << report();
        EXPECT_FALSE(said("iconv -f")) << report();
        if (!c.left_out) {
            EXPECT_TRUE(list.starts_with(optics + war)) << list << report();
            EXPECT_FALSE(said("UTF-8")) << report();
            continue;
        }
        EXPECT_EQ(list.find("Война"), std::string::npos) << list;
        EXPECT_TRUE(said_wrapped(" В файле " + file.string() + " есть строки в кодировке UTF-8")) << report();
        EXPECT_TRUE(said_wrapped(": " + std::string(c.line) + " ")) << report();
        EXPECT_TRUE(said_wrapped(" Наберите эти строки заново в кодировке windows-1251")) << report();
        EXPECT_TRUE(said_wrapped(" Книга папки war пропущена: ее строки нет в результате.")) << report();
    }
}

TEST_F(BookListRun, ThePageOpensFromDiskAndEachLinkNamesItsBookFile) {
    const std::string chromium = testing::chromium_program();
    QUILLARY_NEED_PROGRAM(chromium, "chromium");
    make_library();
    // A name with "%" and "&" beside the blank and "#", and a Russian name
    // (windows-1251 in the page, UTF-8 on disk).
    book_folder("percent", "50% & more.djvu", {"<h4>P</h4>", "<h5>A &amp; B</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    testing::write_bytes(library / "50% & more.djvu", "book");
    book_folder("fizika", "Физика, том 1.djvu", {"<h4>Физика</h4>", "<h5>Сивухин</h5>", "<h4>ОГЛАВЛЕНИЕ</h4>"});
    testing::write_bytes(library / "Физика, том 1.djvu", "book");
    run_job10((library / "optics.pdf").string(), {"", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();

    testing::ChromiumPipe browser(chromium, dir.path() / "profile");
    const std::string session = browser.open_tab();
    browser.load(session, testing::file_url(library / "List_books_lib.htm"));
    const std::string result = browser.evaluate(
        session,
        "Array.from(document.links).map(a => a.href + '\\t' + encodeURIComponent(a.textContent)).join('\\n')"
        " + '\\n' + encodeURIComponent(document.body.innerText)");

    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= result.size();) {
        std::size_t end = result.find('\n', from);
        if (end == std::string::npos) end = result.size();
        lines.push_back(result.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_EQ(lines.size(), 6u) << result;  // five links and the page's text
    const char* books[] = {"Физика, том 1.djvu", "lost.djvu", "optics.pdf", "50% & more.djvu", "war and peace #1.djvu"};
    for (int k = 0; k < 5; ++k) {
        const std::string& line = lines[static_cast<std::size_t>(k)];
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string href = line.substr(0, tab);
        ASSERT_TRUE(href.starts_with("file://")) << href;
        const fs::path file = testing::percent_decoded(href.substr(7));
        EXPECT_EQ(file, library / books[k]) << href;
        if (std::string(books[k]) != "lost.djvu") {
            EXPECT_TRUE(fs::is_regular_file(file)) << href;
        }
        EXPECT_EQ(testing::percent_decoded(line.substr(tab + 1)), std::string(" href=\"") + books[k] + "\" ");
    }
    const std::string text = testing::percent_decoded(lines[5]);
    for (const char* shown : {"Сивухин,Физика,", "Nobody,Lost,", "E. Hecht,Optics,Addison-Wesley, 2002,", "A & B,P,",
                              "Л.Н.Толстой,Война и мир,Москва, 1869,"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

}  // namespace
}  // namespace quillary::e2e::job23
