#include <gtest/gtest.h>

#include "contents_support.hpp"
#include "params/parameters.hpp"
#include "support/areas.hpp"
#include "contents/heading.hpp"
#include "text/buffer.hpp"

namespace quillary::contents {
namespace {

using testing::u;
using testing::w;

class ContentsHeading : public ::testing::Test {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    void TearDown() override { quillary::testing::reset_all_areas(); }

    // The line rewritten as the writer does it: the stored facts come from
    // the first pass over the same line.
    static std::string rewritten(const std::string& utf8_line, int code) {
        StructureRun run = testing::after_first_pass({utf8_line});
        StoredLine stored = run.lines.at(0);
        stored.structure_code = code;
        std::string line = w(utf8_line);
        rewrite_heading(line, stored);
        remove_star_word(line, stored);
        return u(text::used(line));
    }
};

TEST_F(ContentsHeading, RankHeadingsInBold) {
    struct Case {
        std::string line;
        int code;
        std::string result;
    };
    const Case cases[] = {
        {"Глава 1. Введение 15", -1, "<b>Глава 1. Введение </b> 15"},
        {"Часть первая", -5, "<b>Часть первая</b>"},
        {"{_Г Название 7", -1, "<b> Название </b> 7"},
        {"БЛОК_Ч Вторая часть 30", -5, "<b> Вторая часть </b> 30"},
        {"{_ЧБЛОК_Ч Третья 31", -5, "<b>БЛОК_Ч Третья </b> 31"},  // the braces win
        {"}_Г Итог 9", -1, " Итог  9"},                        // a closing brace: no bold
        {"Глава 5 Обзор 40,", -1, "<b>Глава 5 Обзор </b> 40"},  // text after the page is dropped
        {"Глава 6 Обзор 40.", -1, "<b>Глава 6 Обзор </b> 40"},
        {"Глава 7 Обзор x40", -1, "<b>Глава 7 Обзор x40</b>"},  // a number glued to a word is no page
        {"{_5 Упражнения", -11, "<b> Упражнения</b>"},
        {"Глава 1. Введение 15", 10, "Глава 1. Введение 15"},   // other codes: unchanged
        {"Глава 1. Введение 15", 0, "Глава 1. Введение 15"},
        {"}_Г Итог 9", -7, "}_Г Итог 9"},                      // block ends are written as they stand
    };
    for (const Case& c : cases) EXPECT_EQ(rewritten(c.line, c.code), c.result) << c.line;
}

TEST_F(ContentsHeading, VolumeTagJoinsThePagePart) {
    params::book().volumes = 2;
    EXPECT_EQ(rewritten("Глава 1. Введение II, 15", -1), "<b>Глава 1. Введение </b> II, 15");
}

TEST_F(ContentsHeading, StarWord) {
    EXPECT_EQ(rewritten("*Примечание текст 5", 10), " текст 5");
    EXPECT_EQ(rewritten("*1.1 Примечание 5", 100), " Примечание 5");
    EXPECT_EQ(rewritten("*Примечание текст 5", -1), "<b>*Примечание текст </b> 5");  // not for headings
}

}  // namespace
}  // namespace quillary::contents
