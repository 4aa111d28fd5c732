#include "platform/console.hpp"

#include <gtest/gtest.h>

#include "support/support.hpp"

namespace quillary::platform {
namespace {

TEST(Console, AttributesMapToAnsiColours) {
    struct Case { int attribute; const char* ansi; };
    const Case cases[] = {
        {7, "\x1b[0;37;40m"},     // grey on black
        {10, "\x1b[0;92;40m"},    // light green on black
        {124, "\x1b[0;91;47m"},   // light red on grey
        {185, "\x1b[0;94;106m"},  // light blue on light cyan
        {0x1ED, "\x1b[0;95;103m"} // bit 8 ignored: light magenta on yellow
    };
    for (const Case& c : cases) EXPECT_EQ(ansi_for_attribute(c.attribute), c.ansi) << c.attribute;
}

TEST(Console, RecordsCarryTheAttributeAndTheTitleIsSentOnlyOnChange) {
    testing::ConsoleCapture console;
    console_attribute(493);
    console_record("x");
    console_title("t");
    console_title("t");
    console_title("u");
    ASSERT_EQ(console.records().size(), 1u);
    EXPECT_EQ(console.records()[0].attribute, 493);
    EXPECT_EQ(console.titles(), (std::vector<std::string>{"t", "u"}));
}

}  // namespace
}  // namespace quillary::platform
