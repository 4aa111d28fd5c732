// The help pages the program can open are shipped: every name of the table
// that the dialogs, jobs and prompts open has its file in share/quillary.
#include "services/help_pages.hpp"
#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.hpp"

namespace quillary::services::test {
namespace {

namespace fs = std::filesystem;

TEST(HelpPages, EveryPageOfTheTableIsShippedAndCopiedByTheBuild) {
    const fs::path source = fs::path(testing::source_dir()) / "share" / "quillary" / "Quillary Help";
    const fs::path built = fs::path(services::shipped_help_dir());
    for (const std::string_view page : services::kHelpPageFiles) {
        EXPECT_TRUE(fs::is_regular_file(source / page)) << page;
        EXPECT_TRUE(fs::is_regular_file(built / page)) << built / page;
    }
    EXPECT_EQ(services::shipped_help_record_page(), (built / "Description Quillary.htm").string());
}

// The quoted names in OPEN_HELP("...") calls of a source text.
std::vector<std::string> pages_opened_by_name(const std::string& source) {
    std::vector<std::string> pages;
    const std::string call = "services::OPEN_HELP(";
    for (std::size_t p = source.find(call); p != std::string::npos; p = source.find(call, p + 1)) {
        std::size_t q = p + call.size();
        while (q < source.size() && (source[q] == ' ' || source[q] == '\n')) ++q;
        if (q >= source.size() || source[q] != '"') continue;
        const std::size_t close = source.find('"', q + 1);
        if (close != std::string::npos) pages.push_back(source.substr(q + 1, close - q - 1));
    }
    return pages;
}

// A page opened by name anywhere in the program must be one of the table's,
// so that the check above covers it.
TEST(HelpPages, EveryPageOpenedByNameIsInTheTable) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing::source_dir()) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::string& page : pages_opened_by_name(s))
            EXPECT_NE(std::find(services::kHelpPageFiles.begin(), services::kHelpPageFiles.end(), page), services::kHelpPageFiles.end())
                << entry.path() << " opens " << page;
    }
    EXPECT_GT(files, 50);
}

TEST(HelpPages, TheDataFolderLiesBesideTheExecutablesBinFolder) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::program_data_dir(), (exe.parent_path().parent_path() / "share" / "quillary").string());
}

}  // namespace
}  // namespace quillary::services::test
