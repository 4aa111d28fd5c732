// The fuzz harness in the fuzzer's process: a run's folder and the paths
// libFuzzer is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "support/support.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace quillary::fuzz::test {
namespace {

namespace fs = std::filesystem;

// A run works in the harness's own folder and ends in the folder it began in,
// where the fuzzer reads its seeds and writes what it finds by relative paths.
TEST(FuzzHarness, ARunEndsInTheFolderItBeganIn) {
    testing::TempDir dir;
    const fs::path start = fs::current_path();
    for (int k = 0; k < 2; ++k) {
        {
            fuzz::Run run({});
            EXPECT_NE(fs::current_path(), start);
            fuzz::write_file("seen.txt", "x");
            EXPECT_TRUE(fs::is_regular_file("seen.txt"));
        }
        EXPECT_EQ(fs::current_path(), start);
        EXPECT_FALSE(fs::exists(start / "seen.txt"));
    }
}

// The program's notes on standard error stay out of the fuzzer's log while a
// run is on; the harness's own messages, after it, reach the log.
TEST(FuzzHarness, ARunsNotesOnStandardErrorAreNotPrinted) {
    testing::TempDir dir;
    ::testing::internal::CaptureStderr();
    {
        fuzz::Run run({});
        std::cerr << "quillary: end of input" << std::endl;
    }
    std::cerr << "after the run" << std::endl;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after the run\n");
}

// libFuzzer writes a crashing input while the run's folder is current: its
// artifact paths become absolute, and by default name the start folder.
TEST(FuzzHarness, ArtifactPathsNameTheStartFolder) {
    testing::TempDir dir;
    const std::string start = fs::current_path().string();
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> taken;
    } cases[] = {
        {{"fuzz_x", "corpus"}, {"fuzz_x", "-artifact_prefix=" + start + "/", "corpus"}},
        {{"fuzz_x", "-artifact_prefix=out/", "-max_len=9", "corpus"},
         {"fuzz_x", "-artifact_prefix=" + start + "/out/", "-max_len=9", "corpus"}},
        {{"fuzz_x", "-artifact_prefix=/abs/", "-exact_artifact_path=crash"},
         {"fuzz_x", "-artifact_prefix=/abs/", "-exact_artifact_path=" + start + "/crash"}},
    };
    for (Case& c : cases) {
        std::vector<char*> pointers;
        for (std::string& arg : c.given) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        int argc = static_cast<int>(c.given.size());
        char** argv = pointers.data();
        LLVMFuzzerInitialize(&argc, &argv);
        const std::vector<std::string> taken(argv, argv + argc);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(argv[argc], nullptr);
    }
}

}  // namespace
}  // namespace quillary::fuzz::test
