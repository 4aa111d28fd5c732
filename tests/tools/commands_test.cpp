// Helpers of the tool runs.

#include "tools/commands.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace quillary::tools_test {
namespace {

TEST(Unquote, OnlyTheEnclosingQuotesGo) {
    struct Case {
        const char* stored;
        const char* path;
    } cases[] = {
        {" \"/opt/my tools/djvused\"", "/opt/my tools/djvused"},
        {"\"/books/Book.djvu", "/books/Book.djvu"},
        {"\"/books/Book.djvu\"   ", "/books/Book.djvu"},
        {"/books/a \"b\"/Book.djvu", "/books/a \"b\"/Book.djvu"},
        {"\"/books/a \"b\"/Book.djvu", "/books/a \"b\"/Book.djvu"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::unquote(c.stored), c.path) << c.stored;
}

TEST(CommandText, ArgumentsWithBlanksOrQuotesAreQuoted) {
    EXPECT_EQ(tools::command_text({"/bin/tool", "-i", "~", "my book.pdf", "", "a\"b"}),
              "/bin/tool -i ~ \"my book.pdf\" \"\" \"a\"b\"");
}

TEST(ElapsedTime, NeverRunsBackwards) {
    const double a = tools::ELAPSED_TIME();
    EXPECT_GE(tools::ELAPSED_TIME(), a);
}

// A real pause is measured in seconds: a frozen clock or one counting in
// other units fails here.
TEST(ElapsedTime, MeasuresARealIntervalInSeconds) {
    const double start = tools::ELAPSED_TIME();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double seconds = tools::ELAPSED_TIME() - start;
    EXPECT_GE(seconds, 0.29);
    EXPECT_LT(seconds, 5.0);  // generous: the machine may be busy
}

}  // namespace
}  // namespace quillary::tools_test
