#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "frame/quillary.hpp"
#include "services/tool_records.hpp"
#include "frame_fixture.hpp"
#include "params/parameters.hpp"
#include "platform/console.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

class StartupTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        if (const char* p = std::getenv("PATH")) old_path_ = p;
        fs::create_directory(dir.path() / "fakebin");
        ::setenv("PATH", (dir.path() / "fakebin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", old_path_.c_str(), 1);
        FrameTest::TearDown();
    }
    std::string fake_tool(const std::string& name) {
        const fs::path p = dir.path() / "fakebin" / name;
        testing::write_bytes(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    // The companions may lie beside the test program; their records are
    // given so that the tests do not depend on the build.
    void give_companion_records(const fs::path& folder) {
        testing::write_bytes(folder / "Path_to_EmbedBookmarks.dat", " \"/q/quillary-embed-djvu\" end_Path \n");
        testing::write_bytes(folder / "Path_to_jpdfbookmarkse.dat", " \"/q/quillary-embed-pdf\" end_Path \n");
    }
    // "Description Quillary.htm" in share/quillary beside this test's bin.
    static std::string shipped_description() {
        const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        return (prefix / "share" / "quillary" / "Quillary Help" / "Description Quillary.htm").string();
    }
    std::string old_path_;
};

TEST_F(StartupTest, RunCounterStates) {
    struct Case {
        std::optional<std::string> before;  // nullopt: no file
        std::string after;
        int hints_off;
        bool message;  // "case (verbose): Command not recognized; c"
    };
    const Case cases[] = {
        {std::nullopt, "one\n", 0, false},
        {"one\n", "two\n", 0, false},
        {"one\r\n", "two\n", 0, false},
        {"two\n", "three\n", 0, false},
        {"three\n", "four\n", 0, false},
        {"four\n", "five\n", 0, false},
        {"five\n", "five\n", 1, false},
        {"five and more\n", "five and more\n", 1, false},
        {"", "", 0, false},
        {"twox\n", "twox\n", 0, true},
        {"\n", "\n", 0, true},
        {"seven\n", "seven\n", 0, true},
    };
    for (const Case& c : cases) {
        testing::reset_all_areas();
        console.clear();
        fs::remove(dir.path() / "verbose.txt");
        if (c.before) testing::write_bytes(dir.path() / "verbose.txt", *c.before);
        ASSERT_FALSE(run(c.before ? std::vector<std::string>{} : std::vector<std::string>{""}, advance_run_counter));
        EXPECT_EQ(testing::read_bytes(dir.path() / "verbose.txt"), c.after) << c.before.value_or("(none)");
        EXPECT_EQ(state().beginner_hints_off, c.hints_off) << c.before.value_or("(none)");
        EXPECT_EQ(console.contains(" case (verbose): Command not recognized; c"), c.message)
            << c.before.value_or("(none)");
        EXPECT_EQ(console.contains(" NOT FOUND verbose.txt"), !c.before.has_value());
    }
}

TEST_F(StartupTest, OutsideTheProductFolderEveryToolIsAskedFor) {
    const std::string djvused = fake_tool("djvused");
    const std::string djvmcvt = fake_tool("djvmcvt");
    const std::string browser = fake_tool("xdg-open");
    give_companion_records(dir.path());
    ASSERT_FALSE(run({}, start_up));
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), " " + dir.str()) << "the first protocol line is the start folder";
    EXPECT_EQ(services::state().program_dir, dir.str());
    EXPECT_EQ(services::state().root_dir, dir.str());
    EXPECT_FALSE(fs::exists(dir.path() / "verbose.txt")) << "the run counter is not touched";
    EXPECT_EQ(services::state().tools.djvused_path, "\"" + djvused + "\"");
    EXPECT_EQ(services::state().tools.djvmcvt_path, "\"" + djvmcvt + "\"");
    EXPECT_EQ(services::state().tools.browser_path, "\"" + browser + "\"");
    EXPECT_EQ(services::state().tools.embedbookmarks_path, " \"/q/quillary-embed-djvu\"");
    EXPECT_EQ(services::state().tools.jpdfbookmarks_path, " \"/q/quillary-embed-pdf\"");
    EXPECT_EQ(testing::read_bytes(dir.path() / "Path_to_djvused.dat"), " \"" + djvused + "\" end_Path \n");
    EXPECT_EQ(testing::read_bytes(dir.path() / "Path_to_browser_plug_pdf_djvu.dat"), " \"" + browser + "\" end_Path \n");
    EXPECT_EQ(platform::console_current_attribute(), 112);
    EXPECT_TRUE(services::state().option_block.first_page_shift_text.empty());
}

