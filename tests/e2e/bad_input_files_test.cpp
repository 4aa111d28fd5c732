// Missing and unreadable files, folders that cannot be written, damaged
// records, and names with blanks, quotes and Cyrillic letters.
#include <sys/stat.h>

#include <optional>

#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

std::vector<std::string> answers(const fs::path& folder, const std::string& contents, const std::string& index) {
    return job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), contents, index} + empties(20);
}

// The book's texts and parameter file, as bytes.
std::map<std::string, std::string> texts_of(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const char* name : {"param_sample.txt", "content_sample.txt", "index_sample.txt"})
        if (fs::is_regular_file(folder / name)) out[name] = testing::read_bytes(folder / name);
    return out;
}

// A contents name that names no file is said, in Russian with the folder it
// was looked for in, and asked again; an empty line then is Cancel.
TEST_F(BadInput, MissingContentsFile) {
    const fs::path folder = book("sample", example("param_sample.txt"));
    const auto before = texts_of(folder);
    run(answers(folder, "nothere.txt", ""));
    expect_sound();
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("Файл не найден: " + (folder / "nothere.txt").string())) << report();
    EXPECT_TRUE(said_wrapped(" Не выбран файл оглавления. Работа программы завершена.")) << report();
    EXPECT_FALSE(fs::exists(folder / "nothere.txt")) << "opening a text never creates it";
    EXPECT_EQ(texts_of(folder), before);
    EXPECT_FALSE(fs::exists(folder / "R_d_content_sample.htm"));
}

// A named pipe in the parameter file's place is named for what it is; it is
// never opened (that would wait for a writer), and the run ends by itself.
TEST_F(BadInput, ParameterFileThatIsANamedPipe) {
    const fs::path folder = book("sample", example("param_sample.txt"));
    fs::remove(folder / "param_sample.txt");
    ASSERT_EQ(::mkfifo((folder / "param_sample.txt").c_str(), 0600), 0);
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string()} + empties(5));
    expect_refused();
    EXPECT_TRUE(said_wrapped("Файл параметров книги - не обычный файл (папка, канал или устройство):")) << report();
    EXPECT_TRUE(said_wrapped((folder / "param_sample.txt").string())) << report();
    EXPECT_FALSE(said("Не найден файл параметров")) << report();
}

// An index name that names no file is said by name and asked again; no index
// page is made without a body.
TEST_F(BadInput, MissingIndexFile) {
    const fs::path folder = book("sample", example("param_sample.txt"));
    run(answers(folder, "content_sample.txt", "nothere.txt"));
    expect_sound();
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("Файл не найден: " + (folder / "nothere.txt").string())) << report();
    EXPECT_TRUE(said_wrapped(" Не выбран файл предметного указателя. Работа программы завершена.")) << report();
    EXPECT_FALSE(said_wrapped("Текстовый файл не найден")) << report();
    EXPECT_FALSE(fs::exists(folder / "nothere.txt")) << "opening a text never creates it";
    // The index is asked for before the first page: no half-built interface.
    EXPECT_FALSE(fs::exists(folder / "R_d_content_sample.htm"));
    EXPECT_TRUE(said(" Интерфейс не создан: ни одна страница не записана, указатель не изменен.")) << report();
    EXPECT_FALSE(fs::exists(folder / "R_d_nothere.htm"));
}

// Texts that cannot be read: a folder in place of the contents (readable by
// nobody as a text), and files without read permission.
TEST_F(BadInput, UnreadableContents) {
    const fs::path folder = book("sample", example("param_sample.txt"));
    fs::remove(folder / "content_sample.txt");
    fs::create_directory(folder / "content_sample.txt");
    run(answers(folder, "content_sample.txt", "index_sample.txt"));
    expect_refused();
    EXPECT_TRUE(said_wrapped(" Папка " + (folder / "content_sample.txt").string() + ":")) << report();
    EXPECT_TRUE(said_wrapped(" это папка, а не файл.")) << report();
}

