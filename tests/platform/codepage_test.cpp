#include "platform/codepage.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>

#include "support/support.hpp"

namespace quillary::platform {
namespace {

using namespace quillary::literals;

TEST(CodePage, LiteralsConvertAtCompileTime) {
    constexpr std::string_view w = "Ёж №1"_w;
    static_assert(w.size() == 5);
    EXPECT_EQ(w, std::string_view("\xA8\xE6\x20\xB9\x31"));
    constexpr std::string_view oem = "Ёж"_oem;
    EXPECT_EQ(oem, std::string_view("\xF0\xA6"));
    EXPECT_EQ("plain ascii"_w, std::string_view("plain ascii"));
}

TEST(CodePage, RoundTripsEveryCp1251Byte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    EXPECT_EQ(utf8_to_cp1251(cp1251_to_utf8(all)), all);
    ASSERT_TRUE(utf8_to_cp1251_exact(cp1251_to_utf8(all)));
    EXPECT_FALSE(cp1251_to_utf8_exact("a\x98"));
}

// One byte of a code page as the C library's iconv reads it: its UTF-8
// form, or nullopt where the code page has no character.
std::optional<std::string> read_by_iconv(const char* code_page, unsigned char byte) {
    const iconv_t cd = ::iconv_open("UTF-8", code_page);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv knows no " << code_page;
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string("(no iconv)");
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* from = in;
    char* to = out;
    std::size_t in_left = 1, out_left = sizeof out;
    const std::size_t done = ::iconv(cd, &from, &in_left, &to, &out_left);
    const int error = errno;
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) {
        EXPECT_EQ(error, EILSEQ) << code_page << " " << int{byte};
        return std::nullopt;
    }
    return std::string(out, to);
}

// Every byte of windows-1251 and of the console's 866 against the system's
// own tables: a byte read as another character (an ellipsis as a two-dot
// leader) round-trips all the same, so only such a table tells it.
TEST(CodePage, EveryByteReadsAsTheSystemReadsIt) {
    struct Page {
        const char* iconv_name;
        std::string (*to_utf8)(std::string_view);
        std::string (*from_utf8)(std::string_view, char);
        int undefined;  // bytes without a character
    };
    const Page pages[] = {
        {"WINDOWS-1251", [](std::string_view t) { return cp1251_to_utf8(t); },
         [](std::string_view t, char f) { return utf8_to_cp1251(t, f); }, 1},
        {"CP866", [](std::string_view t) { return cp866_to_utf8(t); },
         [](std::string_view t, char f) { return utf8_to_cp866(t, f); }, 0},
    };
    for (const Page& page : pages) {
        int undefined = 0;
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(std::string(page.iconv_name) + ", byte " + std::to_string(b));
            const std::string byte(1, static_cast<char>(b));
            const std::optional<std::string> system = read_by_iconv(page.iconv_name, static_cast<unsigned char>(b));
            if (!system) {
                // Byte 0x98 of windows-1251: no character, shown as U+FFFD and
                // refused by the exact conversion.
                ++undefined;
                EXPECT_EQ(page.to_utf8(byte), "\xEF\xBF\xBD");
                EXPECT_FALSE(cp1251_to_utf8_exact(byte));
                continue;
            }
            EXPECT_EQ(page.to_utf8(byte), *system);
            EXPECT_EQ(page.from_utf8(*system, '\0'), byte);
        }
        EXPECT_EQ(undefined, page.undefined) << page.iconv_name;
    }
}

TEST(CodePage, UnconvertibleCharactersAreNamed) {
    std::string missing;
    const std::string out = utf8_to_cp1251("a\xE2\x82\xAC\xE6\x97\xA5" "b\xE6\x97\xA5", '?', &missing);  // a€日b日
    EXPECT_EQ(out, "a\x88?" "b?");
    EXPECT_EQ(missing, "\xE6\x97\xA5");
    EXPECT_FALSE(utf8_to_cp1251_exact("\xE6\x97\xA5"));
    EXPECT_FALSE(utf8_to_cp1251_exact("\xFF"));  // not UTF-8
}

TEST(CodePage, ConsoleCodePage) {
    EXPECT_EQ(cp866_to_utf8("\x80\xAF\xE0\xF0"), "\xD0\x90\xD0\xBF\xD1\x80\xD0\x81");  // А п р Ё
    EXPECT_EQ(utf8_to_cp866("\xD0\x90\xD0\xBF\xD1\x80\xD0\x81"), "\x80\xAF\xE0\xF0");
}

