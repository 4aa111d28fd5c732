// The texts the user gives an interface build (jobs 2 and 3) as they are
// typed or pasted: saved as UTF-8 by a modern editor, or with a letter line
// that a tab begins.
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class UserTexts : public InterfaceRun {
protected:
    void build(const fs::path& book) {
        run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    }
    // Job 3 without embedding on the sample book in `book`.
    void build_sample(const fs::path& book) {
        run({"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt", "index_sample.txt", "", ""});
    }
};

// A text the build reads, saved as UTF-8 as a Linux editor saves it (with a
// byte-order mark or without), after a sound build of the same job: the
// contents, the one-file index, a letter file of an index set, a text the
// contents links ({==notes==}) and one a letter file links. Both jobs stop
// with status 1 before they write anything, naming the file by its absolute
// path with the iconv line that converts it; every file of the earlier build
// (and of the program folder) is as it was. The line, run in a shell, gives
// the windows-1251 text back, and the same build then succeeds.
TEST_F(UserTexts, ATextSavedAsUtf8StopsTheBuildBeforeItWrites) {
    enum class Book { sample, atlas };
    struct Case {
        Book book;
        const char* file;  // in the book folder
    };
    const Case cases[] = {
        {Book::sample, "content_sample.txt"}, {Book::sample, "index_sample.txt"},
        {Book::atlas, "content_atlas.txt"},   {Book::atlas, "a_Index_r.txt"},
        {Book::atlas, "notes.txt"},           {Book::atlas, "bay.txt"},
    };
    for (const Case& c : cases)
        for (const int job : {3, 2})
            for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
                SCOPED_TRACE(std::string(c.file) + ", job " + std::to_string(job) + (mark.empty() ? "" : ", BOM"));
                fs::remove_all(books);
                fs::path book;
                std::string param;
                std::vector<std::string> answers;
                if (c.book == Book::sample) {
                    book = sample_book();
                    param = "param_sample.txt";
                    answers = {"content_sample.txt", "index_sample.txt", "", ""};
                } else {
                    // The letter set of the atlas, its contents linking notes.txt and its
                    // letter Б linking bay.txt.
                    book = atlas_book();
                    param = "param_atlas.txt";
                    write_text(book / "content_atlas.txt",
                               {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Примечания {==notes==} 9", "// @"});
                    write_text(book / "notes.txt", {"Примечание первое 9", "Примечание второе 10"});
                    write_text(book / "a_Index_r.txt", {" А", " Атолл 3, 5"});
                    write_text(book / "b_Index_r.txt", {" Б", " Бухта {==bay==} 4"});
                    write_text(book / "bay.txt", {"Бухты и заливы 4"});
                    answers = {"content_atlas.txt", "", ""};
                }
                answers.insert(answers.begin(), {"1069", "", "", (book / param).string()});
                const std::vector<std::string> job2 = {"1074", "", "", "", "", "", ""};
                const auto build = [&] {
                    if (job == 3) return run(answers);
                    testing::write_bytes(program / "Path_to_param.dat",
                                         " \"" + platform::utf8_to_cp1251((book / param).string()) + "\" end_Path \n");
                    return run(job2);
                };
                build();
                ASSERT_EQ(last.status, 0) << "the sound build\n" << report();
                const fs::path text = book / c.file;
                const std::string windows_1251 = testing::read_bytes(text);
                testing::write_bytes(text, mark + platform::cp1251_to_utf8(windows_1251));
                const auto books_before = snapshot(books);
                const auto program_before = snapshot(program);

                build();
                EXPECT_EQ(last.status, 1) << report();
                EXPECT_TRUE(said_wrapped(" Файл " + text.string() + " записан в кодировке UTF-8, а не windows-1251:"))
                    << report();
                const std::string command = "iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + text.string() + "' > '" +
                                            text.string() + ".1251' && mv '" + text.string() + ".1251' '" +
                                            text.string() + "'";
                EXPECT_TRUE(said(" " + command + "\n")) << report();
                EXPECT_TRUE(said_wrapped(" Сохраните файл в кодировке windows-1251.")) << report();
                // Refused before the first page: none is written again, even with the same bytes.
                EXPECT_FALSE(said("GENERATION  FILES")) << report();
                EXPECT_FALSE(said("уже записаны")) << report();
                EXPECT_TRUE(snapshot(books) == books_before) << report();
                EXPECT_TRUE(snapshot(program) == program_before) << report();

                // The line the user is given converts the text back, mark and all.
                const testing::BinaryRun shell = testing::run_binary("/bin/sh", {"-c", command}, program, "");
                ASSERT_EQ(shell.status, 0) << shell.describe();
                EXPECT_TRUE(testing::read_bytes(text) == windows_1251) << utf8_text(text);
                build();
                EXPECT_EQ(last.status, 0) << "converted\n" << report();
            }
}

// One line pasted from a UTF-8 editor into a windows-1251 text, after a sound
// build with embedding: into the contents, into the index. The run stops
// with status 1 before it writes, naming the file and the line (its number
// and its text, readable), and says to type the line anew: iconv cannot
// convert a text whose other lines are windows-1251. Every file is as it
// was, the good .new book among them.
TEST_F(UserTexts, ALinePastedInUtf8StopsTheBuildNamingTheLine) {
    struct Case {
        const char* file;
        std::size_t before;  // the line's number once put in
        const char* line;
    };
    const Case cases[] = {
        {"content_sample.txt", 10, "2. Что это даёт? 2"},
        {"index_sample.txt", 9, " Горшок-счётчик 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(books);
        const fs::path book = sample_book();
        run_text(sample_answers() + "\n\n");
        ASSERT_EQ(last.status, 0) << "the sound build\n" << report();
        ASSERT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
        const fs::path text = book / c.file;
        std::string bytes = testing::read_bytes(text);
        std::size_t at = 0;
        for (std::size_t k = 1; k < c.before; ++k) at = bytes.find('\n', at) + 1;
        bytes.insert(at, std::string(c.line) + "\r\n");
        testing::write_bytes(text, bytes);
        const auto books_before = snapshot(books);
        const auto program_before = snapshot(program);

        run_text(sample_answers() + "\n\n");
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" В файле " + text.string() + " есть строки в кодировке UTF-8, а не windows-1251"))
            << report();
        EXPECT_TRUE(said_wrapped(" Строка " + std::to_string(c.before) + ": " + c.line)) << report();
        EXPECT_TRUE(said_wrapped(" Наберите эти строки заново в кодировке windows-1251")) << report();
        EXPECT_FALSE(said("iconv -f")) << "iconv cannot convert a mixed text\n" << report();
        EXPECT_FALSE(said("GENERATION  FILES")) << report();
        EXPECT_TRUE(snapshot(books) == books_before) << report();
        EXPECT_TRUE(snapshot(program) == program_before) << report();
    }
}

