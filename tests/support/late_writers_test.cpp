// A program that a run starts and leaves running (a stub browser) writes on
// its own time: wait_for_scripts_in tells when every such stub of a folder
// has written what it writes, or that one still runs at the deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.hpp"
#include "support/support.hpp"

namespace quillary::testing {
namespace {

namespace fs = std::filesystem;

TEST(LateWriters, AStubBrowserHasWrittenItsNoteOnceNoScriptOfTheFolderRuns) {
    struct Case {
        const char* what;
        int seconds_before_note;
        std::chrono::seconds limit;
        bool settled;
    };
    const Case cases[] = {
        {"a note a second late", 1, std::chrono::seconds(30), true},
        {"a note past the deadline", 30, std::chrono::seconds(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path script = dir.path() / "browser.sh";
        write_bytes(script, "#!/bin/sh\n: > \"" + (dir.path() / "started").string() + "\"\nsleep " +
                                std::to_string(c.seconds_before_note) + "\necho \"$1\" >> \"" +
                                (dir.path() / "browser.log").string() + "\"\nexec sleep 30\n");
        fs::permissions(script, fs::perms::owner_all);
        // Started and left running, as a run starts its browser. A run waits
        // for its browser a while; here the script is let get going first,
        // since a process in the middle of its exec shows no command line.
        ASSERT_TRUE(platform::start_program({script.string(), "page.htm"}, std::chrono::milliseconds(0)).started);
        const auto going = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(dir.path() / "started") && std::chrono::steady_clock::now() < going)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(dir.path() / "started"));
        EXPECT_EQ(wait_for_scripts_in(dir.path(), c.limit), c.settled);
        EXPECT_EQ(read_bytes(dir.path() / "browser.log"), c.settled ? "page.htm\n" : "");
    }
}

}  // namespace
}  // namespace quillary::testing
