#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "text/files.hpp"

namespace fs = std::filesystem;

namespace quillary::text {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

TEST(ChosenPath, Positions) {
    const ChosenFile f = split_chosen_path("/books/war.pdf");
    EXPECT_EQ(f.L, 14);
    EXPECT_EQ(f.K, 8);
    EXPECT_EQ(f.LN, 7);
    EXPECT_EQ(f.KE, 12);
    EXPECT_EQ(f.LE, 4);
    const ChosenFile n = split_chosen_path("/books/readme");
    EXPECT_EQ(n.KE, 1);
    EXPECT_EQ(n.LE, n.L + 1);
    EXPECT_EQ(split_chosen_path("war.pdf").K, 1);
}

TEST(OpenFile, CancelReturnsThePreviousChoice) {
    TempDir dir;
    testing::reset_all_areas();
    fs::create_directory(dir.path() / "books");
    fs::create_directory(dir.path() / "other");
    testing::write_bytes(dir.path() / "books" / "war.pdf", "book");
    testing::write_bytes(dir.path() / "other" / "x.txt", "text");
    ConsoleCapture console;
    ScriptedAnswers answers({"", "books/war.pdf", "", "../other/x.txt"});

    const ChosenFile none = GET_NAME_FILE();  // Cancel before any choice
    EXPECT_EQ(none.L, -1);
    EXPECT_EQ(none.LN, -1);
    EXPECT_TRUE(console.contains(" No file name specified"));

    const ChosenFile first = GET_NAME_FILE();
    EXPECT_EQ(first.path, dir.str() + "/books/war.pdf");
    EXPECT_EQ(fs::current_path(), dir.path() / "books") << "the chosen file's folder becomes current";

    const ChosenFile again = GET_NAME_FILE();  // Cancel after a choice
    EXPECT_EQ(again.path, first.path);
    EXPECT_EQ(again.L, first.L);
    EXPECT_TRUE(again.cancelled);
    EXPECT_FALSE(first.cancelled);

    const ChosenFile shorter = GET_NAME_FILE();
    EXPECT_EQ(shorter.path, dir.str() + "/books/../other/x.txt");
    EXPECT_EQ(shorter.LE, 4);
}

TEST(OpenFile, AFolderThatDoesNotExistIsAskedAgain) {
    TempDir dir;
    testing::reset_all_areas();
    ConsoleCapture console;
    testing::write_bytes(dir.path() / "tool.exe", "program");
    ScriptedAnswers answers({"nowhere/x.txt", "tool.exe"});
    const ChosenFile f = GET_NAME_FILE1();
    EXPECT_EQ(f.path, dir.str() + "/tool.exe");
    EXPECT_TRUE(console.contains(" Open file " + f.path));
    EXPECT_TRUE(console.contains(std::string(" Папка не существует: "_oem) + dir.str() + "/nowhere")) << console.utf8();
}

// Both prompts ask again for a name that names nothing (a dangling link
// too), saying its full path and leaving the current folder and the last
// choice as they were; a folder is a name that names something.
TEST(OpenFile, ANameOfNothingIsAskedAgain) {
    TempDir dir;
    testing::reset_all_areas();
    fs::create_directory(dir.path() / "books");
    fs::create_directory(dir.path() / "other");
    testing::write_bytes(dir.path() / "books" / "war.txt", "text");
    fs::create_symlink("gone.txt", dir.path() / "books" / "link.txt");
    ConsoleCapture console;
    ScriptedAnswers answers(
        {"books/war.txt", "../other/nothere.txt", "link.txt", "war.txt", "nothere.txt", "war.txt", "../other"});

    const ChosenFile first = GET_NAME_FILE();
    EXPECT_EQ(first.path, dir.str() + "/books/war.txt");
    const ChosenFile again = GET_NAME_FILE();
    EXPECT_EQ(again.path, dir.str() + "/books/war.txt") << "a relative name is taken where it was before";
    EXPECT_EQ(answers.consumed(), 4u);
    EXPECT_TRUE(console.contains(std::string(" Файл не найден: "_oem) + dir.str() + "/other/nothere.txt")) << console.utf8();
    EXPECT_TRUE(console.contains(std::string(" Файл не найден: "_oem) + dir.str() + "/books/link.txt")) << console.utf8();
    EXPECT_TRUE(console.contains(" Выберите существующий файл; пустая строка - отмена."_oem)) << console.utf8();

    const ChosenFile any = GET_NAME_FILE1();
    EXPECT_EQ(any.path, dir.str() + "/books/war.txt");
    EXPECT_EQ(answers.consumed(), 6u);
    EXPECT_TRUE(console.contains(std::string(" Файл не найден: "_oem) + dir.str() + "/books/nothere.txt")) << console.utf8();
    EXPECT_EQ(GET_NAME_FILE().path, dir.str() + "/books/../other");
}

// A name longer than the system takes (300 letters; 5,000 Russian letters,
// 10,000 bytes in UTF-8, longer than a whole path may be; a name of 256 bytes
// in UTF-8, one past a name's limit, though 131 letters only) is said to be
// too long, shown by its start and end only, and asked again; a name of 255
// bytes is a name like any other.
TEST(OpenFile, ANameTooLongForTheSystemIsSaidShortAndAskedAgain) {
    TempDir dir;
    testing::reset_all_areas();
    std::string cyrillic, letters;
    for (int i = 0; i < 5000; ++i) cyrillic += "\xD0\xB4";  // д in UTF-8
    for (int i = 0; i < 125; ++i) letters += "\xD0\xB4";
    const std::string longest = letters + "a.txt", just_too_long = letters + "ab.txt";
    ASSERT_EQ(longest.size(), 255u);
    testing::write_bytes(dir.path() / longest, "the longest name");
    ConsoleCapture console;
    ScriptedAnswers answers({std::string(300, 'a'), cyrillic, just_too_long, longest, ""});
    const ChosenFile f = GET_NAME_FILE();
    EXPECT_EQ(f.path, dir.str() + "/" + platform::utf8_to_cp1251(longest));
    EXPECT_EQ(answers.consumed(), 4u);
    const std::string said = console.utf8();
    std::size_t told = 0;
    for (std::size_t at = said.find("Имя слишком длинное: "); at != std::string::npos;
         at = said.find("Имя слишком длинное: ", at + 1))
        ++told;
    EXPECT_EQ(told, 3u) << said;
    EXPECT_TRUE(console.contains(std::string(" Имя слишком длинное: "_oem) + dir.str().substr(0, 40))) << said;
    EXPECT_NE(said.find(std::string(37, 'a') + "\n"), std::string::npos) << "its end, after \"...\"\n" << said;
    EXPECT_EQ(said.find(std::string(200, 'a')), std::string::npos) << said;
    EXPECT_EQ(said.find(cyrillic.substr(0, 200)), std::string::npos) << "the name is not shown whole\n" << said;
    EXPECT_NE(said.find("..." + cyrillic.substr(0, 80)), std::string::npos) << said;
    EXPECT_TRUE(console.contains(
        " В имени файла или папки не больше 255 байт (русская буква - 2 байта), во всем пути не больше 4095."_oem))
        << said;
    EXPECT_LT(said.size(), 3000u) << "no name is echoed whole";
    EXPECT_EQ(fs::current_path(), dir.path());
}

// A "\" in a typed name is named for what it is, not taken for a folder
// that does not exist, and the name is asked again.
TEST(OpenFile, ABackslashInANameIsAskedAgain) {
    TempDir dir;
    testing::reset_all_areas();
    fs::create_directory(dir.path() / "books");
    testing::write_bytes(dir.path() / "books" / "Algebra 2.djvu", "book");
    ConsoleCapture console;
    ScriptedAnswers answers({"books/Algebra\\2.djvu", "books/Algebra 2.djvu"});
    const ChosenFile f = GET_NAME_FILE();
    EXPECT_EQ(f.path, dir.str() + "/books/Algebra 2.djvu");
    EXPECT_EQ(answers.consumed(), 2u);
    EXPECT_TRUE(console.contains("В пути есть символ \"\\\"; разделитель папок только \"/\", а в именах \"\\\" нельзя."_oem))
        << console.utf8();
    EXPECT_TRUE(console.contains(" Переименуйте файл или папку: books/Algebra\\2.djvu"_oem)) << console.utf8();
    EXPECT_FALSE(console.contains("Папка не существует"_oem));
}

TEST(OpenFile, ANameWithCharactersOutsideTheCodePageIsAskedAgain) {
    TempDir dir;
    testing::reset_all_areas();
    testing::write_bytes(dir.path() / "?.djvu", "a file that a stand-in character would name");
    testing::write_bytes(dir.path() / "\xD0\x9A.djvu", "book");
    ConsoleCapture console;
    // "\xE4\xB8\xAD" is U+4E2D; "\xD0\x9A" is the Cyrillic К, which windows-1251 has.
    ScriptedAnswers answers({"\xE4\xB8\xAD.djvu", "\xD0\x9A.djvu"});
    const ChosenFile f = GET_NAME_FILE();
    EXPECT_EQ(f.path, dir.str() + "/" + std::string("К.djvu"_w));
    EXPECT_EQ(answers.consumed(), 2u);
    EXPECT_TRUE(console.contains(" Имя не принято: в имени есть символы, которых нет в windows-1251 (U+4E2D): ?.djvu"_oem))
        << console.utf8();
}

// A folder answered where any file of a folder is asked for is the folder,
// made current; a file answered names its folder.
TEST(OpenFile, AFolderAnsweredForAnyFileIsTheFolder) {
    TempDir dir;
    testing::reset_all_areas();
    ConsoleCapture console;
    fs::create_directory(dir.path() / "texts");
    EXPECT_EQ(folder_of_answer((dir.path() / "texts").string()), (dir.path() / "texts").string());
    EXPECT_EQ(platform::current_dir(), (dir.path() / "texts").string());
    EXPECT_EQ(folder_of_answer((dir.path() / "texts" / "any.txt").string()), (dir.path() / "texts").string());
    EXPECT_EQ(folder_of_answer("/a.txt"), "/");
}

// A text saved as UTF-8 (a byte-order mark, or valid UTF-8 beyond ASCII) ends
// the run before it is read: the file named by its absolute path, what was
// expected and the iconv line that converts it, quoted for the shell; the
// file is left as it was. A windows-1251 text, an ASCII one, a missing file and
// a folder pass, and the parameter file's own check (refuse_non_text) lets
// UTF-8 through to the parameter file's refusal.
TEST(UserTexts, ATextSavedAsUtf8IsRefusedWithTheCommandThatConvertsIt) {
    TempDir dir;
    testing::reset_all_areas();
    struct Case {
        const char* name;
        std::string bytes;  // no file for "missing.txt"
        bool refused;
    };
    const Case cases[] = {
        {"bom.txt", "\xEF\xBB\xBF" "1-1&1\n", true},
        {"utf8.txt", "\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC, 12\n", true},  // Терм, 12
        {"dash.txt", "Term \xE2\x80\x94 12\n", true},                        // an em dash alone beyond ASCII
        {"it's.txt", "\xD0\x90\xD0\x91\n", true},  // АБ: one UTF-8 letter alone proves nothing
        {"cp1251.txt", std::string("Терм — «12», №5\n"_w), false},
        {"ascii.txt", "Term, 12\n", false},
        {"missing.txt", "", false},
    };
    for (const Case& c : cases)
        if (std::string_view(c.name) != "missing.txt") testing::write_bytes(dir.path() / c.name, c.bytes);
    fs::create_directory(dir.path() / "folder.txt");
    EXPECT_FALSE(saved_as_utf8("folder.txt"));
    EXPECT_NO_THROW(refuse_utf8_text("folder.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saved_as_utf8(c.name), c.refused);
        ConsoleCapture console;
        EXPECT_NO_THROW(refuse_non_text(c.name, "файл оглавления"_w));
        bool stopped = false;
        try {
            refuse_unless_text(c.name, "файл оглавления"_w);
        } catch (const platform::Stop& stop) {
            stopped = true;
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        EXPECT_EQ(stopped, c.refused) << console.utf8();
        if (!c.refused) {
            EXPECT_TRUE(console.records().empty()) << console.utf8();
            continue;
        }
        // The records (a blank and 78 characters, padded) joined again where a
        // line was wrapped, read with every run of blanks as one blank (no
        // expected line holds two).
        std::string joined;
        bool full = false;
        for (const auto& r : console.records()) {
            joined += full ? r.text.substr(1) : r.text;
            full = r.text.size() == 79 && r.text.back() != ' ';
            if (!full) joined += ' ';
        }
        std::string out;
        for (const char ch : platform::cp866_to_utf8(joined))
            if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
        const std::string path = dir.file(c.name);
        std::string quoted = "'";
        for (const char ch : path) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        quoted += "'";
        const std::string converted = quoted.substr(0, quoted.size() - 1) + ".1251'";
        for (const std::string& line : std::vector<std::string>{
                 " Файл " + path + " записан в кодировке UTF-8, а не windows-1251:",
                 " Ожидался файл оглавления: текст в кодировке windows-1251.",
                 " Сохраните файл в кодировке windows-1251.",
                 " iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT " + quoted + " > " + converted + " && mv " + converted +
                     " " + quoted,
                 " Файл не изменен. Работа программы завершена."})
            EXPECT_NE(out.find(line), std::string::npos) << line << out;
        EXPECT_EQ(testing::read_bytes(dir.path() / c.name), c.bytes) << "left as it was";
    }
}

// A windows-1251 text with lines pasted in UTF-8: refused like a text in
// UTF-8, each such line named by its number and shown readably, with the
// advice to type it anew (iconv would fail on the windows-1251 lines).
TEST(UserTexts, ATextWithLinesInUtf8IsRefusedNamingEachLine) {
    TempDir dir;
    testing::reset_all_areas();
    const std::string bytes = std::string("Предисловие 1\r\nГлава «С» — 2\r\n"_w) +
                              "2. \xD0\xA7\xD1\x82\xD0\xBE \xD1\x8D\xD1\x82\xD0\xBE \xD0\xB4\xD0\xB0\xD1\x91\xD1\x82? 2\r\n" +
                              std::string("Глава 2 3\r\n"_w);
    testing::write_bytes(dir.path() / "content.txt", bytes);
    EXPECT_TRUE(saved_as_utf8("content.txt"));
    EXPECT_FALSE(saved_as_utf8_throughout("content.txt"));
    ConsoleCapture console;
    EXPECT_THROW(refuse_unless_text("content.txt", "файл оглавления"_w), platform::Stop);
    const std::string out = console.utf8();
    EXPECT_NE(out.find(" В файле " + dir.file("content.txt") + " есть строки в кодировке UTF-8,"), std::string::npos)
        << out;
    EXPECT_NE(out.find(" Строка 3: 2. Что это даёт? 2"), std::string::npos) << out;
    EXPECT_EQ(out.find("Строка 2"), std::string::npos) << out;
    EXPECT_NE(out.find(" Наберите эти строки заново в кодировке windows-1251"), std::string::npos) << out;
    EXPECT_EQ(out.find("iconv -f"), std::string::npos) << out;
    EXPECT_EQ(testing::read_bytes(dir.path() / "content.txt"), bytes) << "left as it was";
}

// An index of ASCII lines with a windows-1251 line that is valid UTF-8 of one
// letter ("РЄ 9" reads "Ъ 9") is read as it is: no refusal, no iconv line
// that would turn it into "Ъ". A text with a windows-1251 line, a line in
// UTF-8 and one that reads as well both ways ("З" is "Р—") is refused
// naming its UTF-8 line, the other said to be kept, and no iconv line, which
// would change it; in a text UTF-8 throughout that line goes with the rest,
// iconv's line advised and both readings of it shown.
TEST(UserTexts, ALineThatReadsBothWaysIsKeptAndIconvIsNotAdvised) {
    TempDir dir;
    testing::reset_all_areas();
    const std::string ascii = "Vitamin A 3\r\n" + std::string("РЄ 9"_w) + "\r\nZinc 5\r\n";
    testing::write_bytes(dir.path() / "index.txt", ascii);
    {
        ConsoleCapture console;
        EXPECT_FALSE(saved_as_utf8("index.txt"));
        EXPECT_NO_THROW(refuse_unless_text("index.txt", "файл предметного указателя"_w));
        EXPECT_TRUE(console.records().empty()) << console.utf8();
    }
    const std::string utf8 = "\xD0\xA2\xD0\xB5\xD1\x80\xD0\xBC 1\n\xD0\x97\nZinc 5\n" +  // Терм 1, З, Zinc 5
                             std::string("Глава 1 7\n"_w);
    testing::write_bytes(dir.path() / "mixed.txt", utf8);
    EXPECT_TRUE(saved_as_utf8("mixed.txt"));
    EXPECT_FALSE(saved_as_utf8_throughout("mixed.txt"));
    ConsoleCapture console;
    EXPECT_THROW(refuse_unless_text("mixed.txt", "файл предметного указателя"_w), platform::Stop);
    const std::string out = console.utf8();
    EXPECT_NE(out.find(" Строка 1: Терм 1"), std::string::npos) << out;
    // The dash as the console shows it, itself or a look-alike.
    EXPECT_NE(out.find(" Строка 2 читается и как windows-1251 (Р"), std::string::npos) << out;
    EXPECT_NE(out.find("), и как UTF-8 (З): она оставлена как"), std::string::npos) << out;
    EXPECT_EQ(out.find("iconv -f"), std::string::npos) << out;
    EXPECT_EQ(testing::read_bytes(dir.path() / "mixed.txt"), utf8) << "left as it was";

    const std::string whole = utf8.substr(0, utf8.size() - std::string("Глава 1 7\n"_w).size());
    testing::write_bytes(dir.path() / "whole.txt", whole);
    EXPECT_TRUE(saved_as_utf8_throughout("whole.txt"));
    ConsoleCapture second;
    EXPECT_THROW(refuse_unless_text("whole.txt", "файл предметного указателя"_w), platform::Stop);
    const std::string advice = second.utf8();
    EXPECT_NE(advice.find("iconv -f UTF-8"), std::string::npos) << advice;
    EXPECT_NE(advice.find(" Строка 2 читается и как UTF-8 (З), и как windows-1251 (Р"), std::string::npos) << advice;
}

// A text in UTF-16 little-endian with its byte-order mark: Latin letters,
// digits and blanks get a NUL byte each, Cyrillic ones (windows-1251) 0x04.
std::string utf16(std::string_view cp1251) {
    std::string out = "\xFF\xFE";
    for (const char c : cp1251) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0xC0) {
            out += static_cast<char>(0x10 + code - 0xC0);
            out += '\x04';
        } else {
            out += c;
            out += '\0';
        }
    }
    return out;
}

// Bytes as compressed data holds them: every value about equally often.
std::string compressed_like(std::size_t size) {
    std::string out;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        out += static_cast<char>(x >> 24);
    }
    return out;
}

