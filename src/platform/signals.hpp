#pragma once
// How a run ends on a signal. SIGINT (Ctrl+C), SIGTERM (kill, timeout, a
// desktop's logout) and SIGHUP (a closed terminal) end it alike: the program
// the run waits for (a companion, djvused) gets the same signal and is waited
// for a few seconds, every name the run has registered below is removed, and
// the run dies of the signal, so a shell sees 128 + its number. The user's
// files stay as they were: a write puts its file in place by one rename, and
// a name leaves the registry in the same step as it is renamed to a user's
// file (SignalsHeld), so no user's file is ever named there.
//
//     platform::end_runs_cleanly_on_signals();      // first thing in main
//     platform::RemovedOnSignal part(system_path);   // goes if a signal ends the run
//     { platform::SignalsHeld held; rename(...); part.release(); }

#include <signal.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

// Installs the handler of the three signals; a signal the run was started
// with ignored (nohup, a background job) stays ignored.
void end_runs_cleanly_on_signals();

// A name in the registry of what a signal removes, while this lives: a file,
// or a folder the run made, removed only when empty. The name is a system
// path (UTF-8), fixed to the current folder when relative. It never removes
// the name itself: a stop (the end of input at a pause, an error) leaves the
// scope without a signal, so a file that must go however the scope ends is a
// TemporaryFile (file_writes.hpp), which removes it.
class RemovedOnSignal {
public:
    enum class Kind { file, empty_folder };
    RemovedOnSignal() = default;
    explicit RemovedOnSignal(std::string_view system_path, Kind kind = Kind::file);
    ~RemovedOnSignal() { release(); }
    RemovedOnSignal(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
    // The name leaves the registry (it was removed, or renamed to its target).
    void release();

private:
    long slot_ = -1;
};

// While it lives, the three signals wait: what is done in that time (a
// rename and the release of its temporary name) is done whole before a
// signal ends the run. Nests.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    // The mask before, which a program started meanwhile gets.
    const sigset_t& before() const { return saved_; }

private:
    sigset_t saved_;  // the mask before
};

// The program the run waits for, which a signal reaches too (process.cpp);
// 0 for none.
void set_waited_program(int pid);

// For tests: the names a signal would remove now.
std::vector<std::string> removed_on_signal();

}  // namespace quillary::platform
