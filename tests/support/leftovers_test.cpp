// A test leaves the machine as it found it: what it left running in its
// folder is ended, a file system it mounted there is taken away, and each of
// these faults (and a browser's folder kept elsewhere) fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/support.hpp"

namespace quillary::testing {
namespace {

namespace fs = std::filesystem;

// `sleep 30` working in `folder` in a process group of its own, as a run's
// stub browser does in the book's folder.
pid_t sleeper_in(const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (::chdir(folder.c_str()) != 0) _exit(126);
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Started once it works there.
    std::error_code ec;
    for (int i = 0; i < 500 && fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec) != fs::canonical(folder); ++i)
        ::usleep(10000);
    return pid;
}

// True when the child has ended (it is reaped here); else it is ended now.
bool ended(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

TEST(Leftovers, WhatATestLeftRunningInItsFolderIsEndedWithIt) {
    pid_t pid = -1;
    {
        TempDir dir;
        fs::create_directories(dir.path() / "books" / "sample");
        pid = sleeper_in(dir.path() / "books" / "sample");
    }
    EXPECT_TRUE(ended(pid));
}

// The full-disk tests' tmpfs: a program still working in it does not keep it
// mounted (umount alone would be refused, "target is busy").
TEST(Leftovers, ATmpfsIsUnmountedThoughAProgramStillWorksInIt) {
    TempDir dir;
    const fs::path books = dir.path() / "books";
    pid_t pid = -1;
    {
        const TmpfsMount tmpfs(books, "1m");
        if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
        fs::create_directories(books / "sample");
        pid = sleeper_in(books / "sample");
    }
    EXPECT_TRUE(mounts_below(dir.path()).empty());
    EXPECT_TRUE(ended(pid));
}

TEST(Leftovers, AFileSystemLeftMountedFailsTheTestAndIsTakenAway) {
    std::optional<TempDir> dir(std::in_place);
    const fs::path small = dir->path() / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    ASSERT_EQ(mounts_below(dir->path()), std::vector<fs::path>{fs::canonical(small)});
    EXPECT_NONFATAL_FAILURE(dir.reset(), "a file system is still mounted in the test's folder");
    EXPECT_TRUE(mounts_below(small.parent_path()).empty());
    EXPECT_FALSE(fs::exists(small.parent_path()));
}

// Chromium links its profile's SingletonSocket to a folder of its TMPDIR; a
// browser that is ended leaves it there.
TEST(Leftovers, ABrowsersFolderKeptOutsideTheTestsFailsTheTestAndIsRemoved) {
    std::string kept = (fs::temp_directory_path() / "org.chromium.Chromium.XXXXXX").string();
    ASSERT_NE(::mkdtemp(kept.data()), nullptr);
    std::optional<TempDir> dir(std::in_place);
    fs::create_directories(dir->path() / "profile");
    fs::create_symlink(fs::path(kept) / "SingletonSocket", dir->path() / "profile" / "SingletonSocket");
    // One kept inside the test's folder is the test's own.
    fs::create_directories(dir->path() / "p2-home" / "org.chromium.Chromium.abcdef");
    fs::create_directories(dir->path() / "p2");
    fs::create_symlink(dir->path() / "p2-home" / "org.chromium.Chromium.abcdef" / "SingletonSocket",
                       dir->path() / "p2" / "SingletonSocket");
    EXPECT_EQ(browser_folders_outside(dir->path()), std::vector<fs::path>{kept});
    EXPECT_NONFATAL_FAILURE(dir.reset(), "a browser of the test kept");
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace quillary::testing
