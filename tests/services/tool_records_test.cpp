#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "services/tool_records.hpp"
#include "frame/frame_fixture.hpp"
#include "text/state.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

// Keeps an environment variable for the test's life and restores it.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The tools are looked for on a PATH of the test's own.
class ToolRecordTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        fs::create_directory(dir.path() / "bin");
        fs::create_directory(dir.path() / "tools");
        path_.emplace("PATH", (dir.path() / "bin").string());
        visual_.emplace("VISUAL", std::nullopt);
        editor_.emplace("EDITOR", std::nullopt);
    }
    // An executable file in a folder of the test.
    std::string program(const std::string& folder, const std::string& name) {
        const fs::path p = dir.path() / folder / name;
        testing::write_bytes(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    std::string record(std::string_view name) const { return testing::read_bytes(dir.path() / std::string(name)); }
    bool has(std::string_view name) const { return fs::exists(dir.path() / std::string(name)); }

    std::optional<EnvVar> path_, visual_, editor_;
};

TEST_F(ToolRecordTest, AChosenPathIsRecordedAndReadBack) {
    const std::string p = program("tools", "djvused");
    ASSERT_FALSE(run({"", p}, [] { services::PROMPT_PATH_TO_DJVUSED(); }));
    EXPECT_EQ(record("Path_to_djvused.dat"), " \"" + p + "\" end_Path \n");
    EXPECT_EQ(services::state().tools.djvused_path, "\"" + p + "\"");
    EXPECT_TRUE(console.contains(" Укажите путь к программе   djvused"_oem)) << console.utf8();

    // The next run reads the line back: the record's blank stays in front.
    services::state().tools = {};
    ASSERT_FALSE(run({}, [] { services::PROMPT_PATH_TO_DJVUSED(); }));
    EXPECT_EQ(services::state().tools.djvused_path, " \"" + p + "\"");
    EXPECT_EQ(services::program_path(services::state().tools.djvused_path), p);
}

// A record names a program: a name of nothing and a folder are said and
// asked again (a record naming either would have to be deleted by hand).
TEST_F(ToolRecordTest, ANameOfNothingOrAFolderIsAskedAgain) {
    const std::string p = program("tools", "djvused");
    const std::string typo = (dir.path() / "tools" / "djvsued").string();
    const std::string folder = (dir.path() / "tools").string();
    ASSERT_FALSE(run({"", typo, folder, p}, [] { services::PROMPT_PATH_TO_DJVUSED(); }));
    EXPECT_EQ(record("Path_to_djvused.dat"), " \"" + p + "\" end_Path \n");
    EXPECT_TRUE(console.contains(std::string(" Файл не найден: "_oem) + typo)) << console.utf8();
    EXPECT_TRUE(console.contains(std::string(" Это папка, а нужен файл: "_oem) + folder)) << console.utf8();
}

TEST_F(ToolRecordTest, AToolOnPathIsRecordedWithoutAsking) {
    const std::string p = program("bin", "djvmcvt");
    ASSERT_FALSE(run({}, [] { services::PROMPT_PATH_TO_DJVMCVT(); }));
    EXPECT_EQ(record("Path_to_djvmcvt.dat"), " \"" + p + "\" end_Path \n");
    EXPECT_EQ(services::state().tools.djvmcvt_path, "\"" + p + "\"");
    EXPECT_TRUE(console.contains(std::string("Path_to_djvmcvt.dat: найдена программа "_oem) + p)) << console.utf8();
}

TEST_F(ToolRecordTest, TheEditorDefaultsToTheEnvironment) {
    const std::string vi = program("tools", "myeditor");
    EnvVar visual("VISUAL", vi);
    EXPECT_EQ(services::require_tool(services::Tool::ed_pdf_djvu), vi);
    EXPECT_EQ(record("Path_to_ed_pdf_djvu.dat"), " \"" + vi + "\" end_Path \n");

    fs::remove(dir.path() / "Path_to_ed_pdf_djvu.dat");
    EnvVar no_visual("VISUAL", std::nullopt);
    const std::string nano = program("bin", "nano");
    EXPECT_EQ(services::require_tool(services::Tool::ed_pdf_djvu), nano);
}

TEST_F(ToolRecordTest, CancelWritesNoRecordAndTheQuestionComesAgain) {
    ASSERT_FALSE(run({"", ""}, [] { EXPECT_EQ(services::PROMPT_PATH_TO_DJVUSED(), ""); }));
    EXPECT_FALSE(has("Path_to_djvused.dat"));
    EXPECT_EQ(services::state().tools.djvused_path, "");
    EXPECT_TRUE(console.contains(" No file name specified"));

    // A job that needs the tool asks again, and names it when still missing.
    console.clear();
    const auto status = run({"", ""}, [] { services::require_tool(services::Tool::djvused); });
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, platform::ExitStatus::error);
    EXPECT_TRUE(console.contains(" Не задан путь к программе djvused (запись Path_to_djvused.dat)."_oem))
        << console.utf8();
}

