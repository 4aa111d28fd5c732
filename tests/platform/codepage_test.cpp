#include "platform/codepage.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <map>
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

// A text saved as UTF-8 where windows-1251 is expected: a byte-order mark, a
// line valid UTF-8 throughout with a Russian letter (one is enough) or « »,
// or a UTF-8 dash or №. Nothing windows-1251 is taken for it.
TEST(CodePage, Utf8TextsAreToldFromWindows1251Texts) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"a byte-order mark before ASCII", "\xEF\xBB\xBF" "1-1&1\n", true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true},
        {"Cyrillic in UTF-8", "\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC\xD1\x8B, 12\r\n", true},  // Термы, 12
        {"Latin letters beyond ASCII in UTF-8", "caf\xC3\xA9 \xE2\x80\x94 12", true},         // café — 12
        {"an em dash alone beyond ASCII", "Light \xE2\x80\x94 12\n", true},
        {"a number sign in UTF-8", "\xE2\x84\x96 5\n", true},
        {"a pictograph outside the basic plane", "x \xF0\x9F\x93\x96 5", true},
        {"one Russian letter in UTF-8", "x \xD0\xA2 5", true},
        {"guillemets in UTF-8", "\xC2\xAB" "A" "\xC2\xBB 2\n", true},
        // A no-break space, é or a letter windows-1251 lacks prove nothing:
        // windows-1251 texts hold the same bytes ("В\xA0", "Г©", "С»").
        {"a Cyrillic supplement letter in UTF-8", "x \xD4\xAF", false},
        {"a no-break space in UTF-8", "1\xC2\xA0" "2\n", false},
        {"a capital and a closing quote, the only bytes beyond ASCII", "Table \xD1\xBB 4\n", false},  // С»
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

