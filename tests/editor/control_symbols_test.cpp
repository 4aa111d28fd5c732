#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "editor/control_symbols.hpp"
#include "editor/dot_leaders.hpp"
#include "editor/editor.hpp"
#include "editor_support.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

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

// The three rewrites of the contents refuse a file that is no text, whoever
// calls them: a book chosen as the contents is never rewritten as one.
TEST(ControlSymbols, ABookOrBinaryFileIsNeverRewrittenAsTheContents) {
    const std::string kinds[] = {std::string("AT&TFORM\0\0\x01\x10" "DJVUINFO\0\0\0\x0A", 24),
                                 "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n\t1 0 obj\n", std::string(600, '\0')};
    const std::function<void(const std::string&)> routines[] = {
        [](const std::string& path) { EDITING_CONTROLLING_SYMBOL_IN_FILE(path); },
        [](const std::string& path) { DELETE_OTTOCHIJA(path); },
        [](const std::string& path) { EDIT_STRUCTURE_TO_CONTENT(path, 20); },
    };
    for (const std::string& bytes : kinds) {
        for (const auto& routine : routines) {
            BookFolder book({});
            quillary::testing::write_bytes(book.dir().path() / BookFolder::kContents, bytes);
            const std::string params = book.params_bytes();
            quillary::testing::ConsoleCapture console;
            std::optional<platform::ExitStatus> stop;
            try {
                routine(book.dir().file(BookFolder::kContents));
            } catch (const platform::Stop& s) {
                stop = s.status;
            }
            EXPECT_EQ(stop, platform::ExitStatus::error) << console.utf8();
            EXPECT_NE(console.utf8().find("Ожидался файл оглавления"), std::string::npos) << console.utf8();
            EXPECT_EQ(book.contents_bytes(), bytes);
            EXPECT_EQ(book.params_bytes(), params);
        }
    }
}

TEST(ControlSymbols, TheFileIsLookedUpByItsNameInTheCurrentFolder) {
    BookFolder book({"a\tb"});
    // A Windows path from a parameter file names the same file.
    EDITING_CONTROLLING_SYMBOL_IN_FILE("C:\\Books\\book\\content_book.txt");
    EXPECT_EQ(book.contents(), (std::vector<std::string>{"a b"}));
}

}  // namespace
}  // namespace quillary::editor::test
