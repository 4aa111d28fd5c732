#include "support.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "platform/codepage.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace quillary::testing {

ConsoleCapture::ConsoleCapture() {
    auto sink = std::make_unique<platform::RecordingSink>();
    sink_ = sink.get();
    platform::set_console_sink(std::move(sink));
}

ConsoleCapture::~ConsoleCapture() { platform::set_console_sink(nullptr); }

std::vector<std::string> ConsoleCapture::lines() const {
    std::vector<std::string> out;
    for (const auto& r : sink_->records) {
        std::string t = r.text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        out.push_back(std::move(t));
    }
    return out;
}

std::string ConsoleCapture::utf8() const {
    std::string out;
    for (const auto& r : sink_->records) {
        out += platform::cp866_to_utf8(r.text);
        out += '\n';
    }
    return out;
}

bool ConsoleCapture::contains(std::string_view cp866) const {
    for (const auto& r : sink_->records)
        if (r.text.find(cp866) != std::string::npos) return true;
    return false;
}

ScriptedAnswers::ScriptedAnswers(std::vector<std::string> lines, bool interactive) {
    auto source = std::make_unique<platform::ScriptedInput>(std::move(lines), interactive);
    source_ = source.get();
    platform::set_input_source(std::move(source));
}

ScriptedAnswers::~ScriptedAnswers() { platform::set_input_source(nullptr); }

TempDir::TempDir() {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    std::string tmpl = (fs::temp_directory_path() / "quillary-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
    fs::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    end_processes_in(path_);
    for (const fs::path& folder : browser_folders_outside(path_)) {
        ADD_FAILURE() << "a browser of the test kept " << folder << " outside the test's folder "
                         "(start it with chromium_environment)";
        fs::remove_all(folder, ec);
    }
    const std::vector<fs::path> mounts = mounts_below(path_);
    for (auto m = mounts.rbegin(); m != mounts.rend(); ++m) {
        ADD_FAILURE() << "a file system is still mounted in the test's folder: " << *m;
        ::umount2(m->c_str(), MNT_DETACH);
    }
    fs::remove_all(path_, ec);
    if (ec) ADD_FAILURE() << "cannot remove the test's folder " << path_ << ": " << ec.message();
}

namespace {

// `path` is `folder` or lies below it (a removed folder as the kernel names it too).
bool within(std::string path, const std::string& folder) {
    if (path.ends_with(" (deleted)")) path.resize(path.size() - 10);
    return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

std::string link_target(const std::string& link) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// The processes but this one that work in `folder` (a canonical path).
std::vector<pid_t> processes_in(const std::string& folder, bool open_files) {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return found;
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid()) continue;
        const std::string dir = std::string("/proc/") + e->d_name;
        bool inside = within(link_target(dir + "/cwd"), folder) || within(link_target(dir + "/root"), folder);
        if (!inside && open_files) {
            if (DIR* fds = ::opendir((dir + "/fd").c_str())) {
                while (const dirent* fd = ::readdir(fds))
                    if (fd->d_name[0] != '.' && within(link_target(dir + "/fd/" + fd->d_name), folder)) inside = true;
                ::closedir(fds);
            }
        }
        if (inside) found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return found;
}

std::string canonical_folder(const fs::path& folder) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    return ec ? folder.string() : canonical.string();
}

// True when some process but this one has a word of its command line naming
// a file in one of `folders` (an ended one, a zombie, has none).
bool runs_a_script_in(const std::vector<std::string>& folders) {
    bool found = false;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return false;
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid()) continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/cmdline", std::ios::binary);
        for (std::string word; !found && std::getline(in, word, '\0');)
            found = std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return word != f && within(word, f); });
        if (found) break;
    }
    ::closedir(proc);
    return found;
}

}  // namespace

