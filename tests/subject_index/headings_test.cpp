#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "subject_index/helpers.hpp"
#include "subject_index/headings.hpp"
#include "support/support.hpp"

namespace fs = std::filesystem;

namespace quillary::subject_index {
namespace {

using namespace quillary::literals;
using test::read_records;
using test::utf8;
using test::w;
using test::wv;
using test::write_lines;
using testing::ConsoleCapture;
using testing::TempDir;

const std::string kComment = "// В файл вставлены тэги и команды в начале каждой буквы алфавитного списка";

class LetterHeadings : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
    // Runs the insertion on a file holding the lines; returns the file's lines.
    std::vector<std::string> run(const std::vector<std::string>& lines) {
        write_lines(dir.path() / "index_book.txt", wv(lines));
        INSERT_COMMAND_COMMENT_IN_INDEX_FILE("index_book.txt", 1, 14);
        return utf8(read_records(dir.path() / "index_book.txt"));
    }
    TempDir dir;
    ConsoleCapture console;
};

TEST_F(LetterHeadings, CommentLineIsTheOneTheFilesCarry) {
    EXPECT_EQ(w(kComment).size(), 75u);
}

TEST_F(LetterHeadings, RussianIndexWithLetterLines) {
    const auto out = run({"Предметный указатель", "", "А", "Алгебра, 12", "Аффинор, 3", "Б", "Базис, 14", "В",
                          "Вектор, 3"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "Аффинор, 3", "// ]",
                                             "<h5>Б</h5>", "// [", "Базис, 14", "// ]", "<h5>В</h5>", "// [",
                                             "Вектор, 3", "// ]", "// ]"}));
    EXPECT_TRUE(console.contains("Предметный указатель"_oem)) << "the dropped heading is listed";
}

// The repair keeps the first line's blanks: a pasted " А" above the first
// term still opens the letter's group.
TEST_F(LetterHeadings, LetterLinesWithBlanksOpenGroups) {
    const auto out = run({" А", "Алгебра, 12", "Б  ", "Базис, 14", "  Ъ", "Ъ-образный, 5"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "// ]", "<h5>Б</h5>",
                                             "// [", "Базис, 14", "  Ъ", "Ъ-образный, 5", "// ]", "// ]"}));
}

// A tab before or after the letter counts as a blank does.
TEST_F(LetterHeadings, LetterLinesWithTabsOpenGroups) {
    const auto out = run({"\tА", "Алгебра, 12", "\tБ\t", "Базис, 14"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "// ]", "<h5>Б</h5>",
                                             "// [", "Базис, 14", "// ]", "// ]"}));
}

// A line that shows nothing (tabs, hard blanks) is a blank line: a lone hard
// blank is no letter heading, and no such line stays in the prepared text.
TEST_F(LetterHeadings, LinesThatShowNothingGo) {
    const auto clean = run({"А", "Алгебра, 12", "Б", "Базис, 14"});
    EXPECT_EQ(run({"\u00A0", "А", "Алгебра, 12", "\u00A0\u00A0", "\t", "Б", " \u00A0", "Базис, 14", "\u00A0"}), clean);
}

TEST_F(LetterHeadings, LatinIndexWithLetterLines) {
    const auto out = run({"INDEX", "A", "Abel, 5", "B", "Banach, 7"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>A</h5>", kComment, "// [", "Abel, 5", "// ]", "<h5>B</h5>", "// [",
                                             "Banach, 7", "// ]", "// ]"}));
}

TEST_F(LetterHeadings, RangeModeForAnIndexWithoutLetterLines) {
    struct Case {
        const char* first_term;
        const char* heading;
    };
    const Case cases[] = {
        {"Abel, 5", "<h5>A-Z</h5>"},
        {"йод, 5", "<h5>А-Я</h5>"},
        {"Ёмкость, 5", "<h5>А-Я</h5>"},
        {"5 элементов, 3", "<h5>А-Я</h5>"},  // the blank after the digit is the first member
        {"  Abel, 5", "<h5>A-Z</h5>"},       // leading blanks carry no meaning
        {"1984,5", "<h5>A-Z</h5>"},          // no member at all
        {"1984, 5", "<h5>А-Я</h5>"},         // the blank is a member
    };
    for (const Case& c : cases) {
        const auto out = run({"Subject index", c.first_term, "Banach, 7"});
        EXPECT_EQ(out, (std::vector<std::string>{c.heading, c.first_term, kComment, "// [", "Banach, 7", "// ]",
                                                 "// ]"}))
            << c.first_term;
    }
}

