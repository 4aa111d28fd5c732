// Paths on the console of a UTF-8 terminal, through the real quillary binary:
// every path is shown as it is on disk, character for character, whatever
// letters of windows-1251, blanks, quotes or shell signs it holds, and the
// iconv line printed for a text saved as UTF-8 runs in a shell as printed.
#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

// A terminal whose charset is UTF-8; the test's own locale set aside.
const std::vector<std::string> kUtf8Terminal = {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"};

// The line of the output that begins with `start`, without its line end;
// empty when there is none.
std::string line_from(const std::string& out, const std::string& start) {
    const std::size_t at = out.find("\n" + start);
    if (at == std::string::npos) return {};
    const std::size_t end = out.find('\n', at + 1);
    return out.substr(at + 1, (end == std::string::npos ? out.size() : end) - at - 1);
}

class ConsolePaths : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        env = kUtf8Terminal;
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(program / record, " \"/usr/bin/true\" end_Path \n");
    }
};

// Book folders of a library named with the letters of windows-1251 that code
// page 866 lacks or holds (Ґ, і, ї, є, ў, Ђ), blanks, quotes, an apostrophe
// and the signs a shell reads ($, `, \), each with a contents text saved as
// UTF-8. The list of books names each folder as it is, and each file in the
// iconv line that converts it; that line, run by /bin/sh as printed, gives
// the windows-1251 text back.
TEST_F(ConsolePaths, EveryPrintedIconvLineRunsAsPrinted) {
    const std::vector<std::string> names = {
        "Ґанок і",       "Їжак і ґава",   "Євангеліє",  "Ўсход сонца", "Ђак Ћирић",      "два  пробела",
        "д'Артаньян",    "\"Кавычки\" 2", "$HOME и $(id)", "`date`",     "back\\slash",     "«Ёлка» — №1",
    };
    const fs::path library = program / "lib";
    testing::make_pdf_book(library / "optics.pdf");
    std::vector<std::string> windows_1251;
    for (const std::string& name : names) {
        const fs::path folder = library / name;
        write_text(folder / ("param_" + name + ".txt"), {"file_name_book_djvu=book.djvu", "shift=0"});
        write_text(folder / ("content_" + name + ".txt"),
                   {"<h4> Книга " + name + " </h4>", "<h5> Автор </h5>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 ..... 5"});
        const fs::path contents = folder / ("content_" + name + ".txt");
        windows_1251.push_back(testing::read_bytes(contents));
        testing::write_bytes(contents, platform::cp1251_to_utf8(windows_1251.back()));
    }
    run(std::vector<std::string>{"1065", "", "", (library / "optics.pdf").string()} + empties(40));
    ASSERT_EQ(last.status, 0) << report();

    std::vector<std::string> commands;
    for (std::size_t at = last.out.find("\n iconv "); at != std::string::npos; at = last.out.find("\n iconv ", at + 1))
        commands.push_back(last.out.substr(at + 1, last.out.find('\n', at + 1) - at - 1));
    ASSERT_EQ(commands.size(), names.size()) << report();
    for (const std::string& command : commands) {
        const testing::BinaryRun shell = testing::run_binary("/bin/sh", {"-c", command}, program, "");
        EXPECT_EQ(shell.status, 0) << command << "\n" << shell.describe();
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_TRUE(said("  " + names[k] + "\n")) << "the folder's line\n" << report();
        const fs::path contents = library / names[k] / ("content_" + names[k] + ".txt");
        EXPECT_TRUE(testing::read_bytes(contents) == windows_1251[k]) << utf8_text(contents);
        EXPECT_FALSE(fs::exists(contents.string() + ".1251"));
    }
}

// The book of the report, in a folder "Ґанок і", its contents saved as UTF-8:
// job 3's prompt shows the parameter file chosen before, and its refusal the
// contents file and the iconv line, all as they are on disk; the line, run in
// a shell, converts the text, and the same build then goes on.
TEST_F(ConsolePaths, TheRefusalOfABookInAFolderOfUkrainianLettersNamesItAsItIs) {
    const fs::path porch = books / "Ґанок і";
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    const fs::path book = porch / "sample";
    fs::create_directories(book);
    for (const char* text : {"content_sample.txt", "index_sample.txt", "param_sample.txt"})
        fs::copy_file(examples / "sample" / text, book / text);
    testing::make_djvu_book(porch / "sample.djvu", std::vector<testing::PageText>(16));
    const fs::path contents = book / "content_sample.txt";
    const std::string windows_1251 = testing::read_bytes(contents);
    testing::write_bytes(contents, platform::cp1251_to_utf8(windows_1251));
    const std::vector<std::string> answers = {"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt",
                                              "index_sample.txt", "", ""};
    run(answers);
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said("\n Previous choice: " + (book / "param_sample.txt").string() + "\n")) << report();
    EXPECT_TRUE(said_wrapped(" Файл " + contents.string() + " записан в кодировке")) << report();
    const std::string printed = line_from(last.out, " iconv ");
    EXPECT_EQ(printed, " iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + contents.string() + "' > '" + contents.string() +
                           ".1251' && mv '" + contents.string() + ".1251' '" + contents.string() + "'")
        << report();
    const testing::BinaryRun shell = testing::run_binary("/bin/sh", {"-c", printed}, program, "");
    ASSERT_EQ(shell.status, 0) << shell.describe();
    EXPECT_TRUE(testing::read_bytes(contents) == windows_1251);
    run(answers);
    EXPECT_EQ(last.status, 0) << report();
}

}  // namespace
}  // namespace quillary::e2e::job23