bool wait_for_scripts_in(const fs::path& folder, std::chrono::seconds limit) {
    const std::vector<std::string> folders = {folder.string(), canonical_folder(folder)};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (runs_a_script_in(folders)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<fs::path> browser_folders_outside(const fs::path& folder) {
    // Chromium keeps its singleton's socket in a folder "org.chromium.Chromium.*"
    // of its TMPDIR and links it from the profile as SingletonSocket; a browser
    // that is ended leaves both.
    const std::string inside = canonical_folder(folder);
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator e(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && e != end; e.increment(ec)) {
        if (e->path().filename() != "SingletonSocket" || !e->is_symlink(ec)) continue;
        const fs::path socket_folder = fs::read_symlink(e->path(), ec).parent_path();
        if (!ec && socket_folder.filename().string().starts_with("org.chromium.Chromium.") &&
            !within(socket_folder.string(), inside) && !within(socket_folder.string(), folder.string()) &&
            fs::exists(socket_folder, ec))
            found.push_back(socket_folder);
    }
    return found;
}

void end_processes_in(const fs::path& folder, bool open_files) {
    const std::string inside = canonical_folder(folder);
    if (inside.empty() || inside == "/") return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const std::vector<pid_t> found = processes_in(inside, open_files);
        if (found.empty() || std::chrono::steady_clock::now() > deadline) return;
        for (const pid_t pid : found) {
            // The browser a run starts leads a process group of its own.
            if (::getpgid(pid) == pid && pid != ::getpgrp()) ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<fs::path> mounts_below(const fs::path& folder) {
    const std::string inside = canonical_folder(folder);
    std::vector<fs::path> found;
    std::ifstream info("/proc/self/mountinfo");
    // "36 35 98:0 /root /mount/point options - type source options": the
    // fifth field, with blank, tab, newline and backslash as octal escapes.
    for (std::string line; std::getline(info, line);) {
        std::istringstream fields(line);
        std::string field, point;
        for (int i = 0; i < 5 && fields >> field; ++i) point = field;
        std::string plain;
        for (std::size_t i = 0; i < point.size(); ++i) {
            if (point[i] == '\\' && i + 3 < point.size()) {
                plain += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                plain += point[i];
            }
        }
        if (within(plain, inside)) found.emplace_back(plain);
    }
    return found;
}

TmpfsMount::TmpfsMount(const fs::path& folder, const std::string& size) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
    if (!mounted_) return;
    // A run's stub browser stays open in the book's folder after the run, and
    // keeps the file system busy until it is ended.
    int error = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        end_processes_in(folder_, true);
        error = ::umount(folder_.c_str()) == 0 ? 0 : errno;
        if (error != EBUSY || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (error != 0) {
        ADD_FAILURE() << "cannot unmount the tmpfs on " << folder_ << ": " << std::strerror(error);
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
    for (const fs::path& left : mounts_below(folder_)) ADD_FAILURE() << "still mounted: " << left;
}

void write_bytes(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string bin_dir() {
    const char* v = std::getenv("QUILLARY_BIN");
    return v && *v ? v : QUILLARY_BIN_DIR;
}

std::string source_dir() {
    const char* v = std::getenv("QUILLARY_SOURCE");
    return v && *v ? v : QUILLARY_SOURCE_DIR;
}

StartedRun start_binary(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                        std::string_view answers, const std::vector<std::string>& env) {
    // Each run its own files, so that runs in one folder may overlap.
    static int runs = 0;
    const std::string n = std::to_string(++runs);
    StartedRun started;
    started.in = dir / (".answers" + n + ".txt");
    started.out = dir / (".stdout" + n + ".txt");
    started.err = dir / (".stderr" + n + ".txt");
    const std::string exe = program.find('/') == std::string::npos ? bin_dir() + "/" + program : program;
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), args.begin(), args.end());
    write_bytes(started.in, answers);
    started.pid = ::fork();
    if (started.pid == 0) {
        if (::chdir(dir.c_str()) != 0) _exit(126);
        std::freopen(started.in.c_str(), "r", stdin);
        std::freopen(started.out.c_str(), "w", stdout);
        std::freopen(started.err.c_str(), "w", stderr);
        for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(const_cast<char*>(a.c_str()));
        cargs.push_back(nullptr);
        ::execv(cargs[0], cargs.data());
        _exit(127);
    }
    return started;
}

BinaryRun finish_binary(const StartedRun& started) {
    BinaryRun run;
    int status = 0;
    ::waitpid(started.pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_bytes(started.out);
    run.err = read_bytes(started.err);
    std::error_code ec;
    fs::remove(started.in, ec);
    fs::remove(started.out, ec);
    fs::remove(started.err, ec);
    return run;
}

BinaryRun run_binary(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                     std::string_view answers, const std::vector<std::string>& env) {
    return finish_binary(start_binary(program, args, dir, answers, env));
}

bool is_root() { return ::geteuid() == 0; }

bool permissions_can_bind() {
    if (!is_root()) return true;
    if (!fs::exists(kSetpriv)) return false;
    TempDir probe;
    write_bytes(probe.path() / "closed", "x\n");
    fs::permissions(probe.path() / "closed", fs::perms::none);
    if (run_binary(kSetpriv, {kNoOverride, "/bin/true"}, probe.path(), "").status != 0) return false;
    const BinaryRun r = run_binary(kSetpriv, {kNoOverride, "/bin/cat", (probe.path() / "closed").string()}, probe.path(), "");
    return r.status != 0 && r.out.find('x') == std::string::npos;
}

BinaryRun run_as_ordinary_user(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                               std::string_view answers, const std::vector<std::string>& env) {
    if (!is_root()) return run_binary(program, args, dir, answers, env);
    std::vector<std::string> through{kNoOverride, program.find('/') == std::string::npos ? bin_dir() + "/" + program : program};
    through.insert(through.end(), args.begin(), args.end());
    return run_binary(kSetpriv, through, dir, answers, env);
}

}  // namespace quillary::testing
