// Jobs 2 and 3 given the wrong file: a book, a binary file, an HTML page, one
// of the interface's own files or the parameter file where a text of the book
// is asked for, a text from another folder than the parameter file's, a
// contents text with nothing in it, a parameter file of another book or one
// saved as UTF-8. The run says so by name and ends with status 1 before any
// text is rewritten, the user's files as they were and nothing half-written
// left behind.
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// Every file below a folder with its bytes, once the stub browsers started
// from it have noted their pages.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    EXPECT_TRUE(testing::wait_for_scripts_in(folder)) << "a stub started in " << folder << " still runs";
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = testing::read_bytes(e.path());
    return out;
}

// A text in UTF-16 with its byte-order mark, as a Windows editor saves "Unicode".
std::string utf16_text() {
    std::string out = "\xFF\xFE";
    for (const char c : std::string("Chapter 1. Light 2\r\nChapter 2. Soil 5\r\n")) {
        out += c;
        out += '\0';
    }
    return out;
}

class WrongFile : public InterfaceRun {
protected:
    // Job 3 on the sample book, the prompts answered by `param`, `contents`
    // and `index` (paths), with the embedding asked for.
    testing::BinaryRun job3(const fs::path& param, const fs::path& contents, const fs::path& index) {
        return run({"1069", "", "1037", "", param.string(), contents.string(), index.string(), "", "", "", ""});
    }
    // Path_to_param.dat of the program folder naming `param`.
    void record_parameter_file(const fs::path& param) {
        testing::write_bytes(program / "Path_to_param.dat",
                             " \"" + platform::utf8_to_cp1251(param.string()) + "\" end_Path \n");
    }
    // Job 2 on the parameter file that Path_to_param.dat records.
    testing::BinaryRun job2(const fs::path& param) {
        record_parameter_file(param);
        return run({"1074", "", "", "", "", "", ""});
    }
    // The files that were there before are as they were, and no temporary
    // file of a write is left anywhere below `folder`.
    void expect_as_before(const std::map<std::string, std::string>& before, const fs::path& folder) {
        const auto after = snapshot(folder);
        for (const auto& [name, bytes] : before) {
            ASSERT_TRUE(after.contains(name)) << name << report();
            EXPECT_TRUE(after.at(name) == bytes) << name << " changed" << report();
        }
        for (const auto& [name, bytes] : after) EXPECT_EQ(name.find(".quillary-tmp"), std::string::npos) << name;
    }
    // Some line of the output is `text`, its leading and trailing blanks dropped.
    bool said_line(const std::string& text) const {
        const std::string& out = last.out;
        for (std::size_t at = 0; at < out.size();) {
            std::size_t end = out.find('\n', at);
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(at, end - at);
            line.erase(line.find_last_not_of(' ') + 1);
            line.erase(0, line.find_first_not_of(' '));
            if (line == text) return true;
            at = end + 1;
        }
        return false;
    }
    bool any_page(const fs::path& folder) {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.path().extension() == ".htm") return true;
        return false;
    }
};

// Job 3 at each of its prompts for a file, given the book, another book, a
// binary file, a folder, the parameter file or, at the index prompt, the
// contents: refused by name with what was expected, status 1, and every
// file as it was (pages made before the index prompt may stay; they are the
// run's own).
TEST_F(WrongFile, Job3RefusesAFileThatIsNoTextAtEveryPrompt) {
    const fs::path book = sample_book();
    testing::make_pdf_book(books / "other.pdf", 3);
    testing::write_bytes(book / "unicode.txt", utf16_text());
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    enum Prompt { parameters, contents_prompt, index_prompt };
    struct Case {
        Prompt prompt;
        fs::path file;
        std::string said;
        std::string expected;
        std::string named = "Файл";
    };
    fs::create_directories(book / "drafts");
    const std::string folder = "это папка, а не файл.";
    const std::string djvu = "это книга в формате DjVu, а не текст.";
    const std::string pdf = "это книга в формате PDF, а не текст.";
    const std::string binary = "это не текст: в нем есть нулевые байты (двоичный файл или текст в UTF-16).";
    const Case cases[] = {
        {parameters, books / "sample.djvu", djvu, "файл параметров"},
        {parameters, books / "other.pdf", pdf, "файл параметров"},
        {parameters, book / "unicode.txt", binary, "файл параметров"},
        {contents_prompt, books / "sample.djvu", "это файл книги этого задания.", "файл оглавления"},
        {contents_prompt, books / "other.pdf", pdf, "файл оглавления"},
        {contents_prompt, book / "unicode.txt", binary, "файл оглавления"},
        {contents_prompt, param, "это файл параметров этого задания.", "файл оглавления"},
        {index_prompt, books / "sample.djvu", "это файл книги этого задания.", "файл предметного указателя"},
        {index_prompt, books / "other.pdf", pdf, "файл предметного указателя"},
        {index_prompt, book / "unicode.txt", binary, "файл предметного указателя"},
        {index_prompt, param, "это файл параметров этого задания.", "файл предметного указателя"},
        {index_prompt, contents, "это файл оглавления этого задания.", "файл предметного указателя"},
        {parameters, book / "drafts", folder, "файл параметров", "Папка"},
        {contents_prompt, book / "drafts", folder, "файл оглавления", "Папка"},
        {index_prompt, book / "drafts", folder, "файл предметного указателя", "Папка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string() + " at prompt " + std::to_string(c.prompt));
        fs::remove_all(book / "TEMP");
        for (const char* made : {"R_d_content_sample.htm", "R_d_index_sample.htm", "bookmarks.htm", "hyperlink.htm",
                                 "Init_sample.djvu.htm", "Read_sample.djvu.htm"})
            fs::remove(book / made);
        const auto before = snapshot(books);
        job3(c.prompt == parameters ? c.file : param, c.prompt == contents_prompt ? c.file : contents,
             c.prompt == index_prompt ? c.file : index);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" " + c.named + " " + c.file.string() + ":")) << report();
        EXPECT_TRUE(said_wrapped(" " + c.said)) << report();
        EXPECT_TRUE(said_wrapped(" Ожидался " + c.expected + ": текст в кодировке windows-1251.")) << report();
        expect_as_before(before, books);
        if (c.prompt != index_prompt) {
            EXPECT_FALSE(any_page(book)) << report();
        }
        EXPECT_FALSE(fs::exists(books / "sample.new.djvu"));
    }
}