namespace quillary::platform {
namespace {

using namespace quillary::literals;

// Real windows-1251 lines whose byte pairs or triples also form UTF-8
// sequences: a capital before », —, –, Ё, №, a no-break space; "Сё" (U+0478
// in UTF-8); a small letter before "…»". None is ever taken for UTF-8.
TEST(CodePage, Windows1251LinesThatLookLikeUtf8SequencesAreNeverUtf8) {
    const std::string_view lines[] = {
        "Агентство «ТАСС» сообщает 12"_w,
        "Таблица С» 4"_w,
        "«Раздел С»"_w,
        "ПРИЛОЖЕНИЕ Я— 7"_w,
        "Пункт Б— и пункт В— 3"_w,
        "С–Т 5, У–Ф 6"_w,
        "ЁЛКИ, ТЁТЯ, ВЁДРА, РЁВ, СЁЛА 8"_w,
        "Сёмга и форель 9"_w,
        "Форма №3, Т№5, С№ 10"_w,
        "Том\u00A0I, часть\u00A0В\u00A011"_w,
        "— Ну так…» — сказал он 12"_w,
        "«Правда о текст…»— 13"_w,
        "Сноска‘ и ’С’ 14"_w,
        "\u00A0\u00A0Глава 1 — Введение – 1"_w,
    };
    for (const std::string_view line : lines) {
        EXPECT_FALSE(is_utf8_text(line)) << cp1251_to_utf8(line);
        EXPECT_FALSE(is_utf8_text(std::string(line) + "\n" + std::string(line))) << cp1251_to_utf8(line);
    }
}

// A windows-1251 text with lines pasted in UTF-8: each such line is named by
// its number; the text is not UTF-8 throughout, which only a text that is
// valid UTF-8 as a whole is.
TEST(CodePage, Utf8LinesAreNamedByNumber) {
    const std::string mixed = std::string("<h4>Оглавление</h4>\r\nПредисловие 1\r\n"_w) +
                              "2. \xD0\xA7\xD1\x82\xD0\xBE \xD1\x8D\xD1\x82\xD0\xBE 2\r\n" +  // 2. Что это 2
                              std::string("Глава 1 3\r\n"_w) + "Light \xE2\x80\x94 4\r\n";
    const Utf8Lines found = utf8_lines(mixed);
    EXPECT_EQ(found.lines, (std::vector<std::size_t>{3, 5}));
    EXPECT_FALSE(found.throughout);
    EXPECT_TRUE(is_utf8_text(mixed));

    const Utf8Lines whole = utf8_lines(cp1251_to_utf8(mixed));
    EXPECT_TRUE(whole.throughout);
    EXPECT_EQ(whole.lines, (std::vector<std::size_t>{1, 2, 3, 4, 5}));

    // A line of ASCII in a UTF-8 text is no evidence of its own, yet the text
    // is UTF-8 throughout.
    const Utf8Lines sparse = utf8_lines("1-1&1\n\xD0\xA2 1\n\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC 2\n");
    EXPECT_EQ(sparse.lines, (std::vector<std::size_t>{2, 3}));
    EXPECT_TRUE(sparse.throughout);

    // A byte-order mark marks the first line; old Macintosh line ends split too.
    EXPECT_EQ(utf8_lines("\xEF\xBB\xBF" "abc\rx \xE2\x80\x94\r").lines, (std::vector<std::size_t>{1, 2}));
    EXPECT_FALSE(utf8_lines("").any());
}

// The lines of a windows-1251 text in which a capital before Ё, a quote, a
// dash, an ellipsis or a no-break space forms a UTF-8 sequence, even a
// Russian letter ("РЁ" reads "Ш", "Р\xA0" reads "Р"), and the lines pasted in
// UTF-8 that hold a single Russian letter: each line alone, and each among
// windows-1251 lines, where it is named by its number.
TEST(CodePage, CapitalsBeforeYoQuotesAndHardBlanksAreNoUtf8YetOneUtf8LetterIs) {
    struct Case {
        const char* name;
        std::string line;
        bool utf8;
    };
    const Case cases[] = {
        {"a capital word with Ё in guillemets", std::string("«УТЁС»"_w), false},
        {"Ё before the closing guillemet", std::string("«ШАХТЁР»"_w), false},
        {"Ё before an ellipsis", std::string("«КОСТЁР…»"_w), false},
        {"Ё in English quotes", std::string("“ШАХТЁР”"_w), false},
        {"a dash between capital words with Ё", std::string("«ВОР—СЁЛА»"_w), false},
        {"two Ё in a capital word", std::string("«СЁРЁЖА»"_w), false},
        {"two Ё in another", std::string("«ВЕСЁРЁК»"_w), false},
        {"capitals spaced by hard blanks", std::string("«Акт Р\u00A0С\u00A0Ф\u00A0С\u00A0Р»"_w), false},
        {"capitals spaced by hard blanks, nothing else", std::string("Р\u00A0С\u00A0Ф\u00A0С\u00A0Р\u00A0"_w), false},
        {"a letter-spaced word with a double letter", std::string("К\u00A0Е\u00A0Р\u00A0Р\u00A0 5"_w), false},
        {"a capital word with Ё before a dash", std::string("РЁВ— 4"_w), false},
        {"a capital word with Ё before a hard blank", std::string("ТЁС\u00A0 4"_w), false},
        // "а‘…" reads as the overlong form of "х", which is no UTF-8.
        {"a small letter before a quote and an ellipsis", std::string("а‘… 5"_w), false},
        {"a letter heading and terms with Ё", std::string(" Ё\r\n ЁЛКИ—СОСНЫ 3"_w), false},
        {"a UTF-8 letter heading", " \xD0\x91", true},                              //  Б
        {"a UTF-8 term of one letter", "\xD0\xAF 7", true},                         // Я 7
        {"a UTF-8 letter in guillemets", "\xC2\xAB\xD0\x91\xC2\xBB 5", true},     // «Б» 5
        // "Ш" and a hard blank in UTF-8 are byte for byte the windows-1251 word
        // "РЁВ" before a hard blank: a single letter proves nothing beside it.
        {"a UTF-8 letter with a hard blank", "\xD0\xA8\xC2\xA0" "5", false},
        {"a UTF-8 word with a Latin letter beyond ASCII", "caf\xC3\xA9 \xD0\xBA\xD0\xB0\xD1\x84\xD0\xB5", true},
        {"a UTF-8 en dash alone", "1\xE2\x80\x93" "5", true},
        {"a UTF-8 closing quote", "\"x\xE2\x80\x9D 5", true},
        {"a UTF-8 number sign beside windows-1251 letters", std::string("Форма "_w) + "\xE2\x84\x96 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_utf8_text(c.line), c.utf8) << cp1251_to_utf8(c.line);
        const std::string text = std::string("Атлас\r\n"_w) + c.line + "\r\n" + std::string("Бор 5\r\n"_w);
        EXPECT_EQ(utf8_lines(text).lines, c.utf8 ? std::vector<std::size_t>{2} : std::vector<std::size_t>{});
    }
    // Every capital word of Ё and one or two other capitals, in guillemets,
    // English quotes, before a dash, an ellipsis or a hard blank; but "РЁР"
    // and "РЁС" before a sign, which no Russian word ends in: "РЁР—" is byte
    // for byte the UTF-8 "ШЗ".
    const std::string capitals("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ"_w);
    const std::pair<const char*, const char*> frames[] = {
        {"\xAB", "\xBB"}, {"\x93", "\x94"}, {"", "\x97"}, {"", "\x85"}, {"", "\xA0"}, {"\xAB", "\x85\xBB"}};
    for (const char a : capitals)
        for (const char b : capitals)
            for (const auto& [open, close] : frames) {
                const bool utf8_pair = a == '\xD0' && (b == '\xD0' || b == '\xD1');
                const std::string words[] = {std::string{a, '\xA8'} + close, utf8_pair ? "" : std::string{a, '\xA8', b} + close,
                                             std::string{a, b, '\xA8'} + close};
                for (const std::string& word : words) EXPECT_FALSE(is_utf8_text(open + word)) << cp1251_to_utf8(open + word);
            }
}

// What the console shows for every windows-1251 byte 0x80..0xFF, through the
// terminal's reading of 866: the character itself or a plain look-alike,
// never another letter and never a box-drawing or block sign.
TEST(CodePage, EveryWindows1251ByteShowsOnTheConsoleAsItselfOrALookAlike) {
    const std::map<char16_t, char32_t> look_alikes = {
        {0x00AB, U'"'}, {0x00BB, U'"'}, {0x201C, U'"'}, {0x201D, U'"'}, {0x201E, U'"'}, {0x2018, U'\''},
        {0x2019, U'\''}, {0x201A, U','}, {0x2013, U'-'}, {0x2014, U'-'}, {0x00AC, U'-'}, {0x00AD, U'-'},
        {0x2026, U'.'}, {0x2020, U'+'}, {0x2021, U'+'}, {0x00B1, U'+'}, {0x2030, U'%'}, {0x2039, U'<'},
        {0x203A, U'>'}, {0x00A6, U'|'}, {0x2022, 0x2219}, {0x0406, U'I'}, {0x0456, U'i'}, {0x0408, U'J'},
        {0x0458, U'j'}, {0x0405, U'S'}, {0x0455, U's'},
    };
    auto is_letter = [](char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x00C0 && c <= 0x024F) ||
               (c >= 0x0370 && c <= 0x052F);
    };
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const char16_t original = kCp1251High[static_cast<std::size_t>(b - 0x80)];
        const std::string shown_utf8 = cp866_to_utf8(std::string(1, console_byte(byte)));
        std::size_t i = 0;
        const char32_t shown = decode_utf8(shown_utf8, i);
        SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << b << " shown as " << shown_utf8);
        EXPECT_FALSE(shown >= 0x2500 && shown <= 0x25FF) << "a box-drawing or block sign";
        if (shown == original) continue;
        if (const auto it = look_alikes.find(original); it != look_alikes.end()) {
            EXPECT_EQ(shown, it->second);
        } else {
            EXPECT_EQ(shown, U'?') << "a character without a look-alike is a question mark";
        }
        if (is_letter(shown)) {
            EXPECT_TRUE(look_alikes.contains(original)) << "another letter only where it is drawn the same";
        }
    }
    // The letters, Ё, ё and № are themselves.
    for (const std::string_view text : {"АЯаяЁё№°"_w})
        for (const char c : text) EXPECT_EQ(cp866_to_utf8(std::string(1, console_byte(c))), cp1251_to_utf8(std::string(1, c)));
}

}  // namespace
}  // namespace quillary::platform

