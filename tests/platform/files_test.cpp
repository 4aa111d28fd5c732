#include "platform/files.hpp"

#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

using testing::TempDir;
using testing::read_bytes;
using testing::write_bytes;

TEST(Files, ReadLinesDropsCarriageReturnsAndNeverCreates) {
    TempDir dir;
    write_bytes(dir.path() / "a.txt", "one\r\ntwo\n\nthree");
    EXPECT_EQ(read_lines("a.txt"), (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_THROW(read_lines("missing.txt"), FileError);
    EXPECT_FALSE(try_read_lines("missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.txt"));
}

// The records of a text saved on any system: LF, CR LF, or a lone CR (old
// Macintosh) when the text holds no LF at all.
TEST(Files, RecordsOfEveryLineEnd) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR", "a\rb\rc", {"a", "b", "c"}},
        {"CR, a final CR", "a\rb\r", {"a", "b"}},
        {"CR LF, an empty record", "a\r\n\r\nb", {"a", "", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"a CR inside a record of an LF text stays", "a\rb\nc\n", {"a\rb", "c"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_records(c.bytes), c.records) << c.what;
}

TEST(Files, ReplaceFileRewritesThroughATemporaryFile) {
    TempDir dir;
    write_bytes(dir.path() / "p.txt", "old\n");
    replace_file("p.txt", "new\n");
    EXPECT_EQ(read_bytes(dir.path() / "p.txt"), "new\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"p.txt"});
}

TEST(Files, ReplaceFileThatCannotFinishLeavesTheOriginal) {
    TempDir dir;
    write_bytes(dir.path() / "p.txt", "original\n");
    inject_replace_failure(true);
    try {
        replace_file("p.txt", "half-done\n");
        ADD_FAILURE() << "the failed rewrite must be reported";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path, "p.txt");
    }
    inject_replace_failure(false);
    EXPECT_EQ(read_bytes(dir.path() / "p.txt"), "original\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"p.txt"}) << "no temporary file is left behind";

    // A target that is a folder cannot be replaced either; nothing is touched.
    std::filesystem::create_directory(dir.path() / "folder");
    write_bytes(dir.path() / "folder" / "inside.txt", "x");
    EXPECT_THROW(replace_file("folder", "text"), FileError);
    EXPECT_EQ(read_bytes(dir.path() / "folder" / "inside.txt"), "x");
}

TEST(Files, ListingIsSortedWithoutRegardToCase) {
    TempDir dir;
    for (const char* n : {"b.txt", "A.txt", "c.txt", "\xD0\x91.txt", "\xD0\xB0.txt"}) write_bytes(dir.path() / n, "");
    // Cyrillic names come back in windows-1251: "а" (0xE0) sorts before "Б" (0xC1 folded to 0xE1).
    EXPECT_EQ(list_folder("."), (std::vector<std::string>{"A.txt", "b.txt", "c.txt", "\xE0.txt", "\xC1.txt"}));
}

// Russian names in the alphabet's order, each capital with its small letter:
// Я last, not before а; Ё and ё, which windows-1251 keeps apart from А to я,
// after е and before ж. The regular files come in the same order.
TEST(Files, RussianNamesAreListedInTheAlphabetsOrder) {
    TempDir dir;
    const std::vector<std::string> sorted = {"абрикосы", "вишня", "Ель", "ель", "ёж",
                                             "Ёлка",     "жимолость", "яблоко", "Ягоды"};
    std::vector<std::string> expected;
    for (auto name = sorted.rbegin(); name != sorted.rend(); ++name) write_bytes(dir.path() / *name, "");
    for (const std::string& name : sorted) expected.push_back(utf8_to_cp1251(name));
    EXPECT_EQ(list_folder("."), expected);
    EXPECT_EQ(list_regular_files(".").names, expected);
}

TEST(Files, CyrillicNamesCrossTheBoundaryAsUtf8) {
    TempDir dir;
    const std::string name = "\xCA\xED\xE8\xE3\xE0.txt";  // "Книга.txt" in windows-1251
    write_file(name, "x\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0.txt"));
    EXPECT_TRUE(is_regular_file(name));
    EXPECT_THROW(fs_path("bad\x98name"), FileError);
}

TEST(Files, RenameRefusesAnExistingTarget) {
    TempDir dir;
    write_bytes(dir.path() / "a", "a");
    write_bytes(dir.path() / "b", "b");
    EXPECT_FALSE(rename_file("a", "b"));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "b");
    EXPECT_TRUE(rename_file("a", "c"));
}

TEST(Files, OutputFileWritesPlainAndExactRecords) {
    TempDir dir;
    OutputFile out("o.txt");
    out.write_plain("key=1");
    out.write_record("<p>");
    out.close();
    EXPECT_EQ(read_bytes(dir.path() / "o.txt"), " key=1\n<p>\n");
    EXPECT_THROW(out.write_record("late"), FileError);
}

TEST(Files, PathParts) {
    EXPECT_EQ(folder_of("/books/war.pdf"), "/books");
    EXPECT_EQ(folder_of("/war.pdf"), "/");
    EXPECT_EQ(folder_of("war.pdf"), "");
    EXPECT_EQ(name_of("/books/war.pdf"), "war.pdf");
}

}  // namespace
}  // namespace quillary::platform

namespace quillary::platform {
namespace {

TEST(Files, StreamedRewriteReplacesOnlyOnCommit) {
    testing::TempDir dir;
    testing::write_bytes(dir.path() / "page.htm", "one\r\ntwo\n");
    {
        LineReader in("page.htm");
        FileRewrite out("page.htm");
        std::string record;
        while (in.next(record)) out.write_record(record + "!");
        // Destroyed without commit: the page stays.
    }
    EXPECT_EQ(testing::read_bytes(dir.path() / "page.htm"), "one\r\ntwo\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"page.htm"});
    {
        LineReader in("page.htm");
        FileRewrite out("page.htm");
        std::string record;
        while (in.next(record)) out.write_record(record + "!");
        out.commit();
    }
    EXPECT_EQ(testing::read_bytes(dir.path() / "page.htm"), "one!\ntwo!\n");
    EXPECT_THROW(LineReader("missing.htm"), FileError);
}

TEST(Files, RunBitAndSameFile) {
    testing::TempDir dir;
    write_file("s.sh", "#!/bin/sh\n");
    make_executable("s.sh");
    EXPECT_TRUE(run_program({"./s.sh"}).ok());
    EXPECT_TRUE(same_file("s.sh", "./s.sh"));
    EXPECT_FALSE(same_file("s.sh", "other.sh"));
}

}  // namespace
}  // namespace quillary::platform