// Job 2 takes its texts from the parameter file: a path_cont= or
// file_name_index= that names a book or the parameter file, or an index line
// naming the contents, is refused before
// the first text is rewritten (here the index is still to be repaired, which
// marks the parameter file). A file_name_index= beside a path_index= is
// checked too: the contents page links the page named after it (it linked
// "R_d_../sample.htm" and the like, a page that does not exist).
TEST_F(WrongFile, Job2RefusesATextLineThatNamesNoText) {
    const fs::path book = sample_book();
    testing::make_pdf_book(book / "scan.pdf", 3);
    const fs::path param = book / "param_sample.txt";
    const std::string usual = testing::read_bytes(param);
    fs::create_directories(book / "drafts");
    // Job 1 writes path_index= beside file_name_index=: the index is read
    // from the one, and the contents page links the page named after the other.
    const std::string path_index = " path_index=" + (book / "index_sample.txt").string() + "\n";
    struct Case {
        std::string from;  // a line of the parameter file
        std::string to;    // and what it becomes
        fs::path file;
        std::string said;
        std::string expected;
        std::string named = "Файл";
    };
    const Case cases[] = {
        {" file_name_index=index_sample.txt", " path_cont=scan.pdf\n file_name_index=index_sample.txt",
         book / "scan.pdf", "это книга в формате PDF, а не текст.", "файл оглавления"},
        {" file_name_index=index_sample.txt", " path_cont=" + param.string() + "\n file_name_index=index_sample.txt",
         param, "это файл параметров этого задания.", "файл оглавления"},
        {" file_name_index=index_sample.txt", " file_name_index=scan.pdf", book / "scan.pdf",
         "это книга в формате PDF, а не текст.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", " file_name_index=../sample.djvu", books / "sample.djvu",
         "это файл книги этого задания.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", " file_name_index=content_sample.txt", book / "content_sample.txt",
         "это файл оглавления этого задания.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", path_index + " file_name_index=../sample.djvu", books / "sample.djvu",
         "это файл книги этого задания.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", path_index + " file_name_index=scan.pdf", book / "scan.pdf",
         "это книга в формате PDF, а не текст.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", path_index + " file_name_index=param_sample.txt", param,
         "это файл параметров этого задания.", "файл предметного указателя"},
        {" file_name_index=index_sample.txt", path_index + " file_name_index=drafts", book / "drafts",
         "это папка, а не файл.", "файл предметного указателя", "Папка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = usual;
        text.replace(text.find(c.from), c.from.size(), c.to);
        text.erase(text.find("convert_string_of_index=yes\n"), 28);
        testing::write_bytes(param, text);
        const auto before = snapshot(books);
        job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" " + c.named + " " + c.file.string() + ":") ||
                    said_wrapped(" " + c.named + " " + (book / c.file.filename()).string() + ":"))
            << report();
        EXPECT_TRUE(said_wrapped(" " + c.said)) << report();
        EXPECT_TRUE(said_wrapped(" Ожидался " + c.expected + ": текст в кодировке windows-1251.")) << report();
        expect_as_before(before, books);
        EXPECT_FALSE(any_page(book)) << report();
    }
}

// Job 2's path_cont= and file_name_index= naming a text in another folder
// than the parameter file's: the editor cleans texts by their names in the
// book folder while the pages are made from the text named, so such a line is
// refused naming both folders before any text is rewritten.
TEST_F(WrongFile, Job2RefusesATextLineNamingAnotherFolder) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path elsewhere = dir.path() / "elsewhere";
    const std::string usual = testing::read_bytes(param);
    struct Case {
        std::string from;  // a line of the parameter file
        std::string to;    // and what it becomes
        std::string name;  // the text copied elsewhere
        std::string said;  // the refusal's first line
    };
    const Case cases[] = {
        {" file_name_index=index_sample.txt",
         " path_cont=" + (elsewhere / "content_sample.txt").string() + "\n file_name_index=index_sample.txt",
         "content_sample.txt", "Строка path_cont= называет файл оглавления из папки"},
        {" file_name_index=index_sample.txt", " file_name_index=../../../elsewhere/index_sample.txt", "index_sample.txt",
         "Строка file_name_index= называет файл предметного указателя из папки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        fs::copy_file(book / c.name, elsewhere / c.name);
        std::string text = usual;
        text.replace(text.find(c.from), c.from.size(), c.to);
        testing::write_bytes(param, text);
        const auto before = snapshot(dir.path());
        job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_line(c.said)) << report();
        EXPECT_TRUE(said_line(elsewhere.string())) << report();
        EXPECT_TRUE(said_line("а файл параметров книги лежит в папке")) << report();
        EXPECT_TRUE(said_line(book.string())) << report();
        expect_as_before(before, dir.path());
    }
}

// An Open-file prompt makes the chosen file's folder current, and the pages
// follow it: a contents, index or section text from another folder than the
// parameter file's is refused naming both folders, before it or any other text is rewritten,
// and nothing is written into that folder (for a PDF book the pages and the
// outline went there and the embedding failed; the index was rewritten and
// then the run failed, leaving a temporary file behind).
TEST_F(WrongFile, Job3RefusesATextFromAnotherFolder) {
    struct Case {
        bool pdf;
        bool index;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.pdf ? "PDF" : "DjVu") + (c.index ? ", the index" : ", the contents"));
        fs::remove_all(books);
        fs::remove_all(dir.path() / "elsewhere");
        const fs::path book = sample_book(c.pdf);
        const fs::path elsewhere = dir.path() / "elsewhere";
        fs::create_directories(elsewhere);
        const std::string name = c.index ? "index_sample.txt" : "content_sample.txt";
        fs::copy_file(book / name, elsewhere / name);
        const fs::path param = book / (c.pdf ? "param_sample_p.txt" : "param_sample.txt");
        const auto before = snapshot(dir.path());
        job3(param, c.index ? book / "content_sample.txt" : elsewhere / name,
             c.index ? elsewhere / name : book / "index_sample.txt");
        EXPECT_EQ(last.status, 1) << report();
        const std::string what = c.index ? "файл предметного указателя" : "файл оглавления";
        EXPECT_TRUE(said_line("Выбран " + what + " из папки")) << report();
        EXPECT_TRUE(said_line(elsewhere.string())) << report();
        EXPECT_TRUE(said_line("а файл параметров книги лежит в папке")) << report();
        EXPECT_TRUE(said_line(book.string())) << report();
        expect_as_before(before, dir.path());
        EXPECT_EQ(names_in(elsewhere), std::set<std::string>{name}) << report();
        EXPECT_FALSE(fs::exists(books / (c.pdf ? "sample.new.pdf" : "sample.new.djvu")));
    }

    // A section's text, asked for in both jobs, the same way.
    fs::remove_all(books);
    fs::remove_all(dir.path() / "elsewhere");
    const fs::path book = books / "atlas";
    const fs::path elsewhere = dir.path() / "elsewhere";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(book, false);
    fs::create_directories(elsewhere);
    fs::rename(book / "part_two.txt", elsewhere / "part_two.txt");
    const auto before = snapshot(dir.path());
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         (elsewhere / "part_two.txt").string(), "", ""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_line("Выбран текстовый файл раздела оглавления из папки")) << report();
    EXPECT_TRUE(said_line(elsewhere.string())) << report();
    expect_as_before(before, dir.path());
    EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"part_two.txt"}) << report();
}

