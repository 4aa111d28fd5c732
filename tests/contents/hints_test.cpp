#include <gtest/gtest.h>

#include <algorithm>

#include "contents/structure.hpp"
#include "contents_support.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"

namespace quillary::contents {
namespace {

using testing::oem;
using testing::w;

constexpr PageListTask kProposePages{1, 2};

class ContentsHints : public ::testing::Test {
protected:
    void SetUp() override {
        quillary::testing::reset_all_areas();
        params::book().name_base = "b1";
        quillary::testing::write_bytes(dir.path() / "param_b1.txt",
                                       " name_base=b1\n probably no pages = \n shift=0\n");
    }
    void TearDown() override { quillary::testing::reset_all_areas(); }

    // Structures the lines with the given task; returns the parameter file's records.
    std::vector<std::string> run(const std::vector<std::string>& lines, PageListTask task,
                                 std::vector<std::string> answers = {}) {
        std::string text;
        for (const std::string& line : lines) text += w(line) + "\n";
        quillary::testing::write_bytes(dir.path() / "content_b1.txt", text);
        quillary::testing::ScriptedAnswers scripted(std::move(answers));
        STRUCTURE_TO_CONTENT("content_b1.txt", task);
        consumed = scripted.consumed();
        return platform::read_lines("param_b1.txt");
    }

    quillary::testing::TempDir dir;
    quillary::testing::ConsoleCapture console;
    std::size_t consumed = 0;
};

const std::vector<std::string> kChapters = {"Глава 1 Начало 5", "Введение 8", "Глава 2 Конец 20", "Заключение 30", "// @"};

TEST_F(ContentsHints, ProposesThePagesBeforeTheHeadings) {
    // The two headings, then every stored line (there is no numbered heading);
    // the end-mark line has no page. The odd pages bring a warning and a pause.
    const std::vector<std::string> param = run(kChapters, kProposePages, {""});
    EXPECT_EQ(consumed, 1u);
    ASSERT_EQ(param.size(), 3u);
    EXPECT_EQ(text::used(param[1]), "probably no pages = 4  19  4  7  19  29");
    EXPECT_TRUE(console.contains(oem(" В Н И М А Н И Е. В списке удаленных страниц имеются нечетные номера страниц.")));
}

TEST_F(ContentsHints, NothingProposedWithoutTheTask) {
    for (const PageListTask task : {PageListTask{0, 2}, PageListTask{1, 1}, PageListTask{}}) {
        const std::vector<std::string> param = run(kChapters, task);
        EXPECT_EQ(param[1], " probably no pages = ");
        EXPECT_EQ(consumed, 0u);
    }
}

TEST_F(ContentsHints, TailAfterTheLastNumberedHeadingAndSkippedPages) {
    // Headings on page 1 and without a page add nothing; a page twice is proposed twice.
    const std::vector<std::string> param = run(
        {"Введение 3", "Глава 1 Начало 1", "Глава 2 Середина", "Глава 3 Конец 11", "Глава 4 Итог 11",
         "1.1.1 Раздел 12", "Хвост 15", "// @"},
        kProposePages);
    EXPECT_EQ(consumed, 0u);  // only even pages
    EXPECT_EQ(text::used(param[1]), "probably no pages = 10  10  14");
}

TEST_F(ContentsHints, PlainContentsAsksBeforeProposing) {
    const std::vector<std::string> lines = {"Введение 3", "Обзор 5", "Итоги 9", "// @"};
    std::vector<std::string> param = run(lines, kProposePages, {"x", "n"});
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(param[1], " probably no pages = ");
    EXPECT_TRUE(console.contains(oem("Надо ли в таком случае выводить список-подсказку -  y/n ? ")));

    param = run(lines, kProposePages, {"y"});
    EXPECT_EQ(consumed, 1u);
    EXPECT_EQ(text::used(param[1]), "probably no pages = 2  4  8");
}

TEST_F(ContentsHints, MissingChapterRankWarning) {
    run({"Часть 1 Первая 3", "Предисловие 4", "1.1 Основы 5", "1.1.1 Понятия 6", "1.2 Методы 9", "// @"}, {}, {""});
    EXPECT_EQ(consumed, 1u);
    EXPECT_TRUE(console.contains(oem(" В Н И М А Н И Е. В оглавлении отсутствует структура ранга ГЛАВА, однако ")));
    // The long lines are shown in full, continued on the next console line.
    const std::vector<std::string> lines = console.lines();
    const auto at = std::find(lines.begin(), lines.end(),
                              oem(" Поскольку имеется структура ранга ЧАСТЬ, то повидимому реальный ее ранг - ГЛАВ"));
    ASSERT_NE(at, lines.end()) << console.utf8();
    EXPECT_EQ(*(at + 1), oem(" А."));

    console.clear();
    run({"Предисловие 4", "1.1 Основы 5", "1.2 Методы 9", "// @"}, {}, {""});
    EXPECT_EQ(consumed, 1u);
    EXPECT_FALSE(console.contains(oem("Поскольку имеется структура ранга ЧАСТЬ")));

    // Sections right under the part, with or without an unnumbered line
    // before them, are plain entries: nothing counts for the warning.
    for (const char* before : {"Предисловие 4", ""}) {
        console.clear();
        run({"Часть 1 Первая 3", before, "1.1 Основы 5", "1.2 Методы 9", "// @"}, {});
        EXPECT_EQ(consumed, 0u) << before;
        EXPECT_FALSE(console.contains(oem(" В Н И М А Н И Е."))) << before;
    }

    console.clear();
    run({"Часть 1 Первая 3", "Глава 1 Начало 4", "1.1 Основы 5", "1.2 Методы 9", "// @"}, {});
    EXPECT_EQ(consumed, 0u);
    EXPECT_FALSE(console.contains(oem(" В Н И М А Н И Е.")));
}

}  // namespace
}  // namespace quillary::contents