namespace quillary::platform {
namespace {

using namespace quillary::literals;

// The lines whose windows-1251 and UTF-8 readings are both letters: a capital
// Р or С before one sign byte is valid UTF-8 of one letter. A windows-1251
// line that reads as text is never refused (a tie goes to windows-1251); a
// UTF-8 line of one Ukrainian, Belarusian or Serbian letter, one accented
// Latin letter, the apostrophe ʼ or letters spaced by hard blanks is. Each
// line alone and in an index otherwise of ASCII lines.
TEST(CodePage, TheLinesThatReadBothWaysGoToTheBetterText) {
    struct Case {
        const char* name;
        std::string line;
        bool utf8;
    };
    const Case cases[] = {
        {"the abbreviation РЄ", std::string("РЄ 9"_w), false},  // "Ъ 9" in UTF-8
        {"a Cyrillic С with an ellipsis after Latin", std::string("Vitamin С… 12"_w), false},  // "х"
        {"a section and С…", std::string("3.4. С… 11"_w), false},
        {"Р and a dash", std::string("Р— "_w), false},  // "З"
        {"Р and a number sign", std::string("Р№"_w), false},  // "й"
        {"letter-spaced capitals before a number", std::string("Р\u00A0С\u00A0Ф 5"_w), false},
        {"a UTF-8 Ukrainian letter heading", " Ї", true},
        {"a UTF-8 Є", "Є 7", true},
        {"a UTF-8 І", "І 3", true},
        {"a UTF-8 Ґ", "Ґ 8", true},
        {"a UTF-8 Ў", "Ў 2", true},
        {"a UTF-8 Ђ", "Ђ 3", true},
        {"a UTF-8 Љ", "Љ 4", true},
        {"a UTF-8 accented Latin letter", "é 5", true},
        {"a UTF-8 letter heading В", " В", true},
        {"a UTF-8 word with ʼ", "пʼять 5", true},
        {"a UTF-8 Belarusian word with ʼ", "сʼезд 6", true},
        {"a UTF-8 word spaced by hard blanks", "С\u00A0Л\u00A0О\u00A0В\u00A0О 5", true},
        {"a UTF-8 small word spaced by hard blanks", "с\u00A0л\u00A0о\u00A0в\u00A0о 5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_utf8_text(c.line), c.utf8) << cp1251_to_utf8(c.line);
        const std::string text = "Vitamin A 3\r\n" + c.line + "\r\nZinc 5\r\n";
        const Utf8Lines found = utf8_lines(text);
        EXPECT_EQ(found.lines, c.utf8 ? std::vector<std::size_t>{2} : std::vector<std::size_t>{});
        // A text of ASCII and a line in UTF-8 is UTF-8 throughout, iconv's
        // to convert; never so with a windows-1251 line iconv would change.
        EXPECT_EQ(found.throughout, c.utf8);
    }
    // A line that reads as well in windows-1251 ("З" is "Р—") takes the side
    // of the text: UTF-8 in a text UTF-8 throughout (an index's letter
    // heading), windows-1251 beside a windows-1251 line, and then iconv
    // would change it, so the text is not UTF-8 throughout.
    const std::string utf8 = "\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC 1\n\xD0\x97\nZinc 5\n";  // Терм 1, З, Zinc 5
    const Utf8Lines whole = utf8_lines(utf8);
    EXPECT_EQ(whole.lines, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(whole.ties, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(whole.throughout);
    const Utf8Lines mixed = utf8_lines(utf8 + std::string("Глава 1 7\n"_w));
    EXPECT_EQ(mixed.lines, (std::vector<std::size_t>{1}));
    EXPECT_EQ(mixed.ties, (std::vector<std::size_t>{2}));
    EXPECT_FALSE(mixed.throughout);
    // With a byte-order mark the whole text is UTF-8, that line too.
    const Utf8Lines marked = utf8_lines("\xEF\xBB\xBF\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC 1\n\xD0\x97\n");
    EXPECT_EQ(marked.lines, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(marked.throughout);
}

}  // namespace
}  // namespace quillary::platform