// A contents text with no line in it gives nothing to build: jobs 2 and 3 say
// so and end with status 1, making no page, no outline and no new book
// (they ended with "bookmarks.htm успешно внедрен" and a book without outline).
TEST_F(WrongFile, AnEmptyContentsTextIsNothingToDo) {
    struct Case {
        int job;
        std::string contents;
        std::string said;
    };
    const Case cases[] = {
        {3, "", " пуст:"},
        {3, "  \r\n\r\n\t\r\n", " не содержит ничего, кроме пробелов:"},
        {2, "", " пуст:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + ": \"" + c.contents + "\"");
        fs::remove_all(books);
        const fs::path book = sample_book();
        const fs::path contents = book / "content_sample.txt";
        testing::write_bytes(contents, c.contents);
        const auto before = snapshot(books);
        if (c.job == 3) job3(book / "param_sample.txt", contents, book / "index_sample.txt");
        else job2(book / "param_sample.txt");
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said(" Файл оглавления" + c.said)) << report();
        EXPECT_TRUE(said_wrapped("  " + contents.string())) << report();
        EXPECT_TRUE(said_wrapped(" а в нем нет ни одной: делать нечего, интерфейс не создан.")) << report();
        expect_as_before(before, books);
        EXPECT_FALSE(any_page(book)) << report();
        EXPECT_FALSE(fs::exists(book / "bookmarks.htm"));
        EXPECT_FALSE(fs::exists(books / "sample.new.djvu"));
    }
}

// Every file below `folder` but the working copies in the book's TEMP.
std::map<std::string, std::string> files_but_temp(const fs::path& folder) {
    std::map<std::string, std::string> out = snapshot(folder);
    std::erase_if(out, [](const auto& file) { return file.first.find("/TEMP/") != std::string::npos; });
    return out;
}

// The interface's own files beside the book's texts after a sound build, picked
// at job 3's contents or index prompt: each is refused as what it is, status 1,
// and every file stays as it was, the new book with its outline too (the
// outline "<html>", "<head>", "<meta..." was embedded and the pages rewritten
// from it). A whole HTML page under any name is refused as one. A text whose
// name only begins as a page's does is built as usual.
TEST_F(WrongFile, Job3RefusesTheInterfacesOwnFiles) {
    const fs::path book = sample_book(true);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "sample.new.pdf")) << report();
    ASSERT_TRUE(fs::exists(book / "bookmarks.txt")) << report();
    write_text(book / "Error_value_of_a_page.txt", {" 99 нет файла страницы"});
    write_text(book / "saved.txt", {"", "<!DOCTYPE html>", "<html><body>", "Глава 1 5", "</body></html>"});
    const fs::path param = book / "param_sample_p.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    const std::string outline = "это закладки книги, которые пишет это задание.";
    const std::string page = "это страница интерфейса, которую пишет это задание.";
    const std::string reading = "это страница чтения книги, которую пишет это задание.";
    const std::string html = "это страница HTML, а не текст.";
    struct Case {
        bool at_index;
        std::string name;
        std::string said;
    };
    const Case cases[] = {
        {false, "bookmarks.htm", outline},
        {false, "bookmarks.txt", "это закладки книги в текстовом виде, которые пишет это задание."},
        {false, "Init_sample.pdf.htm", "это стартовая страница интерфейса, которую пишет это задание."},
        {false, "Read_sample.pdf.htm", reading},
        {false, "R_p_content_sample.htm", page},
        {false, "hyperlink.htm", "это страница ссылок интерфейса, которую пишет это задание."},
        {false, "Error_value_of_a_page.txt", "это отчет об ошибочных номерах страниц, который пишет это задание."},
        {false, "saved.txt", html},
        {true, "bookmarks.htm", outline},
        {true, "R_p_index_sample.htm", page},
        {true, "saved.txt", html},
    };
    const auto before = files_but_temp(books);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.at_index ? " at the index prompt" : " at the contents prompt"));
        job3(param, c.at_index ? contents : book / c.name, c.at_index ? book / c.name : index);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + (book / c.name).string() + ":")) << report();
        EXPECT_TRUE(said_wrapped(" " + c.said)) << report();
        EXPECT_TRUE(said_wrapped(std::string(" Ожидался ") + (c.at_index ? "файл предметного указателя" : "файл оглавления") +
                                 ": текст в кодировке windows-1251."))
            << report();
        EXPECT_TRUE(files_but_temp(books) == before) << report();
    }

    fs::copy_file(contents, book / "R_notes.txt");
    job3(param, book / "R_notes.txt", index);
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(book / "R_p_R_notes.htm"));
}

// Job 2 the same through its parameter file: path_cont=, path_index= and
// file_name_index= naming the interface's own files after a sound build.
TEST_F(WrongFile, Job2RefusesTheInterfacesOwnFiles) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const std::string usual = testing::read_bytes(param);
    job2(param);
    ASSERT_EQ(last.status, 0) << report();
    struct Case {
        std::string line;  // added to the parameter file
        std::string name;
        std::string said;
        std::string expected;
    };
    const Case cases[] = {
        {" path_cont=bookmarks.htm", "bookmarks.htm", "это закладки книги, которые пишет это задание.",
         "файл оглавления"},
        {" path_cont=" + (book / "Read_sample.djvu.htm").string(), "Read_sample.djvu.htm",
         "это страница чтения книги, которую пишет это задание.", "файл оглавления"},
        {" path_index=R_d_content_sample.htm", "R_d_content_sample.htm",
         "это страница интерфейса, которую пишет это задание.", "файл предметного указателя"},
        {" file_name_index=hyperlink.htm", "hyperlink.htm", "это страница ссылок интерфейса, которую пишет это задание.",
         "файл предметного указателя"},
        {" path_index=index_sample.txt\n file_name_index=Init_sample.djvu.htm", "Init_sample.djvu.htm",
         "это стартовая страница интерфейса, которую пишет это задание.", "файл предметного указателя"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::write_bytes(param, usual + c.line + "\n");
        const auto before = files_but_temp(books);
        job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл " + (book / c.name).string() + ":")) << report();
        EXPECT_TRUE(said_wrapped(" " + c.said)) << report();
        EXPECT_TRUE(said_wrapped(" Ожидался " + c.expected + ": текст в кодировке windows-1251.")) << report();
        EXPECT_TRUE(files_but_temp(books) == before) << report();
    }
}

// A parameter file copied from another book as a template (its name_base=
// names that book) is refused in both jobs right after it is read, saying
// which book it describes, which it was taken for and what to change; nothing
// is written, neither job 3's record nor the TEMP folder (the run made that
// book's pages here and wrote its markers into that book's parameter file).
// The same for a file whose own name is no param_<name_base>.txt.
TEST_F(WrongFile, AParameterFileOfAnotherBookIsRefused) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    fs::copy_file(examples / "sample_p" / "param_sample_p.txt", param, fs::copy_options::overwrite_existing);
    fs::create_directories(book / "TEMP");
    write_text(book / "TEMP" / "content_sample.txt", {"<h4>Мир на подоконнике</h4>"});
    const auto before = snapshot(books);
    for (const int job : {3, 2}) {
        SCOPED_TRACE("job " + std::to_string(job));
        if (job == 3) job3(param, book / "content_sample.txt", book / "index_sample.txt");
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка 10:")) << report();
        EXPECT_TRUE(said_wrapped(" name_base=sample_p: это файл параметров книги sample_p (файл книги sample.pdf),"))
            << report();
        EXPECT_TRUE(said_wrapped(" а он взят как файл параметров книги sample (param_sample.txt).")) << report();
        EXPECT_TRUE(said_wrapped(" Если это образец для книги sample, исправьте в нем строку на name_base=sample"))
            << report();
        EXPECT_TRUE(snapshot(books) == before) << report();
    }

    fs::copy_file(examples / "sample" / "param_sample.txt", book / "my_params.txt");
    const auto before_named = snapshot(books);
    job2(book / "my_params.txt");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" а называется my_params.txt: файл параметров этой книги - param_sample.txt."))
        << report();
    EXPECT_TRUE(snapshot(books) == before_named) << report();

    // Job 3 takes the book's root from the name picked at its prompt: a name
    // of another form, the book's own contents text too, names no book.
    for (const fs::path& picked : {book / "my_params.txt", book / "content_sample.txt"}) {
        SCOPED_TRACE(picked.filename().string() + " at job 3's parameter prompt");
        job3(picked, book / "content_sample.txt", book / "index_sample.txt");
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Имя файла параметров должно иметь вид param_<имя книги>.txt:")) << report();
        EXPECT_TRUE(said_wrapped(" " + picked.string())) << report();
        EXPECT_TRUE(snapshot(books) == before_named) << report();
    }
}

