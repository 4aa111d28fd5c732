// Jobs 4 (address replacement) and 5 (volume numbers) through the real
// quillary binary, chosen in the menu and answered on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/codepage.hpp"
#include "program_folder.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

class TextJobRun : public ::testing::Test {
protected:
    void SetUp() override {
        write_program_records(dir.path());
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
        fs::create_directories(texts);
    }
    // Writes UTF-8 lines as a windows-1251 text.
    void write_text(const fs::path& path, const std::vector<std::string>& lines) {
        std::string content;
        for (const std::string& l : lines) content += w(l) + "\r\n";
        testing::write_bytes(path, content);
    }
    std::string text_of(const fs::path& path) { return platform::cp1251_to_utf8(testing::read_bytes(path)); }
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        std::string in;
        for (const std::string& a : answers) in += a + "\n";
        last = testing::run_binary("quillary", {}, dir.path(), in);
        return last;
    }
    std::string report() const { return last.describe(); }

    testing::TempDir dir;
    fs::path texts = dir.path() / "book";
    testing::BinaryRun last;
};

TEST_F(TextJobRun, Job4MakesATableFromTheBooksLayout) {
    run({"1070", "",                                                      // menu: address replacement
         "1060", "1054=30", "1055=2", "1059=1, 11", "1078=-", "1077=tab", "",  // dialog 118
         ""});                                                            // the closing pause
    ASSERT_EQ(last.status, 0) << report();
    const std::string table = testing::read_bytes(dir.path() / "tab.txt");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 30);
    EXPECT_TRUE(table.starts_with("1-1&1\n1-2&2\n"));
    EXPECT_TRUE(table.ends_with("2-20&30\n"));
    EXPECT_NE(unwrapped(last.out).find((dir.path() / "tab.txt").string()), std::string::npos);
}

TEST_F(TextJobRun, Job4AppliesATableToOneFileWithComments) {
    write_text(texts / "tab.txt", {"1-1&1", "1-15&22"});
    write_text(texts / "index.txt", {"Термы, 1-1, 1-15", "<b>1-1</b>", "х"});
    run({"1070", "", "",            // menu; dialog 118: from a file, one file, in words
         "", (texts / "tab.txt").string(),
         "y",                       // keep the relative address
         "", (texts / "index.txt").string(),
         ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "REPLACE" / "index.txt"), " Термы, 1 (1-1), 22 (1-15)\n<b>1-1</b>\nх\n");
    EXPECT_TRUE(fs::exists(texts / "Log_Replace.txt"));
    EXPECT_NE(unwrapped(last.out).find((texts / "REPLACE").string()), std::string::npos);
}

TEST_F(TextJobRun, Job4AppliesATableToAFolderAnywhere) {
    write_text(texts / "tab.txt", {"1-1&1"});
    write_text(texts / "a.txt", {"p 11-15"});
    write_text(texts / "b.txt", {"q 1-1"});
    write_text(texts / "param_b.txt", {"q 1-1"});
    run({"1070", "", "1048", "1076", "",  // a group, anywhere
         "", (texts / "tab.txt").string(), "n",
         "", (texts / "b.txt").string(), "",
         ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "REPLACE" / "a.txt"), " p 115\n");
    EXPECT_EQ(text_of(texts / "REPLACE" / "b.txt"), " q 1\n");
    EXPECT_FALSE(fs::exists(texts / "REPLACE" / "param_b.txt"));
    EXPECT_FALSE(fs::exists(texts / "REPLACE" / "tab.txt"));
}

// The introduction names the program's data folder, and the example table
// that lies there replaces every relative address of the example text.
TEST_F(TextJobRun, Job4TheIntroductionsExampleLiesWhereItSaysAndWorks) {
    const fs::path examples = fs::path(testing::bin_dir()).parent_path() / "share" / "quillary" / "examples";
    fs::copy_file(examples / "index_example.txt", texts / "index_example.txt");
    run({"1070", "", "", "", (examples / "replace_table_example.txt").string(), "n", "",
         (texts / "index_example.txt").string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(unwrapped(last.out).find("В папке " + examples.string() + " пример для замены текста"), std::string::npos)
        << report();
    const std::string result = text_of(texts / "REPLACE" / "index_example.txt");
    std::size_t addresses = 0, lines = 0;
    for (std::size_t at = 0, end; (end = result.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
        const std::string line = result.substr(at, end - at);
        if (line.starts_with("//")) continue;
        for (std::size_t k = 1; k + 1 < line.size(); ++k)
            if (line[k] == '-' && std::isdigit(static_cast<unsigned char>(line[k - 1])) &&
                std::isdigit(static_cast<unsigned char>(line[k + 1])))
                ++addresses;
    }
    EXPECT_GT(lines, 5u);
    EXPECT_EQ(addresses, 0u) << result;
    EXPECT_NE(result.find(" Абсцисса, 2, 5\n"), std::string::npos) << result;
    EXPECT_FALSE(fs::exists(examples / "REPLACE")) << "nothing written beside the program's data";
}

TEST_F(TextJobRun, Job4NamesATableThatDoesNotExistAndCreatesNothing) {
    run({"1070", "", "", "", (texts / "absent.txt").string()});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE((last.out + last.err).find((texts / "absent.txt").string()), std::string::npos) << report();
    EXPECT_TRUE(fs::is_empty(texts)) << "no table, no REPLACE, no log";
}

TEST_F(TextJobRun, Job5TagsTheContentsAndTheIndexOfAFolder) {
    write_text(texts / "content_book.txt", {"ОГЛАВЛЕНИЕ", "Глава 1 ........ 12", "Глава 2 ........ 415"});
    write_text(texts / "index_book.txt", {"Термодинамика, 12, 45, 420, 430", "Энтропия 5-7, 398-405"});
    write_text(texts / "param_book.txt", {"volumes=2"});
    run({"1089", "",                                 // menu: volume numbers
         "1001=2", "1052=1,400,401,800", "",         // dialog 119
         "v",                                        // the table is right
         "", (texts / "index_book.txt").string(), "",  // the folder
         ""});                                       // closing pause
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "vol" / "content_book.txt"),
              " ОГЛАВЛЕНИЕ\n Глава 1 ........  I,12\n Глава 2 ........  II,415\n");
    EXPECT_EQ(text_of(texts / "vol" / "index_book.txt"),
              " Термодинамика,  I,12, 45,  II,420, 430\n Энтропия  I,5-7, 398- II,405\n");
    EXPECT_FALSE(fs::exists(texts / "vol" / "param_book.txt"));
    EXPECT_NE(unwrapped(last.out).find((texts / "vol").string()), std::string::npos);
}

TEST_F(TextJobRun, Job5StopsOnAVolumeOfMoreThan9999Pages) {
    run({"1089", "", "1001=2", "1052=1 10001 10002 12000", "", "v", "", ""});
    EXPECT_EQ(last.status, 1) << report();
}

}  // namespace
}  // namespace quillary::e2e
