// The help pages the program can open are shipped: every name of the table
// that the dialogs, jobs and prompts open has its file in share/quillary.
#include "frame/help_pages.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/support.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

TEST(HelpPages, EveryPageOfTheTableIsShippedAndCopiedByTheBuild) {
    const fs::path source = fs::path(testing::source_dir()) / "share" / "quillary" / "Quillary Help";
    const fs::path built = fs::path(shipped_help_dir());
    for (const std::string_view page : kHelpPageFiles) {
        EXPECT_TRUE(fs::is_regular_file(source / page)) << page;
        EXPECT_TRUE(fs::is_regular_file(built / page)) << built / page;
    }
    EXPECT_EQ(shipped_help_record_page(), (built / "Description Quillary.htm").string());
}

// A page opened by name anywhere in the program must be one of the table's,
// so that the check above covers it.
TEST(HelpPages, EveryPageOpenedByNameIsInTheTable) {
    const std::regex call(R"re(OPEN_HELP\s*\(\s*"([^"]+)")re");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing::source_dir()) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), call), end; m != end; ++m)
            EXPECT_NE(std::find(kHelpPageFiles.begin(), kHelpPageFiles.end(), (*m)[1].str()), kHelpPageFiles.end())
                << entry.path() << " opens " << (*m)[1];
    }
    EXPECT_GT(files, 50);
}

TEST(HelpPages, TheDataFolderLiesBesideTheExecutablesBinFolder) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(program_data_dir(), (exe.parent_path().parent_path() / "share" / "quillary").string());
}

}  // namespace
}  // namespace quillary::frame::test