// A finished book's parameter file copied into another book's interface
// folder as a template, its name unchanged, and picked at job 3's prompt with
// that book's texts: it is the other book's own (param_<name_base>.txt), but
// the book file it names is not beside the interface folder. Both jobs refuse
// it before anything is written, naming the parameter file, the book file and
// where it was looked for; every file stays as it was (the run rewrote this
// book's contents page with the other book's shift, wrote that book's start
// pages here, repointed Path_to_param.dat and stopped at the index prompt
// saying nothing was changed). The same for a missing volume's file, for a
// book of page files whose page folder is not in the interface folder, for
// one whose book file the embedding would write beside is not there, and for
// a copy of the interface folder under another name, "<name_base>_old" too
// (taken, its interface written there and the book's new copy replaced).
TEST_F(WrongFile, AParameterFileOfABookThatIsNotBesideTheInterfaceFolderIsRefused) {
    const std::vector<std::string> contents = {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Реки 3", "// @"};
    const fs::path atlas = write_one_volume_book(books, "Атлас_p", true, 12, true, contents);
    fs::create_directories(atlas / "TEMP");
    write_text(atlas / "TEMP" / "content_Атлас_p.txt", {"<h4>Атлас</h4>"});
    // The sample book's parameter file, as it was copied; a book of two
    // volumes whose second volume's file is not there; a book of page files.
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    fs::copy_file(examples / "sample_p" / "param_sample_p.txt", atlas / "param_sample_p.txt");
    testing::make_pdf_book(books / "T1.pdf", 4);
    write_text(atlas / "param_T.txt", {" file_name_book_djvu=T1.pdf", "volumes= 2", " volume_name_list=T1.pdf,T2.pdf",
                                       " index_charset=rus", " name_base=T", " document_type=1", " Locate_doc=local",
                                       " Format_doc=bundled", "remove_leadering=yes"});
    for (const char* root : {"pages", "leaves"})
        write_text(atlas / ("param_" + std::string(root) + ".txt"),
                   {" file_name_book_djvu=" + std::string(root) + ".djvu", " index_charset=rus",
                    " name_base=" + std::string(root), " document_type=1", " Locate_doc=local", " Format_doc=indirect",
                    "remove_leadering=yes"});
    // The page files of "leaves" are there, but not the book file that the
    // embedding asked for writes into.
    testing::make_djvu_book(atlas / "d_leaves" / "0001.djvu", std::vector<testing::PageText>(1));
    struct Case {
        int job;
        std::string param;
        std::string line;   // ", строка N" or ""
        std::string named;  // what the message says is missing
        fs::path looked;    // and where it was looked for
        std::string what_to_do;
    };
    const std::string put_back = " или исправьте строку ";
    const Case cases[] = {
        {3, "param_sample_p.txt", ", строка 1", " file_name_book_djvu=sample.pdf: такого файла нет рядом с папкой интерфейса,",
         books / "sample.pdf", put_back + "file_name_book_djvu= (имя файла, без папки)."},
        {2, "param_sample_p.txt", ", строка 1", " file_name_book_djvu=sample.pdf: такого файла нет рядом с папкой интерфейса,",
         books / "sample.pdf", put_back + "file_name_book_djvu= (имя файла, без папки)."},
        {3, "param_T.txt", ", строка 3", " volume_name_list=, том 2 - T2.pdf: такого файла нет рядом с папкой интерфейса,",
         books / "T2.pdf", put_back + "volume_name_list= (имя файла, без папки)."},
        {3, "param_pages.txt", "",
         " Format_doc=indirect: книга pages - файлы-страницы DjVu, но папки с ними нет в папке интерфейса:",
         atlas / "d_pages", " в папку d_pages."},
        {3, "param_leaves.txt", ", строка 1", " file_name_book_djvu=leaves.djvu: такого файла нет рядом с папкой интерфейса,",
         books / "leaves.djvu", put_back + "file_name_book_djvu= (имя файла, без папки)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("job " + std::to_string(c.job) + ", " + c.param);
        const fs::path param = atlas / c.param;
        const auto before = snapshot(books);
        if (c.job == 3) job3(param, atlas / "content_Атлас_p.txt", atlas / "index_sample.txt");
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + c.line + ":")) << report();
        EXPECT_TRUE(said_wrapped(c.named)) << report();
        EXPECT_TRUE(said_line(c.looked.string())) << report();
        EXPECT_TRUE(said_wrapped(" Файл параметров годится только для той книги, которую он описывает.")) << report();
        EXPECT_TRUE(said_wrapped(c.what_to_do)) << report();
        EXPECT_TRUE(said_wrapped(" Ничего не изменено. Работа программы завершена.")) << report();
        EXPECT_TRUE(snapshot(books) == before) << report();
    }

    // A copy of the interface folder under another folder name, one that
    // only begins with name_base= among them: its book is beside it, but its
    // pages go to the folder that name_base= names, so it is refused as a
    // parameter file lying in another book's folder.
    for (const std::string folder : {"Атлас, копия", "Атлас_p_old"}) {
        SCOPED_TRACE(folder);
        const fs::path copy = books / folder;
        fs::create_directories(copy);
        for (const char* name : {"param_Атлас_p.txt", "content_Атлас_p.txt"}) fs::copy_file(atlas / name, copy / name);
        const auto before_copy = snapshot(dir.path());
        run({"1069", "", "1037", "", (copy / "param_Атлас_p.txt").string(), "content_Атлас_p.txt", "", "", ""});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + (copy / "param_Атлас_p.txt").string() + ", строка 4:"))
            << report();
        EXPECT_TRUE(said_line(copy.string())) << report();
        EXPECT_TRUE(said_wrapped(" Для книги этой папки выберите ее файл параметров param_" + folder + ".txt."))
            << report();
        EXPECT_TRUE(said_wrapped(" Если же это папка книги Атлас_p, назовите папку Атлас_p.")) << report();
        EXPECT_TRUE(snapshot(dir.path()) == before_copy) << report();
        EXPECT_FALSE(any_page(copy)) << report();
    }
}

