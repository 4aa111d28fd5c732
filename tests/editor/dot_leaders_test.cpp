#include <gtest/gtest.h>

#include "editor/dot_leaders.hpp"
#include "editor_support.hpp"
#include "platform/files.hpp"
#include "subject_index/state.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

// The cleaned text of a contents of the given lines (no question asked);
// `page` receives the subject-index heading page found.
Lines cleaned(const Lines& in, int* page = nullptr) {
    BookFolder book(in);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_dot_leaders(book, {});
    EXPECT_TRUE(o.ok());
    if (page) *page = subject_index::state().index_heading_page;
    return book.contents();
}

TEST(DotLeaders, LineByLine) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Введение........5", "Введение 5"},
        {"Введение.......5", "Введение. 5"},  // pairs go from the end: one point stays
        {"Введение . . . . . 5", "Введение 5"},
        {"Что дальше... 12", "Что дальше. 12"},
        {"Два  пробела   здесь 3", "Два пробела здесь 3"},
        {"   Отступ 4", " Отступ 4"},
        {"Тильда~внутри 6", "Тильда внутри 6"},
        {"Хвост .......", "Хвост "},
        {"....", " "},
        {"Глава 5 Введение 7", "Глава 5. Введение 7"},
        {"Том 2", "Том 2."},
        {"{_2 2", "{_2. 2"},  // the second word's text is found inside the marker
        {"Глава 5. Введение 7", "Глава 5. Введение 7"},
        {"Глава V Основы 9", "Глава V Основы 9"},
        {"Томас 5 Рассказ", "Томас 5 Рассказ"},
        {"Частью 5 Рассказ", "Частью 5. Рассказ"},
        {",,,", ",,,"},
    };
    for (const Case& c : cases) {
        const Lines out = cleaned({c.in});
        ASSERT_EQ(out.size(), 2u) << c.in;
        EXPECT_EQ(out[0], c.out) << c.in;
        EXPECT_EQ(out[1], "// @  ");
    }
}

TEST(DotLeaders, EmptyLinesGoAndTheEndMarkIsAdded) {
    EXPECT_EQ(cleaned({"", "Введение 5", "   ", "Глава 1. Основы 7", ""}),
              (Lines{"Введение 5", "Глава 1. Основы 7", "// @  "}));
    EXPECT_EQ(cleaned({}), (Lines{"// @  "}));
}

TEST(DotLeaders, AnExistingEndMarkIsKept) {
    int page = 0;
    EXPECT_EQ(cleaned({"Введение 5", "// @", "Предметный указатель 300"}, &page),
              (Lines{"Введение 5", "// @", "Предметный указатель 300"}));
    EXPECT_EQ(page, 300);
}

TEST(DotLeaders, SubjectIndexHeadingGetsTheEndMarkAndGivesItsPage) {
    int page = 0;
    EXPECT_EQ(cleaned({"Глава 1. Основы 7", "Предметный указатель .......... 345"}, &page),
              (Lines{"Глава 1. Основы 7", "// @  ", "Предметный указатель 345"}));
    EXPECT_EQ(page, 345);
}

