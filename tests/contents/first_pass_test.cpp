#include <gtest/gtest.h>

#include "contents/structure.hpp"
#include "contents_support.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::contents {
namespace {

using namespace quillary::literals;
using testing::after_first_pass;
using testing::w;

class ContentsFirstPass : public ::testing::Test {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;
};

TEST_F(ContentsFirstPass, StoresWordsPageAndLengths) {
    const StructureRun run = after_first_pass({"   Глава 3 Метод 45", "Введение~5", "Обзор 125-130", "Итоги", "Конец 0",
                                      "§ 12. Введение 5", "Слово 1999"});
    ASSERT_EQ(run.lines.size(), 7u);
    const StoredLine& chapter = run.lines[0];
    EXPECT_EQ(chapter.text, w("Глава 3 Метод 45"));
    EXPECT_EQ(chapter.words[0], w("Глава"));
    EXPECT_EQ(chapter.words[1], "3");
    EXPECT_EQ(chapter.words[2], "45");
    EXPECT_EQ(chapter.first_word_length, 5);
    EXPECT_EQ(chapter.last_word_length, 2);
    EXPECT_EQ(chapter.page, 45);
    EXPECT_EQ(chapter.last_word_digit_column, 1);

    EXPECT_EQ(run.lines[1].words[0], w("Введение~5"));  // one word: also the last
    EXPECT_EQ(run.lines[1].words[1], "");
    EXPECT_EQ(run.lines[1].page, 5);
    EXPECT_EQ(run.lines[1].last_word_digit_column, 10);
    EXPECT_EQ(run.lines[2].page, 125);
    EXPECT_EQ(run.lines[3].page, 0);
    EXPECT_EQ(run.lines[3].last_word_digit_column, 0);
    EXPECT_EQ(run.lines[4].page, 0);
    EXPECT_EQ(run.lines[4].last_word_digit_column, 0);
    EXPECT_EQ(run.lines[5].words[0], w("§ 12."));
    EXPECT_EQ(run.lines[5].first_word_length, 5);
    EXPECT_EQ(run.lines[5].page, 5);
    EXPECT_EQ(run.lines[6].page, 1999);
    EXPECT_EQ(run.last_analysed_line, 7);
    EXPECT_EQ(run.record_number, 7);
    EXPECT_TRUE(console.records().empty());
}

TEST_F(ContentsFirstPass, SkipsLinesThatAreNoEntries) {
    const StructureRun run = after_first_pass({
        "<h4>ОГЛАВЛЕНИЕ</h4>",                              // HTML: not stored
        "",                                                 // empty
        "    ",                                             // blanks
        "* Книга href=x.djvu",                              // book line
        "// book_bias=2",                                   // command
        "  // valid characters around the page number={,}",  // command
        "Текст // valid characters around the page number=no",
        "// [",                                             // block open: stored, no words
        "Раздел текста // примечание 5",                    // entry with a comment: stored, no words
        "// ]",
        "Глава 1 5",
    });
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0].text, "// [");
    EXPECT_EQ(run.lines[0].words, LineWords{});
    EXPECT_EQ(run.lines[1].words, LineWords{});
    EXPECT_EQ(run.lines[1].page, 0);
    EXPECT_EQ(run.lines[3].page, 5);
    EXPECT_EQ(run.record_number, 11);
    EXPECT_EQ(run.after_end, 0);
}

TEST_F(ContentsFirstPass, NothingStored) {
    const StructureRun run = after_first_pass({"<h4>TABLE OF CONTENTS</h4>", "// comment", ""});
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.after_end, 0);
    EXPECT_EQ(run.last_analysed_line, 0);
}

TEST_F(ContentsFirstPass, ListLinesOnlyWhileAbsoluteNumbering) {
    const StructureRun run = after_first_pass({
        "L IST of figures 3",                 // numbering off: an entry
        "// absolute_page_number=1",
        "L IST of tables 4",                  // a list line: dropped
        "L IST and L ist 5",                  // both forms: stored
        "Список 6",                           // not the spaced form: stored
        "// absolute_page_number=0",
        "L IST of maps 7",                    // an entry again
    });
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0].page, 3);
    EXPECT_EQ(run.lines[1].page, 5);
    EXPECT_EQ(run.lines[2].page, 6);
    EXPECT_EQ(run.lines[3].page, 7);
}

