#include <gtest/gtest.h>

#include "contents/state.hpp"
#include "contents_support.hpp"
#include "support/support.hpp"

namespace quillary::contents {
namespace {

using testing::classified;
using testing::codes;

class ContentsLevels : public ::testing::Test {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;
};

struct LevelCase {
    std::vector<std::string> lines;  // "// @" is added at the end
    std::vector<int> codes;          // of the lines before it
};

TEST_F(ContentsLevels, CodesOfLines) {
    const LevelCase cases[] = {
        // keywords and block markers in the first word
        {{"Глава 1. Введение 5"}, {-1}},
        {{"CHAPTER 2 Start 7"}, {-1}},
        {{"{_Г Название"}, {-1}},
        {{"ПОДГЛАВА 3"}, {-1}},
        {{"Главы 1-3"}, {1}},
        {{"Том 2"}, {-6}},
        {{"Томск 1990"}, {1}},
        {{"}_Глава"}, {-7}},
        {{"}_Г{_Г 5"}, {-7}},
        {{"{_5Глава"}, {-1}},
        {{"{_5 Упражнения 12"}, {-11}},
        {{"}_П"}, {-12}},
        {{"Частьпервая 3"}, {-5}},
        {{"Partial 5"}, {1}},
        {{"CounterPart 5", "Counterpart 5"}, {-5, 1}},  // letter case as listed
        {{"РАЗДЕЛ 2 Методы 30", "Раздел 2 Методы 30", "Разделы 3"}, {-4, -4, 1}},
        {{"SECTION 2 Methods 30", "Section 3 Results 41"}, {-4, -4}},
        {{"List of figures 201", "Список литературы 250"}, {1, 1}},
        {{"{_Т Первый", "БЛОК_ЕТ", "БЛОК_Ч Вторая", "}_2", "{_С x", "}_С"}, {-6, -10, -5, -9, -4, -8}},
        // "3D"-like terms
        {{"3D-графика 45", "3 D модели 15", "2-D графика 14"}, {10, 10, 10}},
        // numbers
        {{"1 Введение 3"}, {-2}},
        {{"1. Введение 3"}, {10}},
        {{"Глава 1 Начало 2", "1. Введение 3"}, {-1, 10}},
        {{"1. Введение 3", "1.1 Понятия 4"}, {10, 100}},
        {{"Глава 1 Начало 2", "1.1 Понятия 4"}, {-1, 10}},
        {{"Текст 1", "2.1 a 2", "2.2 b 3", "2.3 c 4"}, {1, 100, 100, 100}},
        {{"Глава 2 x 1", "2.1 a 2", "2.2 b 3", "2.3 c 4"}, {-1, 10, 10, 10}},
        {{"Текст 1", "1.1 a 2", "1.1.1 b 3", "1.2 c 4"}, {1, 100, 200, 100}},
        {{"1.1 Начало 1"}, {100}},
        // a section after the deeper headings of the one before it keeps its rank
        {{"1 a 1", "1.1 b 1", "1.1.1 c 2", "1.1.1.1 d 2", "1.2 e 3"}, {-2, 10, 200, 300, 10}},
        {{"Глава 1 x 1", "1.1 a 2", "1.1.1 b 3", "1.2 c 4"}, {-1, 10, 200, 10}},
        {{"1. a 1", "1.1. b 1", "1.1.1. c 2", "1.2. d 3"}, {10, 100, 200, 100}},
        {{"1 a 1", "1.1 b 1", "1.2. c 2"}, {-2, 10, 10}},  // with or without the final point
        {{"1.1.1 a 1", "1.2 b 2"}, {200, 100}},
        // and so it does after the unnumbered lines among them, which keep
        // their own codes (a bracket line and a "3D" term are such lines too)
        {{"1 a 1", "1.1 b 1", "1.1.1 c 2", "Обзор 2", "1.1.2 d 3", "1.2 e 4"}, {-2, 10, 200, 1, 200, 10}},
        {{"Глава 2 x 1", "2.1 a 2", "Замечания 3", "2.2 b 4", "Итоги 4", "log10 y 5", "2.3 c 6"},
         {-1, 10, 10, 10, 10, 10, 10}},
        {{"Глава 1 x 1", "Введение 2", "1.1 a 3", "// [", "3D-графика 4", "// ]", "1.2 b 5"},
         {-1, 10, 10, 10, 10, 10, 10}},
        {{"Часть 1 Первая 3", "Предисловие 4", "1.1 Основы 5", "1.2 Методы 9"}, {-5, 1, 10, 10}},
        // a first word mixing signs or letters with digits, or a paragraph
        // sign, is no structure number: the section after it keeps its rank
        {{"Глава 1 Основы 3", "1.1 Понятия 5", "№5. Пример 6", "1.2 Методы 8"}, {-1, 10, 10, 10}},
        {{"Глава 1 Основы 3", "1.1 Понятия 5", "x86. Архитектура 6", "1.2 Методы 8"}, {-1, 10, 10, 10}},
        {{"Глава 1 Основы 3", "1.1 Понятия 5", "§ 3. Обзор 6", "1.2 Методы 8"}, {-1, 10, 10, 10}},
        {{"Глава 1 Основы 3", "1.1 Понятия 5", "log10 Логарифмы 6", "1.2 Методы 8"}, {-1, 10, 10, 10}},
        {{"1. Основы 3", "1.1 Понятия 5", "№5. Пример 6", "1.2 Методы 8", "§5 Обзор 9", "1.3 Итоги 9"},
         {10, 100, 1, 100, 10, 100}},
        {{"Текст 1", "1.1 a 2", "Обзор 3", "1.2 b 4"}, {1, 100, 1, 100}},
        {{"1. a 1", "Обзор 2", "1.1 b 3"}, {10, 1, 100}},
        {{"1.2.3 Текст 5", "1.2.3. Текст 6", "1.2.3.4 Текст 7", "1.2.3.4. Текст 8"}, {200, 200, 300, 300}},
        {{"1.2.3.4.5 a 1", "1.2.3.4.5.6.7.8.9.10 b 2", "1.2.3.4.5.6.7.8.9.10.11 c 3",
          "1.2.3.4.5.6.7.8.9.10.11.12 d 4", "1.2.3.4.5.6.7.8.9.10.11.12. e 5"},
         {400, 900, 910, 910, 1}},  // twelve points and twelve groups: no number, a title
        {{"1-2 Текст 5", "log10 Логарифм 6"}, {1, 1}},
        {{"А.1 Таблицы 200", "Рис.5 Схема 201"}, {100, 100}},
        {{"Глава 1 x 2", "А.1 Таблицы 200"}, {-1, 10}},
        // appendices
        {{"Приложение 250", "Приложение", "Приложение А. Таблицы 250", "А Приложение 250"}, {-2, -2, 10, -2}},
        {{"Приложения к тексту 250"}, {1}},
        // an appendix named by its label is a plain entry, with or without a
        // point after the label, before and after a chapter keyword
        {{"Приложение А Таблицы 7", "Приложение А. Таблицы 7", "Приложение Б Методы 252", "Приложение Б. Методы 252"},
         {10, 10, 10, 10}},
        {{"Глава 1 x 2", "Приложение А Таблицы 7", "Приложение А. Таблицы 7"}, {-1, 10, 10}},
        {{"Appendix A Tables 31", "Приложение Б 40", "Приложение 2 Формулы 50", "ПРИЛОЖЕНИЕ Ё 60"}, {10, 10, 10, 10}},
        {{"Приложение 12. Таблицы 9", "Appendix C. Names 10", "Приложение 2. Формулы 50"}, {10, 10, 10}},
        // the ends of the alphabets
        {{"Appendix Z Index 70", "Приложение А 71", "Приложение Я Словарь 72"}, {10, 10, 10}},
        // a two-digit label on a page that does not begin with its digits
        {{"Глава 3 Итоги 8", "Приложение 12 Таблицы 9"}, {-1, 10}},
        // and on a page that does: only the appendix word and its page make a heading
        {{"Глава 3 Итоги 8", "Приложение 12 Таблицы 11", "Приложение 12. Таблицы 11", "Приложение 12"},
         {-1, 10, 10, -2}},
        // a section after an appendix line keeps the rank of its sibling
        {{"Глава 1 x 2", "1.1 a 3", "Приложение А. Таблицы 4", "1.2 b 5", "Приложение Б Методы 6", "1.3 c 7"},
         {-1, 10, 10, 10, 10, 10}},
        {{"1. a 1", "1.1 b 2", "Приложение А. Таблицы 4", "1.2 c 5", "Приложение Б Методы 6", "1.3 d 7"},
         {10, 100, 10, 100, 10, 100}},
        {{"Appendix a list 31", "Приложение к тексту 40", "Приложение 123 Таблицы 50", "Appendix AB Tables 60"},
         {1, 1, 1, 1}},
        // section sign
        {{"§ 3. Метод 17"}, {10}},
        // lines stored without words
        {{"// [", "Глава 1 2", "// ]"}, {1, -1, 10}},
    };
    for (const LevelCase& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.push_back("// @");
        const StructureRun run = classified(lines);
        std::vector<int> expected = c.codes;
        expected.push_back(0);  // the end mark keeps code 0
        EXPECT_EQ(codes(run), expected) << c.lines.front();
    }
    EXPECT_TRUE(console.records().empty());  // no Roman candidate in these lines
}

// The line that holds the last end mark after its text is classified by
// that text, as it would be on a line of its own before the mark.
TEST_F(ContentsLevels, AnEntryBeforeTheLastEndMarkHasTheCodeOfItsText) {
    const StructureRun run = classified({"Глава 1 2", "1.1 x 3", "Глава 2 Конец 5 // @", "Хвост 6"});
    EXPECT_EQ(codes(run), (std::vector<int>{-1, 10, -1, 0}));
    EXPECT_EQ(run.pass_end, 3);
    EXPECT_EQ(run.lines[2].page, 5);
    const StructureRun numbered = classified({"1 a 1", "1.1 b 2", "1.1.1 c 3 // @"});
    EXPECT_EQ(codes(numbered), (std::vector<int>{-2, 10, 200}));
}

TEST_F(ContentsLevels, LinesFromTheEndMarkOnKeepCodeZero) {
    const StructureRun run = classified({"Глава 1 2", "// @", "Глава 2 3", "1.1 x 4"});
    EXPECT_EQ(codes(run), (std::vector<int>{-1, 0, 0, 0}));
    EXPECT_EQ(run.pass_end, 2);
}

TEST_F(ContentsLevels, WithoutEndMarkEveryLineIsClassified) {
    const StructureRun run = classified({"Глава 1 2", "Текст 3", "Index 9"});
    EXPECT_EQ(run.pass_end, 0);
    EXPECT_EQ(codes(run), (std::vector<int>{-1, 10, 10}));
}

TEST_F(ContentsLevels, LongFirstWordIsJudgedByItsFirst150Characters) {
    std::string number;
    for (int i = 0; i < 100; ++i) number += "1.";
    const StructureRun run = classified({number + " Текст 5", "// @"});
    EXPECT_EQ(run.lines[0].first_word_length, 200);
    EXPECT_EQ(run.lines[0].point_count, 75);
    EXPECT_EQ(run.lines[0].number_groups, 75);
    EXPECT_EQ(run.lines[0].structure_code, 910);
}

TEST_F(ContentsLevels, Counters) {
    const StructureRun run = classified({"1.2.3. a 1", "1.1. b 2", "1 c 3", "Глава 1 4", "// @"});
    EXPECT_EQ(run.numbered_level_count[2], 1);  // 300, replaced by 200
    EXPECT_EQ(run.numbered_level_count[1], 1);
    EXPECT_EQ(run.numbered_level_count[0], 2);  // "1.1." by rule 1 and by the previous-line rule
    EXPECT_EQ(run.bare_chapter_count, 1);
    EXPECT_EQ(run.chapter_keyword_count, 1);
}

TEST_F(ContentsLevels, RomanNumeralChapters) {
    quillary::testing::ScriptedAnswers answers({"x", "n", "q", "g", "n"});
    const StructureRun run = classified({"IV. Заключение 120", "Текст 121", "V. Итоги 130", "MIX 5", "// @"});
    EXPECT_EQ(answers.consumed(), 5u);  // the rank is asked once
    EXPECT_EQ(codes(run), (std::vector<int>{-3, 10, -3, 10, 0}));
    EXPECT_EQ(run.numbered_chapter_count, 2);
    EXPECT_TRUE(console.contains("i=1"));
    EXPECT_TRUE(console.contains("i=3"));
    EXPECT_TRUE(console.contains(testing::oem(" Это 'ЧАСТЬ' или 'ГЛАВА' или подблок ГЛАВЫ - p/g/pg ? ")));
    EXPECT_EQ(platform::console_current_attribute(), 0x1A9);
}

TEST_F(ContentsLevels, RomanNumeralRanks) {
    struct Case {
        std::vector<std::string> answers;
        int code;
    };
    const Case cases[] = {{{"n", "p"}, -5}, {{"n", "pg"}, -11}, {{"n", "px", "P", "g"}, -3}};
    for (const Case& c : cases) {
        quillary::testing::ScriptedAnswers answers(c.answers);
        const StructureRun run = classified({"XL Раздел 5", "// @"});
        EXPECT_EQ(answers.consumed(), c.answers.size());
        EXPECT_EQ(run.lines[0].structure_code, c.code) << c.answers.back();
    }
}

TEST_F(ContentsLevels, AbbreviationAnswers) {
    // "a" then an empty answer: the next candidate is asked again.
    {
        quillary::testing::ScriptedAnswers answers({"a", "", "a", "y"});
        const StructureRun run = classified({"XL Раздел 5", "Текст 6", "VI 7", "XX 8", "// @"});
        EXPECT_EQ(answers.consumed(), 4u);
        EXPECT_EQ(codes(run), (std::vector<int>{1, 1, 1, 1, 0}));
    }
    // "a" then "y": no further question in the run.
    {
        quillary::testing::ScriptedAnswers answers({"a", "y"});
        const StructureRun run = classified({"I. Начало 5", "II. Конец 6", "// @"});
        EXPECT_EQ(answers.consumed(), 2u);
        EXPECT_EQ(codes(run), (std::vector<int>{10, 10, 0}));
    }
}

TEST_F(ContentsLevels, CorrectedLinesAreNotAskedAgain) {
    state().corrected_line_starts = {"XL", "VI        "};
    quillary::testing::ScriptedAnswers answers({"n", "g", "n"});
    const StructureRun run = classified({"XL Раздел 5", "XX Другое 6", "VI 7", "// @"});
    // Candidate 1 matches entry 1; candidate 2 does not match entry 2; candidate 3 has no entry.
    EXPECT_EQ(answers.consumed(), 3u);
    EXPECT_EQ(codes(run), (std::vector<int>{1, -3, -3, 0}));
}

}  // namespace
}  // namespace quillary::contents
