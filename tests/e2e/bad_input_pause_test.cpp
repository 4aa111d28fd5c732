// A line other than an empty one at a pause, when the answers come from a
// file or a pipe: the line is never run as a command; the pause says that it
// waits for Enter and waits again. Only the end of input ends the run there
// (exit status 2, a line on standard error naming the pause).
#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

std::string param_with(const std::string& key, const std::string& by) {
    return example_edited("param_sample.txt", [&](const std::string& line) -> std::optional<std::string> {
        return line.find(key) != std::string::npos ? by : line;
    });
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(BadInput, ACommandLineAtAPauseIsNeverRunAndThePauseWaitsAgain) {
    // A shift that is no number stops the run after a pause; the first answer
    // there is a command line, the second the empty line the pause waits for.
    const fs::path folder = book("sample", param_with("shift=", " shift=abc"));
    const auto before = snapshot(folder);
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "touch ran-here", ""});
    expect_sound();
    EXPECT_EQ(last.status, 1) << "the number error ends the run after its pause\n" << report();
    EXPECT_EQ(count_of(last.out, "Error convert number in FUNCTION XO_NUMBER"), 2u) << "the pause is shown again\n"
                                                                                   << report();
    EXPECT_TRUE(said("пауза ждет Enter (пустую строку); строка: touch ran-here")) << report();
    EXPECT_EQ(last.err.find("не принята"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(program / "ran-here")) << "a pause never runs a line from a file";
    EXPECT_FALSE(fs::exists(folder / "ran-here"));
    EXPECT_EQ(snapshot(folder), before);
}

TEST_F(BadInput, EndOfInputAfterALineAtAPauseEndsTheRunWithStatusTwo) {
    const fs::path folder = book("sample", param_with("shift=", " shift=abc"));
    const auto before = snapshot(folder);
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "touch ran-here"});
    expect_sound();
    EXPECT_EQ(last.status, 2) << report();
    EXPECT_NE(last.err.find("ввод кончился, а программа ждала: пауза"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(program / "ran-here"));
    EXPECT_EQ(snapshot(folder), before);
}

}  // namespace
}  // namespace quillary::e2e::bad_input