TEST_F(ContentsFirstPass, EndMarkAndIndexHeading) {
    const StructureRun run = after_first_pass({"Глава 1 3", "SUBJECT INDEX 40", "Указатель 41", "INDEX 42", "Ещё 43",
                                      "Index 44"});
    EXPECT_EQ(run.index_line, 4);  // the first word holds INDEX
    EXPECT_EQ(run.after_end, 1);
    EXPECT_EQ(run.last_analysed_line, 6);
    EXPECT_EQ(run.lines.size(), 6u);

    const StructureRun marked = after_first_pass({"Глава 1 3", "// @", "Index 44", "Конец // @ 9", "Ещё 45"});
    EXPECT_EQ(marked.end_line, 4);
    EXPECT_EQ(marked.index_line, 0);  // after the end the index test no longer applies
    EXPECT_EQ(marked.last_analysed_line, 5);
    EXPECT_EQ(marked.after_end, 1);
}

TEST_F(ContentsFirstPass, LongPageNumberIsReportedUnlessALink) {
    quillary::testing::ScriptedAnswers answers({""});
    const StructureRun run = after_first_pass({"Введение 12345", "Книга href=\"a.djvu\" 123456", "Обзор 1999"});
    EXPECT_EQ(answers.consumed(), 1u);  // one pause
    EXPECT_EQ(run.lines[0].page, 12345);
    EXPECT_EQ(run.lines[1].page, 12345);  // five digits read
    EXPECT_EQ(run.lines[2].page, 1999);
    EXPECT_TRUE(console.contains(testing::oem("Номер страницы превосходит  значение 9999 ? Или в конце строки")));
    EXPECT_TRUE(console.contains(testing::oem("Введение 12345")));
    EXPECT_TRUE(console.contains(std::string(67, '-')));
}

struct StructureCase {
    std::string line;
    std::vector<std::string> answers;  // empty: no warning expected
    int structure_error;
};

TEST_F(ContentsFirstPass, StructureNumberCheck) {
    const StructureCase cases[] = {
        {"1 2 Appendix A 7", {"y"}, 0},
        {"1 2 Appendix A 7", {"n"}, 1},
        {"1 2 Appendix A 7", {"Y", "x", "y"}, 0},   // only lower case counts
        {"1.2 345 Appendix", {}, 0},
        {"Приложение 1 2", {}, 0},
        {"1 2D Приложение 3", {}, 0},              // a "2D" term is no number
        {"1 Приложение 2", {}, 0},                 // second word is no number
        {"1 2 Приложение 7", {}, 0},               // the Cyrillic words count in columns 1 to 4 only
    };
    for (const StructureCase& c : cases) {
        console.clear();
        quillary::testing::ScriptedAnswers answers(c.answers);
        const StructureRun run = after_first_pass({c.line});
        EXPECT_EQ(answers.consumed(), c.answers.size()) << c.line;
        EXPECT_EQ(run.structure_error, c.structure_error) << c.line;
        EXPECT_EQ(console.contains(testing::oem(" ВНИМАНИЕ:  В строке  Line=    1   :")), !c.answers.empty()) << c.line;
    }
}

TEST_F(ContentsFirstPass, LaterAnswerDecides) {
    quillary::testing::ScriptedAnswers answers({"n", "y"});
    const StructureRun run = after_first_pass({"1 2 Appendix 7", "Текст 8", "3 4 Appendix 9"});
    EXPECT_EQ(answers.consumed(), 2u);
    EXPECT_EQ(run.structure_error, 0);
    EXPECT_TRUE(console.contains(testing::oem(" ВНИМАНИЕ:  В строке  Line=    3   :")));
}

TEST_F(ContentsFirstPass, AfterTheEndNoStructureWarning) {
    const StructureRun run = after_first_pass({"// @", "1 2 Appendix 7"});
    EXPECT_EQ(run.structure_error, 0);
    EXPECT_TRUE(console.records().empty());
}

TEST_F(ContentsFirstPass, UnconfirmedStructureErrorStopsTheRun) {
    quillary::testing::TempDir dir;
    quillary::testing::write_bytes(dir.path() / "content.txt", w("1 2 Appendix A 7\n"));
    quillary::testing::ScriptedAnswers answers({"n", ""});
    try {
        STRUCTURE_TO_CONTENT("content.txt");
        FAIL() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_EQ(answers.consumed(), 2u);
    EXPECT_TRUE(console.contains(testing::oem(" Из-за обнаруженных ошибок программа завершит работу.")));
    EXPECT_TRUE(console.contains("Press Enter to stop" + std::string(59, ' ') + "."));
    // The copy was opened before the pass and stays empty.
    EXPECT_EQ(quillary::testing::read_bytes(dir.path() / "TEMP" / "content.txt"), "");
}

}  // namespace
}  // namespace quillary::contents
