#include <gtest/gtest.h>

#include "editor/control_symbols.hpp"
#include "editor_support.hpp"
#include "platform/files.hpp"

namespace quillary::editor::test {
namespace {

TEST(ControlSymbols, EveryCodeBelowBlankButLineEndsBecomesOneBlank) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\xC3\xEB\xE0\xE2\xE0\t5\t12", "\xC3\xEB\xE0\xE2\xE0 5 12"},  // Глава<tab>5<tab>12
        {"\x01\x02\x1F", "   "},
        {"", ""},
        {"a\rb\nc", "a\rb\nc"},
        {"x\x7F\xFF\x80y", "x\x7F\xFF\x80y"},
        {"\x0C\x0B\x1D\x1F", "    "},
    };
    for (const Case& c : cases) {
        std::string line = c.in;
        DELETE_CONTROL_SYMBOL(line, static_cast<int>(line.size()));
        EXPECT_EQ(line, c.out);
        EXPECT_EQ(line.size(), c.in.size());
    }
}

TEST(ControlSymbols, OnlyTheFirstNCharactersChange) {
    std::string line = "\t\t\t";
    DELETE_CONTROL_SYMBOL(line, 2);
    EXPECT_EQ(line, "  \t");
    DELETE_CONTROL_SYMBOL(line, 10);  // a count past the end stops at the end
    EXPECT_EQ(line, "   ");
}

TEST(ControlSymbols, FileIsRewrittenKeepingLengthsAndEmptyRecords) {
    BookFolder book({});
    quillary::testing::write_bytes(book.dir().path() / BookFolder::kContents,
                                   "Intro\t7  \n\n\x01\x02\nplain\n");
    EDITING_CONTROLLING_SYMBOL_IN_FILE(book.dir().file(BookFolder::kContents));
    EXPECT_EQ(book.contents_bytes(), "Intro 7  \n\n  \nplain\n");
    // Twice gives what once gives.
    EDITING_CONTROLLING_SYMBOL_IN_FILE(book.dir().file(BookFolder::kContents));
    EXPECT_EQ(book.contents_bytes(), "Intro 7  \n\n  \nplain\n");
    EXPECT_FALSE(platform::file_exists("file.txt"));
}

TEST(ControlSymbols, CleanFileStaysByteForByte) {
    BookFolder book({});
    const std::string bytes = "Intro 7\r\nChapter 1 9\r\nno final line end";
    quillary::testing::write_bytes(book.dir().path() / BookFolder::kContents, bytes);
    EDITING_CONTROLLING_SYMBOL_IN_FILE(book.dir().file(BookFolder::kContents));
    EXPECT_EQ(book.contents_bytes(), bytes);
}

TEST(ControlSymbols, LongRecordsKeepEveryCharacter) {
    BookFolder book({});
    std::string line(5000, 'a');
    line[4000] = '\t';
    quillary::testing::write_bytes(book.dir().path() / BookFolder::kContents, line + "\n");
    EDITING_CONTROLLING_SYMBOL_IN_FILE(book.dir().file(BookFolder::kContents));
    line[4000] = ' ';
    EXPECT_EQ(book.contents_bytes(), line + "\n");
}

TEST(ControlSymbols, MissingFileIsReportedByNameAndNotCreated) {
    BookFolder book({});
    std::filesystem::remove(book.dir().path() / BookFolder::kContents);
    try {
        EDITING_CONTROLLING_SYMBOL_IN_FILE("somewhere/content_book.txt");
        FAIL() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.path, "content_book.txt");
    }
    EXPECT_FALSE(platform::file_exists(BookFolder::kContents));
}

TEST(ControlSymbols, TheFileIsLookedUpByItsNameInTheCurrentFolder) {
    BookFolder book({"a\tb"});
    // A Windows path from a parameter file names the same file.
    EDITING_CONTROLLING_SYMBOL_IN_FILE("C:\\Books\\book\\content_book.txt");
    EXPECT_EQ(book.contents(), (std::vector<std::string>{"a b"}));
}

}  // namespace
}  // namespace quillary::editor::test