// A windows-1251 contents whose only bytes beyond ASCII are a capital and a
// closing quote ("С»", two bytes that also read as one UTF-8 letter) is no
// UTF-8 text: it builds, and the outline holds "С»".
TEST_F(UserTexts, AWindows1251TextThatLooksLikeOneUtf8LetterBuilds) {
    const fs::path book = atlas_book();
    write_text(book / "content_atlas.txt", {"<h4>Atlas</h4>", "<h4>Contents</h4>", "Intro 1", "Table С» 2", "// @"});
    write_text(book / "a_Index_r.txt", {" A", " Atoll 3, 5"});
    build(book);
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("UTF-8")) << report();
    EXPECT_NE(utf8_text(book / "bookmarks.htm").find("Table С»"), std::string::npos)
        << utf8_text(book / "bookmarks.htm");
}

// A windows-1251 contents and letter file whose capital words with Ё, quotes,
// dashes, ellipses and hard blanks form UTF-8 sequences by chance (even
// Russian letters: "РЁ" reads "Ш") build, every title in the outline.
TEST_F(UserTexts, Windows1251CapitalsWithYoQuotesAndHardBlanksBuild) {
    const fs::path book = atlas_book();
    const std::vector<std::string> titles = {
        "«УТЁС»", "«ШАХТЁР»", "«КОСТЁР…»", "“ШАХТЁР”", "«ВОР—СЁЛА»", "«СЁРЁЖА»", "«ВЕСЁРЁК»",
        "«Акт Р\u00A0С\u00A0Ф\u00A0С\u00A0Р»", "Р\u00A0С\u00A0Ф\u00A0С\u00A0Р\u00A0", "РЁВ—"};
    std::vector<std::string> contents = {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1"};
    for (std::size_t k = 0; k < titles.size(); ++k) contents.push_back(titles[k] + " " + std::to_string(k + 2));
    contents.push_back("// @");
    write_text(book / "content_atlas.txt", contents);
    write_text(book / "a_Index_r.txt", {" A", " Atoll 3, 5", " «УТЁС» 4", " ШАХТЁР\u00A0— 6"});
    build(book);
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("UTF-8")) << report();
    const std::string outline = utf8_text(book / "bookmarks.htm");
    for (std::string title : titles) {
        // The outline shows a dash as "-".
        for (std::size_t at; (at = title.find("—")) != std::string::npos;) title.replace(at, std::string("—").size(), "-");
        EXPECT_NE(outline.find(title), std::string::npos) << title << "\n" << outline;
    }
}