// Two books of a library in one folder, each beside its interface folder, and
// the second book's parameter file copied into the first one's folder as a
// template, its name kept, and picked with the first book's texts: the book it
// names is beside the folder, but its pages would go into the first book's
// folder and its embedding would replace the second book's good new copy.
// Both jobs refuse it before anything is written, naming the parameter file's
// line, the folder and what to do; nothing changes in either folder (the run
// wrote the second book's start pages into the first one's folder, and with
// the texts copied under that book's names replaced its new book).
TEST_F(WrongFile, AParameterFileOfABookInTheSameFolderIsRefused) {
    const fs::path w = write_one_volume_book(books, "W", true, 8, true,
                                             {"<h4>Вода</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Реки 3", "// @"});
    const fs::path v = write_one_volume_book(books, "V", true, 6, true,
                                             {"<h4>Ветер</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Бури 2", "// @"});
    std::vector<std::string> answers = job3_answers(v, "V");
    answers.insert(answers.end(), {"", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "V.new.pdf")) << report();
    const fs::path param = w / "param_V.txt";
    fs::copy_file(v / "param_V.txt", param);
    write_text(w / "content_V.txt", utf8_records(w / "content_W.txt"));
    for (const int job : {3, 2}) {
        SCOPED_TRACE("job " + std::to_string(job));
        if (job == 2) record_parameter_file(param);
        const auto before = snapshot(dir.path());
        if (job == 3) run({"1069", "", "1037", "", param.string(), "content_W.txt", "", "", ""});
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка 4:")) << report();
        EXPECT_TRUE(said_wrapped(" name_base=V: это файл параметров книги V (файл книги V.pdf),")) << report();
        EXPECT_TRUE(said_wrapped(" ее интерфейс пишется в папку V, а этот файл лежит в папке")) << report();
        EXPECT_TRUE(said_line(w.string())) << report();
        EXPECT_TRUE(said_wrapped(" Для книги этой папки выберите ее файл параметров param_W.txt.")) << report();
        EXPECT_TRUE(said_wrapped(" Если файл взят как образец, назовите его param_W.txt")) << report();
        EXPECT_TRUE(said_wrapped(" и исправьте в нем строки name_base=, file_name_book_djvu= и имена текстов."))
            << report();
        EXPECT_TRUE(said_wrapped(" Если же это папка книги V, назовите папку V.")) << report();
        EXPECT_TRUE(said_wrapped(" Ничего не изменено. Работа программы завершена.")) << report();
        EXPECT_TRUE(snapshot(dir.path()) == before) << report();
        EXPECT_FALSE(any_page(w)) << report();
    }

    // The first book's own parameter file builds it beside the second one.
    const std::string v_book = testing::read_bytes(books / "V.new.pdf");
    answers = job3_answers(w, "W");
    answers.insert(answers.end(), {"", "", ""});
    run(answers);
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(books / "W.new.pdf")) << report();
    EXPECT_TRUE(testing::read_bytes(books / "V.new.pdf") == v_book);
}

// The closing words of a refusal at each of job 3's prompts: nothing was
// changed before the run writes; once it has taken the contents (whose
// record it writes) it says that no page is written yet, never that the file
// or nothing was changed. The section's and the index's prompts come before
// the first page too: a text refused there leaves no page.
TEST_F(WrongFile, ARefusalAfterPagesWereWrittenSaysSo) {
    const fs::path book = sample_book();
    testing::make_pdf_book(books / "other.pdf", 3);
    fs::create_directories(book / "drafts");
    fs::copy_file(book / "index_sample.txt", book / "index_backup.txt");
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    const std::string nothing_file = " Файл не изменен. Работа программы завершена.";
    const std::string nothing_folder = " Ничего не изменено. Работа программы завершена.";
    const std::string no_page = " Страницы интерфейса еще не записаны.";
    const std::string pages = " Страницы оглавления уже записаны, но интерфейс книги не завершен:";
    struct Case {
        const char* what;
        fs::path param, contents, index;
        std::string closing;
        bool pages_made;
    };
    const Case cases[] = {
        {"a book for the parameter file", books / "other.pdf", contents, index, nothing_file, false},
        {"a folder for the parameter file", book / "drafts", contents, index, nothing_folder, false},
        {"a book for the contents", param, books / "other.pdf", index, no_page, false},
        {"a folder for the contents", param, book / "drafts", index, no_page, false},
        {"a book for the index", param, contents, books / "sample.djvu", no_page, false},
        {"a folder for the index", param, contents, book / "drafts", no_page, false},
        {"the contents for the index", param, contents, contents, no_page, false},
        {"an index of another name", param, contents, book / "index_backup.txt", no_page, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(book))
            if (e.path().extension() == ".htm") fs::remove(e.path());
        job3(c.param, c.contents, c.index);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(c.closing)) << report();
        EXPECT_EQ(any_page(book), c.pages_made) << report();
        if (c.closing == nothing_file || c.closing == nothing_folder) continue;
        EXPECT_FALSE(said("Файл не изменен") || said("Ничего не изменено")) << report();
        EXPECT_TRUE(said_line("Работа программы завершена.")) << report();
        if (c.pages_made) {
            EXPECT_TRUE(fs::exists(book / "R_d_content_sample.htm")) << report();
            EXPECT_TRUE(said_wrapped(" исправьте названное выше и запустите задание снова.")) << report();
        }
    }

    // A section's text from another folder, asked for before the contents
    // page's first pass.
    const fs::path atlas = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(atlas, false);
    fs::copy_file(atlas / "part_two.txt", book / "part_two.txt");
    run({"1069", "", "", (atlas / "param_atlas.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         (book / "part_two.txt").string(), "", ""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_line("Выбран текстовый файл раздела оглавления из папки")) << report();
    EXPECT_TRUE(said_wrapped(no_page)) << report();
    EXPECT_FALSE(any_page(atlas)) << report();
    EXPECT_FALSE(said("Файл не изменен") || said("Ничего не изменено")) << report();
}

// A parameter file saved as UTF-8 with Russian letters in it reads them as
// other letters: both jobs stop once it is named, before anything is written
// (they made pages named after the misread letters and failed at the end on
// a book file that does not exist). A file of ASCII bytes, byte-order mark or
// not, is the same in both encodings and goes on.
TEST_F(WrongFile, AUtf8ParameterFileWithRussianLettersStopsTheRun) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const std::string usual = testing::read_bytes(param);
    const std::string book_line = " file_name_book_djvu=sample.djvu";
    std::string russian = usual;
    russian.replace(russian.find(book_line), book_line.size(), " file_name_book_djvu=Кн.djvu");
    fs::rename(books / "sample.djvu", books / "Кн.djvu");
    struct Case {
        int job;
        std::string mark;
    };
    for (const Case& c : {Case{3, ""}, Case{3, "\xEF\xBB\xBF"}, Case{2, ""}}) {
        SCOPED_TRACE("job " + std::to_string(c.job) + (c.mark.empty() ? "" : " with its byte-order mark"));
        testing::write_bytes(param, c.mark + russian);
        const auto before = snapshot(books);
        if (c.job == 3) job3(param, book / "content_sample.txt", book / "index_sample.txt");
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Файл параметров " + param.string() + " записан в кодировке UTF-8:")) << report();
        EXPECT_TRUE(said_wrapped(" Сохраните файл параметров в кодировке windows-1251 и запустите задание снова."))
            << report();
        EXPECT_TRUE(snapshot(books) == before) << report();
        EXPECT_FALSE(any_page(book)) << report();
    }

    fs::rename(books / "Кн.djvu", books / "sample.djvu");
    testing::write_bytes(param, "\xEF\xBB\xBF" + usual);
    job3(param, book / "content_sample.txt", book / "index_sample.txt");
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
}

// The contents given again where the index is asked for, under another
// spelling of its name: "./", "folder/../", absolute against relative, a
// symbolic link. It is the same file and is refused as the contents (read as
// the index, the contents was rewritten as one, its page overwritten by an
// index page, and the outline listed it again as the subject index).
TEST_F(WrongFile, TheContentsUnderAnotherSpellingIsNoIndex) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    fs::create_directories(book / "drafts");
    fs::create_symlink("content_sample.txt", book / "index_link.txt");
    const std::string usual = testing::read_bytes(param);
    const std::string said = " это файл оглавления этого задания.";

    // Job 3's index prompt, answered in the book folder the contents prompt
    // made current.
    for (const fs::path& index : {fs::path("./content_sample.txt"), fs::path("drafts/../content_sample.txt"),
                                 fs::path("index_link.txt"), book / "." / "content_sample.txt"}) {
        SCOPED_TRACE(index.string());
        const auto before = snapshot(books);
        job3(param, contents, index);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(said)) << report();
        const auto after = snapshot(books);
        for (const char* text : {"sample/content_sample.txt", "sample/index_sample.txt", "sample/param_sample.txt"})
            EXPECT_TRUE(after.at(text) == before.at(text)) << text << report();
        EXPECT_FALSE(fs::exists(books / "sample.new.djvu"));
    }

    // Job 2's parameter file, the contents taken by its usual name relative
    // to the book folder.
    for (const std::string& line : {std::string(" path_index=./content_sample.txt"), " path_index=" + contents.string(),
                                    std::string(" path_index=drafts/../content_sample.txt"),
                                    std::string(" file_name_index=index_link.txt")}) {
        SCOPED_TRACE(line);
        testing::write_bytes(param, usual + line + "\n");
        const auto before = files_but_temp(books);
        job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(said)) << report();
        EXPECT_TRUE(files_but_temp(books) == before) << report();
    }
}

