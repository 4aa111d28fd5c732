// Runs ended by a signal (SIGTERM from kill, timeout or a logout; SIGHUP from
// a closed terminal; SIGINT from Ctrl+C) through the real quillary binary:
// no temporary file is left anywhere, the user's files are as they were, and
// the run dies of the signal; a browser the run started is not the run's and
// stays open. The hook QUILLARY_FAULT="stop:<name>" stops a run in the middle
// of writing a file, so that the signal comes then.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// What runs leave in progress: ".quillary-tmp-*" and the companions' ".quillary-<pid>.part*", anywhere below.
std::vector<std::string> temporaries_below(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().starts_with(".quillary-")) names.push_back(fs::relative(e.path(), folder).string());
    return names;
}

// Every file and folder below `folder` by its path there, with a file's bytes.
std::map<std::string, std::string> contents_below(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[fs::relative(e.path(), folder).string()] = e.is_directory() ? "(folder)" : testing::read_bytes(e.path());
    return files;
}

// The same with a file's size and a digest of its bytes in place of the
// bytes, for a comparison whose failure prints what it compares.
std::map<std::string, std::string> digests_below(const fs::path& folder) {
    std::map<std::string, std::string> files = contents_below(folder);
    for (auto& [name, bytes] : files)
        if (bytes != "(folder)") bytes = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
    return files;
}

// Puts back a snapshot of contents_below.
void restore(const fs::path& folder, const std::map<std::string, std::string>& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        if (bytes == "(folder)") fs::create_directories(folder / name);
        else testing::write_bytes(folder / name, bytes);
    }
}

// The process with that parent, if any ("" when none).
pid_t child_of(pid_t parent) {
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(e.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) return static_cast<pid_t>(std::stoi(name));
    }
    return 0;
}

char state_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

struct SignalCase {
    int signal;
    const char* name;
};
const SignalCase kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};

