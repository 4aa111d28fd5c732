#include "platform/console.hpp"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

// What the terminal layer sends to standard output when it is a terminal
// (a pseudo-terminal here), with or without NO_COLOR, for one record.
std::string terminal_output(bool no_color, std::string_view record = "x") {
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pty";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    if (no_color) ::setenv("NO_COLOR", "1", 1);
    else ::unsetenv("NO_COLOR");
    std::unique_ptr<ConsoleSink> previous = set_console_sink(nullptr);  // the terminal
    console_attribute(10);
    console_title("t");
    console_title("t");
    console_record(record);
    std::fflush(stdout);
    set_console_sink(std::move(previous));
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(slave);
    ::unsetenv("NO_COLOR");
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(master);
    return out;
}

TEST(Console, ATerminalGetsColoursUnlessNoColorAndTheTitleOnceEitherWay) {
    const std::string title = "\x1b]0;t\x07";
    const std::string colour = "\x1b[0;92;40m";
    const std::string coloured = terminal_output(false);
    EXPECT_NE(coloured.find(colour), std::string::npos);
    EXPECT_EQ(coloured.find(title), coloured.rfind(title)) << "the title is sent only when it changes";
    EXPECT_NE(coloured.find(title), std::string::npos);
    EXPECT_NE(coloured.find("x"), std::string::npos);

    const std::string plain = terminal_output(true);
    EXPECT_EQ(plain.find("\x1b["), std::string::npos) << "NO_COLOR: no colour sequences";
    EXPECT_NE(plain.find(title), std::string::npos) << "NO_COLOR concerns colours, not the window title";
    EXPECT_NE(plain.find("x"), std::string::npos);
}

TEST(Console, ControlCharactersOfATextReachTheTerminalAsGlyphs) {
    // A file name with an escape sequence, a carriage return that would
    // overwrite the line, a bell; the tab stays a tab.
    const std::string out = terminal_output(true, "a\x1b[31mb\rc\x07" "d\te\x7f");
    EXPECT_NE(out.find("a←[31mb♪c•d\te⌂"), std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b[31m"), std::string::npos) << "no colour sequence comes from a text";
    EXPECT_EQ(out.find('\x07', out.find("a←")), std::string::npos);
}

}  // namespace
}  // namespace quillary::platform
