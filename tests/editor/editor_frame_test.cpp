#include <gtest/gtest.h>

#include "editor/editor.hpp"
#include "editor_support.hpp"
#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"

namespace quillary::editor::test {
namespace {

using Lines = std::vector<std::string>;

const Lines kPlain = {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5",         "Глава 1. Основы 7",       "1.1 Цели 9",
                      "1.2 Итоги 11",        "// @",               "Предметный указатель 300"};

TEST(EditorFrame, PlainTextIsWrittenBackUnchangedWithItsReport) {
    BookFolder book(kPlain);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 1u);  // only the closing pause
    EXPECT_EQ(book.contents(), kPlain);
    EXPECT_TRUE(book.marked_done());
    EXPECT_FALSE(platform::file_exists("content.txt"));
    const Lines c = console_utf8(console);
    EXPECT_EQ(c.front(), " Input to edit_structure_to_content");
    EXPECT_TRUE(console_has(console, " THE RESULTS OF PRE-PROCESSING TABLE OF CONTENTS"));
    EXPECT_TRUE(console_has(console, " Volume of the\toriginal text, table of\tcontents  ....... 17 Lines"));
    EXPECT_TRUE(console_has(console, " The text volume table of contents after editing  ....... 7 Lines"));
    EXPECT_EQ(c.back(), "----return subroutine  edit_structure_to_content--");
}

TEST(EditorFrame, OnlyEditTextEndsTheRunAfterTheEditing) {
    Lines text = kPlain;
    text.insert(text.begin() + 1, "// only_edit_text");
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {""});
    EXPECT_EQ(o.stop, platform::ExitStatus::ok);
    EXPECT_EQ(book.contents(), text);
    EXPECT_TRUE(book.marked_done());
    EXPECT_TRUE(console_has(console, "Так как была заявлена только эта функция программа будет оставлена."));
    EXPECT_EQ(console_utf8(console).back(), "----ONLY PRE-PROCESSING TABLE OF CONTENTS. continue S t o p -----");
}

TEST(EditorFrame, AnInterruptedEditLeavesTheFileAndTheMarker) {
    const Lines text = {"Глава 1 Основы теории", "графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"};
    BookFolder book(text);
    const std::string before = book.contents_bytes();
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {});  // input ends at the merge question
    EXPECT_EQ(o.stop, platform::ExitStatus::input);
    EXPECT_EQ(book.contents_bytes(), before);
    EXPECT_FALSE(book.marked_done());
    EXPECT_FALSE(platform::file_exists("content.txt"));
}

TEST(EditorFrame, AFailedReplacementKeepsBothTexts) {
    const Lines text = {"Глава 1 Основы теории", "графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"};
    BookFolder book(text);
    const std::string before = book.contents_bytes();
    quillary::testing::ConsoleCapture console;
    platform::inject_fault(platform::FileStep::rename, 1);  // the contents file's; the fallback's goes through
    const Outcome o = run_editor(book, {"y", ""});
    platform::clear_faults();
    EXPECT_EQ(o.stop, platform::ExitStatus::error);
    EXPECT_EQ(book.contents_bytes(), before);
    EXPECT_EQ(uv(platform::read_lines("content.txt")),
              (Lines{"Глава 1 Основы теории графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"}));
    EXPECT_FALSE(book.marked_done());
    EXPECT_TRUE(console_has(console, "content_book.txt"));
    EXPECT_TRUE(console_has(console, "content.txt"));
}

// The fallback file is written whole and renamed into place: a "content.txt"
// that is a link is replaced itself, and the file it pointed at stays.
TEST(EditorFrame, TheFallbackTextReplacesALinkAndNeverWritesThroughIt) {
    const Lines text = {"Глава 1 Основы теории", "графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"};
    BookFolder book(text);
    quillary::testing::TempDir elsewhere;  // made current: go back to the book's folder
    quillary::testing::write_bytes(elsewhere.path() / "theirs.txt", "theirs\n");
    std::filesystem::current_path(book.dir().path());
    std::filesystem::create_symlink(elsewhere.path() / "theirs.txt", book.dir().path() / "content.txt");
    quillary::testing::ConsoleCapture console;
    platform::inject_fault(platform::FileStep::rename, 1);
    const Outcome o = run_editor(book, {"y", ""});
    platform::clear_faults();
    EXPECT_EQ(o.stop, platform::ExitStatus::error);
    EXPECT_EQ(quillary::testing::read_bytes(elsewhere.path() / "theirs.txt"), "theirs\n");
    EXPECT_FALSE(std::filesystem::is_symlink(book.dir().path() / "content.txt"));
    EXPECT_EQ(uv(platform::read_lines("content.txt")),
              (Lines{"Глава 1 Основы теории графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"}));
}