TEST_F(ToolRecordTest, CancelKeepsThePreviousChoiceOfTheFilePromptForOthers) {
    const std::string p = program("tools", "djvused");
    run({"", p, "", ""}, [] {
        services::PROMPT_PATH_TO_DJVUSED();
        services::PROMPT_PATH_TO_DJVMCVT();  // cancelled: must not record djvused's path
    });
    EXPECT_FALSE(has("Path_to_djvmcvt.dat"));
    EXPECT_EQ(text::state().last_name_file1.path, p);
}

TEST_F(ToolRecordTest, ARecordWithoutPathCountsAsMissing) {
    const std::string p = program("tools", "djvused");
    for (const char* content : {" \"\" end_Path \n", " end_Path \n", "", "\n", "   \n"}) {
        testing::write_bytes(dir.path() / "Path_to_djvused.dat", content);
        services::state().tools = {};
        ASSERT_FALSE(run({"", p}, [] { services::PROMPT_PATH_TO_DJVUSED(); })) << content;
        EXPECT_EQ(record("Path_to_djvused.dat"), " \"" + p + "\" end_Path \n") << "'" << content << "'";
    }
}

TEST_F(ToolRecordTest, ADamagedRecordStopsTheRun) {
    testing::write_bytes(dir.path() / "Path_to_EmbedBookmarks.dat", " \"/opt/q/quillary-embed-djvu\"\n");
    const auto status = run({""}, [] { services::PROMPT_PATH_TO_EMBEDBOOKMARKS(); });
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, platform::ExitStatus::error);
    EXPECT_TRUE(console.contains(" Запись пути к программе quillary-embed-djvu затерта  !!!!"_oem));
    EXPECT_TRUE(console.contains(" " + (dir.path() / "Path_to_EmbedBookmarks.dat").string())) << console.utf8();
    EXPECT_TRUE(console.contains(" string= \"/opt/q/quillary-embed-djvu\""));
    EXPECT_TRUE(console.contains("*****"));
}

// A record naming a program that cannot be started, with why, in Russian;
// a record naming one that can, or naming nothing, is no such record.
TEST_F(ToolRecordTest, ARecordNamingAProgramThatCannotBeStartedIsToldWhy) {
    struct Case {
        std::string stored;  // the path the record holds
        const char* why;     // UTF-8; "" for a program that can be started
    };
    const std::string runnable = program("tools", "djvused");
    const fs::path plain = dir.path() / "tools" / "plain";
    testing::write_bytes(plain, "not a program\n");
    program("bin", "on-path");
    const Case cases[] = {
        {runnable, ""},
        {"on-path", ""},
        {(dir.path() / "gone" / "djvused").string(), "такого файла нет"},
        {(dir.path() / "tools").string(), "это папка, а не программа"},
        {plain.string(), "нет права на ее запуск"},
        {"djvused-nowhere", "такой программы нет ни в одной папке PATH"},
        {(plain / "x").string(), "часть пути не является папкой"},
    };
    for (const Case& c : cases) {
        testing::write_bytes(dir.path() / "Path_to_djvused.dat", " \"" + c.stored + "\" end_Path \n");
        const std::optional<services::UnstartableProgram> u = services::unstartable_tool(services::Tool::djvused);
        if (std::string(c.why).empty()) {
            EXPECT_FALSE(u) << c.stored;
            continue;
        }
        ASSERT_TRUE(u) << c.stored;
        EXPECT_EQ(u->record, (dir.path() / "Path_to_djvused.dat").string());
        EXPECT_EQ(u->program, c.stored);
        EXPECT_EQ(platform::cp1251_to_utf8(u->why), c.why) << c.stored;
    }
    // No record, or one without a path: nothing to say (the prompt fills it).
    fs::remove(dir.path() / "Path_to_djvused.dat");
    EXPECT_FALSE(services::unstartable_tool(services::Tool::djvused));
    testing::write_bytes(dir.path() / "Path_to_djvused.dat", " \"\" end_Path \n");
    EXPECT_FALSE(services::unstartable_tool(services::Tool::djvused));
}

