// Whole structuring runs: small contents texts and their exact structured
// copies. In the expected copies "·" stands for a blank: the separator record
// around a rank heading is one.
#include <gtest/gtest.h>

#include <filesystem>

#include "contents/structure.hpp"
#include "contents_support.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::contents {
namespace {

using testing::u;
using testing::w;

std::string shown(std::string_view cp1251_record) {
    std::string out = u(cp1251_record);
    std::string dotted;
    for (char c : out) dotted += c == ' ' ? std::string("·") : std::string(1, c);
    return dotted;
}

enum class Ends { normally, with_error, by_choice };

struct Case {
    std::string name;
    std::vector<std::string> contents;
    std::vector<std::string> answers;
    std::vector<std::string> copy;
    Ends ends = Ends::normally;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContentsStructure : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    void TearDown() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;
};

// Runs the structuring of the case's contents in a fresh folder and returns
// the structured copy as shown() records.
std::vector<std::string> structure(const Case& c, quillary::testing::ConsoleCapture& console) {
    quillary::testing::TempDir dir;
    std::string text;
    for (const std::string& line : c.contents) text += w(line) + "\r\n";  // books come from Windows
    quillary::testing::write_bytes(dir.path() / "book" / "content_b1.txt", text);
    quillary::testing::ScriptedAnswers answers(c.answers);
    const std::string path = dir.str() + "/book/content_b1.txt";
    Ends ended = Ends::normally;
    try {
        const std::string copy = STRUCTURE_TO_CONTENT(path);
        EXPECT_EQ(copy, dir.str() + "/book/TEMP/content_b1.txt");
    } catch (const platform::Stop& stop) {
        ended = stop.status == platform::ExitStatus::ok ? Ends::by_choice : Ends::with_error;
        EXPECT_NE(stop.status, platform::ExitStatus::input) << console.utf8();
    }
    EXPECT_EQ(ended, c.ends) << console.utf8();
    EXPECT_EQ(answers.consumed(), c.answers.size());
    std::vector<std::string> records;
    for (const std::string& record : platform::read_lines(dir.str() + "/book/TEMP/content_b1.txt"))
        records.push_back(shown(record));
    return records;
}

TEST_P(ContentsStructure, WritesTheStructuredCopy) {
    const Case& c = GetParam();
    EXPECT_EQ(structure(c, console), c.copy);
}

const Case kCases[] = {
    {"Chapters",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Предисловие 3", "Глава 1. Введение 5", "1.1 Понятия 6", "", "1.2 Методы 9",
      "   Глава 2. Теория 20", "2.1 Модели 21", "// @", "Литература 30", "Предметный указатель 35"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "Предисловие·3", "·", "<b>Глава·1.·Введение·</b>·5", "//·[·-g··",
      "·", "1.1·Понятия·6", "1.2·Методы·9", "//·]·-g··", "·", "<b>Глава·2.·Теория·</b>·20", "//·[·-g··",
      "·", "2.1·Модели·21", "·//·]·-g··", "·····", "·····", "Литература·30", "Предметный·указатель·35",
      "//·]·-c··"}},
    {"NumberedLists",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 3", "1. Основы 5", "1.1 Понятия 6", "1.2 Методы 9", "1.2.1 Детали 10",
      "1.3 Итоги 12", "2. Практика 15", "2.1 Примеры 16", "// @"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "Введение·3", "1.·Основы·5", "//·[·-100", "···1.1·Понятия·6",
      "···1.2·Методы·9", "//·[·-200", "······1.2.1·Детали·10", "//·]·-200", "···1.3·Итоги·12", "//·]·-100",
      "2.·Практика·15", "//·[·-100", "···2.1·Примеры·16", "·//·]·-100", "·····", "·····", "//·]·-c··"}},
    {"AShallowerHeadingEndsTheDeeperListsFirst",
     {"Текст 1", "1.2.3 a 2", "1.2 b 3", "1.2.1 c 4", "1.3 d 5", "// @"},
     {""},  // the pause after the missing-rank warning
     {"Текст·1", "//·[·-200", "······1.2.3·a·2", "//·]·-200", "//·[·-100", "···1.2·b·3", "//·[·-200",
      "······1.2.1·c·4", "//·]·-200", "···1.3·d·5", "·//·]·-100", "·····", "·····"}},
    {"DeepNumbersGetABracketEach",
     {"Текст 1", "1.2.3.4.5.6.7.8.9 a 2", "1.2.3.4.5.6.7.8.10 b 3", "1.2.3.4.5.6.7.8.10.1 c 4", "// @"},
     {},
     {"Текст·1", "//·[·-800", "························1.2.3.4.5.6.7.8.9·a·2", "//·]·-800", "//·[·-800",
      "························1.2.3.4.5.6.7.8.10·b·3", "//·[·-900",
      "···························1.2.3.4.5.6.7.8.10.1·c·4", "·//·]·-900", "·//·]·-800", "·····", "·····"}},
    {"PartsSubBlocksAndBlockEnds",
     {"<h4>TABLE OF CONTENTS</h4>", "Part 1 Basics 1", "Chapter 1 Start 3", "Notes 4", "Chapter 2 More 10",
      "{_5 Exercises 12", "Problems 13", "}_5", "Part 2 Advanced 20", "Chapter 3 Deep 21", "// @", "Index 30"},
     {},
     {"<h4>TABLE·OF·CONTENTS</h4>", "//·[·-c··", "·", "<b>Part·1·Basics·</b>·1", "//·[·-p··", "·", "·",
      "<b>Chapter·1·Start·</b>·3", "//·[·-g··", "·", "Notes·4", "//·]·-g··", "·",
      "<b>Chapter·2·More·</b>·10", "//·[·-g··", "·", "·", "<b>·Exercises·</b>·12", "//·[·-pg·", "·",
      "Problems·13", "}_5", "//·]·-pg·", "//·]·-g··", "//·]·-p··", "·", "<b>Part·2·Advanced·</b>·20",
      "//·[·-p··", "·", "·", "<b>Chapter·3·Deep·</b>·21", "//·[·-g··", "·", "·//·]·-p··", "·//·]·-g··",
      "·····", "·····", "Index·30", "//·]·-c··"}},
    {"CommandsAndPlainLinesAreCopied",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "// book_bias=2", "* Книга href=a.djvu", "<b>Жирный</b>", "Глава 1 Начало 2",
      "// absolute_page_number=1", "L IST of pages 3", "// absolute_page_number=0", "Текст 4", "// @",
      "// [ руками", "Хвост 9"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "//·book_bias=2", "*·Книга·href=a.djvu", "<b>Жирный</b>", "·",
      "<b>Глава·1·Начало·</b>·2", "//·[·-g··", "·", "//·absolute_page_number=1", "L·IST·of·pages·3",
      "//·absolute_page_number=0", "Текст·4", "·//·]·-g··", "·····", "·····", "//·[·руками", "Хвост·9",
      "//·]·-c··"}},
    // The line that holds the end mark after its text is the chapter's last
    // entry, written without the mark.
    {"EndMarkFurtherRight",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 Начало 5", "Текст 6", "Заключение 50 // @", "Литература 60"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>Глава·1·Начало·</b>·5", "//·[·-g··", "·", "Текст·6",
      "Заключение·50", "·//·]·-g··", "Литература·60", "//·]·-c··"}},
    // A line with the end mark after its text is structured as the entry it
    // holds; one that holds a comment before the mark is no entry (as no line
    // holding a comment is) and stands as written, the brackets closing after it.
    {"EndMarkAfterAChapterHeading",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 Начало 5", "Глава 2 Конец 9 // @", "Литература 60"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>Глава·1·Начало·</b>·5", "//·[·-g··", "·", "//·]·-g··", "·",
      "<b>Глава·2·Конец·</b>·9", "//·[·-g··", "·", "·//·]·-g··", "Литература·60", "//·]·-c··"}},
    {"EndMarkAfterAChapterHeadingWithAComment",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 Начало 5", "Глава 2 Конец // прим 9 // @", "Литература 60"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>Глава·1·Начало·</b>·5", "//·[·-g··", "·",
      "Глава·2·Конец·//·прим·9", "·//·]·-g··", "Литература·60", "//·]·-c··"}},
    {"EndMarkAfterANumberedEntry",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "1. Основы 5", "1.1 Понятия 6", "1.2 Методы 9 // @", "Литература 60"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "1.·Основы·5", "//·[·-100", "···1.1·Понятия·6", "···1.2·Методы·9",
      "·//·]·-100", "Литература·60", "//·]·-c··"}},
    {"EndMarkAfterANumberedEntryWithAComment",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "1. Основы 5", "1.1 Понятия 6", "1.2 Методы // прим 9 // @", "Литература 60"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "1.·Основы·5", "//·[·-100", "···1.1·Понятия·6",
      "1.2·Методы·//·прим·9", "·//·]·-100", "Литература·60", "//·]·-c··"}},
    {"IndexHeadingClosesTheStructures",
     {"<h4>TABLE OF CONTENTS</h4>", "Chapter 1 Start 3", "Notes 4", "Index 30"},
     {},
     {"<h4>TABLE·OF·CONTENTS</h4>", "//·[·-c··", "·", "<b>Chapter·1·Start·</b>·3", "//·[·-g··", "·",
      "Notes·4", "·//·]·-g··", "·····", "·····", "Index·30", "//·]·-c··"}},
    // Without an end mark and with no chapter open at the index heading, the
    // entries after it are structured on, and the last one stands after the
    // closings as the heading does.
    {"EntriesAfterTheIndexHeading",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 3", "Indexing 5", "Поиск 7", "Словарь 31"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "Введение·3", "·····", "·····", "Indexing·5", "Поиск·7", "·····",
      "·····", "Словарь·31", "//·]·-c··"}},
    {"NoEndMarkContinue",
     {"Глава 1 Начало 5", "Текст 6", "Глава 2 Конец 10", "Литература 20"},
     {"", "c"},
     {"·", "<b>Глава·1·Начало·</b>·5", "//·[·-g··", "·", "Текст·6", "//·]·-g··", "·",
      "<b>Глава·2·Конец·</b>·10", "//·[·-g··", "·", "Литература·20", "·//·]·-g··", "·····", "·····"}},
    {"NoEndMarkStop",
     {"Глава 1 Начало 5", "Текст 6", "Литература 20"},
     {"", "s", ""},
     {"·", "<b>Глава·1·Начало·</b>·5", "//·[·-g··", "·", "Текст·6", "Литература·20"},
     Ends::by_choice},
    {"NoEndMarkNoStructure",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 3", "Обзор 5", "Литература 20"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "Введение·3", "Обзор·5", "Литература·20", "·····", "·····",
      "//·]·-c··"}},
    {"NumberedHeadingOutOfOrder",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "1.1 Начало 5", "1.2 Далее 7", "Глава 1 Итог 9", "// @"},
     {"", "", ""},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>Глава·1·Итог·</b>·9", "//·[·-g··", "·", "·//·]·-g··",
      "·····", "·····"},
     Ends::with_error},
    {"RomanNumeralChapters",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "I. Начало 5", "Текст 6", "II. Конец 10", "// @"},
     {"n", "g", "n"},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>I.·Начало·</b>·5", "//·[·-g··", "·", "Текст·6",
      "//·]·-g··", "·", "<b>II.·Конец·</b>·10", "//·[·-g··", "·", "·//·]·-g··", "·····", "·····",
      "//·]·-c··"}},
    {"RomanNumeralAbbreviations",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "I. Начало 5", "Текст 6", "II. Конец 10", "// @"},
     {"a", "y"},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "I.·Начало·5", "Текст·6", "II.·Конец·10", "·····", "·····",
      "//·]·-c··"}},
    {"VolumesAndSections",
     {"Том 1 Первый 1", "Раздел 1 Общий 2", "Глава 1 Начало 3", "Текст 4", "Раздел 2 Особый 10", "Том 2 Второй 20",
      "Глава 2 Конец 21", "}_Т", "// @"},
     {},
     {"·", "<b>Том·1·Первый·</b>·1", "//·[·-v··", "·", "·", "<b>Раздел·1·Общий·</b>·2", "//·[·-s··",
      "·", "·", "<b>Глава·1·Начало·</b>·3", "//·[·-g··", "·", "Текст·4", "//·]·-g··", "//·]·-s··",
      "·", "<b>Раздел·2·Особый·</b>·10", "//·[·-s··", "·", "//·]·-s··", "//·]·-v··", "·",
      "<b>Том·2·Второй·</b>·20", "//·[·-v··", "·", "·", "<b>Глава·2·Конец·</b>·21", "//·[·-g··", "·",
      "}_Т", "//·]·-v··", "//·]·-g··", "·····", "·····"}},
    // The lists of a section under a numbered point and of its subsection
    // close at the end mark, deepest first.
    {"EndMarkClosesDeepestFirst",
     {"Раздел 1 Общий 2", "Глава 1 Начало 3", "1. Текст 4", "1.1 Понятия 5", "1.1.1 Детали 6", "// @",
      "Глава 9 После 9"},
     {},
     {"·", "<b>Раздел·1·Общий·</b>·2", "//·[·-s··", "·", "·", "<b>Глава·1·Начало·</b>·3", "//·[·-g··", "·",
      "1.·Текст·4", "//·[·-100", "···1.1·Понятия·5", "//·[·-200", "······1.1.1·Детали·6", "·//·]·-200",
      "·//·]·-100", "·//·]·-s··", "·//·]·-g··", "·····", "·····", "Глава·9·После·9"}},
    {"SubBlockAndBlockEnds",
     {"Текст 1", "}_Г", "{_5 Упражнения 3", "Задачи 4", "}_5", "{_П Ещё 5", "// @"},
     {},
     {"Текст·1", "·", "<b>·Упражнения·</b>·3", "//·[·-pg·", "·", "Задачи·4", "}_5", "//·]·-pg·", "·",
      "<b>·Ещё·</b>·5", "//·[·-pg·", "·", "//·]·-pg·", "·····", "·····"}},
    // A plain line right after an appendix heading that follows a chapter
    // with no entry yet stands once, inside the appendix.
    {"ALineAfterAnAppendixHeadingStandsOnce",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 Начало 1", "Приложение 2", "Таблицы 3", "Формулы 4", "// @"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "·", "<b>Глава·1·Начало·</b>·1", "//·[·-g··", "·", "//·]·-g··",
      "·", "<b>Приложение·</b>·2", "//·[·-g··", "·", "Таблицы·3", "Формулы·4", "·//·]·-g··", "·····",
      "·····", "//·]·-c··"}},
    // Lines of blanks and tabs or of hard blanks (0xA0) are empty lines.
    {"LinesThatShowNothingAreEmptyLines",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "\u00A0\u00A0", "Введение 1", " \t\u00A0", "Глава 1 Начало 2", "\u00A0", "Текст 3",
      "\t", "// @"},
     {},
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "//·[·-c··", "Введение·1", "·", "<b>Глава·1·Начало·</b>·2", "//·[·-g··", "·",
      "Текст·3", "·//·]·-g··", "·····", "·····", "//·]·-c··"}},
    {"ValidCharactersCommandInsideALine",
     {"Глава 1 Начало 2", "Текст // valid characters around the page number=no", "Заключение 3", "// @"},
     {},
     {"·", "<b>Глава·1·Начало·</b>·2", "//·[·-g··", "·",
      "Текст·//·valid·characters·around·the·page·number=no", "Заключение·3", "·//·]·-g··", "·····", "·····"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, ContentsStructure, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class ContentsStructureRun : public ::testing::Test {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;
};

TEST_F(ContentsStructureRun, MissingContentsFileIsReportedAndNotCreated) {
    quillary::testing::TempDir dir;
    try {
        STRUCTURE_TO_CONTENT("content_b1.txt");
        FAIL() << "no error";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.path, "content_b1.txt");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "content_b1.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "TEMP"));
}

TEST_F(ContentsStructureRun, CopyLiesInTempBesideTheTextWhateverTheCurrentFolder) {
    quillary::testing::TempDir dir;
    quillary::testing::write_bytes(dir.path() / "a" / "b" / "content.txt", w("Текст 1\n// @\n"));
    std::filesystem::create_directories(dir.path() / "elsewhere");
    ASSERT_TRUE(platform::change_dir(dir.str() + "/elsewhere"));
    EXPECT_EQ(STRUCTURE_TO_CONTENT("../a/b/content.txt"), "../a/b/TEMP/content.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "a" / "b" / "TEMP" / "content.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere" / "TEMP"));

    // A bare file name: TEMP in the current folder. A second run reuses it.
    quillary::testing::write_bytes(dir.path() / "elsewhere" / "c.txt", w("Текст 1\n// @\n"));
    EXPECT_EQ(STRUCTURE_TO_CONTENT("c.txt"), "TEMP/c.txt");
    EXPECT_EQ(STRUCTURE_TO_CONTENT("c.txt"), "TEMP/c.txt");
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "elsewhere" / "TEMP" / "c.txt"), w("Текст 1\n     \n     \n"));
}

TEST_F(ContentsStructureRun, OrderErrorIsReportedThenTheRunStops) {
    quillary::testing::TempDir dir;
    quillary::testing::write_bytes(dir.path() / "c.txt", w("1.1 Начало 5\n1.1.1 Далее 7\n// @\n"));
    // Pauses: the missing-rank warning, two order errors, the stop.
    quillary::testing::ScriptedAnswers answers({"", "", "", ""});
    try {
        STRUCTURE_TO_CONTENT("c.txt");
        FAIL() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_EQ(answers.consumed(), 4u);
    EXPECT_TRUE(console.contains(testing::oem(" ОШИБКА порядка следования структурных номеров строк оглавления.")));
    EXPECT_TRUE(console.contains(testing::oem(" - <число><.><число><.> ")));
    EXPECT_TRUE(console.contains(testing::oem(" - <число><.><число><.><число><.> ")));
    EXPECT_TRUE(console.contains(testing::oem("1.1.1 Далее 7")));
    EXPECT_TRUE(console.contains("Press Enter to continue" + std::string(55, ' ') + "."));
    EXPECT_TRUE(console.contains(
        testing::oem("Из-за наличия ошибок в порядке следования строк оглавления завершаем работу.")));
    EXPECT_TRUE(console.contains("Press Enter to stop" + std::string(57, ' ') + "."));
}

TEST_F(ContentsStructureRun, ValidCharactersAroundPageNumbersAreMarked) {
    quillary::testing::TempDir dir;
    params::book().valid_characters_on = 1;
    params::book().valid_characters.before_count = 1;
    params::book().valid_characters.after_count = 1;
    params::book().valid_characters.characters = "[,]";
    quillary::testing::write_bytes(dir.path() / "c.txt", w("Текст [5]\n// @\n"));
    STRUCTURE_TO_CONTENT("c.txt");
    EXPECT_EQ(platform::read_lines(dir.str() + "/TEMP/c.txt").front(), w("Текст ~5~"));
}

TEST_F(ContentsStructureRun, LongLinesAndManyLinesAreKeptWhole) {
    quillary::testing::TempDir dir;
    const std::string long_title(9000, 'x');
    std::string text = w("Глава 1 ") + long_title + " 5\n";
    for (int i = 1; i <= 3000; ++i) text += w("Текст ") + std::to_string(i) + "\n";
    text += "// @\n";
    quillary::testing::write_bytes(dir.path() / "c.txt", text);
    STRUCTURE_TO_CONTENT("c.txt");
    const std::vector<std::string> copy = platform::read_lines(dir.str() + "/TEMP/c.txt");
    ASSERT_EQ(copy.size(), 3000u + 7u);
    EXPECT_EQ(copy[1], "<b>" + w("Глава 1 ") + long_title + " </b> 5");
    EXPECT_EQ(copy[3004], " // ] -g  ");
}

}  // namespace
}  // namespace quillary::contents