// The contents page links the index page named after file_name_index=: an
// index chosen at job 3's prompt, or named by job 2's path_index=, under
// another name would get a page that nothing links to, while the link leads
// to no page (or a stale one). Refused before the index is read, naming both
// pages; the same index under another spelling of its own name goes on.
TEST_F(WrongFile, AnIndexUnderAnotherNameThanFileNameIndexIsRefused) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    fs::copy_file(book / "index_sample.txt", book / "index_backup.txt");
    const std::string usual = testing::read_bytes(param);
    const std::string said = " дал бы страницу R_d_index_backup.htm, а страница оглавления ссылается на"
                             " R_d_index_sample.htm,";
    const std::string named = " названную по строке file_name_index=index_sample.txt файла параметров.";

    job3(param, book / "content_sample.txt", book / "index_backup.txt");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(said) && said_wrapped(named)) << report();
    EXPECT_TRUE(said_wrapped(" Выберите файл index_sample.txt или исправьте строку file_name_index=")) << report();
    EXPECT_TRUE(testing::read_bytes(book / "index_backup.txt") == testing::read_bytes(book / "index_sample.txt"));
    EXPECT_FALSE(fs::exists(book / "R_d_index_backup.htm")) << report();
    EXPECT_FALSE(fs::exists(books / "sample.new.djvu")) << report();

    testing::write_bytes(param, usual + " path_index=" + (book / "index_backup.txt").string() + "\n");
    const auto before = snapshot(books);
    job2(param);
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(said) && said_wrapped(named)) << report();
    EXPECT_TRUE(said_wrapped(" Пусть строки path_index= и file_name_index= называют один файл")) << report();
    expect_as_before(before, books);
    EXPECT_FALSE(fs::exists(book / "R_d_index_backup.htm")) << report();

    testing::write_bytes(param, usual + " path_index=./index_sample.txt\n");
    job2(param);
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(book / "R_d_index_sample.htm")) << report();
}

// A name that names no file at job 3's prompts for the parameter file, the
// contents, a section's text and the index is said with its full path and
// asked again, the current folder as it was; the right name then builds the
// book as usual (at the index prompt "nothere.txt" dropped the index and
// replaced the good new book, status 0). After a mistyped name an empty line
// is still Cancel, and the end of input still status 2.
TEST_F(WrongFile, Job3AsksAgainForANameThatNamesNoFile) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    job3(param, book / "content_sample.txt", book / "index_sample.txt");
    ASSERT_EQ(last.status, 0) << report();
    const std::string outline = testing::read_bytes(book / "bookmarks.htm");
    const std::string index_page = testing::read_bytes(book / "R_d_index_sample.htm");
    struct Case {
        const char* what;
        std::vector<std::string> typed;  // from the parameter file's prompt on
        fs::path missing;                // the name said to name no file
        int status;
    };
    const std::string p = param.string();
    const Case cases[] = {
        {"the parameter file", {(book / "param_smaple.txt").string(), p, "content_sample.txt", "index_sample.txt"},
         book / "param_smaple.txt", 0},
        {"the contents, named in another folder", {p, "../nothere.txt", "content_sample.txt", "index_sample.txt"},
         books / "nothere.txt", 0},
        {"the index", {p, "content_sample.txt", "nothere.txt", "index_sample.txt"}, book / "nothere.txt", 0},
        {"the index, then Cancel", {p, "content_sample.txt", "nothere.txt", ""}, book / "nothere.txt", 0},
        {"the contents, then the end of input", {p, "nothere.txt"}, book / "nothere.txt", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> answers = {"1069", "", "1037", ""};
        answers.insert(answers.end(), c.typed.begin(), c.typed.end());
        if (c.status != 2) answers.insert(answers.end(), {"", "", "", ""});
        run(answers);
        EXPECT_EQ(last.status, c.status) << report();
        EXPECT_TRUE(said_line("Файл не найден: " + c.missing.string())) << report();
        EXPECT_FALSE(fs::exists(c.missing));
        if (c.typed.back().empty()) {
            EXPECT_TRUE(said_wrapped(" Не выбран файл предметного указателя. Работа программы завершена.")) << report();
        } else if (c.status == 0) {
            EXPECT_TRUE(said("успешно внедрен")) << report();
            EXPECT_TRUE(testing::read_bytes(book / "bookmarks.htm") == outline) << report();
            EXPECT_TRUE(testing::read_bytes(book / "R_d_index_sample.htm") == index_page) << report();
        }
    }

    // A section's text, asked for after the contents page's first pass.
    const fs::path atlas = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(atlas, false);
    run({"1069", "", "", (atlas / "param_atlas.txt").string(), "content_atlas.txt", "", "part_1.txt", "part_one.txt",
         "", "part_two.txt", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_line("Файл не найден: " + (atlas / "part_1.txt").string())) << report();
    EXPECT_TRUE(fs::exists(atlas / "R_d_part_one.htm")) << report();
}

// A text that the parameter file names and that is not there: job 2's
// path_cont=, the contents' usual name when there is no path_cont=,
// file_name_index= and path_index=, and job 3's file_name_index=, whose file
// its index prompt must choose. Refused before anything is written, naming
// the line and the full path (job 2 went on without the index, "Файл
// предметного указателя не найден, он пропущен", status 0; job 3 wrote the
// contents pages and only then asked for the index).
TEST_F(WrongFile, ATextTheParameterFileNamesThatIsNotThereIsRefused) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const std::string usual = testing::read_bytes(param);
    const std::string index_line = " file_name_index=index_sample.txt";
    struct Case {
        int job;
        std::string from, to;  // a line of the parameter file and what it becomes
        const char* moved;     // a text renamed away ("" for none)
        std::string line;      // ", строка N" or ""
        std::string said;
        fs::path missing;
    };
    const Case cases[] = {
        {2, index_line, " file_name_index=nothere.txt", "", ", строка 2", " file_name_index=nothere.txt: такого файла нет:",
         book / "nothere.txt"},
        {2, index_line, index_line + "\n path_index=nothere.txt", "", ", строка 3",
         " path_index=nothere.txt: такого файла нет:", book / "nothere.txt"},
        {2, index_line, index_line + "\n path_cont=nothere.txt", "", ", строка 3",
         " path_cont=nothere.txt: такого файла нет:", book / "nothere.txt"},
        {2, "", "", "content_sample.txt", "",
         " нет строки path_cont=, и файл оглавления - content_sample.txt: такого файла нет:",
         book / "content_sample.txt"},
        {3, index_line, " file_name_index=nothere.txt", "", ", строка 2",
         " file_name_index=nothere.txt: такого файла нет:", book / "nothere.txt"},
        {3, "", "", "index_sample.txt", ", строка 2", index_line + ": такого файла нет:", book / "index_sample.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("job " + std::to_string(c.job) + ": " + c.to + c.moved);
        std::string text = usual;
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        testing::write_bytes(param, text);
        if (*c.moved) fs::rename(book / c.moved, book / "moved.txt");
        const auto before = snapshot(books);
        if (c.job == 3) job3(param, book / "content_sample.txt", book / "index_sample.txt");
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + c.line + ":")) << report();
        EXPECT_TRUE(said_wrapped(c.said)) << report();
        EXPECT_TRUE(said_line(c.missing.string())) << report();
        EXPECT_TRUE(said_wrapped(" Ничего не изменено. Работа программы завершена.")) << report();
        EXPECT_FALSE(said("он пропущен")) << report();
        EXPECT_TRUE(snapshot(books) == before) << report();
        EXPECT_FALSE(any_page(book)) << report();
        if (*c.moved) fs::rename(book / "moved.txt", book / c.moved);
    }
}