TEST_F(BadInput, ContentsAndIndexWithoutReadPermission) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    for (const char* name : {"content_sample.txt", "index_sample.txt"}) {
        SCOPED_TRACE(name);
        fs::remove_all(books / "sample");
        const fs::path folder = book("sample", example("param_sample.txt"));
        fs::permissions(folder / name, fs::perms::none);
        run(answers(folder, "content_sample.txt", "index_sample.txt"));
        expect_refused();
        EXPECT_NE((last.out + last.err).find(name), std::string::npos) << report();
        fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(testing::read_bytes(folder / name), example(name));
    }
}

// The structured copies cannot be written: a file stands where the TEMP
// folder goes. The run stops naming the copy; the texts stay as they were.
TEST_F(BadInput, TempFolderCannotBeMade) {
    const fs::path folder = book("sample", example("param_sample.txt"));
    testing::write_bytes(folder / "TEMP", "not a folder\n");
    const auto before = texts_of(folder);
    run(answers(folder, "content_sample.txt", "index_sample.txt"));
    expect_refused();
    EXPECT_NE(last.err.find((folder / "TEMP" / "content_sample.txt").string()), std::string::npos) << report();
    EXPECT_EQ(texts_of(folder), before);
    EXPECT_EQ(testing::read_bytes(folder / "TEMP"), "not a folder\n");
}

// A book folder that cannot be written: nothing can be built there; the run
// stops naming the file it could not write, and the texts stay as they were.
TEST_F(BadInput, ReadOnlyBookFolder) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path folder = book("sample", example("param_sample.txt"));
    const auto before = texts_of(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    run(answers(folder, "content_sample.txt", "index_sample.txt"));
    expect_refused();
    EXPECT_NE((last.out + last.err).find(folder.string()), std::string::npos) << report();
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(texts_of(folder), before);
}

// A folder the run must write into but cannot, said in Russian before
// anything is written: the book's folder (jobs 3 and 2) and its TEMP. The
// parameter file lacks its index marker, so the run would repair the index
// in place; every text stays as it was.
TEST_F(BadInput, AFolderThatCannotBeWrittenIsSaidBeforeAnyText) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    struct Case {
        const char* what;
        int job;
        bool temp;  // TEMP is closed, not the book's folder
    };
    const Case cases[] = {{"job 3, the book's folder", 3, false},
                          {"job 2, the book's folder", 2, false},
                          {"job 3, the TEMP folder", 3, true}};
    const std::string unmarked =
        example_edited("param_sample.txt", [](const std::string& line) -> std::optional<std::string> {
            if (line.find("convert_string_of_index=") != std::string::npos) return std::nullopt;
            return line;
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = book("sample", unmarked);
        fs::create_directories(folder / "TEMP");
        const fs::path closed = c.temp ? folder / "TEMP" : folder;
        const auto before = snapshot(folder);
        fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
        run_job(c.job, folder);
        fs::permissions(closed, fs::perms::owner_all);
        expect_refused();
        EXPECT_TRUE(said_wrapped(std::string(c.temp ? " Папка TEMP книги" : " Папка книги") +
                                 " закрыта для записи (нет прав доступа):"))
            << report();
        EXPECT_TRUE(said_wrapped(" " + closed.string())) << report();
        EXPECT_TRUE(said_wrapped(" Разрешите запись в эту папку и запустите задание снова.")) << report();
        EXPECT_TRUE(said_wrapped(" Тексты книги не изменены.")) << report();
        EXPECT_FALSE(said("Permission denied")) << report();
        EXPECT_EQ(last.err.find("нет такого файла"), std::string::npos) << report();
        EXPECT_EQ(snapshot(folder), before);
        fs::remove_all(folder);
    }
}