// A run of quillary whose answers come through a pipe that stays open, so
// that it waits at the prompt after them as a person's run does. Killed at
// the end of the test whatever happens. `own_group`: the run leads a process
// group of its own, as a terminal's foreground job does, so that a signal
// can be sent to the group as the terminal sends it.
class PromptedRun {
public:
    PromptedRun(const fs::path& program, const std::string& answers, const std::vector<std::string>& env,
                bool own_group = false)
        : out_(program / ".prompted-out.txt") {
        fs::remove(out_);  // an earlier run's output shows no prompt of this one
        int in[2];
        if (::pipe(in) != 0) return;
        const std::string exe = testing::bin_dir() + "/quillary";
        pid_ = ::fork();
        if (pid_ == 0) {
            if (own_group) {
                ::setpgid(0, 0);
                ::signal(SIGINT, SIG_DFL);  // a shell that starts a foreground job undoes an ignored Ctrl+C
            }
            if (::chdir(program.c_str()) != 0) _exit(126);
            ::dup2(in[0], STDIN_FILENO);
            ::close(in[0]);
            ::close(in[1]);
            std::freopen(out_.c_str(), "w", stdout);
            std::freopen((program / ".prompted-err.txt").c_str(), "w", stderr);
            for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
            ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (own_group) ::setpgid(pid_, pid_);  // whichever of the two comes first
        ::close(in[0]);
        input_ = in[1];
        if (::write(input_, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) end(SIGKILL);
    }
    ~PromptedRun() {
        if (pid_ > 0) end(SIGKILL);
        if (input_ >= 0) ::close(input_);
    }
    // True once the output holds `first` and after it `then` (UTF-8), within a minute.
    bool shows(const std::string& first, const std::string& then) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string out = fs::exists(out_) ? testing::read_bytes(out_) : std::string();
            const std::size_t at = out.find(first);
            if (at != std::string::npos && out.find(then, at) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends the signal (to the run's process group: `group`) and gives the wait status.
    int end(int signal, bool group = false) {
        int status = 0;
        if (pid_ <= 0) return -1;
        ::kill(group ? -pid_ : pid_, signal);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    std::string output() const { return testing::read_bytes(out_); }

private:
    fs::path out_;
    pid_t pid_ = -1;
    int input_ = -1;
};

// A started run that is killed at the end of the test whatever happens.
struct Reaped {
    pid_t pid;
    ~Reaped() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// ---- job 4 ------------------------------------------------------------------------

class SignalEnd : public ::testing::Test {
protected:
    void SetUp() override {
        write_program_records(dir.path());
        fs::create_directories(texts);
    }
    testing::TempDir dir;
    fs::path texts = dir.path() / "Книги";
};

// Job 4 on a large index, stopped while it writes its result into REPLACE
// (its log's temporary file beside the index, still empty), then sent the
// signal: nothing of the run's is left, an earlier result and log stay as
// they were, a REPLACE folder the run made goes, and the run dies of the signal.
TEST_F(SignalEnd, Job4EndedWhileItWritesLeavesNoTemporaryFileAndTheFilesAsTheyWere) {
    std::string table, index;
    for (int s = 1; s <= 3; ++s)
        for (int p = 1; p <= 100; ++p) table += std::to_string(s) + "-" + std::to_string(p) + "&" + std::to_string((s - 1) * 100 + p) + "\r\n";
    for (int i = 0; index.size() < 3'000'000; ++i)
        index += platform::utf8_to_cp1251("Термин " + std::to_string(i) + ", " + std::to_string(i % 3 + 1) + "-" +
                                          std::to_string(i % 100 + 1)) + "\r\n";
    testing::write_bytes(texts / "tab.txt", table);
    testing::write_bytes(texts / "index.txt", index);
    const std::string answers = "1070\n\n\n\n" + (texts / "tab.txt").string() + "\ny\n\n" + (texts / "index.txt").string() + "\n\n";

    struct Case {
        SignalCase signal;
        bool earlier;  // a result and a log of an earlier run are there
    };
    for (const Case& c : {Case{kSignals[0], false}, Case{kSignals[1], true}, Case{kSignals[2], false},
                          Case{kSignals[0], true}}) {
        SCOPED_TRACE(std::string(c.signal.name) + (c.earlier ? ", an earlier result there" : ""));
        fs::remove_all(texts / "REPLACE");
        fs::remove(texts / "Log_Replace.txt");
        for (const std::string& left : temporaries_below(texts)) fs::remove(texts / left);  // a failed case's
        if (c.earlier) {
            testing::write_bytes(texts / "REPLACE" / "index.txt", "the earlier result\n");
            testing::write_bytes(texts / "Log_Replace.txt", " File: index.txt\n");
        }
        const auto before = digests_below(texts);

        Reaped run{testing::start_binary("quillary", {}, dir.path(), answers, {"QUILLARY_FAULT=stop:index.txt"}).pid};
        int status = 0;
        ASSERT_EQ(::waitpid(run.pid, &status, WUNTRACED), run.pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the run stopped while it wrote; status " << status;
        // What the signal finds: the result begun in REPLACE, the log's file beside the index.
        std::vector<std::string> writing = temporaries_below(texts);
        std::sort(writing.begin(), writing.end());
        ASSERT_EQ(writing.size(), 2u);
        EXPECT_TRUE(writing[0].starts_with(".quillary-tmp-")) << writing[0];
        EXPECT_TRUE(writing[1].starts_with("REPLACE/.quillary-tmp-")) << writing[1];
        EXPECT_GT(fs::file_size(texts / writing[1]), 0u);

        ::kill(run.pid, c.signal.signal);
        ::kill(run.pid, SIGCONT);
        ASSERT_EQ(::waitpid(run.pid, &status, 0), run.pid);
        run.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal.signal);
        EXPECT_EQ(temporaries_below(dir.path()), std::vector<std::string>{});
        EXPECT_EQ(digests_below(texts), before);
    }
}

// ---- a browser the run started ---------------------------------------------------

// The terminal's Ctrl+C goes to the run's process group while a help page is
// open in the browser the run started: the run dies of it, the browser (a
// stub that notes its process and stays open) is not the run's to end and
// keeps its page open.
TEST_F(SignalEnd, CtrlCLeavesTheBrowserTheRunStartedOpen) {
    const fs::path pid_file = dir.path() / "browser.pid";
    testing::write_bytes(dir.path() / "browser.sh", "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/browser.pid.new\"\n"
                                                    "mv \"$(dirname \"$0\")/browser.pid.new\" \"$(dirname \"$0\")/browser.pid\"\n"
                                                    "exec sleep " + std::to_string(kBrowserSeconds) + "\n");
    PromptedRun run(dir.path(), "1050\n", {}, true);  // the beginner's help button, then the menu waits
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(pid_file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(pid_file)) << run.output();
    const Reaped browser{static_cast<pid_t>(std::stoi(testing::read_bytes(pid_file)))};
    ASSERT_NE(state_of(browser.pid), 0) << "the browser is open";

    const int status = run.end(SIGINT, true);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    // A signal the browser got would end it within moments.
    for (int look = 0; look < 25; ++look) {
        const char state = state_of(browser.pid);
        ASSERT_TRUE(state != 0 && state != 'Z') << "the browser has ended: state " << (state ? state : '-');
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// ---- job 8 ------------------------------------------------------------------------

// Job 8 waits at its pause after the extractor has saved the outline text
// and named it in its report file beside the text; a signal there ends the
// run without that file, the saved text staying.
TEST_F(SignalEnd, Job8EndedAtItsPauseBeforeTheEditorLeavesNoReportOfTheSavedText) {
    const fs::path book = testing::make_djvu_book(dir.path() / "war.djvu");
    testing::write_bytes(dir.path() / "outline.txt", "(bookmarks (\"Глава 1\" \"#1\"))\n");
    ASSERT_EQ(std::system(("djvused -s -e 'set-outline " + (dir.path() / "outline.txt").string() + "' '" + book.string() +
                           "'").c_str()),
              0);
    testing::write_bytes(dir.path() / "Path_to_ex_pdf_djvu.dat",
                         " \"" + testing::bin_dir() + "/quillary-bookmarks\" end_Path \n");
    testing::write_bytes(dir.path() / "Path_to_ed_pdf_djvu.dat", " \"/usr/bin/true\" end_Path \n");
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.path() / "bookmarks_war.txt");
        PromptedRun run(dir.path(), "1092\n\n\n\n" + book.string() + "\n", {});
        ASSERT_TRUE(run.shows("Path_to PdfDjvuBookmarker.exe=", "Path_to_ex_pdf_djvu")) << run.output();
        ASSERT_FALSE(temporaries_below(dir.path()).empty()) << "the pause waits with the extractor's report";
        const int status = run.end(c.signal);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(temporaries_below(dir.path()), std::vector<std::string>{});
        EXPECT_NE(testing::read_bytes(dir.path() / "bookmarks_war.txt").find(platform::utf8_to_cp1251("Глава 1 1")),
                  std::string::npos);
    }
}

// ---- job 3 ------------------------------------------------------------------------

class SignalEndOfBuild : public InterfaceRun {};

// Job 3 waiting at a pause while it writes the contents page (a number that
// the shift moves out of the book; every text is chosen by then) holds a
// temporary file in the interface folder. A signal there leaves what a run
// ended by the end of its input at the same pause leaves: the same files,
// byte for byte, and no temporary file.
TEST_F(SignalEndOfBuild, Job3EndedAtAPauseWhileItWritesPagesLeavesWhatARunStoppedThereLeaves) {
    const fs::path book = sample_book();
    std::vector<std::string> params = utf8_records(book / "param_sample.txt");
    for (std::string& l : params)
        if (l.starts_with(" shift=")) l = " shift=-3";
    write_text(book / "param_sample.txt", params);
    std::vector<std::string> given = job3_answers(book, "sample");
    given.push_back("index_sample.txt");
    const std::string answers = joined(given);
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1700000000"};
    const auto original = contents_below(books);

    last = testing::run_binary("quillary", {}, program, answers, env);
    ASSERT_EQ(last.status, 2) << report();
    ASSERT_TRUE(said("click to continue the program")) << report();
    const auto stopped_there = digests_below(books);

    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        restore(books, original);
        PromptedRun run(program, answers, env);
        ASSERT_TRUE(run.shows("Select Index", "click to continue the program")) << run.output();
        ASSERT_FALSE(temporaries_below(book).empty()) << "the prompt waits with a temporary file";
        const int status = run.end(c.signal);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(temporaries_below(program), std::vector<std::string>{});
        EXPECT_EQ(digests_below(books), stopped_there);
    }
}

// The companion that embeds the outline, stopped in the middle of writing the
// new book, when the run is sent SIGTERM: the run hands the signal on, the
// companion removes its temporary file and ends, and only then does the run
// end, of the signal, the book and its earlier embedded copy as they were.
TEST_F(SignalEndOfBuild, Job3EndedWhileTheCompanionWritesTheNewBookLeavesNothingOfIt) {
    sample_book();
    testing::write_bytes(books / "sample.new.djvu", "the last good book");
    const std::string djvu = testing::read_bytes(books / "sample.djvu");
    testing::StartedRun started = testing::start_binary("quillary", {}, program, sample_answers() + "\n\n",
                                                        {"QUILLARY_FAULT=stop:sample.new.djvu"});
    Reaped run{started.pid};
    pid_t companion = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        companion = child_of(run.pid);
        if (companion > 0 && state_of(companion) == 'T') break;
        companion = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(companion, 0) << "the companion stopped while it wrote\n" << testing::read_bytes(started.out);
    struct Killed {
        pid_t pid;
        ~Killed() {
            if (fs::exists("/proc/" + std::to_string(pid))) ::kill(pid, SIGKILL);
        }
    } left{companion};
    ASSERT_EQ(temporaries_below(books).size(), 1u) << "the new book begun";

    ::kill(run.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(run.pid, &status, 0), run.pid);
    run.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(companion))) << "the companion has ended";
    EXPECT_EQ(temporaries_below(program), std::vector<std::string>{});
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), "the last good book");
    EXPECT_EQ(testing::read_bytes(books / "sample.djvu"), djvu);
}

}  // namespace
}  // namespace quillary::e2e::job23
