// What killed runs leave: the temporary files of the write path, and the
// companions' results in progress. A later run that writes into the folder
// removes those whose writer is gone, and only those.
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <set>

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_bytes;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::set<std::string> temporaries_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const std::string& name : names_in(folder))
        if (name.starts_with(".quillary-tmp-")) names.insert(name);
    return names;
}

// A writer in another process: it opens `path` for writing through the write
// path, writes a record and waits, its temporary file open, until killed.
class StalledWriter {
public:
    explicit StalledWriter(const std::string& path) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            OutputFile out(path);
            out.write_record(std::string(100000, 'x'));  // past the buffer: on disk
            const char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1) _exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the writer started";
        ::close(ready[0]);
    }
    ~StalledWriter() { kill(); }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

class DeadTemporaries : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
    void TearDown() override { testing::reset_all_areas(); }
    TempDir dir;
};

TEST_F(DeadTemporaries, AKilledWritersFileGoesAtTheNextRunsFirstWriteALivingOnesStays) {
    fs::create_directories(dir.path() / "out");
    StalledWriter killed("out/a.txt");
    StalledWriter living("out/b.txt");
    const std::set<std::string> both = temporaries_in(dir.path() / "out");
    ASSERT_EQ(both.size(), 2u);
    killed.kill();
    write_file("out/c.txt", "c\n");
    const std::set<std::string> left = temporaries_in(dir.path() / "out");
    ASSERT_EQ(left.size(), 1u) << "the killed writer's file went";
    EXPECT_TRUE(both.contains(*left.begin()));
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "a.txt"));

    // The living writer's file goes once it too is killed, at a later run.
    living.kill();
    forget_swept_folders();
    write_file("out/c.txt", "c\n");
    EXPECT_TRUE(temporaries_in(dir.path() / "out").empty());
    EXPECT_EQ(names_in(dir.path() / "out"), (std::set<std::string>{"c.txt"}));
}

// The lock, not the process id, tells a living writer: a file held locked
// stays whatever pid its name carries; one held by nobody goes even when its
// pid is that of a running process.
TEST_F(DeadTemporaries, OnlyFilesOfTheProgramsPatternsWhoseWriterIsGoneAreRemoved) {
    const std::string own = std::to_string(::getpid());
    const std::string held = ".quillary-tmp-1-heLd01";
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {".quillary-tmp-2147483646-aB3dE9", true},              // a dead run's
        {".quillary-tmp-" + own + "-unhe1d", true},              // no lock: no writer, whatever the pid
        {held, false},                                           // a living writer's
        {".quillary-2147483646.part", true},                     // a companion that ran no more
        {".quillary-2147483646.part.outline", true},
        {".quillary-" + own + ".part", false},                   // a running companion's
        {".quillary-tmp-a1B2c3", false},                         // not the pattern: no pid
        {".quillary-tmp-12-abcde", false},                       // five characters
        {".quillary-tmp-12-abcdefg", false},                     // seven
        {".quillary-12x.part", false},
        {".quillary-2147483646.partial", false},
        {"notes.txt", false},
    };
    for (const Case& c : cases) write_bytes(dir.path() / c.name, "x");
    const int lock = ::open((dir.path() / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_SH), 0);
    // Names of the pattern that are no plain files stay, and a link's target too.
    fs::create_directory(dir.path() / ".quillary-tmp-7-folder");
    fs::create_symlink("notes.txt", dir.path() / ".quillary-tmp-7-linkAB");

    write_file("new.txt", "new\n");
    ::close(lock);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.path() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.path() / ".quillary-tmp-7-folder"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / ".quillary-tmp-7-linkAB"));
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));
}

// A run lists a folder once, however many files it writes there and however
// the folder is named; the next run lists it again.
TEST_F(DeadTemporaries, AFolderIsSweptOncePerRun) {
    fs::create_directories(dir.path() / "out");
    write_file("out/a.txt", "a\n");
    const fs::path dead = dir.path() / "out" / ".quillary-tmp-2147483646-aB3dE9";
    write_bytes(dead, "x");
    write_file("out/b.txt", "b\n");
    write_file((dir.path() / "out" / "c.txt").string(), "c\n");
    ASSERT_TRUE(change_dir("out"));
    write_file("d.txt", "d\n");
    remove_dead_temporaries(".");
    EXPECT_TRUE(fs::exists(dead)) << "swept once already in this run";
    forget_swept_folders();
    remove_dead_temporaries(".");
    EXPECT_FALSE(fs::exists(dead));
    ASSERT_TRUE(change_dir(dir.str()));
}

// Every way of writing leaves no temporary file, and names its files so that
// a person sees whose they are.
TEST_F(DeadTemporaries, AWriteLeavesNoTemporaryFileAndItsNameCarriesThePid) {
    {
        OutputFile out("a.txt");
        const std::set<std::string> temps = temporaries_in(dir.path());
        ASSERT_EQ(temps.size(), 1u);
        EXPECT_TRUE(temps.begin()->starts_with(".quillary-tmp-" + std::to_string(::getpid()) + "-"));
        // Held: another run's sweep keeps it.
        const int probe = ::open((dir.path() / *temps.begin()).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(probe, 0);
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
        ::close(probe);
        out.close();
    }
    write_file("b.txt", "b\n");
    write_bytes(dir.path() / "c.txt", "c\n");
    replace_user_texts({{"b.txt", "B\n"}, {"c.txt", "C\n"}});
    EXPECT_TRUE(keep_second_name("b.txt", "b.txt.old"));
    EXPECT_FALSE(copy_to_new_name("c.txt", "c2.txt"));
    { OutputFile dropped("d.txt"); }
    EXPECT_TRUE(temporaries_in(dir.path()).empty());
}

}  // namespace
}  // namespace quillary::platform
