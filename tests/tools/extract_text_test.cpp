// Page texts out of a DjVu book.

#include "tools/extract_text.hpp"

#include "platform/process.hpp"
#include "e2e/program_folder.hpp"
#include "support/book_fixtures.hpp"
#include "tools/commands.hpp"
#include "tools_fixture.hpp"
#include "services/state.hpp"

namespace quillary::tools_test {
namespace {

namespace qt = quillary::testing;

TEST(PageTextRecords, SeparatorsBecomeBlanksAndEveryPageEndsItsLine) {
    struct Case {
        std::string dump;
        std::vector<std::string> lines;
    } cases[] = {
        // A letter, unit separator, a letter, group separator, vertical tab: five characters kept.
        {"a\x1f" "b\x1d\x0b\n\f", {"a b  ", "\f"}},
        // Two pages, the second without text: each form feed ends its page's line.
        {"one\ntwo\n\f\fthree\n\f", {"one", "two", "\f", "\f", "three", "\f"}},
        {"crlf\r\n", {"crlf"}},
        {"", {}},
        {"no end", {"no end"}},
        {"\xd0\x93\xd0\xbb\xd0\xb0\xd0\xb2\xd0\xb0\n", {w("Глава")}},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::page_text_records(c.dump).lines, c.lines) << c.dump;
}

TEST(PageTextRecords, CharactersWithoutAWindows1251FormAreListed) {
    const auto r = tools::page_text_records("\xce\xa9 and \xe2\x88\x9e\n");  // Omega, infinity
    EXPECT_EQ(r.lines, std::vector<std::string>{"? and ?"});
    EXPECT_EQ(r.missing, "\xce\xa9 \xe2\x88\x9e");
}

TEST(PageTextScript, OneCommandLinePerPage) {
    EXPECT_EQ(tools::page_text_script(3, 5), "select 3; print-pure-txt\nselect 4; print-pure-txt\nselect 5; print-pure-txt\n");
    EXPECT_EQ(tools::page_text_script(2, 1), "");
}

class ExtractText : public ToolRun {
protected:
    void SetUp() override {
        qt::make_djvu_book(dir.path() / "Книга.djvu",
                           {{"Название книги"}, {"Оглавление", "Глава 1 . . . 5"}, {"Глава 2 . . . 9"},
                            {"Указатель", "Ω-функция 3"}});
        tools::book_path() = "\"" + path("Книга.djvu");
        auto& o = services::state().option_block;
        o.title_page = 1;
        o.contents_first_page = 2;
        o.contents_last_page = 3;
        o.index_first_page = 4;
        o.index_last_page = 4;
        params::book().document_type = params::DocumentType::index_file;
    }
    std::string file(std::string_view name) { return qt::read_bytes(dir.path() / std::string(name)); }
    // The console's text holds `utf8` across the printer's wrapping, which
    // falls where the temporary folder's length puts it.
    bool console_said(const std::string& utf8) const { return e2e::unwrapped(console.utf8()).find(utf8) != std::string::npos; }
};

TEST_F(ExtractText, TheThreeFilesGetTheirPagesLines) {
    // Files of an earlier run are written anew from their first line.
    qt::write_bytes(dir.path() / "CONTENT.txt", "old line 1\nold line 2\nold line 3\nold line 4\nold line 5\n");
    tools::EXTRACT_TXT();
    EXPECT_EQ(file("TITLE.txt"), w("Название книги\n\f\n"));
    EXPECT_EQ(file("CONTENT.txt"), w("Оглавление\nГлава 1 . . . 5\n\f\nГлава 2 . . . 9\n\f\n"));
    EXPECT_EQ(file("INDEX.txt"), w("Указатель\n?-функция 3\n\f\n"));
    // The character that windows-1251 lacks is named on the console.
    EXPECT_TRUE(console_has("U+03A9")) << console.utf8();
    EXPECT_FALSE(console_has("Failed to extract"));
    // The djvused record was filled from PATH.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Path_to_djvused.dat"));
}

TEST_F(ExtractText, TheBookIsFoundFromAnyFolderOnEveryCall) {
    // The book's path serves every range, whatever folder is current.
    std::filesystem::create_directory(dir.path() / "elsewhere");
    std::filesystem::current_path(dir.path() / "elsewhere");
    tools::EXTRACT_TXT();
    EXPECT_EQ(file("elsewhere/TITLE.txt"), w("Название книги\n\f\n"));
    EXPECT_EQ(file("elsewhere/CONTENT.txt"), w("Оглавление\nГлава 1 . . . 5\n\f\nГлава 2 . . . 9\n\f\n"));
    std::filesystem::current_path(dir.path());
}

TEST_F(ExtractText, DjvusedRunsOncePerOutputFile) {
    // The recorded djvused logs each start and passes its work to the real one.
    const std::string real = platform::find_on_path("djvused");
    ASSERT_FALSE(real.empty());
    record("Path_to_djvused.dat", script("djvused.sh", 0, "exec '" + platform::cp1251_to_utf8(real) + "' \"$@\""));
    services::state().option_block.index_last_page = 5;  // beyond the book: its pages before stay
    tools::EXTRACT_TXT();
    // One start per file (the book's path each time), for 1 + 2 + 2 pages.
    const std::string book = dir.file("Книга.djvu") + "\n";
    EXPECT_EQ(log_of("djvused.sh"), book + book + book);
    EXPECT_EQ(file("CONTENT.txt"), w("Оглавление\nГлава 1 . . . 5\n\f\nГлава 2 . . . 9\n\f\n"));
    EXPECT_EQ(file("INDEX.txt"), w("Указатель\n?-функция 3\n\f\n"));
}

TEST_F(ExtractText, AContentsOnlyBookLeavesAnOldIndexAlone) {
    params::book().document_type = params::DocumentType::contents_only;
    qt::write_bytes(dir.path() / "INDEX.txt", "kept\n");
    tools::EXTRACT_TXT();
    EXPECT_EQ(file("INDEX.txt"), "kept\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "CONTENT.txt"));
}

TEST_F(ExtractText, AnEmptyRangeGivesAnEmptyFile) {
    qt::write_bytes(dir.path() / "X.txt", "old\n");
    tools::EXTRACT_TXT_FROM_DJVU1("X.txt", 3, 2);
    EXPECT_EQ(file("X.txt"), "");
}

TEST_F(ExtractText, PagesBeyondTheBookAreReportedAndThePagesBeforeThemKept) {
    EXPECT_FALSE(tools::EXTRACT_TXT_FROM_DJVU("djvused", path("Книга.djvu"), "X.txt", 3, 6));
    EXPECT_EQ(file("X.txt"), w("Глава 2 . . . 9\n\f\nУказатель\n?-функция 3\n\f\n"));
    EXPECT_TRUE(console_has("Failed to extract text from Djvu  file")) << console.utf8();
    EXPECT_TRUE(console_said("(select 3; print-pure-txt ... select 6; print-pure-txt)")) << console.utf8();
}

TEST_F(ExtractText, AMissingBookOrToolIsReported) {
    EXPECT_FALSE(tools::EXTRACT_TXT_FROM_DJVU("djvused", path("none.djvu"), "X.txt", 1, 1));
    EXPECT_TRUE(console_has("Failed to extract text from Djvu  file"));
    console.clear();
    EXPECT_FALSE(tools::EXTRACT_TXT_FROM_DJVU(path("no-such-djvused"), path("Книга.djvu"), "X.txt", 1, 1));
    EXPECT_TRUE(console_said("no-such-djvused: the program could not be started")) << console.utf8();
}

}  // namespace
}  // namespace quillary::tools_test
