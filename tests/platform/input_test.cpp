#include "platform/input.hpp"

#include <gtest/gtest.h>

#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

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

TEST(Input, PauseContinuesOnAnEmptyLineAndRefusesCommandsFromAFile) {
    ConsoleCapture console;
    {
        ScriptedAnswers answers({""});
        pause("-- Error---");
        EXPECT_EQ(answers.consumed(), 1u);
    }
    ScriptedAnswers answers({"ls"});
    try {
        pause("-- Error---");
        ADD_FAILURE();
    } catch (const Stop& stop) {
        EXPECT_EQ(stop.status, ExitStatus::input);
    }
    EXPECT_TRUE(console.contains("-- Error---"));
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