// A text the run rewrites in place that is a link into a folder of the
// book's own that the run cannot write (the contents of job 2, the index of
// job 3; the parameter file lacks their markers, so both are rewritten):
// said before anything is written, naming the folder and the text; every
// file stays as it was.
TEST_F(BadInput, ATextInAFolderThatCannotBeWrittenIsSaidBeforeAnything) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    struct Case {
        int job;
        std::string text;  // a link into the closed folder
    };
    const std::string unmarked =
        example_edited("param_sample.txt", [](const std::string& line) -> std::optional<std::string> {
            if (line.find("convert_string_of_index=") != std::string::npos) return std::nullopt;
            if (line.find("remove_leadering=") != std::string::npos) return std::nullopt;
            return line;
        });
    for (const Case& c : {Case{2, "content_sample.txt"}, Case{3, "index_sample.txt"}}) {
        SCOPED_TRACE(c.text);
        const fs::path folder = book("sample", unmarked);
        const fs::path texts = folder / "тексты";
        testing::write_bytes(texts / c.text, example(c.text));
        fs::remove(folder / c.text);
        fs::create_symlink(texts / c.text, folder / c.text);
        const auto before = snapshot(books);
        fs::permissions(texts, fs::perms::owner_read | fs::perms::owner_exec);
        run_job(c.job, folder);
        fs::permissions(texts, fs::perms::owner_all);
        expect_refused();
        EXPECT_TRUE(said_wrapped(" Папка файла " + c.text + " закрыта для записи (нет прав доступа):")) << report();
        EXPECT_TRUE(said_wrapped(" " + texts.string())) << report();
        EXPECT_TRUE(said_wrapped(" переписывается на месте.")) << report();
        EXPECT_TRUE(said_wrapped(" Тексты книги не изменены.")) << report();
        EXPECT_FALSE(said("Ошибка файла")) << report();
        EXPECT_EQ(snapshot(books), before);
        fs::remove_all(folder);
    }
}

// Path_to_param.dat and, when the outline is embedded, the new book of both
// jobs. Closed to a user's run while the interface folder stays open, it is
// said in Russian before anything is written (job 3 ended on a file error
// about a temporary file of Path_to_param.dat, a record the user never made);
// job 2 without an embedding writes nothing there and builds the interface.
TEST_F(BadInput, ABooksFolderThatCannotBeWrittenIsSaidBeforeAnything) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path folder = book("sample", example("param_sample.txt"));
    fs::create_directories(folder / "TEMP");
    testing::write_bytes(folder / "TEMP" / "content_sample.txt", example("content_sample.txt"));
    // Job 3, its dialog's box 1037 (the embedding) clicked or not.
    const auto job3_with = [&](bool embedding) {
        return std::vector<std::string>{"1069", ""} +
               (embedding ? std::vector<std::string>{"1037", ""} : std::vector<std::string>{""}) +
               std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt",
                                        "index_sample.txt"} +
               empties(10);
    };
    const std::vector<std::string> job2 = std::vector<std::string>{"1074", "", ""} + empties(10);
    const std::vector<std::string> job2_embedding = std::vector<std::string>{"1074", "", "1036", ""} + empties(10);
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        std::string goes_there;  // "" for a run that goes through
    };
    const Case cases[] = {
        {"job 3", job3_with(false), " В нее пишется Path_to_param.dat, ссылка на файл параметров."},
        {"job 3 with the embedding", job3_with(true),
         " В нее пишутся Path_to_param.dat и книга с закладками sample.new.djvu."},
        {"job 2 with the embedding", job2_embedding, " В нее пишется книга с закладками sample.new.djvu."},
        {"job 2", job2, ""},
    };
    testing::write_bytes(program / "Path_to_param.dat", " \"" + (folder / "param_sample.txt").string() + "\" end_Path \n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = snapshot(books);
        fs::permissions(books, fs::perms::owner_read | fs::perms::owner_exec);
        run(c.answers);
        fs::permissions(books, fs::perms::owner_all);
        if (c.goes_there.empty()) {
            EXPECT_EQ(last.status, 0) << report();
            EXPECT_TRUE(fs::exists(folder / "R_d_content_sample.htm")) << report();
            EXPECT_FALSE(fs::exists(books / "sample.new.djvu")) << report();
            continue;
        }
        expect_refused();
        EXPECT_TRUE(said_wrapped(" Папка файла книги закрыта для записи (нет прав доступа):")) << report();
        EXPECT_TRUE(said_wrapped(" " + books.string())) << report();
        EXPECT_TRUE(said_wrapped(c.goes_there)) << report();
        EXPECT_TRUE(said_wrapped(" Разрешите запись в эту папку и запустите задание снова.")) << report();
        EXPECT_TRUE(said_wrapped(" Тексты книги не изменены.")) << report();
        EXPECT_FALSE(said("Ошибка файла")) << report();
        EXPECT_EQ(last.err.find("Path_to_param.dat"), std::string::npos) << report();
        EXPECT_EQ(snapshot(books), before);
    }
}

