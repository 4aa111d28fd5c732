// Job 1 driven through the real quillary binary: the answers go in on
// standard input, and the test compares the files the run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

// The records of a windows-1251 text file, in UTF-8.
std::vector<std::string> utf8_records(const fs::path& file) {
    std::vector<std::string> out;
    for (const std::string& r : platform::read_lines(platform::from_fs_path(file)))
        out.push_back(platform::cp1251_to_utf8(r));
    return out;
}

std::string text_of(const fs::path& file) { return testing::read_bytes(file); }

bool is_executable(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

class Job1Run : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(books);
        // A known run counter and help page keep the start-up from asking.
        testing::write_bytes(program / "verbose.txt", "one\n");
        testing::write_bytes(program / "Quillary Help" / "Description Quillary.htm", "<html></html>\n");
    }

    // The menu's first entry, dialog 101 with the given command lines, then
    // the answers of the job.
    testing::BinaryRun run(const std::vector<std::string>& dialog, const std::vector<std::string>& job) {
        last = testing::run_binary("quillary", {}, program, "1068\n\n" + lines(dialog) + "\n" + lines(job));
        return last;
    }
    std::string report() const { return last.describe(); }

    std::string param_record() const { return text_of(program / "Path_to_param.dat"); }
    std::string bin(std::string_view name) const { return testing::bin_dir() + "/" + std::string(name); }

    testing::TempDir dir;
    fs::path program = dir.path() / "Quillary";
    fs::path books = dir.path() / "books";
    testing::BinaryRun last;
};

TEST_F(Job1Run, OneVolumeDjvuBook) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    // Text extraction asked for the title page 1, contents page 2, index page 3.
    run({"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=3"}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();

    const fs::path folder = books / "opt";
    EXPECT_TRUE(fs::is_directory(folder / "images"));
    // The closing words name TEMP beside images: both are there.
    EXPECT_NE(last.out.find("и папка TEMP для хранения"), std::string::npos) << report();
    EXPECT_TRUE(fs::is_directory(folder / "TEMP"));
    EXPECT_EQ(utf8_records(folder / "param_opt.txt").size(), 16u + 235u);
    const std::vector<std::string> params = utf8_records(folder / "param_opt.txt");
    const std::vector<std::string> expected = {
        " file_name_book_djvu=opt.djvu",
        " path_cont=" + books.string() + "/opt/content_opt.txt",
        " path_index=" + books.string() + "/opt/index_opt.txt",
        " file_name_index=index_opt.txt",
        " index_charset=rus",
        " displacement=0",
        " the maximum number of pages=   0",
        " Last_number=yes",
        " // #_number=yes",
        " image=gif",
        " shift=     ",
        " name_base=opt",
        " document_type=2",
        " bookmarks=1",
        " Locate_doc=local",
        " Format_doc=bundled",
    };
    EXPECT_EQ(std::vector<std::string>(params.begin(), params.begin() + 16), expected);
    EXPECT_EQ(utf8_records(folder / "content_opt.txt").size(), 75u);
    EXPECT_EQ(utf8_records(folder / "content_opt.txt")[3], " <h4>ОГЛАВЛЕНИЕ</h4>");
    EXPECT_EQ(utf8_records(folder / "index_opt.txt").size(), 73u);

    EXPECT_EQ(text_of(folder / "WinDjView.sh"),
              "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'" + bin("quillary-embed-djvu") + "' 'bookmarks.htm' '" +
                  book.string() + "'\n");
    EXPECT_TRUE(is_executable(folder / "WinDjView.sh"));
    EXPECT_EQ(param_record(), " \"" + (folder / "param_opt.txt").string() + "\" end_Path \n");

    EXPECT_EQ(utf8_records(books / "TITLE.txt").front(), "Страница 1");
    EXPECT_EQ(utf8_records(books / "CONTENT.txt").front(), "Страница 2");
    EXPECT_EQ(utf8_records(books / "INDEX.txt").front(), "Страница 3");

    // The script embeds an outline written beside it, from any folder.
    testing::write_bytes(folder / "bookmarks.htm", "<ul>\n<li><a href=\"#0002\">Chapter</a></li>\n</ul>\n");
    const platform::ProcessResult embed = platform::run_program({"/bin/sh", (folder / "WinDjView.sh").string()});
    EXPECT_TRUE(embed.ok());
    const std::vector<testing::OutlineNode> outline = testing::read_djvu_outline(books / "opt.new.djvu");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].title, "Chapter");
    EXPECT_EQ(outline[0].link, "#2");
}