// Lines of a single Russian letter pasted in UTF-8 into a windows-1251 letter
// file (a letter heading " Б", a term "Я 7"): the run stops with status 1
// before it writes, naming each line, its letter readable.
TEST_F(UserTexts, ALinePastedInUtf8WithOneLetterStopsTheBuild) {
    const fs::path book = atlas_book();
    write_text(book / "a_Index_r.txt", {" A", " Atoll 3, 5", " Атолл 4"});
    const fs::path letters = book / "a_Index_r.txt";
    testing::write_bytes(letters, testing::read_bytes(letters) + " \xD0\x91\n \xD0\xAF 7\n");  //  Б, Я 7
    const auto books_before = snapshot(books);
    build(book);
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" В файле " + letters.string() + " есть строки в кодировке UTF-8, а не windows-1251"))
        << report();
    EXPECT_TRUE(said_wrapped(" Строка 4:  Б")) << report();
    EXPECT_TRUE(said_wrapped(" Строка 5:  Я 7")) << report();
    EXPECT_FALSE(said("GENERATION  FILES")) << report();
    EXPECT_TRUE(snapshot(books) == books_before) << report();
}

// Windows-1251 lines whose only letters beyond ASCII are a capital Р or С
// before a sign byte, each valid UTF-8 of one letter ("РЄ" reads "Ъ", "С…"
// "х", "Р—" "З"), in a contents and a letter file otherwise of ASCII lines:
// the build reads them as windows-1251, says nothing of UTF-8, and the
// outline holds them as typed. Then lines pasted in UTF-8 of one Ukrainian,
// Belarusian or Serbian letter, an accented Latin letter, a word with ʼ and
// one spaced by hard blanks: the run stops naming each of them, no iconv line
// given, nothing written.
TEST_F(UserTexts, LinesThatReadBothWaysBuildAndUtf8LettersOfEveryLanguageStopTheBuild) {
    const fs::path book = atlas_book();
    // Pages enough for every number the lines give.
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(20));
    const std::vector<std::string> titles = {"РЄ 9", "Vitamin С… 12", "3.4. С… 11", "Part Р— 13", "Form Р№ 14"};
    std::vector<std::string> contents = {"<h4>Atlas</h4>", "<h4>Contents</h4>", "Intro 1"};
    contents.insert(contents.end(), titles.begin(), titles.end());
    contents.push_back("// @");
    write_text(book / "content_atlas.txt", contents);
    write_text(book / "a_Index_r.txt", {" A", " Atoll 3, 5", " РЄ 9", " Vitamin С… 12"});
    build(book);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("UTF-8")) << report();
    const std::string outline = utf8_text(book / "bookmarks.htm");
    for (std::string title : titles) {
        title = title.substr(0, title.rfind(' '));
        for (std::size_t at; (at = title.find("—")) != std::string::npos;) title.replace(at, std::string("—").size(), "-");
        EXPECT_NE(outline.find(title), std::string::npos) << title << "\n" << outline;
    }

    const fs::path letters = book / "a_Index_r.txt";
    const std::vector<std::string> pasted = {" Ї", " Є 7", " Ґ 8", " Ў 2", " Ђ 3", " Љ 4", " é 5", " пʼять 6",
                                             " С\u00A0Л\u00A0О\u00A0В\u00A0О 7"};
    std::string bytes = testing::read_bytes(letters);
    for (const std::string& line : pasted) bytes += line + "\r\n";
    testing::write_bytes(letters, bytes);
    const auto books_before = snapshot(books);
    build(book);
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" В файле " + letters.string() + " есть строки в кодировке UTF-8, а не windows-1251"))
        << report();
    // Each line by its number (the console shows a letter it cannot as a
    // look-alike or "?", é and ʼ, which windows-1251 lacks, as "?").
    for (std::size_t k = 0; k < pasted.size(); ++k)
        EXPECT_TRUE(said(" Строка " + std::to_string(k + 5) + ": ")) << pasted[k] << "\n" << report();
    EXPECT_TRUE(said_wrapped(" Строка 5:  Ї")) << report();
    EXPECT_TRUE(said_wrapped(" Строка 8:  Ў 2")) << report();
    EXPECT_FALSE(said("iconv -f")) << report();
    EXPECT_FALSE(said("GENERATION  FILES")) << report();
    EXPECT_TRUE(snapshot(books) == books_before) << report();
}

