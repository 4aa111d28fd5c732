#pragma once
// Outside programs: run with an argument vector, never through a shell,
// and waited for; or, for a program that runs on its own (the browser),
// started and left running.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quillary::platform {

struct RunOptions {
    bool capture_output = false;         // keep standard output in ProcessResult::output
    bool capture_errors = false;         // keep standard error in ProcessResult::errors
    std::optional<std::string> input;    // given as standard input (else it inherits ours)
    std::string working_dir;             // windows-1251; empty: the current folder
    std::vector<std::string> environment;  // "NAME=value" (windows-1251) set for the program, over ours
    // A signal that ends the run while it waits ends the program too (it gets
    // the signal, then SIGKILL after a few seconds); false for a program the
    // user works in (an editor, the word processor), which is left as it is.
    bool ends_with_the_run = true;
};

struct ProcessResult {
    bool started = false;   // false: the program could not be started
    int exit_status = -1;   // the exit code; 128 + signal when killed by one
    std::string output;     // standard output, bytes as written
    std::string errors;     // standard error, bytes as written
    bool ok() const { return started && exit_status == 0; }
};

// argv[0] is looked up on PATH when it holds no "/". Arguments are
// windows-1251 and reach the program in UTF-8.
ProcessResult run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// Starts a program that runs on its own (a browser showing a page) and does
// not wait for it to end. Its standard input, output and error are /dev/null
// (it never reads the answers meant for the program) and it has its own
// process group. For at most `grace` the program is watched: an exit in that
// time is its result (ok() false for a non-zero status); a program still
// running then counts as started well (exit_status 0).
ProcessResult start_program(const std::vector<std::string>& argv,
                            std::chrono::milliseconds grace = std::chrono::milliseconds(500));

// Runs a command line through /bin/sh -c (only for what the user types at a pause).
int run_shell_command(const std::string& utf8_command);

// The full path of a program found on PATH (windows-1251), or "".
std::string find_on_path(const std::string& name);

// Why the program `program` (windows-1251) names cannot be started, as an
// errno value, 0 when it can: a path must name a file that may be run (EISDIR
// for a folder), a name without "/" must be found on PATH (ENOENT when not),
// as run_program looks for it.
int program_start_error(const std::string& program);

}  // namespace quillary::platform