// A second job 1 on a book whose texts were typed in: the typed texts stay as
// ".old" files, named on the console; the parameter record is replaced whole
// and keeps its mode.
TEST_F(Job1Run, ARerunKeepsTheTypedTextsAsOldFiles) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const fs::path folder = books / "opt";
    testing::write_bytes(folder / "content_opt.txt", " Глава 1 5\n // @\n");
    testing::write_bytes(folder / "index_opt.txt", " term 7\n");
    fs::permissions(program / "Path_to_param.dat", static_cast<fs::perms>(0644));
    for (const char* old : {".old", ".old2"}) {
        run({}, {book.string(), ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(text_of(folder / (std::string("content_opt.txt") + old)), " Глава 1 5\n // @\n") << old;
        EXPECT_EQ(text_of(folder / (std::string("index_opt.txt") + old)), " term 7\n") << old;
        EXPECT_NE(last.out.find(std::string("content_opt.txt") + old), std::string::npos) << report();
        EXPECT_EQ(utf8_records(folder / "content_opt.txt").size(), 75u);
        EXPECT_FALSE(fs::exists(folder / "param_opt.txt.old")) << "an untouched template is not kept";
        EXPECT_EQ(fs::status(program / "Path_to_param.dat").permissions(), static_cast<fs::perms>(0644));
        EXPECT_EQ(param_record(), " \"" + (folder / "param_opt.txt").string() + "\" end_Path \n");
        testing::write_bytes(folder / "content_opt.txt", " Глава 1 5\n // @\n");
        testing::write_bytes(folder / "index_opt.txt", " term 7\n");
    }
}

// The texts copied from the pages beside the book may have been corrected
// by hand: a second copying keeps each changed one as ".old" (".old2"...),
// named on the console, as the templates are kept; an unchanged one is
// simply written again.
TEST_F(Job1Run, ARerunKeepsTheCorrectedPageTextsAsOldFiles) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    const std::vector<std::string> dialog = {"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=3"};
    run(dialog, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string copied_index = text_of(books / "INDEX.txt");
    for (const char* old : {".old", ".old2"}) {
        testing::write_bytes(books / "TITLE.txt", platform::utf8_to_cp1251("Мой титул\n"));
        testing::write_bytes(books / "CONTENT.txt", platform::utf8_to_cp1251("Глава 1 5\n"));
        run(dialog, {book.string(), ""});
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(books / (std::string("TITLE.txt") + old))) << report();
        ASSERT_TRUE(fs::exists(books / (std::string("CONTENT.txt") + old))) << report();
        EXPECT_EQ(utf8_records(books / (std::string("TITLE.txt") + old)), std::vector<std::string>{"Мой титул"}) << old;
        EXPECT_EQ(utf8_records(books / (std::string("CONTENT.txt") + old)), std::vector<std::string>{"Глава 1 5"}) << old;
        EXPECT_NE(last.out.find(std::string(" Прежний файл CONTENT.txt сохранен как CONTENT.txt") + old), std::string::npos)
            << report();
        EXPECT_EQ(utf8_records(books / "TITLE.txt").front(), "Страница 1");
        EXPECT_EQ(utf8_records(books / "CONTENT.txt").front(), "Страница 2");
        EXPECT_EQ(text_of(books / "INDEX.txt"), copied_index);
        EXPECT_FALSE(fs::exists(books / "INDEX.txt.old")) << "an unchanged text is not kept";
    }
}