// A contents without "// @" whose last chapter stays open: the console asks
// "c/s ?" while the contents page is built (after the index is chosen) and
// pauses before it reads the answer. A user who types "c" at
// the pause is told that the pause waits for Enter; the empty line, then "c"
// at the question, and the run builds.
TEST_F(UserTexts, ALetterTypedAtThePauseBeforeTheQuestionDoesNotEndTheRun) {
    const fs::path book = sample_book();
    std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
    std::erase(contents, std::string("// @"));
    write_text(book / "content_sample.txt", contents);
    run({"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt", "index_sample.txt", "c", "", "c",
         "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("c/s ?")) << report();
    EXPECT_TRUE(said(" Строка не выполнена: пауза ждет Enter (пустую строку); строка: c")) << report();
    EXPECT_TRUE(fs::exists(book / "bookmarks.htm")) << report();
}

// Two books in one folder: after a sound build of one, job 3 on the other
// refused at its contents prompt (a contents saved as UTF-8) or cancelled
// there leaves the folder's Path_to_param.dat naming the book built, the
// file itself untouched, so that job 2 goes on with that book.
TEST_F(UserTexts, AJob3StoppedAtTheContentsLeavesTheRecordOfTheBookBuilt) {
    const fs::path sample = sample_book();
    build_sample(sample);
    ASSERT_EQ(last.status, 0) << "the sound build\n" << report();
    const fs::path record = books / "Path_to_param.dat";
    const std::string recorded = testing::read_bytes(record);
    ASSERT_NE(recorded.find("param_sample.txt"), std::string::npos) << recorded;
    const auto written = fs::last_write_time(record);

    const fs::path atlas = atlas_book();
    const fs::path contents = atlas / "content_atlas.txt";
    testing::write_bytes(contents, platform::cp1251_to_utf8(testing::read_bytes(contents)));
    const std::string param = (atlas / "param_atlas.txt").string();
    for (const std::string answer : {"content_atlas.txt", ""}) {
        SCOPED_TRACE(answer.empty() ? "cancelled" : "UTF-8");
        run({"1069", "", "", param, answer, "", ""});
        EXPECT_EQ(last.status, answer.empty() ? 0 : 1) << report();
        EXPECT_TRUE(testing::read_bytes(record) == recorded) << testing::read_bytes(record);
        EXPECT_TRUE(fs::last_write_time(record) == written);
    }
}

// Job 2's record Path_to_param.dat typed in an editor that saves UTF-8 (a
// book folder named in Russian): the path would be other letters. After a
// sound job 2 run, the run stops before it writes, naming the record with the
// iconv line; every file is as it was.
TEST_F(UserTexts, AParameterRecordSavedAsUtf8IsNamed) {
    const fs::path shelf = program / "Книги";
    const fs::path book = shelf / "atlas";
    write_atlas(book, false);
    testing::make_djvu_book(shelf / "atlas.djvu", std::vector<testing::PageText>(12));
    const fs::path record = program / "Path_to_param.dat";
    const std::string line = " \"" + (book / "param_atlas.txt").string() + "\" end_Path \n";
    const std::vector<std::string> job2 = {"1074", "", "", "", "part_one.txt", "", "part_two.txt", "", ""};
    testing::write_bytes(record, platform::utf8_to_cp1251(line));
    run(job2);
    ASSERT_EQ(last.status, 0) << "the sound build\n" << report();
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(mark.empty() ? "without a mark" : "BOM");
        testing::write_bytes(record, mark + line);
        const auto before = snapshot(program);
        run(job2);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + record.string() + " записан в кодировке UTF-8, а не windows-1251:"))
            << report();
        EXPECT_TRUE(said_wrapped(" Ожидался файл записи пути к файлу параметров: текст в кодировке windows-1251."))
            << report();
        EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + record.string() + "' > '")) << report();
        EXPECT_TRUE(snapshot(program) == before) << report();
    }
}

