#pragma once
// What the end-to-end suites that run the real quillary binary share: a
// program folder whose start-up asks nothing, and the console output read
// back across the printer's wrapping.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>

#include "platform/codepage.hpp"
#include "support/support.hpp"

namespace quillary::e2e {

// How long the stub browser stays open; every run must end long before.
inline constexpr int kBrowserSeconds = 30;

// A known run counter keeps the start-up from pausing (the help record comes
// from the pages shipped beside the binary); pages open in a "browser" that
// notes its argument in browser.log and then stays open as a real one does.
// A page that does not exist makes it fail (its line in the log says "missing: ").
inline void write_program_records(const std::filesystem::path& program) {
    std::filesystem::create_directories(program);
    testing::write_bytes(program / "verbose.txt", "five\n");
    testing::write_bytes(program / "browser.sh",
                         "#!/bin/sh\n"
                         "log=\"$(dirname \"$0\")/browser.log\"\n"
                         "if [ ! -f \"$1\" ]; then echo \"missing: $1\" >> \"$log\"; exit 1; fi\n"
                         "echo \"$@\" >> \"$log\"\n"
                         "exec sleep " + std::to_string(kBrowserSeconds) + "\n");
    std::filesystem::permissions(program / "browser.sh", std::filesystem::perms::owner_all);
    // A record is a windows-1251 text, as the program reads it.
    testing::write_bytes(program / "Path_to_browser_plug_pdf_djvu.dat",
                         " \"" + platform::utf8_to_cp1251((program / "browser.sh").string()) + "\" end_Path \n");
}

// Every file below a folder: its path relative to the folder, and its size
// and a hash of its bytes (short enough to show in a failure). Two equal
// snapshots: nothing was written, rewritten, added or removed. Taken once
// the stub browsers that runs started from the folder have noted their pages
// there (an earlier run's note landing between two snapshots is no change the
// run made). Files named `except` are left out.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder,
                                                   std::string_view except = {}) {
    EXPECT_TRUE(testing::wait_for_scripts_in(folder)) << "a stub started in " << folder << " still runs";
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && (except.empty() || e.path().filename() != except)) {
            const std::string bytes = testing::read_bytes(e.path());
            files[std::filesystem::relative(e.path(), folder).string()] =
                std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
        }
    return files;
}

// The shipped help folder of the binary under test (share/quillary beside bin).
inline std::filesystem::path shipped_help_dir() {
    return std::filesystem::path(testing::bin_dir()).parent_path() / "share" / "quillary" / "Quillary Help";
}

// What the stub browser noted: its log once every stub browser started so
// far has noted its page and it holds `lines` lines ("" or fewer lines when
// they did not come within the deadline). The browser runs on its own, so its
// lines may come a moment after the run ends, and later still on a loaded
// machine.
inline std::string browser_log(const std::filesystem::path& program, std::size_t lines = 1) {
    EXPECT_TRUE(testing::wait_for_scripts_in(program)) << "a stub browser still runs";
    const std::filesystem::path log = program / "browser.log";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kBrowserSeconds / 2);
    for (;;) {
        std::string text = std::filesystem::exists(log) ? testing::read_bytes(log) : std::string();
        if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines ||
            std::chrono::steady_clock::now() > deadline)
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The output (UTF-8) with every record that the console printer wrapped at
// 78 characters joined to the one after it again.
inline std::string unwrapped(const std::string& out) {
    std::string joined;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t end = out.find('\n', from);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(from, end - from);
        if (platform::utf8_to_cp866(line).size() == 79 && line.starts_with(' ')) joined += line.substr(1);
        else joined += line + "\n";
        from = end + 1;
    }
    return joined;
}

// The output with each line's trailing blanks gone (the console printer pads
// its records to 78 characters), so lines can be looked for with their ends.
inline std::string without_padding(const std::string& out) {
    std::string lines;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t end = out.find('\n', from);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(from, end - from);
        lines += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        from = end + 1;
    }
    return lines;
}

}  // namespace quillary::e2e