// "Ё" has no place in the console's code page: the record keeps the path in
// windows-1251, and job 2 finds the book's folder and parameter file by it.
TEST_F(Job1Run, ParameterRecordOfAFolderWithYoKeepsThePathForJobTwo) {
    const fs::path folder = books / "Ёлки и ёж";
    const fs::path book = testing::make_djvu_book(folder / "opt.djvu");
    run({}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string param_file = (folder / "opt" / "param_opt.txt").string();
    EXPECT_EQ(param_record(), " \"" + platform::utf8_to_cp1251(param_file) + "\" end_Path \n");

    // Job 2 reads the record, enters the book's folder and reads the parameter
    // file before dialog 109 shows; Cancel there ends the run normally.
    last = testing::run_binary("quillary", {}, program, "1074\n\n2\n");
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(last.out.find("Нет доступа к папке книги"), std::string::npos) << report();
    EXPECT_NE(last.out.find("Текущие данные."), std::string::npos) << report();
}

// A title page the book does not have: djvused fails for TITLE.txt, and the
// job says so instead of reporting the text as copied; the other texts are
// still copied and the job finishes.
TEST_F(Job1Run, AFailedTextExtractionIsNotReportedAsCopied) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({"1004", "1023=9", "1008=2", "1009=2", "1010=3", "1011=3"}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("Failed to extract text from Djvu  file"), std::string::npos) << report();
    EXPECT_NE(last.out.find("Копирование текста не выполнено полностью"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("скопирован в файл TITLE.txt"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("можно использовать при заполнении"), std::string::npos) << report();
    EXPECT_EQ(utf8_records(books / "CONTENT.txt").front(), "Страница 2");
    EXPECT_NE(last.out.find("Далее запуск программы"), std::string::npos);
}

// A page range that ends before it starts is refused with the other page
// checks (it would copy nothing and report the text copied); the dialog comes
// again with the typed pages, and the corrected range is copied.
TEST_F(Job1Run, APageRangeEndingBeforeItStartsIsRefused) {
    struct Case {
        std::vector<std::string> dialog;
        std::string fix;
        std::string message;
    };
    const Case cases[] = {
        {{"1004", "1023=1", "1008=3", "1009=2", "1010=3", "1011=3"}, "1009=3",
         "Страницы Оглавления заданы неверно: первая (3) больше последней (2)"},
        {{"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=1"}, "1011=3",
         "Страницы Указателя заданы неверно: первая (3) больше последней (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fix);
        fs::remove_all(books);
        const fs::path book = testing::make_djvu_book(books / "opt.djvu");
        // The error pause, the menu again, the dialog with the fix, the book.
        run(c.dialog, {"", "1068", "", "1004", c.fix, "", book.string(), ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_NE(last.out.find(c.message), std::string::npos) << report();
        EXPECT_EQ(last.out.find("Текст ОГЛАВЛЕНИЯ скопирован"), last.out.rfind("Текст ОГЛАВЛЕНИЯ скопирован"));
        EXPECT_NE(last.out.find("Текст ОГЛАВЛЕНИЯ скопирован"), std::string::npos) << report();
        EXPECT_FALSE(utf8_records(books / "CONTENT.txt").empty());
    }
}

// No djvused anywhere and both prompts cancelled: the start-up asks once,
// the extraction asks once more, then the run stops naming the tool.
TEST_F(Job1Run, ADjvusedStillMissingAtTheExtractionIsAskedForOnceAndNamed) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    const fs::path empty_bin = dir.path() / "empty-bin";
    fs::create_directories(empty_bin);
    // Start-up: djvused and djvmcvt are found nowhere; each prompt is cancelled.
    const std::string answers = "\n\n\n\n1068\n\n" + lines({"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=3"}) +
                                "\n" + lines({book.string(), "", ""});
    last = testing::run_binary("quillary", {}, program, answers, {"PATH=" + empty_bin.string()});
    EXPECT_EQ(last.status, 1) << report();
    std::size_t asked = 0;
    for (std::size_t at = last.out.find("Укажите путь к программе   djvused"); at != std::string::npos;
         at = last.out.find("Укажите путь к программе   djvused", at + 1))
        ++asked;
    EXPECT_EQ(asked, 2u) << report();
    EXPECT_EQ(last.out.find("Запущена программа  Djvused"), std::string::npos) << report();
    EXPECT_NE(last.out.find("Не задан путь к программе djvused (запись Path_to_djvused.dat)."), std::string::npos)
        << report();
    EXPECT_FALSE(fs::exists(program / "Path_to_djvused.dat"));
    EXPECT_TRUE(fs::exists(books / "opt" / "param_opt.txt"));
}

TEST_F(Job1Run, ContentsOnlyBookAfterTheFifthRunHasNoIndexAndNoHints) {
    testing::write_bytes(program / "verbose.txt", "five\n");
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({"1006", "1020"}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const fs::path folder = books / "opt";
    EXPECT_FALSE(fs::exists(folder / "index_opt.txt"));
    EXPECT_EQ(utf8_records(folder / "content_opt.txt")[3], " <h4>TABLE OF CONTENTS</h4>");
    const std::vector<std::string> params = utf8_records(folder / "param_opt.txt");
    EXPECT_NE(std::find(params.begin(), params.end(), " document_type=1"), params.end());
    EXPECT_EQ(last.out.find("index_opt.txt"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("необходимо заполнить"), std::string::npos) << report();
    EXPECT_NE(last.out.find("Далее запуск программы"), std::string::npos);
}

// A file that is no book of the kind its name says, picked at the book
// prompt (a text with a Russian name, an empty file, a PDF named .djvu, a
// DjVu named .pdf) or a folder, is named with the reason and asked for again: it is not
// renamed and no book folder is made for it. The book picked next is taken.
TEST_F(Job1Run, AFileThatIsNoBookIsAskedForAgain) {
    const fs::path studies = books / "Учёба";
    fs::create_directories(studies);
    testing::write_bytes(studies / "заметки.txt", "Глава 1. Свет 3\n");
    testing::write_bytes(studies / "empty.pdf", "");
    testing::make_pdf_book(studies / "scan.pdf");
    fs::rename(studies / "scan.pdf", studies / "scan.djvu");
    testing::make_djvu_book(studies / "twin.djvu");
    fs::rename(studies / "twin.djvu", studies / "twin.pdf");
    const fs::path book = testing::make_djvu_book(studies / "opt.djvu");
    struct Case {
        const char* file;
        const char* said;
    };
    const Case wrong[] = {
        {"заметки.txt", " Это не книга DjVu или PDF (так говорят первые байты файла):"},
        {"empty.pdf", " Файл пуст, это не книга DjVu или PDF:"},
        {"scan.djvu", " Файл назван как книга DjVu, а в нем книга PDF:"},
        {"twin.pdf", " Файл назван как книга PDF, а в нем книга DjVu:"},
        {"пусто", " Это папка, а не файл книги:"},
    };
    fs::create_directories(studies / "пусто");
    std::map<std::string, std::string> before;
    std::vector<std::string> answers;
    for (const Case& c : wrong) {
        if (fs::is_regular_file(studies / c.file)) before[c.file] = text_of(studies / c.file);
        answers.push_back((studies / c.file).string());
    }
    answers.push_back(book.string());
    answers.push_back("");
    run({}, answers);
    ASSERT_EQ(last.status, 0) << report();
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.file);
        const std::size_t said = last.out.find(c.said);
        ASSERT_NE(said, std::string::npos) << report();
        EXPECT_EQ(last.out.find("\n " + (studies / c.file).string() + "\n"), last.out.find('\n', said)) << report();
        if (before.contains(c.file)) {
            EXPECT_EQ(text_of(studies / c.file), before[c.file]);
        }
    }
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(studies)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"заметки.txt", "empty.pdf", "scan.djvu", "twin.pdf", "пусто", "opt.djvu", "opt"}));
    EXPECT_TRUE(fs::exists(studies / "opt" / "param_opt.txt"));
}

TEST_F(Job1Run, PdfTwinAndUpperCaseExtension) {
    struct Case {
        const char* file;
        const char* root;
        const char* document_line;
    };
    for (const Case c : {Case{"opt.pdf", "opt_p", " document=.pdf"}, Case{"Big.PDF", "Big_p", " document=.PDF"}}) {
        const fs::path book = testing::make_pdf_book(books / c.file);
        // Text extraction is asked for, but a PDF has no DjVu text layer.
        run({"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=3"}, {book.string(), ""});
        ASSERT_EQ(last.status, 0) << c.file << "\n" << report();
        const fs::path folder = books / c.root;
        const std::vector<std::string> params = utf8_records(folder / ("param_" + std::string(c.root) + ".txt"));
        EXPECT_EQ(params[0], " file_name_book_djvu=" + std::string(c.file));
        EXPECT_NE(std::find(params.begin(), params.end(), c.document_line), params.end()) << c.file;
        EXPECT_NE(std::find(params.begin(), params.end(), " miniature_pdf=?yes Если надо, удалите знак ?"), params.end());
        EXPECT_FALSE(fs::exists(folder / "WinDjView.sh"));
        const std::string stem = fs::path(c.file).stem().string();
        EXPECT_EQ(text_of(folder / "jpdf.sh"),
                  "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n'" + bin("quillary-embed-pdf") +
                      "' -i '~' -p '|' --apply 'bookmarks.txt' --out '" + (books / (stem + ".new.pdf")).string() +
                      "' '" + book.string() + "'\n")
            << c.file;
        EXPECT_FALSE(fs::exists(books / "TITLE.txt"));
        EXPECT_NE(last.out.find("Копирование текста страниц возможно только для книги в формате DJVU"),
                  std::string::npos);

        testing::write_bytes(folder / "bookmarks.txt", "Chapter|2\n");
        EXPECT_TRUE(platform::run_program({"/bin/sh", (folder / "jpdf.sh").string()}).ok()) << c.file;
        const std::vector<testing::OutlineNode> outline = testing::read_pdf_outline(books / (stem + ".new.pdf"));
        ASSERT_EQ(outline.size(), 1u) << c.file;
        EXPECT_EQ(outline[0].link, "#2");
    }
}

TEST_F(Job1Run, ThreeVolumeWebBookWithDownloadLists) {
    std::vector<std::string> answers;
    for (const char* name : {"T1.djvu", "T2.djvu", "T3.djvu"})
        answers.push_back(testing::make_djvu_book(books / name).string());
    answers.push_back("");
    // Multi-volume (3), web page with the download list, letter-set index in English.
    run({"1019", "1024=3", "1029", "1051", "1003", "1020", "1028=0,-3,12"}, answers);
    ASSERT_EQ(last.status, 0) << report();

    const fs::path folder = books / "T1";
    const std::vector<std::string> params = utf8_records(folder / "param_T1.txt");
    const std::vector<std::string> expected = {
        " file_name_book_djvu=T1.djvu",
        " path_cont=" + books.string() + "/T1/content_T1.txt",
        "volumes= 3",
        " volume_name_list=T1.djvu,T2.djvu,T3.djvu",
        " index_charset=eng",
        " document_type=4",
        " volume_name_base=T1",
        " displacement=0",
        " the maximum number of pages=   0",
        " Last_number=yes",
        " // #_number=yes",
        " image=gif",
        " Locate_doc=remoute",
        " Write_downlist=yes",
        " Format_doc=indirect",
        " shift=I,0    ",
        " shift=II,-3   ",
        " shift=III,12   ",
        " bookmarks=1",
    };
    ASSERT_GE(params.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(params.begin(), params.begin() + static_cast<long>(expected.size())), expected);
    int letters = 0;
    for (const auto& e : fs::directory_iterator(folder)) letters += e.path().filename().string().ends_with("_Index_e.txt");
    EXPECT_EQ(letters, 26);
    for (int v = 1; v <= 3; ++v) {
        const fs::path pages = folder / ("d_T1_" + std::to_string(v));
        EXPECT_TRUE(fs::exists(pages / "directory.djvu")) << pages;
        EXPECT_TRUE(fs::exists(folder / ("List_of_the_files_for_downloads_0" + std::to_string(v) + ".htm")));
    }
    EXPECT_TRUE(fs::exists(folder / "WinDjView.sh"));
}

// A page file whose name is markup is listed as text in the download list
// meant for publishing, its link escaped.
TEST_F(Job1Run, DownloadListShowsPageFileNamesAsText) {
    const std::string hostile = "<img src=x onerror=alert(1)>.djvu";
    const fs::path work = dir.path() / "pages";
    fs::create_directories(work);
    testing::write_bytes(work / "p.pbm", "P1\n4 4\n0 0 0 0\n0 1 1 0\n0 1 1 0\n0 0 0 0\n");
    for (const std::string& page : {hostile, std::string("p2.djvu")})
        ASSERT_EQ(platform::run_program({"cjb2", (work / "p.pbm").string(), (work / page).string()}).exit_status, 0);
    ASSERT_EQ(platform::run_program({"djvm", "-c", (books / "web.djvu").string(), (work / hostile).string(),
                                     (work / "p2.djvu").string()})
                  .exit_status,
              0);
    // Web page with the download list.
    run({"1029", "1051"}, {(books / "web.djvu").string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const fs::path folder = books / "web";
    ASSERT_TRUE(fs::exists(folder / "d_web" / hostile)) << report();
    const std::string list = text_of(folder / "List_of_the_files_for_downloads.htm");
    EXPECT_EQ(list.find("<img"), std::string::npos) << list;
    EXPECT_NE(list.find("<a HREF=\"d_web/%3Cimg%20src=x%20onerror=alert(1)%3E.djvu\" > "
                        "&lt;img src=x onerror=alert(1)&gt;.djvu </a> <br>"),
              std::string::npos)
        << list;
}

TEST_F(Job1Run, NameWithBlankCommaAndCyrillicIsCorrectedAndTransliterated) {
    const fs::path book = testing::make_djvu_book(books / "Книга 1,2.djvu");
    // The comma comes first in the list of illegal characters, then the blank.
    run({}, {book.string(), "-_", "y", "", (books / "Kniga_1-2.djvu").string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(fs::exists(book));
    EXPECT_TRUE(fs::exists(books / "Kniga_1-2.djvu"));
    EXPECT_TRUE(fs::exists(books / "Kniga_1-2" / "param_Kniga_1-2.txt"));
    EXPECT_NE(last.out.find("Исправленное имя файла:  Kniga_1-2.djvu"), std::string::npos) << report();
    EXPECT_NE(last.out.find("Kniga_1-2.djvu"), std::string::npos);
}

// A book file whose name holds "\" (a Windows path typed or copied): the
// prompt says what is wrong with the name, in Russian, and asks again; the
// folder before the "\" is never reported missing.
TEST_F(Job1Run, ABackslashInTheBookNameIsNamedAndAskedAgain) {
    const fs::path odd = testing::make_djvu_book(books / "Algebra\\2.djvu");
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({}, {odd.string(), book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("В пути есть символ \"\\\"; разделитель папок только \"/\""), std::string::npos)
        << report();
    EXPECT_EQ(last.out.find("Папка не существует"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("does not exist"), std::string::npos) << report();
    EXPECT_TRUE(fs::exists(books / "opt" / "param_opt.txt"));
}

TEST_F(Job1Run, CancelAsksAgainAndASecondCancelEndsTheRun) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({}, {"", book.string(), ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(books / "opt" / "param_opt.txt"));

    fs::remove_all(books / "opt");
    fs::remove(program / "Path_to_param.dat");
    run({}, {"", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_FALSE(fs::exists(books / "opt"));
    EXPECT_FALSE(fs::exists(program / "Path_to_param.dat"));
    EXPECT_NE(last.out.find("Файл книги не выбран. Работа программы завершена."), std::string::npos) << report();
}

TEST_F(Job1Run, BookshelfFoldersAndScriptRunOnceAndTwice) {
    const fs::path book = testing::make_djvu_book(books / "laser.djvu");
    for (int pass = 1; pass <= 2; ++pass) {
        run({"1097", "1052=OPTICS/LASERS"}, {book.string(), ""});
        ASSERT_EQ(last.status, 0) << report();
        const fs::path shelf = program / "E-BOOKS" / "OPTICS" / "LASERS";
        EXPECT_TRUE(fs::is_directory(shelf));
        const fs::path script = books / "laser" / "bookshelf.sh";
        EXPECT_EQ(text_of(script),
                  "#!/bin/sh\n# Copies the book and its interface folder onto the bookshelf.\n"
                  "mkdir -p '" + (shelf / "laser").string() + "' &&\n"
                  "cp -R '" + (books / "laser").string() + "/.' '" + (shelf / "laser").string() + "/' &&\n"
                  "cp '" + book.string() + "' '" + (shelf / "laser.djvu").string() + "'\n");
        EXPECT_TRUE(is_executable(script));
        // The user runs the script; a second run refreshes the same copy.
        EXPECT_TRUE(platform::run_program({"/bin/sh", script.string()}).ok());
        EXPECT_TRUE(fs::exists(shelf / "laser.djvu"));
        EXPECT_TRUE(fs::exists(shelf / "laser" / "param_laser.txt"));
        EXPECT_FALSE(fs::exists(shelf / "laser" / "laser")) << "pass " << pass;
    }
}

TEST_F(Job1Run, EveryVolumeOfABookOfVolumesGoesOntoTheShelf) {
    std::vector<std::string> answers;
    for (const char* name : {"T1.djvu", "T2.djvu"}) answers.push_back(testing::make_djvu_book(books / name).string());
    answers.push_back("");
    run({"1019", "1024=2", "1097", "1052=LIB"}, answers);
    ASSERT_EQ(last.status, 0) << report();
    const fs::path script = books / "T1" / "bookshelf.sh";
    EXPECT_TRUE(platform::run_program({"/bin/sh", script.string()}).ok()) << text_of(script);
    const fs::path shelf = program / "E-BOOKS" / "LIB";
    EXPECT_TRUE(fs::exists(shelf / "T1.djvu")) << text_of(script);
    EXPECT_TRUE(fs::exists(shelf / "T2.djvu")) << text_of(script);
    EXPECT_TRUE(fs::exists(shelf / "T1" / "param_T1.txt"));
}

// A book of volumes with one index file or none: the console names the files
// the templates wrote, not letter files.
TEST_F(Job1Run, TheConsoleNamesTheIndexFilesOfABookOfVolumesAsWritten) {
    struct Case {
        const char* composition;
        bool index_file;
    };
    for (const Case c : {Case{"1007", true}, Case{"1006", false}}) {
        fs::remove_all(books);
        std::vector<std::string> answers;
        for (const char* name : {"T1.djvu", "T2.djvu"}) answers.push_back(testing::make_djvu_book(books / name).string());
        answers.push_back("");
        run({"1019", "1024=2", c.composition}, answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(fs::exists(books / "T1" / "index_T1.txt"), c.index_file) << c.composition;
        EXPECT_EQ(last.out.find("_Index_"), std::string::npos) << report();
        EXPECT_EQ(last.out.find(" index_T1.txt ") != std::string::npos, c.index_file) << report();
    }
}

TEST_F(Job1Run, RefusedBookshelfTextLeavesNoShelfAndTheJobFinishes) {
    const fs::path book = testing::make_djvu_book(books / "opt.djvu");
    run({"1097", "1052=A/B/C/D"}, {book.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(fs::exists(program / "E-BOOKS"));
    EXPECT_FALSE(fs::exists(books / "opt" / "bookshelf.sh"));
    EXPECT_TRUE(fs::exists(books / "opt" / "WinDjView.sh"));
    EXPECT_TRUE(fs::exists(program / "Path_to_param.dat"));
    EXPECT_NE(last.out.find("Книга на книжную полку не копируется."), std::string::npos) << report();
}

}  // namespace
}  // namespace quillary::e2e