// A section's text is chosen at job 3's prompt after the contents page is
// written: one saved as UTF-8, or one linking a text saved so, is said with
// the command that converts it and asked for again; nothing is built from it,
// the pages of the earlier build made from it stay as they were, and another
// text answered is taken.
TEST_F(UserTexts, ASectionTextSavedAsUtf8IsAskedForAgain) {
    struct Case {
        const char* chosen;  // the section text answered first
        const char* utf8;    // the file said to be UTF-8: it, or a text it links
    };
    for (const Case& c : {Case{"part_two.txt", "part_two.txt"}, Case{"part_two.txt", "more.txt"}}) {
        SCOPED_TRACE(c.utf8);
        fs::remove_all(books);
        const fs::path book = books / "atlas";
        write_atlas(book, false);
        write_text(book / "part_two.txt", {"Горы 6", "Долины 8", "Ещё {==more==}"});
        write_text(book / "more.txt", {"Ледники 7"});
        testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
        const std::vector<std::string> start = {"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt",
                                                "", "part_one.txt", ""};
        std::vector<std::string> answers = start;
        answers.insert(answers.end(), {"part_two.txt", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        const std::string section_page = testing::read_bytes(book / "R_d_part_two.htm");
        const std::string linked_page = testing::read_bytes(book / "R_d_more.htm");
        const fs::path utf8 = book / c.utf8;
        testing::write_bytes(utf8, "\xEF\xBB\xBF" + platform::cp1251_to_utf8(testing::read_bytes(utf8)));
        const std::string utf8_bytes = testing::read_bytes(utf8);
        write_text(book / "part_2.txt", {"Горы 6", "Долины 8"});

        answers = start;
        answers.insert(answers.end(), {c.chosen, "part_2.txt", "", ""});
        run(answers);
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + utf8.string() + " записан в кодировке UTF-8, а не windows-1251:"))
            << report();
        EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + utf8.string() + "' > '")) << report();
        EXPECT_TRUE(said_wrapped(" Выберите файл снова, когда он будет сохранен так; пустая строка - отмена."))
            << report();
        EXPECT_TRUE(testing::read_bytes(book / "R_d_part_two.htm") == section_page) << "not built again";
        EXPECT_TRUE(testing::read_bytes(book / "R_d_more.htm") == linked_page) << "not built again";
        EXPECT_TRUE(fs::exists(book / "R_d_part_2.htm")) << report();
        EXPECT_TRUE(testing::read_bytes(utf8) == utf8_bytes);
    }
}

