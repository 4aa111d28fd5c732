#include "platform/process.hpp"

#include <gtest/gtest.h>

namespace quillary::platform {
namespace {

TEST(Process, RunsWithAnArgumentVectorAndReportsTheStatus) {
    RunOptions capture;
    capture.capture_output = true;
    ProcessResult r = run_program({"printf", "%s|", "a b", "$HOME", "it's"}, capture);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.output, "a b|$HOME|it's|") << "arguments reach the program as given, never through a shell";

    r = run_program({"sh", "-c", "exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_FALSE(r.ok());

    r = run_program({"no-such-program-quillary"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.ok());
}

TEST(Process, GivesInputAndConvertsArguments) {
    RunOptions options;
    options.capture_output = true;
    options.input = "line\n";
    const ProcessResult r = run_program({"cat"}, options);
    EXPECT_EQ(r.output, "line\n");
    options.input.reset();
    const ProcessResult echo = run_program({"printf", "%s", "\xCA\xED"}, options);
    EXPECT_EQ(echo.output, "\xD0\x9A\xD0\xBD") << "windows-1251 arguments reach the program in UTF-8";
}

TEST(Process, FindsProgramsOnPath) {
    EXPECT_FALSE(find_on_path("sh").empty());
    EXPECT_TRUE(find_on_path("no-such-program-quillary").empty());
}

}  // namespace
}  // namespace quillary::platform
