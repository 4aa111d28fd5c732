#include "harness.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/console.hpp"
#include "platform/input.hpp"
#include "support/areas.hpp"

namespace fs = std::filesystem;

namespace quillary::fuzz {
namespace {

constexpr std::string_view kSeparator = "\n@@\n";

// Removes a tree that a run may have left without write or search
// permission somewhere inside.
void remove_tree(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::directory_iterator(path, ec)) remove_tree(entry.path());
    }
    fs::remove(path, ec);
}

// The process's work folder once it is made (on first use of work_folder()).
// The path is never destroyed: the clean-up registered with atexit runs after
// the statics made before it are gone, and must still find it.
const fs::path* made_work_folder = nullptr;

// Whether `path` is the work folder or lies inside it.
bool inside_work_folder(const fs::path& path) {
    const fs::path relative = path.lexically_relative(*made_work_folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Removes the work folder, if there is one. Called at exit, and before the
// process aborts on a broken property or an escaped exception: a fuzzer that
// minimises an input starts one process for each try, and each would leave
// its folder in TMPDIR.
void remove_work_folder() {
    if (made_work_folder == nullptr) return;
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec || inside_work_folder(current)) fs::current_path(made_work_folder->parent_path(), ec);
    remove_tree(*made_work_folder);
}

// The handler std::terminate had before the harness's, which it hands on to
// (it prints the exception that escaped, then aborts).
std::terminate_handler handler_before = nullptr;

[[noreturn]] void terminate_without_work_folder() {
    remove_work_folder();
    if (handler_before != nullptr) handler_before();
    std::abort();
}

// The folder for temporary files, made absolute: a relative TMPDIR names a
// folder below the one the process started in, not below the work folder.
fs::path temporary_folder() {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) fail(("no folder for temporary files: " + ec.message()).c_str());
    folder = fs::absolute(folder, ec).lexically_normal();
    if (ec) fail(("no folder for temporary files: " + ec.message()).c_str());
    return folder;
}

// The work folder, made on first use and removed at exit.
const fs::path& work_folder() {
    if (made_work_folder == nullptr) {
        std::string pattern = (temporary_folder() / "quillary-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail(("cannot make a work folder " + pattern).c_str());
        made_work_folder = new fs::path(pattern);
        std::atexit(remove_work_folder);
        handler_before = std::set_terminate(terminate_without_work_folder);
    }
    return *made_work_folder;
}

void empty_work_folder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work_folder(), ec)) remove_tree(entry.path());
}

// The parts; `kept` is how much of a separator stays with the part before it.
std::vector<std::string> split(const std::uint8_t* data, std::size_t size, std::size_t count, std::size_t kept) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count) {
        const std::size_t p = all.find(kSeparator, start);
        if (p == std::string_view::npos) break;
        parts.emplace_back(all.substr(start, p + kept - start));
        start = p + kSeparator.size();
    }
    parts.emplace_back(all.substr(std::min(start, all.size())));
    parts.resize(count);
    return parts;
}

}  // namespace

std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    return split(data, size, count, 1);  // a part keeps its last line end
}

std::vector<std::string> split_files(const std::uint8_t* data, std::size_t size, std::size_t count) {
    return split(data, size, count, 0);
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

namespace {
bool showing() {
    const char* show = std::getenv("QUILLARY_FUZZ_SHOW");
    return show && *show == '1';
}
}  // namespace

Run::Run(std::vector<std::string> answers) {
    for (std::string& answer : answers) std::replace(answer.begin(), answer.end(), '/', '_');
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
    if (!ec) start_folder_ = start.string();
    fs::current_path(work_folder(), ec);
    if (ec) fail(("cannot enter the work folder " + work_folder().string() + ": " + ec.message()).c_str());
    empty_work_folder();
    testing::reset_all_areas();
    auto sink = std::make_unique<platform::RecordingSink>();
    console_ = sink.get();
    platform::set_console_sink(std::move(sink));
    platform::set_input_source(std::make_unique<platform::ScriptedInput>(std::move(answers), false));
    // The run's own notes on standard error (a refused pause, the end of
    // input) belong to its console: kept out of the fuzzer's log.
    if (!showing()) error_stream_ = std::cerr.rdbuf(nullptr);
}

void ended(const char* how, const std::string& detail) {
    if (showing()) std::fprintf(stderr, "fuzz: the run %s %s\n", how, detail.c_str());
}

Run::~Run() {
    // QUILLARY_FUZZ_SHOW=1 shows what the run printed (to write seed inputs).
    if (showing())
        for (const platform::ConsoleRecord& r : console_->records)
            std::fprintf(stderr, "%s\n", platform::cp866_to_utf8(r.text).c_str());
    testing::reset_all_areas();
    platform::set_input_source(nullptr);
    platform::set_console_sink(nullptr);
    if (error_stream_) std::cerr.rdbuf(error_stream_);
    // Back where the run began: the fuzzer reads and writes its folders
    // between runs, by the paths it was given.
    std::error_code ec;
    fs::current_path(start_folder_.empty() ? work_folder().parent_path() : fs::path(start_folder_), ec);
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    remove_work_folder();
    std::abort();
}

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(work_folder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillary::fuzz

// libFuzzer writes a crash, timeout or leak input while a run is on, with the
// work folder current (which goes at exit): before it reads its flags, the
// artifact paths are made absolute, and without -artifact_prefix the inputs go
// to the folder the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
    if (ec) return 0;
    args.assign(*argv, *argv + *argc);
    bool prefix_given = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        for (const std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (!args[i].starts_with(flag)) continue;
            prefix_given = prefix_given || flag == "-artifact_prefix=";
            const std::string value = args[i].substr(flag.size());
            if (!value.starts_with('/')) args[i] = std::string(flag) + start.string() + "/" + value;
        }
    }
    if (!prefix_given && !args.empty()) args.insert(args.begin() + 1, "-artifact_prefix=" + start.string() + "/");
    pointers.clear();
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}