// Job 1 writes beside the book: its interface folder (made when new) and,
// when asked, the texts copied from the pages. A folder that cannot take
// them is said in Russian before anything is written; a books folder that is
// closed while the interface folder already stands open leaves nothing
// unwritten when no page text is copied, and the job runs.
TEST_F(BadInput, AFolderThatJobOneCannotWriteIsSaidBeforeAnything) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const std::vector<std::string> copy_pages = {"1004", "1023=1", "1008=2", "1009=2", "1010=3", "1011=3"};
    struct Case {
        const char* what;
        bool made;                    // the interface folder "sample" is there
        bool closed_books;            // else "sample" is closed
        std::vector<std::string> dialog;
        std::string said;             // "" for a run that goes through
        std::string goes_there;
        std::string book = "sample.djvu";
        std::string interface = "sample";  // a PDF book's has "_p" after its name
    };
    const Case cases[] = {
        {"the books folder", false, true, {}, " Папка книги", " В ней создается папка sample для файлов-заготовок."},
        {"the interface folder", true, false, {}, " Папка sample", " В нее пишутся файлы-заготовки книги."},
        {"the books folder, page texts asked for", true, true, copy_pages, " Папка книги",
         " В нее копируется текст страниц книги: TITLE.txt, CONTENT.txt и INDEX.txt."},
        {"the books folder, no page texts", true, true, {}, "", ""},
        {"the interface folder of a PDF book", true, false, {}, " Папка sample_p",
         " В нее пишутся файлы-заготовки книги.", "sample.pdf", "sample_p"},
    };
    testing::make_pdf_book(books / "sample.pdf", 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.made) fs::create_directories(books / c.interface);
        const fs::path closed = c.closed_books ? books : books / c.interface;
        const auto before = snapshot(books);
        fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
        run(std::vector<std::string>{"1068", ""} + c.dialog + std::vector<std::string>{"", (books / c.book).string()} +
            empties(3));
        fs::permissions(closed, fs::perms::owner_all);
        if (c.said.empty()) {
            EXPECT_EQ(last.status, 0) << report();
            EXPECT_TRUE(fs::exists(books / "sample" / "param_sample.txt")) << report();
        } else {
            expect_refused();
            EXPECT_TRUE(said_wrapped(c.said + " закрыта для записи (нет прав доступа):")) << report();
            EXPECT_TRUE(said_wrapped(" " + closed.string())) << report();
            EXPECT_TRUE(said_wrapped(c.goes_there)) << report();
            EXPECT_TRUE(said_wrapped(" Разрешите запись в эту папку и запустите задание снова.")) << report();
            EXPECT_FALSE(said("Permission denied")) << report();
            EXPECT_EQ(last.err.find("нет такого файла"), std::string::npos) << report();
            EXPECT_EQ(snapshot(books), before);
        }
        fs::remove_all(books / c.interface);
    }
}