TEST_F(ToolRecordTest, StoredForms) {
    struct Case {
        services::Tool tool;
        std::string chosen;
        std::string stored;
        std::string run;  // the path used to run it
    };
    const Case cases[] = {
        {services::Tool::djvused, "/usr/bin/djvused", "\"/usr/bin/djvused\"", "/usr/bin/djvused"},
        {services::Tool::djvused, "/w/djvused.exe", "\"/w/djvused.exe\"", "/w/djvused.exe"},
        {services::Tool::embedbookmarks, "/w/EmbedBookmarks-1.0.exe", "\"/w/EmbedBookmarks-1.0\".exe", "/w/EmbedBookmarks-1.0.exe"},
        {services::Tool::embedbookmarks, "/w/quillary-embed-djvu", "\"/w/quillary-embed-djvu\"", "/w/quillary-embed-djvu"},
        {services::Tool::jpdfbookmarkse, "/w/jpdfbookmarks_cli.exe", "\"/w/jpdfbookmarks_cli.exe\"", "/w/jpdfbookmarks_cli.exe"},
        // Another case is another file name: it is kept as chosen.
        {services::Tool::jpdfbookmarkse, "/w/jpdfbookmarks_cli.EXE", "\"/w/jpdfbookmarks_cli.EXE\"", "/w/jpdfbookmarks_cli.EXE"},
        {services::Tool::embedbookmarks, "/w/Embed.EXE", "\"/w/Embed.EXE\"", "/w/Embed.EXE"},
        {services::Tool::jpdfbookmarkse, "/w/quillary-embed-pdf", "\"/w/quillary-embed-pdf\"", "/w/quillary-embed-pdf"},
        {services::Tool::jpdfbookmarkse, "/w/exe", "\"/w/exe\"", "/w/exe"},
        {services::Tool::help_uv, "/h/Quillary Help/Quillary_Help.htm", "/h/Quillary Help/Quillary_Help.htm",
         "/h/Quillary Help/Quillary_Help.htm"},
        {services::Tool::help_uv, "/h/Quillary Help/Quillary_Help.HTM", "/h/Quillary Help/Quillary_Help.HTM",
         "/h/Quillary Help/Quillary_Help.HTM"},
        {services::Tool::help_uv, "/h/help.html", "/h/help.html", "/h/help.html"},
        {services::Tool::browser, "/usr/bin/xdg-open", "\"/usr/bin/xdg-open\"", "/usr/bin/xdg-open"},
        {services::Tool::browser, "/w/Firefox.exe", "\"/w/Firefox\".exe", "/w/Firefox.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services::stored_form(c.tool, c.chosen), c.stored) << c.chosen;
        EXPECT_EQ(services::program_path(c.stored), c.run) << c.chosen;
    }
}

TEST_F(ToolRecordTest, ProgramPathDropsTheStoredBlankAndQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {" \"/a b/djvused\"", "/a b/djvused"},
        {"  \"/x/djvused\"", "/x/djvused"},
        {"\"/x/EmbedBookmarks-1.0\".exe", "/x/EmbedBookmarks-1.0.exe"},
        {" /h/Quillary Help/Description Quillary.htm", "/h/Quillary Help/Description Quillary.htm"},
        {" \"\"", ""},
        {"", ""},
        {" \"/x/it\"s\"", "/x/it\"s"},
    };
    for (const auto& [stored, expected] : cases) EXPECT_EQ(services::program_path(stored), expected) << stored;
}

TEST_F(ToolRecordTest, RecordsOfTheBrowserExtractorAndEditorLieInTheRootFolder) {
    services::state().root_dir = (dir.path() / "root").string();
    services::state().program_dir = (dir.path() / "prog").string();
    EXPECT_EQ(services::record_path(services::Tool::browser), services::state().root_dir + "/Path_to_browser_plug_pdf_djvu.dat");
    EXPECT_EQ(services::record_path(services::Tool::ex_pdf_djvu), services::state().root_dir + "/Path_to_ex_pdf_djvu.dat");
    EXPECT_EQ(services::record_path(services::Tool::ed_pdf_djvu), services::state().root_dir + "/Path_to_ed_pdf_djvu.dat");
    EXPECT_EQ(services::record_path(services::Tool::djvused), services::state().program_dir + "/Path_to_djvused.dat");
    EXPECT_EQ(services::record_path(services::Tool::jpdfbookmarkse), services::state().program_dir + "/Path_to_jpdfbookmarkse.dat");
    EXPECT_EQ(services::record_path(services::Tool::help_uv), services::state().program_dir + "/Path_to_Help_UV.dat");
}