// An index text that is empty, or holds only blanks and line ends, after a
// sound build with embedding: refused like an empty contents, before anything
// is written, by both jobs; every file stays as it was, the index text, its
// page, bookmarks.htm and the new book with its outline (the index text was
// rewritten to " // ]" twice, the pages and a good new book replaced by ones
// without the index, status 0). Job 3 checks it again at its prompt, where a
// text of the same page name may be chosen.
TEST_F(WrongFile, AnEmptyIndexTextIsRefused) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    job3(param, contents, index);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
    const std::string sound = testing::read_bytes(index);
    struct Case {
        int job;
        std::string text;
        std::string said;
    };
    const Case cases[] = {
        {3, "", " пуст:"},
        {3, " \r\n\r\n\t\n", " не содержит ничего, кроме пробелов:"},
        {2, "", " пуст:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + ": \"" + c.text + "\"");
        testing::write_bytes(index, c.text);
        if (c.job == 2) record_parameter_file(param);
        const auto before = snapshot(dir.path());
        if (c.job == 3) job3(param, contents, index);
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said(" Файл предметного указателя" + c.said)) << report();
        EXPECT_TRUE(said_wrapped("  " + index.string())) << report();
        EXPECT_TRUE(said_wrapped(" Впишите указатель в файл или уберите строку file_name_index=")) << report();
        EXPECT_TRUE(said_wrapped(" Файл не изменен. Работа программы завершена.")) << report();
        EXPECT_TRUE(snapshot(dir.path()) == before) << report();
    }

    // At the prompt: the sound index stays where file_name_index= names it,
    // and an empty text of the same page name is chosen.
    testing::write_bytes(index, sound);
    testing::write_bytes(book / "index_sample.TXT", "");
    const std::vector<std::string> kept = {"index_sample.txt", "R_d_index_sample.htm", "bookmarks.htm"};
    std::map<std::string, std::string> before;
    for (const std::string& name : kept) before[name] = testing::read_bytes(book / name);
    const std::string new_book = testing::read_bytes(books / "sample.new.djvu");
    job3(param, contents, book / "index_sample.TXT");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said(" Файл предметного указателя пуст:")) << report();
    EXPECT_TRUE(said_wrapped("  " + (book / "index_sample.TXT").string()))
        << report();
    EXPECT_TRUE(said_wrapped(" Страницы интерфейса еще не записаны.")) << report();
    for (const std::string& name : kept) EXPECT_TRUE(testing::read_bytes(book / name) == before[name]) << name;
    EXPECT_TRUE(testing::read_bytes(books / "sample.new.djvu") == new_book);
}