TEST(DotLeaders, SubjectIndexHeadingForms) {
    struct Case {
        std::string line;
        bool heading;
        int page;
    };
    const Case cases[] = {
        {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ 401", true, 401},
        {"Index 312", true, 312},
        {"INDEX ... 17", true, 17},
        {"Subject index 250", true, 250},
        {"Subject Index 250", false, 0},  // "Index" inside adds its position: the sum is 10
        {"Index of names 312", false, 0},
        {"Предметный указатель 12 и 13", true, 0},  // two numbers: the page stays unknown
        {"Алфавитный Index 5", false, 0},  // the word stands too far right
        {"См. Index 5", true, 5},
    };
    for (const Case& c : cases) {
        int page = -1;
        const Lines out = cleaned({"Введение 5", c.line}, &page);
        if (c.heading) {
            ASSERT_EQ(out.size(), 3u) << c.line;
            EXPECT_EQ(out[1], "// @  ") << c.line;
        } else {
            ASSERT_EQ(out.size(), 3u) << c.line;
            EXPECT_EQ(out[2], "// @  ") << c.line;
        }
        EXPECT_EQ(page, c.page) << c.line;
    }
}

TEST(DotLeaders, AddressesInCommandAndLinkLinesStay) {
    EXPECT_EQ(cleaned({"// Link_to_Catalog=../../Catalog/Catalog_Library.djvu"}),
              (Lines{"// Link_to_Catalog=../../Catalog/Catalog_Library.djvu", "// @  "}));
    EXPECT_EQ(cleaned({"<a href=\"../pages/ch1..htm\">Глава 1</a> ........ 5"}),
              (Lines{"<a href=\"../pages/ch1..htm\">Глава 1</a> 5", "// @  "}));
    EXPECT_EQ(cleaned({"см. http://example.org/~user/a..b  ....  9"}),
              (Lines{"см. http://example.org/~user/a..b 9", "// @  "}));
    // Outside such lines a slash is text like any other.
    EXPECT_EQ(cleaned({"Вход/выход........ 8"}), (Lines{"Вход/выход 8", "// @  "}));
}

TEST(DotLeaders, RunningHeadQuestion) {
    struct Case {
        std::vector<std::string> answers;
        Lines out;
        std::size_t used;
    };
    const Lines text = {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "Contents 6", "Глава 1. Основы 7", "Оглавление 8",
                        "1.1 Цели 9"};
    const Case cases[] = {
        // "k": this line and every later one with a question word go, without asking.
        {{"k"}, {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "Глава 1. Основы 7", "1.1 Цели 9", "// @  "}, 1},
        // "o" keeps the line; the next one is asked about again.
        {{"o", "k"}, {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "Contents 6", "Глава 1. Основы 7", "1.1 Цели 9", "// @  "}, 2},
        {{"o", "o"}, {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "Contents 6", "Глава 1. Основы 7", "Оглавление 8", "1.1 Цели 9", "// @  "}, 2},
        // Upper case and the Cyrillic letter are wrong answers.
        {{"K", "к", "", "k"}, {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "Глава 1. Основы 7", "1.1 Цели 9", "// @  "}, 4},
    };
    for (const Case& c : cases) {
        BookFolder book(text);
        quillary::testing::ConsoleCapture console;
        const Outcome o = run_dot_leaders(book, c.answers);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.answers_used, c.used);
        EXPECT_EQ(book.contents(), c.out) << c.answers.front();
    }
}

TEST(DotLeaders, RunningHeadQuestionRepeatsItsTwoLinesOnly) {
    BookFolder book({"Contents 6"});
    quillary::testing::ConsoleCapture console;
    run_dot_leaders(book, {"x", "o"});
    EXPECT_EQ(console_count(console, "Contents 6"), 1);
    EXPECT_EQ(console_count(console, "Просмотрите текст оглавления и примите решение:"), 2);
    EXPECT_EQ(console_count(console, "\"Contents/Оглавление\"  колонтитул (k) или  строка оглавления (o)? - k/o"), 2);
}

TEST(DotLeaders, EndOfInputAtTheQuestionLeavesTheFile) {
    BookFolder book({"Contents 6", "Введение . . . 5"});
    const std::string before = book.contents_bytes();
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_dot_leaders(book, {});
    EXPECT_EQ(o.stop, platform::ExitStatus::input);
    EXPECT_EQ(book.contents_bytes(), before);
}

TEST(DotLeaders, TheMarkerIsLeftToTheEditor) {
    BookFolder book({"Введение 5"});
    quillary::testing::ConsoleCapture console;
    run_dot_leaders(book, {});
    EXPECT_FALSE(book.marked_done());
}

TEST(DotLeaders, MissingFileIsReportedAndNotCreated) {
    BookFolder book({});
    std::filesystem::remove(book.dir().path() / BookFolder::kContents);
    EXPECT_THROW(DELETE_OTTOCHIJA(BookFolder::kContents), platform::FileError);
    EXPECT_FALSE(platform::file_exists(BookFolder::kContents));
}

TEST(DotLeaders, LongLinesKeepTheirCharacters) {
    std::string title(3000, 'x');
    const Lines out = cleaned({title + " ...... 5"});
    EXPECT_EQ(out[0], title + " 5");
}

}  // namespace
}  // namespace quillary::editor::test
