#include <gtest/gtest.h>

#include "editor/views.hpp"
#include "editor_support.hpp"
#include "params/parameters.hpp"
#include "platform/console.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

class Views : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
    quillary::testing::ConsoleCapture console;
};

TEST_F(Views, CopyTextCont1DropsEmptyLinesJustifiesAndAppliesTheCommand) {
    Lines src = {"kept before"};
    COPY_TEXT_CONT1({w("  Введение 5  "), "", "   ",
                     "  // valid characters around the page number={(,)}"},
                    src);
    EXPECT_EQ(src, (Lines{"kept before", w("Введение 5"), "// valid characters around the page number={(,)}"}));
    EXPECT_EQ(params::book().valid_characters_on, 1);
    EXPECT_EQ(params::book().valid_characters.characters, "(,)");
}

TEST_F(Views, CopyTextCont1KeepsLongLines) {
    Lines src;
    COPY_TEXT_CONT1({std::string(7000, 'a')}, src);
    ASSERT_EQ(src.size(), 1u);
    EXPECT_EQ(src[0].size(), 7000u);
}

TEST_F(Views, DisplayOfTextContentShowsTheWindow) {
    const Lines out = wv({"первая", "вторая"});
    const Lines src = wv({"первая", "вторая", "третья", "четвертая"});
    DISPLAY_OF_TEXT_CONTENT(out, src, 4, 2, 2);
    const Lines c = console_utf8(console);
    // An empty line, the line before, the disputed line, the source lines after it.
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[0], "");
    EXPECT_EQ(c[1], " первая");
    EXPECT_EQ(c[2], " вторая");
    EXPECT_EQ(c[3], " третья");
    EXPECT_EQ(c[4], " четвертая");
    EXPECT_EQ(c[5], " Выше представлен фрагмент текста оглавления из 10 строк.");
    EXPECT_EQ(console.records()[2].attribute, 458);
    EXPECT_EQ(console.records()[3].attribute, 14);
    EXPECT_EQ(c.back(), "    Первая СПОРНАЯ СТРОКА подсвечена КРАСНЫМ фоном.");
}

TEST_F(Views, DisplayOfTextContentShowsAtMostFourLinesBefore) {
    const Lines out = wv({"a1", "a2", "a3", "a4", "a5", "a6"});
    DISPLAY_OF_TEXT_CONTENT(out, {}, 0, 6, 6);
    const Lines c = console_utf8(console);
    EXPECT_EQ(c[1], " a2");
    EXPECT_EQ(c[5], " a6");
    EXPECT_EQ(console_count(console, "a1"), 0);
}

// A disputed line longer than the console, and the line before it, are shown
// whole over two records each: the user judges the line by all of it.
TEST_F(Views, TheWindowsShowALongDisputedLineWhole) {
    const std::string tail = " — окончание строки, которое раньше пропадало 117";
    const std::string longer = "Глава 3. Очень длинное название главы о свете, почве, поливе и пересадке растений" + tail;
    const Lines out = wv({longer, longer});
    const Lines src = wv({longer, longer, "после"});
    for (const bool nosp : {false, true}) {
        console.clear();
        if (nosp) DISPLAY_OF_TEXT_NOSP(out, src, 3, 2, 2, 0);
        else DISPLAY_OF_TEXT_CONTENT(out, src, 3, 2, 2);
        std::string shown;
        for (const auto& r : console.records()) shown += r.shown.substr(1);
        std::size_t whole = 0;
        for (std::size_t at = shown.find(longer); at != std::string::npos; at = shown.find(longer, at + 1)) ++whole;
        EXPECT_EQ(whole, 2u) << nosp << "\n" << console.utf8();
    }
}

TEST_F(Views, DisplayOfTextNospShowsTheRunAndTheNormalLine) {
    const Lines out = wv({"до", "спорная"});
    const Lines src = wv({"до", "спорная", "x1", "x2", "нормальная", "после"});
    DISPLAY_OF_TEXT_NOSP(out, src, 6, 2, 2, 2);
    const Lines c = console_utf8(console);
    ASSERT_GE(c.size(), 6u);
    EXPECT_EQ(c[1], " до");
    EXPECT_EQ(c[2], " спорная");
    EXPECT_EQ(c[3], " x1");
    EXPECT_EQ(c[4], " x2");
    EXPECT_EQ(c[5], " нормальная");
    EXPECT_EQ(console.records()[5].attribute, 172);
    EXPECT_FALSE(console_has(console, "после"));
    EXPECT_EQ(platform::console_current_attribute(), 169);
}

TEST_F(Views, DisplayOfTextNospOnTheFirstLineHasNoLineBefore) {
    const Lines out = wv({"спорная"});
    const Lines src = wv({"спорная", "нормальная"});
    DISPLAY_OF_TEXT_NOSP(out, src, 2, 1, 1, 0);
    const Lines c = console_utf8(console);
    EXPECT_EQ(c[1], " спорная");
    EXPECT_EQ(c[2], " нормальная");
}

TEST_F(Views, VerifyAsciiCounts) {
    struct Case {
        std::string text;
        int no;
    };
    const Case cases[] = {
        {"Глава 1. Introduction, часть 2", 0},
        {"Слово «цитата»", 2},
        {"Внимание!", 1},
        {"Итоги — выводы", 0},
        {"Ёлка и ёж", 0},
        {"A–B “quoted” €5", 0},
        {"x № 5 (a) [b] {c} ~@#$%^&*_-+=\\|;:<>?/\"'`", 0},
    };
    for (const Case& c : cases) {
        const std::string line = w(c.text);
        EXPECT_EQ(VERIFY_ASCII(line, static_cast<int>(line.size())), c.no) << c.text;
    }
}

TEST_F(Views, VerifyAsciiShowsTheLineWithARuler) {
    const std::string line = w("Слово «цитата»");
    VERIFY_ASCII(line, static_cast<int>(line.size()));
    const Lines c = console_utf8(console);
    EXPECT_TRUE(console_has(console, "цитата"));
    EXPECT_TRUE(console_has(console, " В данной строке обнаружены не символы кода ASCII"));
    EXPECT_TRUE(console_has(console, "NO= 2"));
    EXPECT_TRUE(console_has(console, "123456789111111111122222222223333333333444444444455555555556666666666777"));
    // The marked copy: blanks where allowed characters stood, the two marks in
    // their columns ("«" and "»", which the console's code page lacks, as the
    // look-alike "\"").
    const Lines lines = console.lines();
    const std::string marked = lines[lines.size() - 3];
    EXPECT_EQ(marked, std::string(" ") + std::string(6, ' ') + "\"" + std::string(6, ' ') + "\"");
}

TEST_F(Views, VerifyAsciiMarksOnlyTheFirst72Columns) {
    std::string line(100, 'a');
    line[79] = '!';
    EXPECT_EQ(VERIFY_ASCII(line, 100), 1);
    const Lines lines = console.lines();
    const std::string marked = lines[lines.size() - 3];
    EXPECT_EQ(marked.find('!'), std::string::npos);
}

TEST_F(Views, CalculateNoBlanksAllowedCharacters) {
    std::string s = "LR12.,!x";
    EXPECT_EQ(CALCULATE_NO(s, 8), 2);
    EXPECT_EQ(s, "      !x");
}

}  // namespace
}  // namespace quillary::editor::test
