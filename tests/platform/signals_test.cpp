// A run ended by SIGINT, SIGTERM or SIGHUP: the registry of the names a
// signal removes follows every temporary file through its moves and renames,
// and the handler removes them, ends the program the run waits for, and dies
// of the signal, the user's files as they were.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/signals.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::read_bytes;
using testing::write_bytes;

std::set<std::string> registered() {
    const std::vector<std::string> names = removed_on_signal();
    return {names.begin(), names.end()};
}

// Every name below `folder`, folders too, by its path there.
std::set<std::string> names_below(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(fs::relative(e.path(), folder).string());
    return names;
}

class SignalRegistry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(registered().empty()); }
    void TearDown() override {
        EXPECT_TRUE(registered().empty()) << "nothing stays registered after the test";
        testing::reset_all_areas();
    }
    TempDir dir;
};

TEST_F(SignalRegistry, ATemporaryFileIsRegisteredOnceWhereverItMovesAndLeavesWhenDroppedOrKept) {
    write_bytes(dir.path() / "a.tmp", "a");
    write_bytes(dir.path() / "b.tmp", "b");
    const fs::path here = fs::current_path();
    const std::string a = (here / "a.tmp").string();
    const std::string b = (here / "b.tmp").string();
    {
        TemporaryFile first("a.tmp", -1);  // relative: fixed to the current folder
        EXPECT_EQ(registered(), (std::set<std::string>{a}));
        TemporaryFile moved(std::move(first));
        EXPECT_EQ(removed_on_signal().size(), 1u) << "a move keeps one entry";
        EXPECT_EQ(registered(), (std::set<std::string>{a}));
        TemporaryFile other(b, -1);
        EXPECT_EQ(registered(), (std::set<std::string>{a, b}));
        other = std::move(moved);  // b is dropped, a lives on in `other`
        EXPECT_FALSE(fs::exists(b));
        EXPECT_EQ(registered(), (std::set<std::string>{a}));

        // Renamed to a user's name, it leaves the registry: the name is the user's file now.
        ASSERT_EQ(::rename(a.c_str(), (dir.path() / "user.txt").c_str()), 0);
        other.kept();
        EXPECT_TRUE(registered().empty());
    }
    EXPECT_EQ(read_bytes(dir.path() / "user.txt"), "a");

    // A relative name stays the file it named when the folder changes.
    TempDir elsewhere;
    {
        const std::string c = (fs::current_path() / "c.tmp").string();
        RemovedOnSignal name("c.tmp");
        EXPECT_EQ(registered(), (std::set<std::string>{c}));
        fs::current_path(dir.path());
        EXPECT_EQ(registered(), (std::set<std::string>{c}));
    }
}

// Each way of writing a file registers its temporary file while it writes,
// and leaves nothing registered once the file is in place: never the file's
// own name.
TEST_F(SignalRegistry, TheWritesRegisterTheirTemporaryFileOnlyWhileTheyWrite) {
    write_bytes(dir.path() / "old.txt", "old\n");
    {
        OutputFile out("old.txt");
        out.write_record("new");
        const std::set<std::string> during = registered();
        ASSERT_EQ(during.size(), 1u);
        EXPECT_EQ(fs::path(*during.begin()).parent_path(), fs::current_path());
        EXPECT_TRUE(fs::path(*during.begin()).filename().string().starts_with(".quillary-tmp-"));
        EXPECT_TRUE(fs::exists(*during.begin()));
        out.close();
        EXPECT_TRUE(registered().empty());
    }
    write_file("whole.txt", "whole\n");
    replace_user_texts({{"old.txt", "set 1\n"}, {"whole.txt", "set 2\n"}});
    EXPECT_EQ(keep_earlier_text("old.txt", "other\n"), "old.txt.old");
    EXPECT_TRUE(registered().empty());
    {
        FileRewrite dropped("whole.txt");
        dropped.write_record("never");
        EXPECT_EQ(registered().size(), 1u);
    }
    EXPECT_EQ(read_bytes(dir.path() / "old.txt"), "set 1\n");
    EXPECT_EQ(read_bytes(dir.path() / "whole.txt"), "set 2\n");
    EXPECT_EQ(names_below(dir.path()), (std::set<std::string>{"old.txt", "old.txt.old", "whole.txt"}));
}

// A failed set rewrite puts back what it replaced and registers nothing after.
TEST_F(SignalRegistry, AFailedSetLeavesNothingRegistered) {
    write_bytes(dir.path() / "a.txt", "a\n");
    write_bytes(dir.path() / "b.txt", "b\n");
    inject_fault(FileStep::rename, 2);
    EXPECT_THROW(replace_user_texts({{"a.txt", "A\n"}, {"b.txt", "B\n"}}), FileError);
    EXPECT_EQ(read_bytes(dir.path() / "a.txt"), "a\n");
    EXPECT_EQ(read_bytes(dir.path() / "b.txt"), "b\n");
    EXPECT_EQ(names_below(dir.path()), (std::set<std::string>{"a.txt", "b.txt"}));
}

// ---- the handler, in a child process ---------------------------------------------

