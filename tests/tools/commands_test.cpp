// Helpers of the tool runs.

#include "tools/commands.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillary::tools_test