// The book's index (the text file_name_index= names) picked at job 3's
// contents prompt after a sound build with embedding, under any spelling: it
// is said with its path and asked again, and nothing is written (it was
// rewritten as a contents, the index page overwritten by a contents page and
// the reading page's menu frame pointed at it, status 0). A Cancel then ends
// the run with every file as it was; the contents then builds the book as
// before. Job 2's path_cont= naming the index, as file_name_index= or
// path_index= names it, is refused before anything is written, naming the line.
TEST_F(WrongFile, TheIndexIsNoContentsText) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    job3(param, contents, index);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
    fs::create_symlink("index_sample.txt", book / "index_link.txt");
    // Job 3 removes its working copies from TEMP at its start, Cancel or not.
    const auto sound = files_but_temp(books);
    const std::string asked = "это файл предметного указателя этой книги (строка file_name_index=),";
    const std::string again = "а не оглавление. Выберите файл оглавления; пустая строка - отмена.";

    for (const std::string& spelling : {std::string("index_sample.txt"), std::string("./index_sample.txt"),
                                        index.string(), std::string("index_link.txt")}) {
        SCOPED_TRACE(spelling);
        run({"1069", "", "1037", "", param.string(), spelling, "", "", "", ""});
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said_line(asked) && said_line(again)) << report();
        EXPECT_TRUE(said_wrapped(" Не выбран файл оглавления. Работа программы завершена.")) << report();
        EXPECT_TRUE(files_but_temp(books) == sound) << report();
    }
    EXPECT_TRUE(said_wrapped(" Файл " + (book / "index_link.txt").string() + ":")) << report();

    // Asked again, the contents builds the book: every page, the outline and
    // the new book as the sound build left them.
    run({"1069", "", "1037", "", param.string(), "index_sample.txt", "content_sample.txt", "index_sample.txt", "", "",
         "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped(" Файл " + index.string() + ":") && said_line(asked)) << report();
    EXPECT_TRUE(said("успешно внедрен")) << report();
    EXPECT_TRUE(files_but_temp(books) == sound) << report();
    EXPECT_NE(testing::read_bytes(book / "Read_sample.djvu.htm").find("<FRAME SRC=\"R_d_content_sample.htm\" name=\"menu\""),
              std::string::npos);

    // Job 2: path_cont= naming the index, as file_name_index= names it or as
    // path_index= names another copy of the same page name.
    fs::copy_file(index, book / "index_sample.TXT");
    const std::string usual = testing::read_bytes(param);
    const int lines = static_cast<int>(std::count(usual.begin(), usual.end(), '\n'));
    struct Case {
        std::string added;  // lines added to the parameter file
        int line;           // path_cont='s line
        std::string named;  // path_cont='s value
        std::string naming; // the line that names the index
        fs::path file;
    };
    const Case cases[] = {
        {" path_cont=index_sample.txt\n", lines + 1, "index_sample.txt", "file_name_index=index_sample.txt", index},
        {" path_cont=" + index.string() + "\n", lines + 1, index.string(), "file_name_index=index_sample.txt", index},
        {" path_index=index_sample.TXT\n path_cont=./index_sample.TXT\n", lines + 2, "./index_sample.TXT",
         "path_index=index_sample.TXT", book / "index_sample.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        testing::write_bytes(param, usual + c.added);
        record_parameter_file(param);
        const auto before = snapshot(dir.path());
        job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка " + std::to_string(c.line) + ":"))
            << report();
        EXPECT_TRUE(said_wrapped(" path_cont=" + c.named + ": это файл предметного указателя книги,")) << report();
        EXPECT_TRUE(said_wrapped(" его называет строка " + c.naming + ":")) << report();
        EXPECT_TRUE(said_line(c.file.string())) << report();
        EXPECT_TRUE(said_wrapped(" Ничего не изменено. Работа программы завершена.")) << report();
        EXPECT_TRUE(snapshot(dir.path()) == before) << report();
    }
}

// A contents or index text of hard blanks (byte 0xA0 of windows-1251, shown as
// a blank), alone or among blanks, tabs and CRLF line ends, after a sound
// build with embedding: refused as an empty text by both jobs, and job 3 at its
// index prompt, every file as it was (the index text was rewritten with
// " <h5>A-Z</h5>" and brackets, the outline given items of blank titles, and
// the good pages, bookmarks.htm and new book replaced, status 0).
TEST_F(WrongFile, ATextOfHardBlanksIsRefusedAsEmpty) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const fs::path contents = book / "content_sample.txt";
    const fs::path index = book / "index_sample.txt";
    job3(param, contents, index);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
    const std::map<std::string, std::string> sound_texts = {{"contents", testing::read_bytes(contents)},
                                                            {"index", testing::read_bytes(index)}};
    const std::string hard_blanks = "\xA0\xA0\xA0\n\xA0\n\xA0\xA0\n";
    const std::string mixed = " \xA0\t\r\n\r\n\xA0 \t\xA0\r\n\t\r\n\xA0\r\n";
    struct Case {
        int job;
        bool at_index;  // the index, else the contents
        std::string text;
    };
    const Case cases[] = {
        {3, true, hard_blanks}, {3, true, mixed}, {2, true, hard_blanks}, {2, true, mixed},
        {3, false, hard_blanks}, {3, false, mixed}, {2, false, hard_blanks}, {2, false, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("job ") + std::to_string(c.job) + (c.at_index ? ", the index" : ", the contents") +
                     (c.text == mixed ? ", mixed" : ", hard blanks"));
        const fs::path text = c.at_index ? index : contents;
        testing::write_bytes(text, c.text);
        if (c.job == 2) record_parameter_file(param);
        // Job 3 asks for the contents after it removed its working copies from TEMP.
        const bool temp_kept = c.job == 2 || c.at_index;
        const auto before = temp_kept ? snapshot(dir.path()) : files_but_temp(dir.path());
        if (c.job == 3) job3(param, contents, index);
        else job2(param);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said(std::string(c.at_index ? " Файл предметного указателя" : " Файл оглавления") +
                         " не содержит ничего, кроме пробелов:"))
            << report();
        EXPECT_TRUE(said_wrapped("  " + text.string())) << report();
        EXPECT_FALSE(said("успешно внедрен")) << report();
        EXPECT_TRUE((temp_kept ? snapshot(dir.path()) : files_but_temp(dir.path())) == before) << report();
        testing::write_bytes(text, sound_texts.at(c.at_index ? "index" : "contents"));
    }

    // At job 3's index prompt, a text of hard blanks of the index's page name.
    testing::write_bytes(book / "index_sample.TXT", mixed);
    const std::vector<std::string> kept = {"index_sample.txt", "index_sample.TXT", "R_d_index_sample.htm",
                                           "bookmarks.htm"};
    std::map<std::string, std::string> before;
    for (const std::string& name : kept) before[name] = testing::read_bytes(book / name);
    const std::string new_book = testing::read_bytes(books / "sample.new.djvu");
    job3(param, contents, book / "index_sample.TXT");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said(" Файл предметного указателя не содержит ничего, кроме пробелов:")) << report();
    EXPECT_TRUE(said_wrapped("  " + (book / "index_sample.TXT").string())) << report();
    for (const std::string& name : kept) EXPECT_TRUE(testing::read_bytes(book / name) == before[name]) << name;
    EXPECT_TRUE(testing::read_bytes(books / "sample.new.djvu") == new_book);
}

// A contents or index text whose first 4,096 bytes and more are blanks, tabs
// and line ends, its entries after them, is a text: the check of an empty
// text reads on past its start, and the book is built and embedded. The
// blank lines make nothing (no entry, no block of the index, so no label and
// no link of one): the pages and the outline are those of the texts without
// them.
TEST_F(WrongFile, ATextWithALongBlankStartIsBuilt) {
    const char* const built[] = {"R_d_content_sample.htm", "R_d_index_sample.htm", "bookmarks.htm"};
    std::map<std::string, std::string> plain;
    {
        const fs::path book = sample_book();
        job3(book / "param_sample.txt", book / "content_sample.txt", book / "index_sample.txt");
        ASSERT_EQ(last.status, 0) << report();
        for (const char* name : built) plain[name] = testing::read_bytes(book / name);
        ASSERT_EQ(script_links(plain["R_d_content_sample.htm"]).size(), 15u);
        ASSERT_EQ(script_links(plain["R_d_index_sample.htm"]).size(), 26u);
    }
    std::string blank_start;
    while (blank_start.size() < 5000) blank_start += "  \r\n\t\n \r\n";
    for (const char* text : {"content_sample.txt", "index_sample.txt"}) {
        SCOPED_TRACE(text);
        fs::remove_all(books);
        const fs::path book = sample_book();
        testing::write_bytes(book / text, blank_start + testing::read_bytes(book / text));
        job3(book / "param_sample.txt", book / "content_sample.txt", book / "index_sample.txt");
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("кроме пробелов")) << report();
        EXPECT_TRUE(said("успешно внедрен")) << report();
        for (const char* name : built)
            EXPECT_TRUE(testing::read_bytes(book / name) == plain[name]) << name << "\n" << utf8_text(book / name);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
