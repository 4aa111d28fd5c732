#include "platform/input.hpp"

#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;

TEST(Input, AnswersAreConvertedForTheirReader) {
    ScriptedAnswers answers({"\xD0\x94\xD0\xB0", "\xD0\x94\xD0\xB0"});  // "Да" twice
    EXPECT_EQ(read_console_line("q"), "\x84\xA0");                    // code page 866
    EXPECT_EQ(read_dialog_line("q"), "\xC4\xE0");                     // windows-1251
}

TEST(Input, EndOfInputStopsWithStatusTwo) {
    ScriptedAnswers answers({});
    try {
        read_console_line("the y/n question");
        ADD_FAILURE();
    } catch (const Stop& stop) {
        EXPECT_EQ(stop.status, ExitStatus::input);
    }
}

TEST(Input, PauseContinuesOnAnEmptyLine) {
    ConsoleCapture console;
    ScriptedAnswers answers({""});
    pause("-- Error---");
    EXPECT_EQ(answers.consumed(), 1u);
    EXPECT_TRUE(console.contains("-- Error---"));
}

TEST(Input, PauseFromAFileSaysWhatItWaitsForAndWaitsAgain) {
    // "c", an answer typed ahead of the question that follows the pause, is
    // neither run nor fatal: the pause says it waits for Enter and repeats.
    ConsoleCapture console;
    testing::TempDir dir;
    ScriptedAnswers answers({"c", "touch ran-here", ""});
    pause("-- Error---");
    EXPECT_EQ(answers.consumed(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran-here")) << "a line from a file is never run";
    std::size_t shown = 0;
    for (const auto& r : console.records()) shown += r.text == "-- Error---";
    EXPECT_EQ(shown, 3u) << console.utf8();
    EXPECT_TRUE(console.contains(" Строка не выполнена: пауза ждет Enter (пустую строку); строка: c"_oem))
        << console.utf8();
}

// A line refused at a pause is shown back as it was typed, a path of
// Ukrainian letters included, on a UTF-8 terminal.
TEST(Input, ALineRefusedAtAPauseIsShownAsTyped) {
    ConsoleCapture console;
    ScriptedAnswers answers({"cat '/tmp/Ґанок і/«Ђак».txt'", ""});
    pause("-- Error---");
    bool shown = false;
    for (const auto& r : console.records())
        shown = shown || r.shown == " Строка не выполнена: пауза ждет Enter (пустую строку); строка: cat '/tmp/Ґанок і/«Ђак».txt'";
    EXPECT_TRUE(shown) << console.utf8();
}

TEST(Input, EndOfInputAtAPauseStopsWithStatusTwo) {
    ConsoleCapture console;
    ScriptedAnswers answers({"c"});
    try {
        pause("-- Error---");
        ADD_FAILURE();
    } catch (const Stop& stop) {
        EXPECT_EQ(stop.status, ExitStatus::input);
    }
}

TEST(Input, PauseOnATerminalRunsTheCommandAndRepeats) {
    ConsoleCapture console;
    testing::TempDir dir;
    ScriptedAnswers answers({"touch ran-here", ""}, /*interactive=*/true);
    pause("");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ran-here"));
    EXPECT_EQ(console.records().size(), 2u) << "the pause is shown again after the command";
}

}  // namespace
}  // namespace quillary::platform
