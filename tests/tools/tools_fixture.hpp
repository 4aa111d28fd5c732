#pragma once
// A clean run for the tool routines: fresh shared values, a temporary
// folder made current (it is also the program folder of the tool records),
// and the console kept for the checks.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/state.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "support/support.hpp"
#include "tools/state.hpp"

namespace quillary::tools_test {

inline std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

class ToolRun : public ::testing::Test {
protected:
    ToolRun() {
        testing::reset_all_areas();
        services::state().program_dir = platform::utf8_to_cp1251(dir.str());
        services::state().root_dir = platform::utf8_to_cp1251(dir.str());
    }
    ~ToolRun() override { testing::reset_all_areas(); }

    // A windows-1251 path of a name in the temporary folder.
    std::string path(std::string_view utf8_name) const { return w(dir.file(utf8_name)); }

    // A shell script standing in for an outside program: it writes its
    // arguments, one per line, to `log` and exits with `status`; `extra` runs
    // before the exit.
    std::string script(const std::string& name, int status, const std::string& extra = "") {
        const std::string file = dir.file(name);
        quillary::testing::write_bytes(file, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + dir.file(name + ".log") +
                                                 "'; done\n" + extra + "\nexit " + std::to_string(status) + "\n");
        ::chmod(file.c_str(), 0755);
        return file;
    }
    // What the script `name` wrote, once no script of the folder runs: a
    // program started and left running (the browser) writes on its own time.
    std::string log_of(const std::string& name) {
        EXPECT_TRUE(quillary::testing::wait_for_scripts_in(dir.path())) << "a script still runs";
        return quillary::testing::read_bytes(dir.file(name + ".log"));
    }

    // Writes a tool record as the frame keeps it: a blank, the quoted path, " end_Path ".
    void record(std::string_view record_name, const std::string& program) {
        quillary::testing::write_bytes(dir.file(record_name), " \"" + w(program) + "\" end_Path \n");
    }

    bool console_has(std::string_view utf8) const { return console.contains(platform::utf8_to_cp866(utf8)); }

    quillary::testing::TempDir dir;
    quillary::testing::ConsoleCapture console;
};

}  // namespace quillary::tools_test