TEST(EditorFrame, AParameterFileThatCannotTakeTheMarkerIsReported) {
    const Lines text = {"Глава 1 Основы теории", "графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"};
    BookFolder book(text);
    std::filesystem::remove(book.dir().path() / BookFolder::kParams);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {"y", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(book.contents(), (Lines{"Глава 1 Основы теории графов 5", "1.1 Цели 7", "1.2 Итоги 9", "// @"}));
    EXPECT_TRUE(console_has(console, "Не удалось записать remove_leadering=yes в файл параметров param_book.txt"));
    EXPECT_FALSE(platform::file_exists(BookFolder::kParams));
}

TEST(EditorFrame, MissingFileIsReportedAndNotCreated) {
    BookFolder book({});
    std::filesystem::remove(book.dir().path() / BookFolder::kContents);
    quillary::testing::ConsoleCapture console;
    EXPECT_THROW(EDIT_STRUCTURE_TO_CONTENT(BookFolder::kContents, 10), platform::FileError);
    EXPECT_FALSE(platform::file_exists(BookFolder::kContents));
}

TEST(EditorFrame, OnlySeparatorRowsGiveTheEmptyResult) {
    const Lines text = {"ННННН", "", "=ННННННН="};
    BookFolder book(text);
    const std::string before = book.contents_bytes();
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(book.contents_bytes(), before);
    EXPECT_TRUE(console_has(console, "Текст оглавления лежит в зоне абсолютной адресации,"));
    EXPECT_FALSE(console_has(console, "THE RESULTS"));
}

TEST(EditorFrame, SeparatorRowsAreLeftOutAndDoNotShiftTheLookAhead) {
    const Lines text = {"Введение 5", "ННННН",         "Глава 1 Основы теории", "графов 7",
                        "1.1 Цели 9", "1.2 Итоги 11", "1.3 Выводы 13",         "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {"y", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 2u);
    EXPECT_TRUE(console_has(console, " icnt,line= 3 2"));
    EXPECT_EQ(book.contents(), (Lines{"Введение 5", "Глава 1 Основы теории графов 7", "1.1 Цели 9", "1.2 Итоги 11",
                                      "1.3 Выводы 13", "// @"}));
}

TEST(EditorFrame, TitleNumbersGetTheHardBlank) {
    const Lines text = {"<h4>Иванов И.И.</h4>", "<h5>Москва, Наука, 2004</h5>", "<h6>Том 2, 1999</h6>",
                        "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    EXPECT_TRUE(run_editor(book, {""}).ok());
    EXPECT_EQ(book.contents(), (Lines{"<h4>Иванов И.И.</h4>", "<h5>Москва, Наука, `2004</h5>", "<h6>Том `2, `1999</h6>",
                                      "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 5", "// @"}));
}

TEST(EditorFrame, AngleBracketsOfTextAreReportedWhereverTheLineStandsAndBlanked) {
    // Lines 3, 17, 18 and 19 hold text brackets (a web address's "//" makes no
    // comment); the title lines, the bold line and the comment hold markup and
    // pass as typed.
    Lines text = {"<h4>Книга</h4>", "<h5>Автор</h5>", "Глава 1. Шаблон vector<T> 3", "// ссылки <x>",
                  "<b>Часть 1</b> 4"};
    for (int k = 1; k <= 11; ++k) text.push_back("1." + std::to_string(k) + " Раздел " + std::to_string(10 + k));
    text.push_back("1.12 Раздел <x> 30");
    text.push_back("1.13 Сдвиг a<<b и a>>b 32");
    text.push_back("1.14 Архив ftp://ftp.host.org/<dir> 34");
    text.push_back("// @");
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {"", "", "", "", ""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 5u);  // four warnings and the closing pause
    EXPECT_EQ(console_count(console, "Внутри оглавления есть символы '<'  или '>' , что недопустимо"), 4);
    EXPECT_EQ(console_count(console, " Чтобы эти символы остались в тексте, пишите вместо них &lt; и &gt;."), 4);
    Lines written = text;
    written[2] = "Глава 1. Шаблон vector T  3";
    written[16] = "1.12 Раздел  x  30";
    written[17] = "1.13 Сдвиг a <b и a >b 32";
    written[18] = "1.14 Архив ftp://ftp.host.org/ dir  34";
    EXPECT_EQ(book.contents(), written);
}

TEST(EditorFrame, MarkedLinesAndCommandsPassUnchanged) {
    const Lines text = {"* Мусор без номера", "Введение 5",
                        "// valid characters around the page number={(,)}", "Глава 1. Основы (7)",
                        "1.1 Цели 9",  "1.2 Итоги 11", "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {""});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 1u);
    EXPECT_EQ(book.contents(), text);
    EXPECT_EQ(params::book().valid_characters_on, 1);
}

TEST(EditorFrame, LongLinesKeepAllTheirCharacters) {
    const std::string head = "Глава 1 " + std::string(400, 'x');
    const std::string tail = std::string(300, 'y') + " 5";
    const Lines text = {head, tail, "1.1 Цели 7", "1.2 Итоги 9", "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    EXPECT_TRUE(run_editor(book, {"y", ""}).ok());
    EXPECT_EQ(book.contents(), (Lines{head + " " + tail, "1.1 Цели 7", "1.2 Итоги 9", "// @"}));
}

TEST(EditorFrame, UnusualCharactersAreReportedWhileWalking) {
    const Lines text = {"Введение «первое» 5", "Глава 1. Основы 7", "1.1 Цели 9", "// @"};
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    EXPECT_TRUE(run_editor(book, {""}).ok());
    EXPECT_TRUE(console_has(console, "NO= 2"));
    EXPECT_EQ(book.contents(), text);
}

TEST(EditorFrame, ALargeContentsGoesThroughWithoutQuestions) {
    Lines text = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    for (int k = 1; k <= 3000; ++k)
        text.push_back(std::to_string(k / 10 + 1) + "." + std::to_string(k % 10 + 1) + " Раздел номер " +
                       std::to_string(k) + " ........ " + std::to_string(k + 10));
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    EXPECT_TRUE(run_dot_leaders(book, {}).ok());
    EXPECT_TRUE(run_editor(book, {""}).ok());
    const Lines out = book.contents();
    ASSERT_EQ(out.size(), text.size() + 1);
    EXPECT_EQ(out[1], "1.2 Раздел номер 1 11");
    EXPECT_EQ(out.back(), "// @");
}

}  // namespace
}  // namespace quillary::editor::test
