#include "platform/console.hpp"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/codepage.hpp"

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


// What the terminal layer writes for one windows-1251 record under the given
// locale variables (standard output a file here: no colours, no title).
std::string terminal_output_1251(const std::vector<std::pair<const char*, const char*>>& locale, std::string_view record) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return "no file";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    for (const auto& [name, value] : locale) ::setenv(name, value, 1);
    std::unique_ptr<ConsoleSink> previous = set_console_sink(nullptr);  // the terminal, reading the locale
    console_record_1251(record);
    std::fflush(stdout);
    set_console_sink(std::move(previous));
    for (const auto& [name, value] : before) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::rewind(file);
    std::string out;
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) out.append(buf, n);
    std::fclose(file);
    return out;
}

// Every character of windows-1251 reaches a terminal whose charset is UTF-8
// (or that names none) as itself, so that a path shown can be copied; a locale
// of another charset gets the 866 forms and look-alikes. The variables count
// as the C library counts them: LC_ALL, else LC_CTYPE, else LANG, an empty one
// passed over.
TEST(Console, ATerminalShowsEveryWindows1251CharacterAsItselfWhenItsCharsetIsUtf8) {
    std::string every;  // 0x80..0xFF but 0x98, which windows-1251 leaves undefined
    for (int b = 0x80; b <= 0xFF; ++b)
        if (b != 0x98) every += static_cast<char>(b);
    every += "\t";
    const std::string as_itself = cp1251_to_utf8(every) + "\n";
    const std::string look_alikes = cp866_to_utf8(console_866_of_1251(every)) + "\n";
    EXPECT_NE(as_itself.find("ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕїА"), std::string::npos);
    EXPECT_NE(look_alikes.find("''\"\"∙--"), std::string::npos) << "‘ ’ “ ” • – — as look-alikes: " << look_alikes;
    using Locale = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        Locale locale;
        bool itself;
    };
    const Case cases[] = {
        {{{"LANG", "C.UTF-8"}}, true},
        {{{"LANG", "ru_RU.UTF-8"}}, true},
        {{{"LANG", "uk_UA.utf8"}}, true},
        {{{"LANG", "be_BY.UTF-8@latin"}}, true},
        {{}, true},  // no locale: the program writes UTF-8 all the same
        {{{"LANG", "C"}}, true},
        {{{"LANG", "POSIX"}}, true},
        {{{"LANG", "ru_RU.KOI8-R"}}, false},
        {{{"LANG", "ru_RU.CP1251"}}, false},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_CTYPE", "ru_RU.ISO-8859-5"}}, false},
        {{{"LANG", "ru_RU.KOI8-R"}, {"LC_CTYPE", "ru_RU.UTF-8"}}, true},
        {{{"LC_CTYPE", "ru_RU.KOI8-R"}, {"LC_ALL", "C.UTF-8"}}, true},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "ru_RU.KOI8-R"}}, false},
        {{{"LANG", "ru_RU.KOI8-R"}, {"LC_ALL", ""}, {"LC_CTYPE", ""}}, false},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.locale) described += std::string(name) + "=" + value + " ";
        SCOPED_TRACE(described);
        EXPECT_EQ(terminal_shows_every_1251_character(), true) << "the test's own locale is not touched";
        const std::string out = terminal_output_1251(c.locale, every);
        EXPECT_EQ(out, c.itself ? as_itself : look_alikes);
    }
}

// A tests' sink keeps both forms of a windows-1251 record: the 866 bytes and
// what a UTF-8 terminal shows, control characters as the console's glyphs.
TEST(Console, ARecordingKeepsTheRecordAsAUtf8TerminalShowsIt) {
    testing::ConsoleCapture console;
    const std::string record = "\xA5\xE0\xE0 \xB3 \xAB\x97\xBB \x01\x1b[31m\x98";
    console_record_1251(record);
    ASSERT_EQ(console.records().size(), 1u);
    EXPECT_EQ(console.records()[0].shown, "Ґаа і «—» ☺←[31m?");
    EXPECT_EQ(console.records()[0].text, "?\xA0\xA0 i \"-\" \x01\x1b[31m?");
}

}  // namespace
}  // namespace quillary::platform
