// The corpus replay as a program: what it reads and what it leaves behind.
// It is run on a few inputs of the parameter-file target, which every build has.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/support.hpp"

namespace quillary::fuzz::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReplay = "replay_param_file";

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        testing::write_bytes(corpus / "a", "volumes=2\n");
        testing::write_bytes(corpus / "b", "shift=1,5\n@@\n\n");
        testing::write_bytes(corpus / "c", "name_base=x\nbookmarks=1\n");
    }
    testing::BinaryRun replay(const std::vector<std::string>& args) {
        last = testing::run_binary(kReplay, args, dir.path(), "", {"TMPDIR=" + tmp.string()});
        return last;
    }
    // The line the replay prints for an input it has read.
    static std::string read_line(const fs::path& file, std::size_t bytes) {
        return "replay: " + file.string() + " (" + std::to_string(bytes) + " bytes)\n";
    }

    testing::TempDir dir;
    fs::path corpus = dir.path() / "corpus";
    fs::path tmp = dir.path() / "tmp";
    testing::BinaryRun last;
};

// The harness's work folder goes when the process ends, whatever the runs
// left in it.
TEST_F(ReplayRun, LeavesTheTemporaryFolderEmpty) {
    fs::create_directories(tmp);
    replay({corpus.string()});
    ASSERT_EQ(last.status, 0) << last.describe();
    EXPECT_NE(last.err.find("3 inputs, no failure"), std::string::npos) << last.describe();
    EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

// The first input moves the process into its work folder: relative paths,
// of files or of a folder, must still name the same files afterwards.
TEST_F(ReplayRun, ReadsEveryInputOfRelativePathsWhole) {
    fs::create_directories(tmp);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"corpus/a", "corpus/b", "corpus/c"}, std::vector<std::string>{"corpus"},
          std::vector<std::string>{"./corpus/c", "corpus/../corpus/b"}}) {
        replay(args);
        ASSERT_EQ(last.status, 0) << last.describe();
        EXPECT_NE(last.err.find(read_line(corpus / "b", 14)), std::string::npos) << last.describe();
        EXPECT_NE(last.err.find(read_line(corpus / "c", 24)), std::string::npos) << last.describe();
    }
}

// An input that cannot be read fails the replay, naming it, instead of being
// replayed as an empty input or passed over.
TEST_F(ReplayRun, FailsOnAnInputItCannotRead) {
    fs::create_directories(tmp);
    fs::create_symlink(dir.path() / "gone", corpus / "broken");
    replay({"corpus"});
    EXPECT_EQ(last.status, 2) << last.describe();
    EXPECT_NE(last.err.find((corpus / "broken").string() + ": cannot read"), std::string::npos) << last.describe();
    replay({"corpus/missing"});
    EXPECT_EQ(last.status, 2) << last.describe();
    EXPECT_NE(last.err.find("corpus/missing: no such file or folder"), std::string::npos) << last.describe();
    EXPECT_TRUE(fs::is_empty(tmp));
}

// A relative TMPDIR names a folder below the one the replay started in: the
// runs find the files the harness wrote for them, and nothing is left there.
TEST_F(ReplayRun, ARelativeTemporaryFolderIsTakenFromTheStartFolder) {
    fs::create_directories(tmp);
    last = testing::run_binary(kReplay, {"corpus"}, dir.path(), "", {"TMPDIR=tmp", "QUILLARY_FUZZ_SHOW=1"});
    ASSERT_EQ(last.status, 0) << last.describe();
    EXPECT_NE(last.err.find("3 inputs, no failure"), std::string::npos) << last.describe();
    EXPECT_EQ(last.err.find("Не найден файл параметров книги"), std::string::npos) << last.describe();
    EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

// An input that breaks a property, or lets an exception escape, ends the
// process at once (the fuzzer keeps the input): the harness's work folder goes
// all the same, or a minimisation, one process a try, fills TMPDIR with them.
TEST_F(ReplayRun, AnInputThatFailsLeavesTheTemporaryFolderEmpty) {
    fs::create_directories(tmp);
    struct Case {
        const char* input;
        const char* said;
    };
    for (const Case c : {Case{"fail\n", "fuzz: the property of this input is broken"},
                         Case{"throw\n", "an exception of this input"}}) {
        SCOPED_TRACE(c.input);
        for (const auto& left : fs::directory_iterator(tmp)) fs::remove_all(left.path());  // each case on its own
        testing::write_bytes(dir.path() / "input", c.input);
        last = testing::run_binary("replay_failing", {"input"}, dir.path(), "", {"TMPDIR=" + tmp.string()});
        EXPECT_EQ(last.status, 128 + SIGABRT) << last.describe();
        EXPECT_NE(last.err.find(c.said), std::string::npos) << last.describe();
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

// A link that loops, inside a folder or given itself, cannot be read: the
// replay says so and fails as for a missing input, with no exception.
TEST_F(ReplayRun, FailsOnALinkThatLoops) {
    fs::create_directories(tmp);
    fs::create_symlink("loop", corpus / "loop");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"corpus"}, std::vector<std::string>{"corpus/loop"}}) {
        replay(args);
        EXPECT_EQ(last.status, 2) << last.describe();
        EXPECT_NE(last.err.find("loop: cannot read"), std::string::npos) << last.describe();
        EXPECT_EQ(last.err.find("filesystem_error"), std::string::npos) << last.describe();
    }
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace quillary::fuzz::test