// A text saved as UTF-8 where windows-1251 is expected: a byte-order mark, or
// valid UTF-8 with a character beyond ASCII. Nothing windows-1251 is taken
// for it.
TEST(CodePage, Utf8TextsAreToldFromWindows1251Texts) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"a byte-order mark before ASCII", "\xEF\xBB\xBF" "1-1&1\n", true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true},
        {"Cyrillic in UTF-8", "\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC\xD1\x8B, 12\r\n", true},  // Термы, 12
        {"Cyrillic supplement in UTF-8", "x \xD4\xAF", true},                                  // U+052F
        {"Latin letters beyond ASCII in UTF-8", "caf\xC3\xA9 \xE2\x80\x94 12", true},         // café — 12
        {"an em dash alone beyond ASCII", "Light \xE2\x80\x94 12\n", true},
        {"a no-break space in UTF-8", "1\xC2\xA0" "2\n", true},
        {"a character outside the basic plane", "x \xF0\x9F\x93\x96 5", true},
        {"ASCII only", "1-1&1\r\n1-15&22\r\n", false},
        {"empty", "", false},
        {"windows-1251 Cyrillic", std::string("Термы, 12\r\nПредметный указатель\r\n"_w), false},
        {"windows-1251 Ё and №", std::string("Ёж №1"_w), false},
        {"Cyrillic in UTF-8, then a windows-1251 byte", "\xD0\xA2 \xD2", false},
        {"an overlong form of a Cyrillic letter", "\xE0\x90\xA2", false},
        {"a surrogate", "\xD0\xA2\xED\xA0\x80", false},
        {"a cut sequence at the end", "\xD0\xA2\xD0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_utf8_text(c.bytes), c.utf8) << c.name;
    // Every Russian word has a letter followed by one of А..я, which UTF-8
    // never has after a lead byte.
    for (int a = 0xA8; a <= 0xFF; ++a)
        for (int b = 0xC0; b <= 0xFF; ++b) {
            const std::string word = {'x', static_cast<char>(a), static_cast<char>(b), 'y'};
            EXPECT_FALSE(is_utf8_text(word)) << a << " " << b;
        }
}

// Real windows-1251 texts as users type them, each holding byte pairs that
// UTF-8 would take for a sequence (a capital letter before », №, a dash or a
// no-break space: "С»" is 0xD1 0xBB, U+047B in UTF-8; "В«" is 0xC2 0xAB, «):
// none is ever taken for UTF-8, nor the windows-1251 texts of the examples.
TEST(CodePage, AWindows1251TextIsNeverTakenForUtf8) {
    const std::string_view texts[] = {
        "<h4>Справочник по математике</h4>\n<h4>ОГЛАВЛЕНИЕ</h4>\nГлава 1. Алгебра .......... 5\n"_w,
        "Агентство «ТАСС» 12\nИздательство «МИР» 14\n"_w,
        "Раздел В«» 3\nТаблица С» 4\n"_w,
        "Ёлки — 5, 7–9\nЁж №2 11\n"_w,
        "Глава\u00A0I\u00A0Введение 1\n"_w,
        "А\n Азот, 12\n Аргон 14, 15\n Б\n Бор 21\n"_w,
        "LASERS:лазер);\nОПТИКА:линза;призма;\n"_w,
    };
    for (const std::string_view text : texts) EXPECT_FALSE(is_utf8_text(text)) << cp1251_to_utf8(text);
    const std::string examples = testing::source_dir() + "/examples/sample/";
    for (const char* name : {"content_sample.txt", "index_sample.txt", "param_sample.txt"}) {
        const std::string bytes = testing::read_bytes(examples + name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_FALSE(is_utf8_text(bytes)) << name;
        // The same text saved as UTF-8, with a byte-order mark and without.
        const std::string utf8 = cp1251_to_utf8(bytes);
        EXPECT_EQ(is_utf8_text(utf8), utf8 != bytes) << name;
        EXPECT_TRUE(is_utf8_text("\xEF\xBB\xBF" + utf8)) << name;
    }
}

}  // namespace
}  // namespace quillary::platform