// A parameter file saved as UTF-8, with or without a byte-order mark: its
// book name reads as other letters, so the run names the file's encoding
// once, with the command that converts it, and stops before anything is
// built; the user knows why the book is missing.
TEST_F(UserTexts, AUtf8ParameterFileIsNamed) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        const fs::path book = atlas_book();
        fs::rename(books / "atlas.djvu", books / "Кн.djvu");
        std::string param = mark;
        for (const std::string& line : utf8_records(book / "param_atlas.txt"))
            param += (line.find("file_name_book_djvu=") != std::string::npos ? " file_name_book_djvu=Кн.djvu" : line) +
                     "\n";
        testing::write_bytes(book / "param_atlas.txt", param);
        build(book);
        EXPECT_EQ(last.status, 1) << report();
        const std::string out = unwrapped(last.out);
        const std::string path = (book / "param_atlas.txt").string();
        const std::string named = " Файл параметров " + path + " записан в кодировке UTF-8:";
        const std::size_t at = out.find(named);
        EXPECT_NE(at, std::string::npos) << "mark " << mark.size() << "\n" << report();
        EXPECT_EQ(out.find(named, at + 1), std::string::npos) << "named once\n" << report();
        EXPECT_EQ(out.find(" записан в кодировке UTF-8, а не windows-1251:"), std::string::npos) << report();
        EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + path + "' > '" + path + ".1251' && mv '" +
                         path + ".1251' '" + path + "'\n"))
            << report();
        fs::remove_all(book);
        fs::remove(books / "Кн.djvu");
    }
}

// A letter line that a tab begins is a letter line as one that blanks begin:
// the repair never joins it to the first term.
TEST_F(UserTexts, ALetterLineAfterATabNeverJoinsTheFirstTerm) {
    const fs::path book = atlas_book();
    write_text(book / "a_Index_r.txt", {"\tА", " Атолл", " 3, 5"});
    write_text(book / "b_Index_r.txt", {" \tБ\t", " Бухта 4"});
    build(book);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(utf8_records(book / "a_Index_r.txt"), (std::vector<std::string>{" \tА", " Атолл 3, 5"}));
    EXPECT_EQ(utf8_records(book / "b_Index_r.txt"), (std::vector<std::string>{" \tБ\t", " Бухта 4"}));
    const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_a_Index_r.htm"));
    EXPECT_NE(page.find("&nbsp; Атолл <a HREF="), std::string::npos) << page;
}

