// The reading page opens in the recorded browser.

#include "tools/reading_page.hpp"

#include "tools_fixture.hpp"

namespace quillary::tools_test {
namespace {

class ReadingPage : public ToolRun {};

TEST_F(ReadingPage, ThePageReachesTheBrowserAsOneArgument) {
    record("Path_to_browser_plug_pdf_djvu.dat", script("browser.sh", 0));
    tools::OPEN_DEMO(path("my books/Read_Книга.djvu.htm"));
    EXPECT_EQ(log_of("browser.sh"), dir.file("my books/Read_Книга.djvu.htm") + "\n");
    EXPECT_EQ(console.lines().back(), " T");
}

TEST_F(ReadingPage, ABrowserThatFailsLeavesTheAdviceToOpenThePageByHand) {
    record("Path_to_browser_plug_pdf_djvu.dat", script("browser.sh", 3));
    quillary::testing::ScriptedAnswers answers({""});
    tools::OPEN_DEMO(path("Read_x.pdf.htm"));
    EXPECT_TRUE(console_has(" F"));
    EXPECT_TRUE(console_has(" Откройте файл вручную:."));
    EXPECT_TRUE(console_has(" " + dir.file("Read_x.pdf.htm")));
    EXPECT_TRUE(console_has("---open file \"read_...\"----"));
    EXPECT_EQ(answers.consumed(), 1u);
}

}  // namespace
}  // namespace quillary::tools_test