TEST_F(LetterHeadings, LetterLinesAfterRangeModeOpenGroups) {
    const auto out = run({"Abel, 5", "C", "Cauchy, 9"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>A-Z</h5>", "Abel, 5", kComment, "// [", "// ]", "<h5>C</h5>",
                                             "// [", "Cauchy, 9", "// ]", "// ]"}));
}

TEST_F(LetterHeadings, LettersOutsideTheTableOpenNoGroup) {
    const auto out = run({"Ъ", "Ъ-образный, 5", "А", "Алгебра, 12"});
    EXPECT_EQ(out, (std::vector<std::string>{"Ъ", "Ъ-образный, 5", "<h5>А</h5>", kComment, "// [", "Алгебра, 12",
                                             "// ]", "// ]"}));
}

TEST_F(LetterHeadings, UsersGroupMarkers) {
    const auto out = run({".|=А-В", "Алгебра, 12", " .|=Г", "Гамма, 4"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>А-В</h5>", kComment, "// [", "Алгебра, 12", "// ]", "<h5>Г</h5>",
                                             "// [", "Гамма, 4", "// ]", "// ]"}));
}

// The marker opens a group when it starts in column 1, 2 or 3, as the first
// line (no whole-alphabet group then) or a later one; from column 4 on the
// line is a term like any other.
TEST_F(LetterHeadings, GroupMarkerColumns) {
    for (const std::string indent : {"", " ", "  "}) {
        SCOPED_TRACE("marker in column " + std::to_string(indent.size() + 1));
        EXPECT_EQ(run({indent + ".|=А-В", "Алгебра, 12", indent + ".|=Г", "Гамма, 4"}),
                  (std::vector<std::string>{"<h5>А-В</h5>", kComment, "// [", "Алгебра, 12", "// ]", "<h5>Г</h5>",
                                            "// [", "Гамма, 4", "// ]", "// ]"}));
    }
    EXPECT_EQ(run({"А", "Алгебра, 12", "   .|=Г", "Гамма, 4"}),
              (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "   .|=Г", "Гамма, 4", "// ]",
                                        "// ]"}));
    EXPECT_EQ(run({"   .|=Г", "Гамма, 4"}),
              (std::vector<std::string>{"<h5>А-Я</h5>", "   .|=Г", kComment, "// [", "Гамма, 4", "// ]", "// ]"}));
}

TEST_F(LetterHeadings, CommandsStayCommentsAndHeadingsGo) {
    const auto out = run({"// valid characters around the page number={(,)}", "// заметка для себя",
                          "// [", "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ 512", "<h4>INDEX</h4>", "I", "Index of refraction 12",
                          "Indexing, 7", "Index, 45, 67", "// book_bias=5", "Ion, 3",
                          "Текст со ссылкой http:// пример"});
    EXPECT_EQ(out, (std::vector<std::string>{"// valid characters around the page number={(,)}", "<h5>I</h5>", kComment,
                                             "// [", "Index of refraction 12", "Indexing, 7", "Index, 45, 67", "// book_bias=5",
                                             "Ion, 3", "Текст со ссылкой http:// пример", "// ]", "// ]"}));
    EXPECT_TRUE(console.contains("// заметка для себя"_oem));
    EXPECT_TRUE(console.contains("ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ 512"_oem));
    EXPECT_TRUE(console.contains("<h4>INDEX</h4>"));
    EXPECT_FALSE(console.contains("Index of refraction"));
}