// What a file's first bytes say: a DjVu or PDF book, an HTML page or binary
// data is no text; a text stays one whatever it begins with, and a stray NUL in a line
// is one more control character (the contents cleaning blanks it).
TEST(UserTexts, TheKindOfAFileByItsFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        NonText kind;
    };
    const Case cases[] = {
        {"a bundled DjVu book", std::string("AT&TFORM\0\x06\xE0\x67" "DJVMDIRM", 20), NonText::djvu},
        {"a DjVu page", std::string("AT&TFORM\0\0\x01\x10" "DJVUINFO", 20), NonText::djvu},
        {"a DjVu page without its AT&T", std::string("FORM\0\0\x01\x10" "DJVUINFO", 16), NonText::djvu},
        {"a bundled DjVu book without its AT&T", std::string("FORM\0\x06\xE0\x67" "DJVMDIRM", 16), NonText::djvu},
        {"a DjVu shared file without its AT&T", std::string("FORM\0\0\0\x40" "DJVIDjbz", 16), NonText::djvu},
        {"a PDF book", "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", NonText::pdf},
        {"compressed data", compressed_like(4096), NonText::binary},
        {"a file of NUL bytes", std::string(512, '\0'), NonText::binary},
        {"a text in UTF-16", utf16("Глава 1. Введение 5\r\nГлава 2. Основы 17\r\n"_w), NonText::binary},
        {"a text with a stray NUL",
         std::string("Предисловие 1\nГлава 1. Свет и место 2\n"_w) + std::string("Glava\0 4\0\0 Tekst 9\n", 19) +
             std::string("1.1. Южное окно 2\n1.2. Северное окно 3\nЗаключение 12\n"_w),
         NonText::none},
        {"a text beginning with %", std::string("% набрано вручную\nГлава 1 5\n"_w), NonText::none},
        {"a text beginning with %PDF", std::string("%PDF и DjVu 12\n"_w), NonText::none},
        {"a text beginning with FORM", "FORMULAS 12\nFORM 2.3 14\n", NonText::none},
        {"page text with its zone separators", std::string("\x0B\x1D\x1FГлава 1 5\x1F\n\x1D\x1FГлава 2 9\n"_w), NonText::none},
        {"a text in UTF-8", "\xEF\xBB\xBF\xD0\x93\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0 1 5\n", NonText::none},
        {"an empty file", "", NonText::none},
        // A whole HTML page (a page of a built interface, a saved web page) is
        // no text; a contents text with its title tags is one.
        {"a page of an interface", std::string(" <html>\n <TITLE> Contents  </TITLE>\n <head>\n"), NonText::html},
        {"a page in capitals", std::string(" <HTML>\n <HEAD>\n"), NonText::html},
        {"a page with attributes", std::string("<html lang=\"ru\">\n"), NonText::html},
        {"a page with its doctype", std::string("\r\n\t<!DOCTYPE html>\n<html>\n"), NonText::html},
        {"a page with its doctype in small letters", std::string("<!doctype html>"), NonText::html},
        {"a UTF-8 page with its byte-order mark", std::string("\xEF\xBB\xBF<!DOCTYPE html>\n"), NonText::html},
        {"a page cut after its first tag name", std::string("  <html"), NonText::html},
        {"a contents text with title tags", std::string("<h4>Атлас</h4>\n<h4>ОГЛАВЛЕНИЕ</h4>\nВведение <b>1</b>\n"_w),
         NonText::none},
        {"a text whose first tag begins with html", std::string("<html-заметки> 5\n"_w), NonText::none},
        {"a text naming a page", std::string("Глава <html> и <!DOCTYPE> 5\n"_w), NonText::none},
        {"a text beginning with <!", std::string("<!-- набрано вручную -->\nГлава 1 5\n"_w), NonText::none},
    };
    for (const Case& c : cases) EXPECT_EQ(non_text_kind(c.bytes), c.kind) << c.what;
}

