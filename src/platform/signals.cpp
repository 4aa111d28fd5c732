#include "platform/signals.hpp"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace quillary::platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t the_signals() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int sig : kSignals) ::sigaddset(&set, sig);
    return set;
}

// The names a signal removes. It changes only while the signals are held,
// so the handler, which interrupts the program and never returns to it,
// always finds it whole; the handler only reads it. Made at the first
// registration and never destroyed: temporary files may still be released
// while the program's statics are destroyed.
struct Entry {
    std::string path;  // "" for a free slot
    bool folder = false;
};
struct Registry {
    std::vector<Entry> entries;
    std::vector<std::size_t> free;  // never shorter in capacity than entries, so a release allocates nothing
};
Registry* g_registry = nullptr;

Registry& registry() {
    if (g_registry == nullptr) g_registry = new Registry;
    return *g_registry;
}

std::atomic<pid_t> g_waited{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by the signal handler");

// A program the run waits for ends with it: it gets the signal and a few
// seconds to remove its own files (a companion's handler does), then is
// killed. Only async-signal-safe calls.
void end_waited_program(int sig) {
    const pid_t pid = g_waited.load();
    if (pid <= 0) return;
    ::kill(pid, sig);
    ::kill(pid, SIGCONT);  // a stopped program would not see it
    const timespec pause{0, 10'000'000};
    for (int waited = 0; waited < 500; ++waited) {  // 5 s
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return;
        ::nanosleep(&pause, nullptr);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void end_on_signal(int sig) {
    end_waited_program(sig);
    if (const Registry* r = g_registry) {
        for (const Entry& e : r->entries)
            if (!e.path.empty() && !e.folder) ::unlink(e.path.c_str());
        // Folders last, each only when empty; twice, so that a folder made
        // inside another goes first whatever their order here.
        for (int pass = 0; pass < 2; ++pass)
            for (const Entry& e : r->entries)
                if (!e.path.empty() && e.folder) ::rmdir(e.path.c_str());
    }
    // Dies of the signal itself, so that its parent sees which one.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigemptyset(&plain.sa_mask);
    ::sigaction(sig, &plain, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

}  // namespace

void end_runs_cleanly_on_signals() {
    for (const int sig : kSignals) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = end_on_signal;
        action.sa_mask = the_signals();  // none of the others interrupts the handler
        ::sigaction(sig, &action, nullptr);
    }
}

RemovedOnSignal::RemovedOnSignal(std::string_view system_path, Kind kind) {
    std::string path(system_path);
    if (!path.starts_with('/')) {
        // The run may change folders before the signal comes.
        std::error_code ec;
        const std::filesystem::path here = std::filesystem::current_path(ec);
        if (!ec) path = (here / path).string();
    }
    SignalsHeld held;
    Registry& r = registry();
    if (r.free.empty()) {
        r.free.reserve(r.entries.size() + 1);
        r.entries.push_back({std::move(path), kind == Kind::empty_folder});
        slot_ = static_cast<long>(r.entries.size() - 1);
    } else {
        slot_ = static_cast<long>(r.free.back());
        r.free.pop_back();
        r.entries[static_cast<std::size_t>(slot_)] = {std::move(path), kind == Kind::empty_folder};
    }
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        release();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

void RemovedOnSignal::release() {
    if (slot_ < 0) return;
    SignalsHeld held;
    Registry& r = registry();
    r.entries[static_cast<std::size_t>(slot_)].path.clear();
    r.free.push_back(static_cast<std::size_t>(slot_));
    slot_ = -1;
}

SignalsHeld::SignalsHeld() {
    const sigset_t set = the_signals();
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

SignalsHeld::~SignalsHeld() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

void set_waited_program(int pid) { g_waited.store(pid); }

std::vector<std::string> removed_on_signal() {
    std::vector<std::string> names;
    if (g_registry == nullptr) return names;
    for (const Entry& e : g_registry->entries)
        if (!e.path.empty()) names.push_back(e.path);
    return names;
}

}  // namespace quillary::platform