// Runs `body` in a child with the handler installed; the child says it is
// ready through a pipe and then waits for input that never comes (as a run
// waits at a prompt), until the test sends `signal`. Gives the child's wait status.
int ended_by(int signal, const std::function<void()>& body) {
    int ready[2], never[2];
    if (::pipe(ready) != 0 || ::pipe(never) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(never[1]);
        end_runs_cleanly_on_signals();
        try {
            body();
        } catch (...) {
            _exit(90);
        }
        if (::write(ready[1], "r", 1) != 1) _exit(91);
        char byte = 0;
        (void)::read(never[0], &byte, 1);
        _exit(92);
    }
    ::close(ready[1]);
    ::close(never[0]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    if (started) ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ::close(never[1]);
    return status;
}

struct SignalCase {
    int signal;
    const char* name;
};
const SignalCase kSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

TEST_F(SignalRegistry, ASignalRemovesTheTemporaryFilesAndTheRunDiesOfIt) {
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "out");
        write_bytes(dir.path() / "out" / "book.txt", "the user's book\n");
        write_bytes(dir.path() / "out" / "notes.txt", "the user's notes\n");
        const int status = ended_by(c.signal, [] {
            // Open while the signal comes: a write far past its buffer, a set
            // half made, a moved temporary file, a folder made by the run.
            static OutputFile book("out/book.txt");
            book.write_record(std::string(300000, 'x'));
            static TemporaryFile moved;
            TemporaryFile made("out/.quillary-tmp-1-abcdef", -1);
            write_bytes("out/.quillary-tmp-1-abcdef", "part");
            moved = std::move(made);
            static RemovedOnSignal folder(fs::absolute("out/made").string(), RemovedOnSignal::Kind::empty_folder);
            fs::create_directories("out/made");
            static OutputFile inside("out/made/page.htm");
            inside.write_record(std::string(70000, 'p'));
            // Done before the signal: in place, and no longer the handler's.
            write_file("out/notes.txt", "new notes\n");
            write_file("out/done.txt", "done\n");
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(names_below(dir.path() / "out"), (std::set<std::string>{"book.txt", "done.txt", "notes.txt"}));
        EXPECT_EQ(read_bytes(dir.path() / "out" / "book.txt"), "the user's book\n");
        EXPECT_EQ(read_bytes(dir.path() / "out" / "notes.txt"), "new notes\n");
        EXPECT_EQ(read_bytes(dir.path() / "out" / "done.txt"), "done\n");
    }
}

// A folder the run made stays when it holds a file that is not the run's.
TEST_F(SignalRegistry, AMadeFolderThatIsNotEmptyStays) {
    const int status = ended_by(SIGTERM, [] {
        static RemovedOnSignal folder(fs::absolute("made").string(), RemovedOnSignal::Kind::empty_folder);
        write_bytes("made/someone.txt", "someone else's\n");
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read_bytes(dir.path() / "made" / "someone.txt"), "someone else's\n");
}

// The program the run waits for gets the signal and ends before the run
// does: its own clean-up is done when the run's status is known.
TEST_F(SignalRegistry, TheProgramTheRunWaitsForGetsTheSignalAndIsWaitedFor) {
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.path() / "got");
        fs::remove(dir.path() / "ready");
        const std::string trap = std::string("trap 'sleep 0.3; echo ") + c.name + " > got; exit 3' " + (c.name + 3);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            end_runs_cleanly_on_signals();
            // The shell says it is ready once its trap is set; the run waits
            // for it. It ends by itself after ten seconds, should it outlive the run.
            const std::string script = trap + "; echo r >&" + std::to_string(ready[1]) +
                                       "; i=0; while [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done";
            run_program({"/bin/sh", "-c", script});
            _exit(93);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(pid, c.signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        ASSERT_TRUE(fs::exists(dir.path() / "got")) << "the program had ended when the run did";
        EXPECT_EQ(read_bytes(dir.path() / "got"), std::string(c.name) + "\n");
    }
}

// A program the user works in (an editor) is left as it is: it gets no
// signal from the run, and the run does not wait for it.
TEST_F(SignalRegistry, AProgramTheUserWorksInIsLeftAsItIs) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        end_runs_cleanly_on_signals();
        RunOptions editing;
        editing.ends_with_the_run = false;
        const std::string script = "trap 'echo TERM > got; exit 3' TERM; echo $$ >&" + std::to_string(ready[1]) +
                                   "; i=0; while [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done";
        run_program({"/bin/sh", "-c", script}, editing);
        _exit(93);
    }
    ::close(ready[1]);
    char digits[32] = {};
    ASSERT_GT(::read(ready[0], digits, sizeof digits - 1), 0);
    ::close(ready[0]);
    const pid_t editor = static_cast<pid_t>(std::stoi(digits));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(fs::exists("/proc/" + std::to_string(editor))) << "the program goes on";
    EXPECT_FALSE(fs::exists(dir.path() / "got")) << "it got no signal";
    ::kill(editor, SIGKILL);
}

// A signal the run was started with ignored (nohup, a background job) stays
// ignored; the others still end it.
TEST_F(SignalRegistry, ASignalIgnoredAtTheStartStaysIgnored) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGHUP, SIG_IGN);
        end_runs_cleanly_on_signals();
        ::raise(SIGHUP);
        _exit(7);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace quillary::platform
