#include "platform/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/signals.hpp"

extern char** environ;

namespace quillary::platform {
namespace {

// A temporary file known by its descriptor only: its name goes at once, so
// that a run killed while a program runs leaves nothing behind.
struct TempFile {
    int fd = -1;
    TempFile() {
        const char* dir = std::getenv("TMPDIR");
        std::string path = std::string(dir && *dir ? dir : "/tmp") + "/quillary-run-XXXXXX";
        fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(path.c_str());
    }
    ~TempFile() {
        if (fd >= 0) ::close(fd);
    }
    std::string contents() const {
        std::string out;
        if (fd < 0) return out;
        ::lseek(fd, 0, SEEK_SET);
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
};

// An argument vector in UTF-8, as the system takes it, ended by a null.
class UtfArguments {
public:
    explicit UtfArguments(const std::vector<std::string>& argv) {
        args_.reserve(argv.size());
        for (const auto& a : argv) args_.push_back(cp1251_to_utf8(a));
        for (auto& a : args_) pointers_.push_back(a.data());
        pointers_.push_back(nullptr);
    }
    char* const* vector() { return pointers_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<char*> pointers_;
};

// Starts a program the run waits for (posix_spawnp). One that ends with the
// run is known to the signal handler from its first instant (the signals
// wait until it is recorded); either gets the signal mask the run had.
int spawn_waited(pid_t& pid, const char* file, const posix_spawn_file_actions_t* actions, char* const argv[],
                 char* const envp[], bool ends_with_the_run) {
    SignalsHeld held;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setsigmask(&attributes, &held.before());
    const int rc = ::posix_spawnp(&pid, file, actions, &attributes, argv, envp);
    posix_spawnattr_destroy(&attributes);
    if (rc == 0 && ends_with_the_run) set_waited_program(pid);
    return rc;
}

// Waits for the end of a program spawn_waited started; its wait status, or
// nothing when it cannot be waited for. The signal handler knows the program
// until it has ended, and it is reaped only then, so that a signal never
// reaches another process that has taken its number.
std::optional<int> wait_for(pid_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
        if (errno == EINTR) continue;
        set_waited_program(0);
        return std::nullopt;
    }
    set_waited_program(0);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    return status;
}

}  // namespace

std::string find_on_path(const std::string& name) {
    if (name.empty()) return {};
    const std::string utf8 = cp1251_to_utf8(name);
    if (utf8.find('/') != std::string::npos) return ::access(utf8.c_str(), X_OK) == 0 ? name : std::string();
    const char* path_env = std::getenv("PATH");
    std::string paths = path_env ? path_env : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= paths.size()) {
        std::size_t end = paths.find(':', start);
        if (end == std::string::npos) end = paths.size();
        std::string dir = paths.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + utf8;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return utf8_to_cp1251(candidate);
        start = end + 1;
    }
    return {};
}

int program_start_error(const std::string& program) {
    if (program.empty()) return ENOENT;
    const std::string utf8 = cp1251_to_utf8(program);
    if (utf8.find('/') == std::string::npos) return find_on_path(program).empty() ? ENOENT : 0;
    struct stat st {};
    if (::stat(utf8.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (::access(utf8.c_str(), X_OK) != 0) return errno;
    return 0;
}

ProcessResult run_program(const std::vector<std::string>& argv, const RunOptions& options) {
    ProcessResult result;
    if (argv.empty()) return result;

    UtfArguments utf(argv);
    char* const* cargs = utf.vector();

    TempFile in_file, out_file, err_file;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input) {
        const std::string& data = *options.input;
        if (in_file.fd >= 0) {
            std::size_t done = 0;
            while (done < data.size()) {
                const ssize_t n = ::write(in_file.fd, data.data() + done, data.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::lseek(in_file.fd, 0, SEEK_SET);
            posix_spawn_file_actions_adddup2(&actions, in_file.fd, STDIN_FILENO);
        }
    }
    if (options.capture_output && out_file.fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_file.fd, STDOUT_FILENO);
    if (options.capture_errors && err_file.fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_file.fd, STDERR_FILENO);

    std::string old_dir;
    if (!options.working_dir.empty()) {
        // posix_spawn has no portable "chdir" action before glibc 2.29 on every
        // target; change ours around the spawn instead (single-threaded program).
        std::error_code ec;
        old_dir = std::filesystem::current_path(ec).string();
        if (::chdir(cp1251_to_utf8(options.working_dir).c_str()) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return result;
        }
    }
    // Our environment with the options' entries in place of those of their names.
    std::vector<std::string> extra;
    for (const auto& e : options.environment) extra.push_back(cp1251_to_utf8(e));
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        const std::string_view name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.size() > name.size() && x.compare(0, name.size(), name) == 0 && x[name.size()] == '=';
        });
        if (!replaced) env.push_back(*e);
    }
    for (auto& x : extra) env.push_back(x.data());
    env.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = 0;
    const int rc = spawn_waited(pid, cargs[0], &actions, cargs, env.data(), options.ends_with_the_run);
    posix_spawn_file_actions_destroy(&actions);
    if (!old_dir.empty()) (void)::chdir(old_dir.c_str());
    if (rc != 0) {
        result.errors = std::strerror(rc);
        return result;
    }
    const std::optional<int> waited = wait_for(pid);
    if (!waited) return result;
    const int status = *waited;
    result.started = true;
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exit_status = 128 + WTERMSIG(status);
    // A program that cannot be executed after fork reports 127.
    if (options.capture_output) result.output = out_file.contents();
    if (options.capture_errors) result.errors = err_file.contents();
    return result;
}

namespace {

// Programs started and left running; each is reaped once it has ended, so
// that none stays a zombie while the run goes on.
std::vector<pid_t>& running_on_their_own() {
    static std::vector<pid_t> pids;
    return pids;
}

void reap_ended() {
    std::vector<pid_t>& pids = running_on_their_own();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

ProcessResult start_program(const std::vector<std::string>& argv, std::chrono::milliseconds grace) {
    ProcessResult result;
    if (argv.empty()) return result;
    reap_ended();

    UtfArguments utf(argv);
    char* const* cargs = utf.vector();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, cargs[0], &actions, &attributes, cargs, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        result.errors = std::strerror(rc);
        return result;
    }
    result.started = true;
    result.exit_status = 0;
    const auto until = std::chrono::steady_clock::now() + grace;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
            else if (WIFSIGNALED(status)) result.exit_status = 128 + WTERMSIG(status);
            return result;
        }
        if (done < 0 && errno != EINTR) return result;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running_on_their_own().push_back(pid);
    return result;
}

int run_shell_command(const std::string& utf8_command) {
    const char* argv[] = {"/bin/sh", "-c", utf8_command.c_str(), nullptr};
    std::fflush(stdout);
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace quillary::platform