TEST_F(StartupTest, ALowerCaseProductWordIsNotTheProductFolder) {
    const fs::path folder = dir.path() / "quillary";
    fs::create_directory(folder);
    fs::current_path(folder);
    fake_tool("djvused");
    fake_tool("djvmcvt");
    fake_tool("xdg-open");
    give_companion_records(folder);
    ASSERT_FALSE(run({}, start_up));
    EXPECT_FALSE(fs::exists(folder / "verbose.txt"));
    EXPECT_TRUE(fs::exists(folder / "Path_to_browser_plug_pdf_djvu.dat")) << "the browser is asked for here only";
}

TEST_F(StartupTest, InTheProductFolderFoundToolsAreRegistered) {
    const fs::path root = dir.path() / "Quillary";
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    fs::current_path(bin);
    const std::string djvused = fake_tool("djvused");
    give_companion_records(bin);
    // No verbose.txt: the pause comes first. djvmcvt is found nowhere: its
    // prompt is cancelled.
    ASSERT_FALSE(run({"", "", ""}, start_up));
    EXPECT_EQ(testing::read_bytes(bin / "verbose.txt"), "one\n");
    EXPECT_EQ(testing::read_bytes(bin / "Path_to_djvused.dat"), "  \"" + djvused + "\" end_Path\n");
    EXPECT_TRUE(services::state().tools.djvused_path.empty()) << "a registered path is not read in this stage";
    EXPECT_FALSE(fs::exists(bin / "Path_to_djvmcvt.dat")) << "Cancel writes no record";
    EXPECT_EQ(testing::read_bytes(bin / "Path_to_Help_UV.dat"), " " + shipped_description() + " end_Path \n");
    EXPECT_FALSE(fs::exists(bin / "Path_to_browser_plug_pdf_djvu.dat")) << "the browser is asked for later";
    EXPECT_TRUE(console.contains(std::string(" Path_to_djvused.dat: найдена программа "_oem) + djvused));
    EXPECT_EQ(state().beginner_hints_off, 0);
}

TEST_F(StartupTest, AnExistingRecordOfAFoundToolIsLeftAlone) {
    const fs::path bin = dir.path() / "Quillary" / "bin";
    fs::create_directories(bin);
    fs::current_path(bin);
    fake_tool("djvused");
    fake_tool("djvmcvt");
    give_companion_records(bin);
    testing::write_bytes(bin / "verbose.txt", "five\n");
    testing::write_bytes(bin / "Path_to_djvused.dat", " \"/elsewhere/djvused\" end_Path \n");
    ASSERT_FALSE(run({}, start_up));
    EXPECT_EQ(testing::read_bytes(bin / "Path_to_djvused.dat"), " \"/elsewhere/djvused\" end_Path \n");
    EXPECT_EQ(state().beginner_hints_off, 1);
}

// The help record is written from the pages shipped beside the executable,
// without a question, whatever the start folder is called; a record naming a
// page that is gone is written again, one naming a page that is there stays.
TEST_F(StartupTest, TheHelpRecordComesFromTheShippedPages) {
    const fs::path own = dir.path() / "own help" / "Description Quillary.htm";
    testing::write_bytes(own, "<html></html>\n");
    const std::string fresh = " " + shipped_description() + " end_Path \n";
    struct Case {
        const char* folder;
        std::optional<std::string> record;  // nullopt: none
        std::string after;
    };
    const Case cases[] = {
        {"Quillary/bin", std::nullopt, fresh},
        {"books", std::nullopt, fresh},
        {"books", std::string(" /gone/Quillary Help/Description Quillary.htm end_Path \n"), fresh},
        {"Quillary/bin", std::string(" Quillary Help/Description Quillary.htm end_Path\n"), fresh},
        {"books", std::string(" ") + own.string() + " end_Path \n", std::string(" ") + own.string() + " end_Path \n"},
        {"books", std::string(" end_Path \n"), fresh},
    };
    fake_tool("djvused");
    fake_tool("djvmcvt");
    fake_tool("xdg-open");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.record.value_or("(none)"));
        testing::reset_all_areas();
        const fs::path folder = dir.path() / c.folder;
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        give_companion_records(folder);
        testing::write_bytes(folder / "verbose.txt", "five\n");
        if (c.record) testing::write_bytes(folder / "Path_to_Help_UV.dat", *c.record);
        ASSERT_FALSE(run({}, start_up)) << "no question is asked";
        EXPECT_EQ(testing::read_bytes(folder / "Path_to_Help_UV.dat"), c.after);
        EXPECT_FALSE(console.contains(" Укажите путь к файлу Quillary_Help.HTM программы Quillary"_oem));
        EXPECT_TRUE(fs::is_regular_file(services::help_record_file())) << services::help_record_file();
    }
}

}  // namespace
}  // namespace quillary::frame::test