// Running heads pasted into the index with a dash between the heading and
// its page, a hyphen, an en dash or an em dash as the book printed it, are
// the index's headings and go, each listed; a term that only holds the word
// stays.
TEST_F(LetterHeadings, RunningHeadsWithADashGo) {
    const auto out = run({"А", "Алгебра, 12", "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ — 14", "Аффинор, 3", "Предметный указатель – 15",
                          "Б", "Базис, 14", "INDEX - 16", "Index – theory, 17"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "Аффинор, 3", "// ]",
                                             "<h5>Б</h5>", "// [", "Базис, 14", "Index – theory, 17", "// ]",
                                             "// ]"}));
    for (const char* head : {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ", "Предметный указатель", "INDEX - 16"})
        EXPECT_TRUE(console.contains(platform::utf8_to_cp866(head))) << head;
}

// A term "Index" with one page is a term, not the index's heading.
TEST_F(LetterHeadings, ATermIndexWithOnePageStays) {
    const auto out = run({"I", "INDEX 16", "Index, 12", "Ion, 3"});
    EXPECT_EQ(out, (std::vector<std::string>{"<h5>I</h5>", kComment, "// [", "Index, 12", "Ion, 3", "// ]", "// ]"}));
    EXPECT_TRUE(console.contains("INDEX 16"));
}

TEST_F(LetterHeadings, PreparedFileIsLeftAlone) {
    const std::vector<std::string> first = run({"А", "Алгебра, 12", "Б", "Базис, 14"});
    EXPECT_EQ(run(first), first);
    const std::vector<std::string> own = {"Заголовок", "  <h5>Мой</h5>", "Алгебра, 12", "", "// x"};
    write_lines(dir.path() / "index_book.txt", wv(own));
    INSERT_COMMAND_COMMENT_IN_INDEX_FILE("index_book.txt", 1, 14);
    EXPECT_EQ(utf8(read_records(dir.path() / "index_book.txt")), own);
}

// Old Macintosh line ends: each record is a line, and every term stays.
TEST_F(LetterHeadings, LoneCarriageReturnLineEndsKeepEveryTerm) {
    testing::write_bytes(dir.path() / "index_book.txt", w("А\rАлгебра, 12\rБ\rБазис, 14\r// ]\r// ]\r"));
    INSERT_COMMAND_COMMENT_IN_INDEX_FILE("index_book.txt", 1, 14);
    EXPECT_EQ(utf8(read_records(dir.path() / "index_book.txt")),
              (std::vector<std::string>{"<h5>А</h5>", kComment, "// [", "Алгебра, 12", "// ]", "<h5>Б</h5>", "// [",
                                        "Базис, 14", "// ]", "// ]"}));
}

// A pass that would drop a term (here one that holds a bracket command)
// stops the run and leaves the file as it was.
TEST_F(LetterHeadings, APassThatWouldLoseATermLeavesTheFile) {
    const std::string bytes = w("А\nАлгебра, 12\nБазис, 14 // ]\n");
    testing::write_bytes(dir.path() / "index_book.txt", bytes);
    testing::ScriptedAnswers answers({""});
    EXPECT_THROW(INSERT_COMMAND_COMMENT_IN_INDEX_FILE("index_book.txt", 1, 14), platform::Stop);
    EXPECT_EQ(testing::read_bytes(dir.path() / "index_book.txt"), bytes);
    EXPECT_TRUE(console.contains("index_book.txt"));
}

TEST_F(LetterHeadings, EmptyFileGetsTheClosingBrackets) {
    EXPECT_EQ(run({}), (std::vector<std::string>{"// ]", "// ]"}));
}

TEST_F(LetterHeadings, MissingFileIsReportedNotCreated) {
    INSERT_COMMAND_COMMENT_IN_INDEX_FILE("index_book.txt", 1, 14);
    EXPECT_FALSE(fs::exists(dir.path() / "index_book.txt"));
    EXPECT_TRUE(console.contains("index_book.txt"));
}

TEST_F(LetterHeadings, NamePartOfThePathIsUsed) {
    write_lines(dir.path() / "index_book.txt", wv({"А", "Алгебра, 12"}));
    INSERT_COMMAND_COMMENT_IN_INDEX_FILE("C:/old/place/index_book.txt", 14, 27);
    EXPECT_EQ(read_records(dir.path() / "index_book.txt").front(), w("<h5>А</h5>"));
}

}  // namespace
}  // namespace quillary::subject_index