TEST_F(ToolRecordTest, WritePathNeverRewritesARecord) {
    const std::string name = (dir.path() / "Path_to_djvused.dat").string();
    testing::write_bytes(name, " \"/old/djvused\" end_Path \n");
    EXPECT_FALSE(services::WRITE_PATH(name, "\"/new/djvused\" end_Path"));
    EXPECT_EQ(record("Path_to_djvused.dat"), " \"/old/djvused\" end_Path \n");

    testing::write_bytes(name, " \"\" end_Path \n");  // an empty path is no record
    EXPECT_TRUE(services::WRITE_PATH(name, " \"/new/djvused\" end_Path"));
    EXPECT_EQ(record("Path_to_djvused.dat"), "  \"/new/djvused\" end_Path\n");
}

// ---- Path_to_param.dat ---------------------------------------------------------

TEST_F(ToolRecordTest, TheParameterFileRecordKeepsItsPathLossless) {
    services::state().tools.param_path = "\"" + std::string("/books/Ёлки и ёж/opt/param_opt.txt"_w);
    std::string returned;
    ASSERT_FALSE(run({}, [&] { returned = services::PROMPT_PATH_TO_PARAM(1); }));
    EXPECT_EQ(record("Path_to_param.dat"), " \"" + std::string("/books/Ёлки и ёж/opt/param_opt.txt"_w) + "\" end_Path \n");
    EXPECT_EQ(returned, "\"" + std::string("/books/Ёлки и ёж/opt/param_opt.txt"_w) + "\"");

    services::state().tools = {};
    ASSERT_FALSE(run({}, [&] { returned = services::PROMPT_PATH_TO_PARAM(0); }));
    EXPECT_EQ(returned, "\"" + std::string("/books/Ёлки и ёж/opt/param_opt.txt"_w) + "\"");
    EXPECT_EQ(services::param_file_path(), std::string("/books/Ёлки и ёж/opt/param_opt.txt"_w));
}

TEST_F(ToolRecordTest, AParameterRecordReadBack) {
    const std::string q = "\"/b/opt/param_opt.txt\"";
    testing::write_bytes(dir.path() / "Path_to_param.dat", " " + q + " end_Path \n");
    std::string returned;
    ASSERT_FALSE(run({}, [&] { returned = services::PROMPT_PATH_TO_PARAM(0); }));
    EXPECT_EQ(returned, q);
    EXPECT_EQ(services::state().tools.param_path, q);
}

TEST_F(ToolRecordTest, ADamagedParameterRecordEndsInThePathLengthNotice) {
    for (const char* content : {" \"/a/b\" end_Path \n", " \"/books/opt/param_opt.txt\"\n", "\n"}) {
        testing::write_bytes(dir.path() / "Path_to_param.dat", content);
        console.clear();
        const auto status = run({""}, [] { services::PROMPT_PATH_TO_PARAM(0); });
        ASSERT_TRUE(status) << content;
        EXPECT_EQ(*status, platform::ExitStatus::error);
        EXPECT_TRUE(console.contains(" Запись пути к файлу параметров затерта  !!!!"_oem)) << console.utf8();
        // The record file is named on the next line, by its full path.
        const std::vector<std::string> lines = console.lines();
        const auto notice = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(" Запись пути к файлу параметров затерта  !!!!"_oem) != std::string::npos;
        });
        ASSERT_NE(notice, lines.end()) << console.utf8();
        ASSERT_NE(notice + 1, lines.end()) << console.utf8();
        EXPECT_EQ(*(notice + 1), " " + (dir.path() / "Path_to_param.dat").string()) << console.utf8();
        EXPECT_TRUE(console.contains(" П У Т Ь  : "_oem));
        EXPECT_TRUE(console.contains(" Исправьте ошибку. Запустите программу вновь."_oem));
        EXPECT_TRUE(console.contains(" Press E N T E R   to continue"));
    }
}

TEST_F(ToolRecordTest, AMissingParameterRecordIsNamed) {
    const auto status = run({}, [] { services::PROMPT_PATH_TO_PARAM(0); });
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, platform::ExitStatus::error);
    EXPECT_TRUE(console.contains(" " + (dir.path() / "Path_to_param.dat").string())) << console.utf8();
}

TEST_F(ToolRecordTest, DeletePathToParam) {
    testing::write_bytes(dir.path() / "Path_to_param.dat", " \"/b/opt/param_opt.txt\" end_Path \n");
    services::DELETE_PATH_TO_PARAM();
    EXPECT_FALSE(has("Path_to_param.dat"));
    services::DELETE_PATH_TO_PARAM();  // nothing to delete
}

}  // namespace
}  // namespace quillary::frame::test