// A file the run would take for a text but that is none ends the run before
// anything is written, naming the file, what it is and what was expected; a
// text, a missing file and a folder pass (their readers have their own words).
TEST(UserTexts, AFileThatIsNoTextIsRefusedByName) {
    TempDir dir;
    testing::reset_all_areas();
    struct Case {
        const char* name;
        std::string bytes;  // "" and no file for "missing.txt"
        const char* said;   // "" when the file passes
    };
    const Case cases[] = {
        {"book.djvu", std::string("AT&TFORM\0\0\x01\x10" "DJVUINFO", 20), "это книга в формате DjVu, а не текст."},
        {"book.pdf", "%PDF-1.4\n", "это книга в формате PDF, а не текст."},
        {"content.txt", utf16("Глава 1 5\r\n"_w),
         "это не текст: в нем есть нулевые байты (двоичный файл или текст в UTF-16)."},
        {"param_book.txt", std::string(" file_name_book_djvu=book.djvu\n"), "это файл параметров этого задания."},
        {"content.htm", std::string(" <html>\n <head>\n"), "это страница HTML, а не текст."},
        {"index.txt", std::string("Азот, 12\n"_w), ""},
        {"empty.txt", "", ""},
        {"missing.txt", "", ""},
    };
    for (const Case& c : cases)
        if (std::string_view(c.name) != "missing.txt") testing::write_bytes(dir.path() / c.name, c.bytes);
    fs::create_directory(dir.path() / "folder.txt");
    note_run_file(dir.file("param_book.txt"), "файл параметров этого задания"_w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        bool stopped = false;
        try {
            refuse_unless_text(c.name, "файл оглавления"_w);
        } catch (const platform::Stop& stop) {
            stopped = true;
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        EXPECT_EQ(stopped, *c.said != '\0') << console.utf8();
        if (*c.said == '\0') continue;
        const std::string out = console.utf8();
        EXPECT_NE(out.find("Файл " + dir.file(c.name) + ":"), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_NE(out.find("Ожидался файл оглавления: текст в кодировке windows-1251."), std::string::npos) << out;
        EXPECT_EQ(testing::read_bytes(dir.path() / c.name), c.bytes) << "left as it was";
    }
    // A folder answered where a text is asked is said to be a folder.
    ConsoleCapture console;
    EXPECT_THROW(refuse_unless_text("folder.txt", "файл оглавления"_w), platform::Stop);
    EXPECT_NE(console.utf8().find("Папка " + dir.file("folder.txt") + ":"), std::string::npos) << console.utf8();
    EXPECT_NE(console.utf8().find("это папка, а не файл."), std::string::npos) << console.utf8();
}

TEST(Folders, MakeDirReportsOnlyRealErrors) {
    TempDir dir;
    ConsoleCapture console;
    MAKE_DIR("TEMP");
    MAKE_DIR("TEMP");                  // exists: silent
    MAKE_DIR("missing/parent/child");  // no such path: silent, nothing made
    EXPECT_TRUE(fs::is_directory(dir.path() / "TEMP"));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    testing::write_bytes(dir.path() / "file", "x");
    MAKE_DIR("file/sub");  // not a folder
    ASSERT_EQ(console.records().size(), 1u);
    EXPECT_EQ(console.records()[0].text, " Invalid file or path name=file/sub");
    EXPECT_EQ(GET_DIR(), dir.str());
}

TEST(Records, CountWithoutCreating) {
    TempDir dir;
    testing::write_bytes(dir.path() / "a.txt", "1\n2\r\n" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(NUMBER_OF_RECORDS_IN_FILE("a.txt"), 3);
    EXPECT_EQ(NUMBER_OF_RECORDS_IN_FILE("missing.txt"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "missing.txt"));
}

TEST(StructuredCopy, LiesInTempBesideTheText) {
    TempDir dir;
    EXPECT_EQ(structured_copy_path("/books/war/content_war.txt"), "/books/war/TEMP/content_war.txt");
    EXPECT_EQ(structured_copy_path("content_war.txt"), "TEMP/content_war.txt");
    fs::create_directory(dir.path() / "book");
    const std::string copy = prepare_structured_copy_path(dir.str() + "/book/index_war.txt");
    EXPECT_EQ(copy, dir.str() + "/book/TEMP/index_war.txt");
    EXPECT_TRUE(fs::is_directory(dir.path() / "book" / "TEMP"));
    EXPECT_FALSE(fs::exists(dir.path() / "TEMP")) << "TEMP is made beside the text, not in the current folder";
}

// A typed text rewritten with other bytes is kept first as .old, then .old2;
// one rewritten with its own bytes keeps nothing; a set that cannot be
// replaced stays as typed and keeps no .old.
TEST(TypedTexts, AreKeptBeforeARewriteAndOnlyThen) {
    TempDir dir;
    testing::reset_all_areas();
    ConsoleCapture console;
    testing::write_bytes(dir.path() / "content_b.txt", "typed\n");
    EXPECT_EQ(replace_typed_text("content_b.txt", "typed\n"), "");
    EXPECT_FALSE(fs::exists(dir.path() / "content_b.txt.old"));
    EXPECT_EQ(replace_typed_text("content_b.txt", "edited\n"), "content_b.txt.old");
    EXPECT_EQ(testing::read_bytes(dir.path() / "content_b.txt.old"), "typed\n");
    EXPECT_TRUE(console.contains(" Прежний файл content_b.txt сохранен как content_b.txt.old"_oem)) << console.utf8();
    testing::write_bytes(dir.path() / "content_b.txt", "typed again\n");
    EXPECT_EQ(replace_typed_text("content_b.txt", "edited\n"), "content_b.txt.old2");
    EXPECT_EQ(testing::read_bytes(dir.path() / "content_b.txt.old2"), "typed again\n");
    EXPECT_EQ(testing::read_bytes(dir.path() / "content_b.txt"), "edited\n");

    testing::write_bytes(dir.path() / "a_Index_r.txt", "a\n");
    testing::write_bytes(dir.path() / "b_Index_r.txt", "b\n");
    platform::inject_fault(platform::FileStep::rename, 2);
    EXPECT_THROW(replace_typed_texts({{"a_Index_r.txt", "A\n"}, {"b_Index_r.txt", "B\n"}}), platform::FileError);
    platform::clear_faults();
    EXPECT_EQ(testing::read_bytes(dir.path() / "a_Index_r.txt"), "a\n");
    EXPECT_FALSE(fs::exists(dir.path() / "a_Index_r.txt.old"));
    EXPECT_FALSE(fs::exists(dir.path() / "b_Index_r.txt.old"));
    replace_typed_texts({{"a_Index_r.txt", "A\n"}, {"b_Index_r.txt", "b\n"}});
    EXPECT_EQ(testing::read_bytes(dir.path() / "a_Index_r.txt.old"), "a\n");
    EXPECT_FALSE(fs::exists(dir.path() / "b_Index_r.txt.old"));
    EXPECT_TRUE(console.contains(" Прежний файл a_Index_r.txt сохранен как a_Index_r.txt.old"_oem)) << console.utf8();
}

struct FileStepCase {
    const char* what;
    platform::FileStep step;
};
// The steps of the write after the keep that a full disk fails.
const FileStepCase kFailingSteps[] = {
    {"full disk at the write", platform::FileStep::write},
    {"full disk at the flush", platform::FileStep::flush},
    {"the rename", platform::FileStep::rename},
};

// A write that fails after the typed text was kept (a full disk: jobs 1, 4, 7,
// 8 and 9 write so) replaced nothing: no ".old" stays and none is said, and
// the next good run keeps the text as ".old", not ".old2". Where no hard link
// can be made the kept text is a whole copy.
TEST(TypedTexts, AKeptTextStaysOnlyWhenTheTextWasReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string&, const std::string&)> write;
        bool no_links;
    };
    const Case cases[] = {
        {"write_keeping_earlier", [](const std::string& p, const std::string& t) { write_keeping_earlier(p, t); }, false},
        {"write_keeping_earlier, no hard links",
         [](const std::string& p, const std::string& t) { write_keeping_earlier(p, t); }, true},
        {"replace_typed_text", [](const std::string& p, const std::string& t) { replace_typed_text(p, t); }, false},
        {"replace_typed_text, no hard links",
         [](const std::string& p, const std::string& t) { replace_typed_text(p, t); }, true},
        {"replace_typed_texts, no hard links",
         [](const std::string& p, const std::string& t) { replace_typed_texts({{p, t}}); }, true},
    };
    for (const FileStepCase& step : kFailingSteps) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + step.what);
            TempDir dir;
            testing::reset_all_areas();
            ConsoleCapture console;
            testing::write_bytes(dir.path() / "catalog.class.txt", "edited by hand\r\n");
            platform::inject_no_hard_links(c.no_links);
            // Without hard links the kept copy is written first, through the same steps.
            platform::inject_fault(step.step, c.no_links ? 2 : 1);
            EXPECT_THROW(c.write("catalog.class.txt", "new\n"), platform::FileError);
            platform::inject_fault(step.step, 0);
            EXPECT_EQ(platform::list_folder("."), std::vector<std::string>{"catalog.class.txt"});
            EXPECT_EQ(testing::read_bytes(dir.path() / "catalog.class.txt"), "edited by hand\r\n");
            EXPECT_FALSE(console.contains("сохранен как"_oem)) << console.utf8();
            c.write("catalog.class.txt", "new\n");
            EXPECT_EQ(platform::list_folder("."), (std::vector<std::string>{"catalog.class.txt", "catalog.class.txt.old"}));
            EXPECT_EQ(testing::read_bytes(dir.path() / "catalog.class.txt.old"), "edited by hand\r\n");
            EXPECT_EQ(testing::read_bytes(dir.path() / "catalog.class.txt"), "new\n");
            EXPECT_TRUE(console.contains(" Прежний файл catalog.class.txt сохранен как catalog.class.txt.old"_oem))
                << console.utf8();
            platform::clear_faults();
        }
    }
}

}  // namespace
}  // namespace quillary::text
