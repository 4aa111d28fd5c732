#include "support.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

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
    fs::remove_all(path_, ec);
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
