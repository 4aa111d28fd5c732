// Bundled-to-indirect conversion.

#include "tools/indirect.hpp"

#include "platform/stop.hpp"
#include "support/book_fixtures.hpp"
#include "tools_fixture.hpp"

namespace quillary::tools_test {
namespace {

namespace qt = quillary::testing;
namespace fs = std::filesystem;

class Indirect : public ToolRun {};

TEST_F(Indirect, TheBookIsSplitIntoPageFilesAndTheIndex) {
    qt::make_djvu_book(dir.path() / "Книга.djvu");
    fs::create_directories(dir.path() / "Книга" / "d_Книга");
    const std::string folder = path("Книга/d_Книга");
    tools::CONVERT_BUNDLED_TO_INDIRECT(" \"djvmcvt\"", "\"" + path("Книга.djvu"), folder);
    EXPECT_TRUE(fs::exists(dir.path() / "Книга" / "d_Книга" / "directory.djvu"));
    EXPECT_EQ(qt::djvu_page_count(dir.path() / "Книга" / "d_Книга" / "directory.djvu"), 3);
    EXPECT_EQ(tools::state().indirect_folder, folder);
    EXPECT_TRUE(console_has("Ждите ... Запущена программа  Djvmcvt. Идет запись. "));
    EXPECT_FALSE(console_has("Ошибка  записи."));
}

TEST_F(Indirect, AFailingConversionStopsTheRunAfterItsMessage) {
    struct Case {
        const char* what;
        std::string program;
        std::string book;
    } cases[] = {
        {"missing book", "djvmcvt", "missing.djvu"},
        {"tool that exits 1", script("fails.sh", 1), "missing.djvu"},
        {"tool that writes nothing", script("quiet.sh", 0), "missing.djvu"},
    };
    for (const auto& c : cases) {
        qt::ScriptedAnswers answers({""});
        console.clear();
        try {
            tools::CONVERT_BUNDLED_TO_INDIRECT(c.program, "\"" + path(c.book), path("target"));
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const platform::Stop& stop) {
            EXPECT_EQ(stop.status, platform::ExitStatus::error) << c.what;
        }
        EXPECT_TRUE(console_has(" Ошибка  записи.")) << c.what;
        EXPECT_TRUE(console_has("Error of the transformation of the file from format bundled to Indirect")) << c.what;
        EXPECT_EQ(answers.consumed(), 1u) << c.what;
    }
}

}  // namespace
}  // namespace quillary::tools_test
