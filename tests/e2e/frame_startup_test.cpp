// Start-up of the real quillary binary: the run counter and the tool records
// of an installation folder, and the prompt for a tool found nowhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

class StartupRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(fakebin);
        // The companions may or may not lie beside quillary in this build.
        testing::write_bytes(program / "Path_to_EmbedBookmarks.dat", " \"/q/quillary-embed-djvu\" end_Path \n");
        testing::write_bytes(program / "Path_to_jpdfbookmarkse.dat", " \"/q/quillary-embed-pdf\" end_Path \n");
    }
    std::string tool(const std::string& name) {
        const fs::path p = fakebin / name;
        testing::write_bytes(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    testing::BinaryRun run(std::string_view answers) {
        last = testing::run_binary("quillary", {}, program, answers, {"PATH=" + fakebin.string()});
        return last;
    }
    std::string report() const { return last.describe(); }

    testing::TempDir dir;
    fs::path program = dir.path() / "Quillary" / "bin";
    fs::path fakebin = dir.path() / "fakebin";
    testing::BinaryRun last;
};

TEST_F(StartupRun, FirstRunsOfAnInstallation) {
    const std::string djvused = tool("djvused");
    const std::string djvmcvt = tool("djvmcvt");
    // First run: the counter's pause, then Cancel in the menu; the help
    // record comes from the pages shipped beside the executable.
    run("\n2\n");
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find(" NOT FOUND verbose.txt"), std::string::npos);
    EXPECT_EQ(testing::read_bytes(program / "verbose.txt"), "one\n");
    EXPECT_EQ(testing::read_bytes(program / "Path_to_djvused.dat"), "  \"" + djvused + "\" end_Path\n");
    EXPECT_EQ(testing::read_bytes(program / "Path_to_djvmcvt.dat"), " \"" + djvmcvt + "\" end_Path\n");
    EXPECT_NE(last.out.find(" Path_to_djvused.dat: найдена программа " + djvused), std::string::npos) << report();
    EXPECT_EQ(last.out.find("Укажите путь к файлу Quillary_Help.HTM"), std::string::npos) << report();
    const std::string help = " " + (fs::path(testing::bin_dir()).parent_path() / "share" / "quillary" /
                                    "Quillary Help" / "Description Quillary.htm").string() + " end_Path \n";
    EXPECT_EQ(testing::read_bytes(program / "Path_to_Help_UV.dat"), help);

    // Later runs advance the counter and leave the records alone.
    for (const char* expected : {"two\n", "three\n", "four\n", "five\n", "five\n"}) {
        run("2\n");
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(testing::read_bytes(program / "verbose.txt"), expected);
    }
    EXPECT_EQ(testing::read_bytes(program / "Path_to_djvused.dat"), "  \"" + djvused + "\" end_Path\n");
    EXPECT_EQ(testing::read_bytes(program / "Path_to_Help_UV.dat"), help);
}

TEST_F(StartupRun, AToolFoundNowhereIsAskedFor) {
    // Outside the installation tree every tool is asked for; djvused is
    // chosen in the file prompt, the rest are found or recorded already.
    const fs::path folder = dir.path() / "work";
    fs::create_directories(folder);
    fs::create_directories(dir.path() / "tools");
    const fs::path djvused = dir.path() / "tools" / "djvused";
    testing::write_bytes(djvused, "#!/bin/sh\n");
    tool("djvmcvt");
    tool("xdg-open");
    for (const char* record : {"Path_to_EmbedBookmarks.dat", "Path_to_jpdfbookmarkse.dat"})
        fs::copy_file(program / record, folder / record);
    last = testing::run_binary("quillary", {}, folder, "\n" + djvused.string() + "\n2\n",
                               {"PATH=" + fakebin.string()});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(folder / "Path_to_djvused.dat"), " \"" + djvused.string() + "\" end_Path \n");
    EXPECT_NE(last.out.find(" Open file " + djvused.string()), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(folder / "verbose.txt"));
}

}  // namespace
}  // namespace quillary::e2e
