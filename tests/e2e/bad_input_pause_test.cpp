// A line other than an empty one at a pause, when the answers come from a
// file or a pipe: the run ends with exit status 2 and a line on standard error
// naming the pause and the refused line; the line is never run as a command.
#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

std::string param_with(const std::string& key, const std::string& by) {
    return example_edited("param_sample.txt", [&](const std::string& line) -> std::optional<std::string> {
        return line.find(key) != std::string::npos ? by : line;
    });
}

TEST_F(BadInput, ACommandLineAtAPauseIsRefusedWithStatusTwo) {
    // A shift that is no number stops the run after a pause; the answer there
    // is a command line instead of the empty line the pause waits for.
    const fs::path folder = book("sample", param_with("shift=", " shift=abc"));
    const auto before = snapshot(folder);
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "touch ran-here"});
    expect_sound();
    EXPECT_EQ(last.status, 2) << report();
    EXPECT_NE(last.err.find("Error convert number in FUNCTION XO_NUMBER"), std::string::npos) << report();
    EXPECT_NE(last.err.find("ждет пустую строку; строка не принята: touch ran-here"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(program / "ran-here")) << "a pause never runs a line from a file";
    EXPECT_FALSE(fs::exists(folder / "ran-here"));
    EXPECT_EQ(snapshot(folder), before);
}

}  // namespace
}  // namespace quillary::e2e::bad_input