// Jobs 10 and 6 write into the library folder; job 6 also into its catalog
// folders, into a Quick_Reference that lacks a file of the help, and into the
// program folder when the word processor's record is to be written. A folder
// that cannot take what goes there is said in Russian right after the library
// is chosen, before anything is written; a closed folder that nothing goes
// into leaves the job to run.
TEST_F(BadInput, AFolderThatTheLibraryJobsCannotWriteIsSaidBeforeAnything) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path library = dir.path() / "Библиотека";
    const auto book = [&](const std::string& folder, const std::string& file, const std::string& title) {
        testing::write_bytes(library / file, "book");
        testing::write_bytes(library / folder / ("param_" + folder + ".txt"),
                             text_file({" file_name_book_djvu=" + file, " shift=0"}));
        testing::write_bytes(library / folder / ("content_" + folder + ".txt"),
                             text_file({"<h4>" + title + "</h4>", "<h5>Автор</h5>", "<h6>Москва, 2001</h6>",
                                        "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 5"}));
    };
    book("sad", "sad.djvu", "Сад");
    book("les_p", "les.pdf", "Лес");
    const fs::path word_record = program / "Path_to_word_processor.dat";
    const std::string picked = (library / "sad.djvu").string();
    const std::vector<std::string> job6 = {"1064", "", "", "s", "0", "", picked, "", "a", "n", "", "", "n", "n", ""};
    const std::vector<std::string> job10 = {"1065", "", "", picked, "", ""};
    const std::string list_names =
        " В нее пишутся List_books_Библиотека.txt, List_books_Библиотека.htm и List_folders_Библиотека.txt.";
    const std::string catalog_names =
        " В нее пишутся Folder_Library.txt, Processed_folder.txt, страница поиска книг, документы "
        "Catalog_Library.djvu и Catalog_Library.pdf, папки Catalog_Library и Catalog_Library_p.";
    const std::string catalog_folder = " В нее пишутся файл параметров, текст каталога и сценарий внедрения закладок.";
    struct Case {
        const char* what;
        const std::vector<std::string>& answers;
        std::vector<fs::path> closed;
        std::string said;  // the folder's name in the message; "" for a run that goes through
        std::string goes_there;
        bool word_record = true;  // the word processor's record is there
    };
    // In this order: the catalog is made (by the third run) before its own
    // folders are closed.
    const Case cases[] = {
        {"job 10, the library", job10, {library}, " Папка библиотеки", list_names},
        {"job 6, the library", job6, {library}, " Папка библиотеки", catalog_names},
        {"job 6 makes the catalog", job6, {}, "", ""},
        {"job 6, Catalog_Library", job6, {library / "Catalog_Library"}, " Папка Catalog_Library", catalog_folder},
        {"job 6, Catalog_Library_p", job6, {library / "Catalog_Library_p"}, " Папка Catalog_Library_p", catalog_folder},
        {"job 6, Quick_Reference without its help page", job6, {library / "Quick_Reference"}, " Папка Quick_Reference",
         " В нее копируется недостающий файл справки каталога help_library.htm."},
        {"job 6, the program folder without the word processor's record", job6, {program}, " Папка программы",
         " В нее записывается Path_to_word_processor.dat - путь к текстовому процессору для страницы поиска книг.",
         false},
        {"job 6, a whole Quick_Reference and the program folder with its record", job6,
         {library / "Quick_Reference", program}, "", ""},
    };
    // The start-up records its tools once, in a run that ends at the library prompt.
    run({"1065", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.word_record) testing::write_bytes(word_record, " \"/bin/true\" end_Path \n");
        else fs::remove(word_record);
        // Its help page is taken away for the one run, and put back after it.
        const fs::path help = library / "Quick_Reference" / "help_library.htm";
        const bool without_help = !c.said.empty() && c.closed.front() == help.parent_path();
        const std::string help_bytes = without_help ? testing::read_bytes(help) : "";
        if (without_help) fs::remove(help);
        const auto library_before = snapshot(library);
        const auto program_before = snapshot(program);
        for (const fs::path& folder : c.closed) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        run(c.answers);
        for (const fs::path& folder : c.closed) fs::permissions(folder, fs::perms::owner_all);
        const auto library_after = snapshot(library);
        if (without_help) testing::write_bytes(help, help_bytes);
        if (c.said.empty()) {
            EXPECT_EQ(last.status, 0) << report();
            EXPECT_TRUE(said("-----EXIT-------")) << report();
            continue;
        }
        expect_refused();
        EXPECT_TRUE(said_wrapped(c.said + " закрыта для записи (нет прав доступа):")) << report();
        EXPECT_TRUE(said_wrapped(" " + c.closed.front().string())) << report();
        EXPECT_TRUE(said_wrapped(c.goes_there)) << report();
        EXPECT_TRUE(said_wrapped(" Разрешите запись в эту папку и запустите задание снова.")) << report();
        EXPECT_TRUE(said_wrapped(" Файлы библиотеки не изменены.")) << report();
        for (const char* result : {"Результат работы программы в файлах", "Результат в 3-х файлах", "РЕЗУЛЬТАТ РАБОТЫ"})
            EXPECT_FALSE(said(result)) << report();
        EXPECT_EQ(last.err, "") << report();
        EXPECT_EQ(library_after, library_before);
        EXPECT_EQ(snapshot(program), program_before);
    }
}

