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

namespace quillary::platform {
namespace {

// A program that runs on its own is watched only for the grace time: an
// early failure is its result, one still running counts as started well. A
// program that ends is not waited for past its end, however long the grace
// (a long one, so that a loaded machine still ends it within).
TEST(StartedProgram, IsNotWaitedForBeyondTheGrace) {
    struct Case {
        std::vector<std::string> argv;
        std::chrono::milliseconds grace;
        bool started;
        bool ok;
    } cases[] = {
        {{"/bin/sh", "-c", "exit 3"}, std::chrono::seconds(60), true, false},
        {{"/bin/sh", "-c", "exit 0"}, std::chrono::seconds(60), true, true},
        {{"/bin/sh", "-c", "read line; sleep 20"}, std::chrono::milliseconds(300), true, true},  // reads nothing of ours
        {{"/no/such/browser"}, std::chrono::milliseconds(300), false, false},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult r = start_program(c.argv, c.grace);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.started, c.started) << c.argv.back();
        EXPECT_EQ(r.ok(), c.ok) << c.argv.back();
        EXPECT_LT(elapsed, std::chrono::seconds(5)) << c.argv.back();
    }
}

}  // namespace
}  // namespace quillary::platform