// Lines that show nothing (blanks, tabs, hard blanks 0xA0, alone or mixed)
// are blank lines of the index: 1,700 of them pasted before it, or one among
// its terms, make no block of their own, no label, no page link and no
// outline item; the index page and the outline are those of the index
// without them.
TEST_F(UserTexts, LinesThatShowNothingMakeNothingOfTheIndex) {
    const fs::path book = sample_book();
    build_sample(book);
    ASSERT_EQ(last.status, 0) << report();
    const std::string page = testing::read_bytes(book / "R_d_index_sample.htm");
    const std::string outline = testing::read_bytes(book / "bookmarks.htm");
    ASSERT_EQ(script_links(page).size(), 26u);
    const std::string index = testing::read_bytes(book / "index_sample.txt");

    // Between terms of the letter Г: the index's sixth and seventh lines.
    std::size_t inside = 0;
    for (int line = 0; line < 6; ++line) inside = index.find('\n', inside) + 1;
    struct Case {
        const char* what;
        std::string text;
    };
    const auto repeated = [](const std::string& line, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += line;
        return out;
    };
    const Case cases[] = {
        {"tabs before", repeated("\t\r\n", 1700) + index},
        {"hard blanks before", repeated("\xA0\xA0\r\n", 1700) + index},
        {"mixed before", repeated(" \t\xA0 \r\n", 1700) + index},
        {"one hard blank inside", index.substr(0, inside) + "\xA0\r\n" + index.substr(inside)},
        {"hard blanks inside", index.substr(0, inside) + "\xA0\xA0\xA0\r\n \t\xA0\r\n" + index.substr(inside)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::write_bytes(book / "index_sample.txt", c.text);
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(script_links(testing::read_bytes(book / "R_d_index_sample.htm")).size(), 26u);
        EXPECT_TRUE(testing::read_bytes(book / "R_d_index_sample.htm") == page) << utf8_text(book / "R_d_index_sample.htm");
        EXPECT_TRUE(testing::read_bytes(book / "bookmarks.htm") == outline) << utf8_text(book / "bookmarks.htm");
    }
}

// An index whose repair is still to come: a lone hard blank among its lines
// is no letter heading (no outline item with a blank title), and the index
// is rewritten as it would be without it.
TEST_F(UserTexts, ALoneHardBlankOfAnIndexToRepairIsNoLetterHeading) {
    std::map<std::string, std::string> built;
    for (const bool hard_blank : {false, true}) {
        fs::remove_all(books);
        const fs::path book = sample_book();
        std::vector<std::string> param;
        for (const std::string& line : utf8_records(book / "param_sample.txt"))
            if (line.find("convert_string_of_index") == std::string::npos) param.push_back(line);
        write_text(book / "param_sample.txt", param);
        std::string index = platform::utf8_to_cp1251("ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ\n Б\nБазилик 9, 10\n");
        if (hard_blank) index += "\xA0\n";
        index += platform::utf8_to_cp1251("Г\nГоршок 5, 7\nГоршок глиняный\n5\n");
        testing::write_bytes(book / "index_sample.txt", index);
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        for (const char* name : {"index_sample.txt", "R_d_index_sample.htm", "bookmarks.htm"}) {
            const std::string bytes = testing::read_bytes(book / name);
            if (!hard_blank) built[name] = bytes;
            else EXPECT_TRUE(bytes == built[name]) << name << "\n" << utf8_text(book / name);
        }
    }
    EXPECT_EQ(script_links(built["R_d_index_sample.htm"]).size(), 5u);
}

// A block of the index before its first letter heading is labelled by the
// first character of its first term; a label such as "32" or ", 2" names its
// block in the outline, an item without a link, and is no page link: the
// page links are the terms' own.
TEST_F(UserTexts, ABlockLabelIsNoPageLink) {
    struct Case {
        std::string first;  // what every term of the long start begins with
        std::string label;  // its block's label as the outline shows it
    };
    for (const Case& c : {Case{"3D", "32"}, Case{",", ", 2"}}) {
        SCOPED_TRACE(c.first);
        fs::remove_all(books);
        const fs::path book = sample_book();
        std::string start;
        for (int i = 0; i < 300; ++i) start += c.first + " term" + std::to_string(1000 + i) + " 5\r\n";
        testing::write_bytes(book / "index_sample.txt", start + testing::read_bytes(book / "index_sample.txt"));
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        const std::vector<ScriptLink> links = script_links(testing::read_bytes(book / "R_d_index_sample.htm"));
        EXPECT_EQ(links.size(), 300u + 26u);
        // The label's one item, without a link.
        int items = 0;
        for (const std::string& item : utf8_records(book / "bookmarks.htm")) {
            if (item.find(">" + c.label + "</a>") == std::string::npos) continue;
            ++items;
            EXPECT_EQ(item, " <li><a href=\"\">" + c.label + "</a></li>");
        }
        EXPECT_EQ(items, 1) << utf8_text(book / "bookmarks.htm");
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
