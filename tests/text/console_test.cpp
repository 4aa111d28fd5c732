#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "support/support.hpp"
#include "text/console.hpp"

namespace quillary::text {
namespace {

using testing::ConsoleCapture;

TEST(TypeOem, RecordShapesFollowTheCount) {
    const std::string twenty = "abcdefghijklmnopqrst";
    std::string long_text;
    for (int i = 0; i < 157; ++i) long_text += static_cast<char>('a' + i % 26);
    const std::string blank_line(79, ' ');
    struct Case {
        std::string text;
        int count;
        std::vector<std::string> records;
    };
    // A count is the width the text is padded to: a text longer than it is
    // never cut, it goes on over the next records.
    const std::vector<std::string> whole_long_text = {" " + long_text.substr(0, 78), " " + long_text.substr(78, 78),
                                                      " " + long_text.substr(156, 1) + std::string(77, ' ')};
    const Case cases[] = {
        {"", 0, {blank_line}},
        {"   ", -5, {blank_line}},
        {twenty, 0, {" " + twenty + std::string(58, ' ')}},
        {twenty, -5, {" " + twenty + std::string(58, ' ')}},
        {twenty, 20, {" " + twenty + std::string(58, ' ')}},
        {twenty, 5, {" " + twenty + std::string(58, ' ')}},
        {twenty, 78, {" " + twenty + std::string(58, ' ')}},
        {twenty, 79, {" " + twenty + std::string(58, ' '), blank_line}},
        {twenty + std::string(100, ' '), 20, {" " + twenty + std::string(58, ' ')}},
        {long_text.substr(0, 156), 156, {" " + long_text.substr(0, 78), " " + long_text.substr(78, 78), blank_line}},
        {long_text, 156, whole_long_text},
        {long_text, 157, whole_long_text},
        {long_text, 78, whole_long_text},
        {long_text, 36, whole_long_text},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        const std::string before = c.text;
        TYPE_OEM(c.text, c.count);
        std::vector<std::string> got;
        for (const auto& r : console.records()) got.push_back(r.text);
        EXPECT_EQ(got, c.records) << "count " << c.count;
        EXPECT_EQ(c.text, before);
    }
}

TEST(TypeOem, ConvertsEveryLetterYoIncluded) {
    ConsoleCapture console;
    TYPE_OEM("Ёж и ёлка"_w, 9);
    ASSERT_EQ(console.records().size(), 1u);
    EXPECT_EQ(console.records()[0].text.substr(0, 10), std::string(" ") + std::string("Ёж и ёлка"_oem));
    EXPECT_EQ(console.records()[0].text.substr(0, 10), std::string(" \xF0\xA6 \xA8 \xF1\xAB\xAA\xA0"));
    EXPECT_EQ(console.titles().back(), "Quillary. Диалог. Протокол работы ."_oem);
}

// A title with quotes, dashes, a number sign and an apostrophe: each shows as
// itself or a plain look-alike, never as another letter or a box sign.
TEST(TypeOem, SignsThatTheConsoleLacksShowAsLookAlikes) {
    ConsoleCapture console;
    say_cut("Сборник «Кратко» — выпуск № 5, 7–9, д’Артаньян"_w);
    ASSERT_EQ(console.records().size(), 1u);
    EXPECT_EQ(platform::cp866_to_utf8(console.lines()[0]), " Сборник \"Кратко\" - выпуск № 5, 7-9, д'Артаньян");
}

// Every windows-1251 byte: a letter that 866 holds too becomes that letter's
// 866 code and comes back; a letter 866 lacks, and every other character,
// stays as it is.
TEST(CodePages, EveryWindows1251LetterReachesItsConsoleCode) {
    const std::string alphabet("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюяЄєЇїЎў"_w);
    std::string s = alphabet;
    ANSII_OEM(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюяЄєЇїЎў"_oem);
    OEM_ANSII(s, static_cast<int>(s.size()));
    EXPECT_EQ(s, alphabet);

    int letters = 0;
    for (int b = 0x01; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const char16_t cp = b < 0x80 ? static_cast<char16_t>(b) : platform::kCp1251High[static_cast<std::size_t>(b - 0x80)];
        const bool cyrillic = cp >= 0x0400 && cp <= 0x04FF;
        const int oem = platform::encode_byte(platform::kCp866High, cp);
        std::string one(1, byte);
        ANSII_OEM(one, 1);
        if (cyrillic && oem >= 0) {
            ++letters;
            EXPECT_EQ(platform::cp866_to_utf8(one), platform::cp1251_to_utf8(std::string(1, byte))) << "byte " << b;
            OEM_ANSII(one, 1);
            EXPECT_EQ(one, std::string(1, byte)) << "byte " << b;
        } else {
            EXPECT_EQ(one, std::string(1, byte)) << "byte " << b << " is no letter of both pages";
        }
    }
    EXPECT_EQ(letters, 72);
}

TEST(CodePages, TheLetterPairIsNotInverseOutsideTheLetters) {
    std::string s = "\xA0" + std::string("а"_w);  // a no-break space, then а
    ANSII_OEM(s, 2);
    EXPECT_EQ(s, "\xA0\xA0");  // the space stays, а becomes 866 0xA0
    OEM_ANSII(s, 2);
    EXPECT_EQ(s, "аа"_w) << "0xA0 is a letter of the 866 table";
}

TEST(CodePages, TransfTakesTheFirstOccurrenceAndTranslatesOnce) {
    std::string s = "abca";
    TRANSF(s, 4, "XYb", "aab", 3);
    EXPECT_EQ(s, "XbcX") << "a -> X (first place); b -> b; nothing is translated twice";
}

// A path that holds letters code page 866 lacks (Ґ, і, Ђ), quotes and
// dashes reaches a UTF-8 terminal character for character, through both the
// one-record line and the console printer (wrapped, never changed); the 866
// form keeps the look-alikes for a console that cannot show them.
TEST(PrintLine, APathReachesAUtf8TerminalCharacterForCharacter) {
    const std::string path = "/home/u/Ґанок і/«Ђак» — д’Артаньян/" + std::string(60, 'x') + "/content.txt";
    const std::string path_1251 = platform::utf8_to_cp1251(path);
    ASSERT_EQ(platform::cp1251_to_utf8(path_1251), path);
    {
        ConsoleCapture console;
        print_line(path_1251);
        ASSERT_EQ(console.records().size(), 1u);
        EXPECT_EQ(console.records()[0].shown, " " + path);
        EXPECT_TRUE(platform::cp866_to_utf8(console.records()[0].text).starts_with(" /home/u/?анок i/\"?ак\" - д'Артаньян/"))
            << platform::cp866_to_utf8(console.records()[0].text);
    }
    ConsoleCapture console;
    say_used(path_1251);
    ASSERT_EQ(console.records().size(), 2u);
    std::string joined;
    for (const auto& r : console.records()) joined += r.shown.substr(1);
    EXPECT_EQ(joined.substr(0, path.size()), path);
}

// A windows-1251 line (a path, a user's text) reaches the console whole, as
// one record, every character as itself where 866 holds it; print_straight
// passes its bytes (866 already) as they are.
TEST(PrintLine, ShowsEveryCharacterOfAWindows1251LineWholeAndUnpadded) {
    const std::string long_path = "/home/" + std::string(150, 'a') + std::string("/Учёба/K/param_K.txt"_w);
    struct Case {
        std::string text_1251;
        std::string record_866;
    };
    const Case cases[] = {
        {"", " "},
        {std::string("Previous choice: /tmp/Учёба/K/param_K.txt"_w),
         std::string(" Previous choice: /tmp/Учёба/K/param_K.txt"_oem)},
        {long_path, " /home/" + std::string(150, 'a') + std::string("/Учёба/K/param_K.txt"_oem)},
        {std::string("лазер)  "_w), std::string(" лазер)  "_oem)},
        {std::string("№ 5, 90°, ЁёЄєЇїЎў"_w) + "\xA0", std::string(" № 5, 90°, ЁёЄєЇїЎў"_oem) + "\xFF"},
        // Characters 866 lacks: quotes and dashes as their look-alikes,
        // Ukrainian І as the Latin I drawn the same, Ґ and the byte windows-1251
        // leaves undefined as "?".
        {"\xAB" + std::string("Книга"_w) + "\xBB \x97 \x96 \x92 \xB2\xA5\x98",
         " \"" + std::string("Книга"_oem) + "\" - - ' I??"},
        {"a\tb\x01", " a\tb\x01"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        print_line(c.text_1251);
        ASSERT_EQ(console.records().size(), 1u);
        EXPECT_EQ(console.records()[0].text, c.record_866) << platform::cp1251_to_utf8(c.text_1251);
    }
    ConsoleCapture console;
    print_straight("Учёба"_oem);
    EXPECT_EQ(console.records()[0].text, std::string(" Учёба"_oem));
}

TEST(Colour, SumOfBothArguments) {
    ConsoleCapture console;
    COLOR_PRINT_CONSOLE(0, 493);
    print_straight("x");
    COLOR_PRINT_CONSOLE(185, 0);
    print_straight("y");
    EXPECT_EQ(console.records()[0].attribute, 493);
    EXPECT_EQ(console.records()[1].attribute, 185);
    EXPECT_EQ(console.records()[0].text, " x");
}

}  // namespace
}  // namespace quillary::text