// Job 2 with a record of the parameter file's path that is missing, names a
// folder that is not there, or is damaged: refused, nothing written.
TEST_F(BadInput, BadParameterRecordsOfJobTwo) {
    struct Case {
        const char* name;
        std::optional<std::string> record;  // nullopt: no record
        std::string shown;                  // UTF-8
    };
    const Case cases[] = {
        {"no record", std::nullopt, "Нет записи пути к файлу параметров:"},
        {"a missing folder", " \"" + (books / "gone" / "param_gone.txt").string() + "\" end_Path \n",
         "Нет доступа к папке книги из записи Path_to_param.dat:"},
        {"binary bytes", std::string("\x01\xff\x00\x9c\"\"\n\x80\x81", 10), "Запись пути к файлу параметров затерта"},
        {"an empty record", "", "Запись пути к файлу параметров затерта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(program / "Path_to_param.dat");
        if (c.record) testing::write_bytes(program / "Path_to_param.dat", *c.record);
        const auto files = snapshot(books);
        run(std::vector<std::string>{"1074", "", ""} + empties(10));
        expect_refused();
        EXPECT_TRUE(said_wrapped(c.shown)) << report();
        EXPECT_EQ(snapshot(books), files) << "nothing is written, nothing changed";
        if (c.record) {
            EXPECT_EQ(testing::read_bytes(program / "Path_to_param.dat"), *c.record);
        }
    }
}

// Folders and files named with blanks, quotes and Cyrillic letters are used
// whole: the interface is built and the outline embedded into a copy of the
// book, which itself stays as it was.
TEST_F(BadInput, NamesWithBlanksQuotesAndCyrillicLetters) {
    const fs::path shelf = books / "Мои книги";
    const std::string root = "Сад \"новый\" 'x' 2";
    const fs::path folder = shelf / root;
    const std::string book_name = "Том \"1\" 'x'.djvu";
    fs::create_directories(shelf);
    fs::rename(books / "sample.djvu", shelf / book_name);
    std::string param = example("param_sample.txt");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"file_name_book_djvu=sample.djvu",
                                                                        "file_name_book_djvu=" + book_name},
                                   {"name_base=sample", "name_base=" + root}})
        param.replace(param.find(from), from.size(), platform::utf8_to_cp1251(to));
    const fs::path param_file = folder / ("param_" + root + ".txt");
    testing::write_bytes(param_file, param);
    testing::write_bytes(folder / "содержание книги.txt", example("content_sample.txt"));
    testing::write_bytes(folder / "index_sample.txt", example("index_sample.txt"));
    const std::string book_bytes = testing::read_bytes(shelf / book_name);
    // The job dialog's box 1037 asks for the embedding at the end of the run.
    run(std::vector<std::string>{"1069", "", "1037", "", param_file.string(), "содержание книги.txt",
                                 "index_sample.txt"} +
        empties(10));
    expect_sound();
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(folder / "R_d_содержание книги.htm"));
    EXPECT_TRUE(fs::exists(folder / "R_d_index_sample.htm"));
    const fs::path embedded = shelf / "Том \"1\" 'x'.new.djvu";
    ASSERT_TRUE(fs::exists(embedded)) << report();
    EXPECT_FALSE(testing::read_djvu_outline(embedded).empty());
    EXPECT_EQ(testing::read_bytes(shelf / book_name), book_bytes);
}

}  // namespace
}  // namespace quillary::e2e::bad_input
