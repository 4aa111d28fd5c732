#include "platform/codepage.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillary::platform
