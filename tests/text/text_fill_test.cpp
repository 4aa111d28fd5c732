#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"
#include "text/files.hpp"

namespace quillary::text {
namespace {

using namespace quillary::literals;

// What a reader sees of a text: blanks, tabs, line ends, other control bytes
// and the no-break space 0xA0 show nothing; any other byte is text, a
// no-break space beside it or not.
TEST(TextFill, WhatAReaderSeesOfBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        TextFill fill;
    };
    const Case cases[] = {
        {"nothing", "", TextFill::empty},
        {"blanks and line ends", "  \r\n\r\n\t\n", TextFill::blank},
        {"no-break spaces", "\xA0\xA0\xA0\n\xA0\n", TextFill::blank},
        {"all of them with CRLF", " \t\xA0\r\n\xA0 \t\r\n\r\n\f\v\xA0", TextFill::blank},
        {"a line of text", std::string("Глава 1 5\n"_w), TextFill::text},
        {"text among no-break spaces", "\xA0\xA0\n\xA0" + std::string("Дренаж"_w) + "\xA0" "6\n", TextFill::text},
        {"one letter after blanks", std::string(5000, ' ') + "x", TextFill::text},
        {"the contents editor's hard blank", "`", TextFill::text},
        {"a Cyrillic letter next to 0xA0", "\xA0\xA1", TextFill::text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_fill_of(c.bytes), c.fill) << c.what;
        // The same rule tells a line of a contents or an index that shows nothing.
        EXPECT_EQ(shows_nothing(c.bytes), c.fill != TextFill::text) << c.what;
    }
}

// A file is told by its first bytes, and read on when they show nothing: a
// text whose first 4,096 bytes and more are blank lines, its entries after
// them, is text; a long file that is blank to its end is blank.
TEST(TextFill, AFileIsReadOnWhenItsStartShowsNothing) {
    testing::TempDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        TextFill fill;
    };
    std::string blank_start;
    while (blank_start.size() < 5000) blank_start += " \xA0\t\r\n";
    const Case cases[] = {
        {"an empty file", "", TextFill::empty},
        {"a short file of no-break spaces", "\xA0\r\n\xA0\xA0\r\n", TextFill::blank},
        {"entries after a long blank start", blank_start + std::string("Дренаж 6\r\n"_w), TextFill::text},
        {"an entry just past the first 4,096 bytes", std::string(4096, '\n') + "x", TextFill::text},
        {"a long file blank to its end", blank_start + blank_start, TextFill::blank},
        {"exactly 4,096 blank bytes", std::string(4096, '\xA0'), TextFill::blank},
        {"an entry first", std::string("Глава 1 5\n"_w) + blank_start, TextFill::text},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "text.txt";
        testing::write_bytes(file, c.bytes);
        EXPECT_EQ(text_fill(file.string()), c.fill) << c.what;
    }
}

}  // namespace
}  // namespace quillary::text
