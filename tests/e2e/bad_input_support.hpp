#pragma once
// The bad-input suite: the real quillary binary run on malformed, missing,
// unreadable and oddly named inputs, and stopped by the end of its input at
// every kind of prompt. Whatever the input, a run ends with a status of 0, 1
// or 2, within its time, without a sanitizer report, and leaves the user's
// files alone unless changing them is the job's purpose.
//
// The runs build interfaces with job 3 ("Создание Interface из архивных
// данных"): the menu's radio button 1069, the menu's and the job dialog's
// "Выполнить", then the parameter file, the contents and the index are chosen
// by path.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "program_folder.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e::bad_input {

namespace fs = std::filesystem;

// UTF-8 lines as the windows-1251 bytes of a text file.
inline std::string text_file(const std::vector<std::string>& utf8_lines) {
    std::string bytes;
    for (const std::string& l : utf8_lines) bytes += platform::utf8_to_cp1251(l) + "\n";
    return bytes;
}

inline std::string example(const std::string& name) {
    return testing::read_bytes(fs::path(testing::source_dir()) / "examples" / "sample" / name);
}

// An example file's records, each passed through `edit`: its result replaces
// the record, an empty optional drops it.
inline std::string example_edited(const std::string& name,
                                  const std::function<std::optional<std::string>(const std::string&)>& edit) {
    std::string out;
    const std::string all = example(name);
    std::size_t from = 0;
    while (from < all.size()) {
        std::size_t end = all.find('\n', from);
        if (end == std::string::npos) end = all.size();
        if (const std::optional<std::string> line = edit(all.substr(from, end - from))) out += *line + "\n";
        from = end + 1;
    }
    return out;
}

// `text` with `records` (windows-1251, each with its "\n") put in before its
// record `at` (0-based; at its end when it has fewer records).
inline std::string inserted(std::string text, std::size_t at, const std::string& records) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < at && pos < text.size(); ++k) {
        const std::size_t end = text.find('\n', pos);
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return text.insert(pos, records);
}

// Job 3's first answers: the menu's job, its "Выполнить", the job dialog's.
inline std::vector<std::string> job3() { return {"1069", "", ""}; }

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n empty lines: answers to pauses (and Cancel where a file is asked for).
inline std::vector<std::string> empties(std::size_t n) { return std::vector<std::string>(n, ""); }

// The superuser meets file permissions only through setpriv (support.hpp).
using testing::is_root;
using testing::kNoOverride;
using testing::kSetpriv;
using testing::permissions_can_bind;

class BadInput : public ::testing::Test {
protected:
    // The sample book's DjVu file, made once for the suite.
    static void SetUpTestSuite() {
        if (!fs::exists(book_template())) {
            fs::create_directories(book_template().parent_path());
            testing::make_djvu_book(book_template(), std::vector<testing::PageText>(16));
        }
    }
    static fs::path book_template() {
        static const fs::path path =
            fs::temp_directory_path() / ("quillary-bad-input-" + std::to_string(::getpid())) / "sample.djvu";
        return path;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(book_template().parent_path(), ec);
    }

    void SetUp() override {
        write_program_records(program);
        fs::create_directories(books);
        fs::copy_file(book_template(), books / "sample.djvu");
    }
    void TearDown() override {
        // A test may leave a folder without permissions; the temporary folder goes whole.
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir.path(), ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // The sample book's folder (books/<folder>) with the given parameter
    // file, contents and index (the examples' own when not given).
    fs::path book(const std::string& folder, const std::string& param,
                  const std::string& contents = example("content_sample.txt"),
                  const std::string& index = example("index_sample.txt")) {
        const fs::path f = books / folder;
        testing::write_bytes(f / "param_sample.txt", param);
        testing::write_bytes(f / "content_sample.txt", contents);
        testing::write_bytes(f / "index_sample.txt", index);
        return f;
    }

    // Runs quillary in the program folder; a run over its time is killed.
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        std::string text;
        for (const std::string& a : answers) text += a + "\n";
        std::vector<std::string> args = {"-s", "KILL", "600", testing::bin_dir() + "/quillary"};
        if (meet_permissions && is_root()) {
            args.insert(args.begin(), {kNoOverride, "/usr/bin/timeout"});
            last = testing::run_binary(kSetpriv, args, program, text);
        } else {
            last = testing::run_binary("/usr/bin/timeout", args, program, text);
        }
        return last;
    }
    // Job 2 (its record naming the parameter file in `folder`) or job 3 on the
    // sample book in `folder`, with its own contents and index.
    testing::BinaryRun run_job(int job, const fs::path& folder) {
        if (job == 3)
            return run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt",
                                                         "index_sample.txt"} +
                       empties(20));
        testing::write_bytes(program / "Path_to_param.dat",
                             " \"" + (folder / "param_sample.txt").string() + "\" end_Path \n");
        return run(std::vector<std::string>{"1074", "", ""} + empties(10));
    }
    // Makes the following runs meet file permissions, as a user's run does;
    // false when they cannot be made to here (the test is then skipped).
    bool meet_file_permissions() {
        meet_permissions = permissions_can_bind();
        return meet_permissions;
    }

    std::string report() const {
        return "status " + std::to_string(last.status) + "\n--- output:\n" + last.out + "\n--- errors:\n" + last.err;
    }
    bool said(const std::string& utf8) const { return last.out.find(utf8) != std::string::npos; }
    // The same for a message that the console printer wrapped at 78 characters.
    bool said_wrapped(const std::string& utf8) const { return unwrapped(last.out).find(utf8) != std::string::npos; }

    // What every run must be: ended by itself with a status of LINUX.md, no
    // sanitizer report, no escaped exception.
    void expect_sound() const {
        EXPECT_TRUE(last.status == 0 || last.status == 1 || last.status == 2) << report();
        for (const char* bad : {"Sanitizer", "runtime error:", "terminate called", "Segmentation fault"})
            EXPECT_EQ(last.err.find(bad), std::string::npos) << report();
    }
    // A run stopped on an error: status 1, sound.
    void expect_refused() const {
        expect_sound();
        EXPECT_EQ(last.status, 1) << report();
    }

    testing::TempDir dir;
    fs::path program = dir.path() / "Quillary";
    fs::path books = program / "books";
    testing::BinaryRun last;
    bool meet_permissions = false;
};

}  // namespace quillary::e2e::bad_input
