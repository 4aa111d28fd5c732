#pragma once
// Test support: console capture, scripted input, temporary folders, and the
// one reset of every area (areas.hpp).

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "support/areas.hpp"

namespace quillary::testing {

// The exit status a call stops with, or nullopt when it returns.
inline std::optional<platform::ExitStatus> stop_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Stop& s) {
        return s.status;
    }
    return std::nullopt;
}

// Keeps every console record while it lives; restores the terminal after.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<platform::ConsoleRecord>& records() const { return sink_->records; }
    const std::vector<std::string>& titles() const { return sink_->titles; }
    // The records' text as code page 866 bytes, trailing blanks dropped.
    std::vector<std::string> lines() const;
    // Every record converted to UTF-8 and joined with "\n" (for messages in failures).
    std::string utf8() const;
    // True when some record holds the given 866 bytes (e.g. "..."_oem).
    bool contains(std::string_view cp866) const;
    void clear() { sink_->records.clear(); }

private:
    platform::RecordingSink* sink_;
};

// Feeds the given lines (UTF-8, as typed) to the input channel while it lives.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(std::vector<std::string> lines, bool interactive = false);
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;
    std::size_t consumed() const { return source_->consumed(); }

private:
    platform::ScriptedInput* source_;
};

// A fresh temporary folder, made current while it lives. When it goes, what
// the test started there and left running is ended (a run's stub browser
// stays open after the run), and the folder is removed; a file system still
// mounted in it, a folder that cannot be removed, or a browser with its
// profile there that kept a folder elsewhere fails the test (that folder removed).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The folder as a windows-1251 path string.
    std::string str() const { return path_.string(); }
    std::string file(std::string_view name) const { return (path_ / std::string(name)).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Ends every process but this one that works in `folder` or below it (its
// working folder or root there, or with `open_files` a file it holds open
// there), with the process group it leads, and waits until they are gone.
// A test's folders are its own, so what works in them the test started.
void end_processes_in(const std::filesystem::path& folder, bool open_files = false);

// Waits, for at most `limit`, until no process runs a script kept in `folder`
// or below it (one whose command line names a file there); false when one
// still does then. A program that a run starts and leaves running (a browser
// showing a page) goes on after the run has ended: a stub standing in for it
// that notes its arguments in a file, then ends or becomes `sleep` as an open
// browser stays, has written its note once this is true, however late a
// loaded machine let it run. A test that reads or compares what such a stub
// writes waits for this first.
bool wait_for_scripts_in(const std::filesystem::path& folder,
                         std::chrono::seconds limit = std::chrono::seconds(30));

// The folders that browsers started with a profile in `folder` keep outside
// it (Chromium's singleton folders "org.chromium.Chromium.*" of another TMPDIR).
std::vector<std::filesystem::path> browser_folders_outside(const std::filesystem::path& folder);

// The mount points at or below `folder` (from /proc/self/mountinfo).
std::vector<std::filesystem::path> mounts_below(const std::filesystem::path& folder);

// A small tmpfs on `folder` (made if missing) while it lives, for a test of a
// full or read-only disk; mounted() is false where the test may not mount.
// When it goes, whatever works in it is ended and it is unmounted; a mount
// that stays fails the test (and is then detached, so no run leaves one).
class TmpfsMount {
public:
    TmpfsMount(const std::filesystem::path& folder, const std::string& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// Writes bytes to a file (made with its folders).
void write_bytes(const std::filesystem::path& path, std::string_view bytes);
// Reads a whole file's bytes.
std::string read_bytes(const std::filesystem::path& path);
// The folder that holds the built executables (QUILLARY_BIN overrides the build's own).
std::string bin_dir();
// The repository root (QUILLARY_SOURCE overrides the build's own).
std::string source_dir();

// Runs the real quillary binary (or another from bin_dir()) in `dir` with the
// answers as its standard input; returns the exit status, with standard
// output and error captured.
struct BinaryRun {
    int status = -1;
    std::string out;  // UTF-8, as the terminal shows it
    std::string err;
    // Status, output and errors, for a failed expectation's message.
    std::string describe() const { return "status " + std::to_string(status) + "\n" + out + "\n" + err; }
};
BinaryRun run_binary(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& dir, std::string_view answers,
                     const std::vector<std::string>& env = {});
// The same run started in the background (for a test that stops or kills it
// while it works); finish_binary waits for its end and gives the run.
struct StartedRun {
    int pid = -1;
    std::filesystem::path in, out, err;  // its answers and captured output
};
StartedRun start_binary(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& dir, std::string_view answers,
                        const std::vector<std::string>& env = {});
BinaryRun finish_binary(const StartedRun& started);

// The superuser reads and writes past file permissions. A run that must meet
// them, as an ordinary user's run does, starts without that override: setpriv
// drops it from the capabilities the program, and every program it starts,
// may have.
inline const char* kSetpriv = "/usr/bin/setpriv";
inline const char* kNoOverride = "--bounding-set=-dac_override,-dac_read_search";
bool is_root();
// True when runs can be made to meet file permissions here, or need not be.
bool permissions_can_bind();
// run_binary for a run that meets file permissions (through setpriv for the
// superuser); a test checks permissions_can_bind() first.
BinaryRun run_as_ordinary_user(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, std::string_view answers,
                               const std::vector<std::string>& env = {});

}  // namespace quillary::testing
