#include "classify/keyword_lists.hpp"

#include <gtest/gtest.h>

#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "text/buffer.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

class KeywordLists : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
};

std::vector<std::string> lines_of(int count, std::string_view line) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(line);
        out.emplace_back("   ");  // blank lines do not count
    }
    return out;
}

// Runs the loader; returns the exit status of its stop, or -1 when it loads.
int load_status(const std::vector<std::string>& records, ConsoleCapture& console, KeywordList* out = nullptr) {
    ScriptedAnswers answers({"", "", "", ""});
    try {
        KeywordList list = load_keyword_list("keys.txt", records);
        if (out) *out = list;
        return -1;
    } catch (const platform::Stop& stop) {
        (void)console;
        return static_cast<int>(stop.status);
    }
}

TEST_F(KeywordLists, LoaderLimitsAndMends) {
    struct Case {
        std::vector<std::string> records;
        int status;               // -1 loads
        std::string_view message; // on the console (866)
    };
    const std::string line_500 = std::string(499, 'k') + ";";
    const std::string line_501 = std::string(500, 'k') + ";";
    const Case cases[] = {
        {lines_of(100, "a;"), -1, ""},
        {lines_of(101, "a;"), 1, "---------the number of lines in the file more than 100--------------"},
        {{line_500 + "   "}, -1, ""},
        {{line_501}, 1, "-----the number of characters per line-----NEXT STOP--"},
        {{"optics;lenses"}, 1, "Total error rows: 1"},
        {{"optics;lenses;;", "x;"}, 1, "Total error rows: 1"},
        {{"optics;lenses;;", "x"}, 1, "Total error rows: 2"},
        {{"a|b);"}, 1, "Total error rows: 1"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        EXPECT_EQ(load_status(c.records, console), c.status) << c.records.front().substr(0, 20);
        if (!c.message.empty()) {
            EXPECT_TRUE(console.contains(c.message)) << console.utf8();
        }
    }
}

// A key with an empty operand would be found in every book, and one with its
// brackets out of place is taken for another key: the list is refused, each
// such key named with its line, after the whole file was read. The valid
// forms of every kind load.
TEST_F(KeywordLists, KeysThatTheSyntaxCheckRefusesEndTheRun) {
    const char* const refused[] = {"&", "|", "optics&", "&optics", "a&&b", "wave|", "prisms&^",
                                   "poly(optics|holo", "poly()", "x(a&)", "a|b)", "n(a|b)c"};
    for (const char* key : refused) {
        SCOPED_TRACE(key);
        ConsoleCapture console;
        EXPECT_EQ(load_status({"optics;", "", std::string("laser;") + key + ";lens;"}, console), 1);
        // The file's own line, the blank one counted.
        EXPECT_TRUE(console.contains("в строке номер № 3 :"_oem)) << console.utf8();
        EXPECT_TRUE(console.contains(std::string("ключевое слово: "_oem) + key)) << console.utf8();
        EXPECT_TRUE(console.contains("Total error rows: 1")) << console.utf8();
        EXPECT_FALSE(console.contains(" Синтаксических ошибок в файле списка ключевых слов не обнаружено"_oem));
    }
    // Two faulty rows, both reported; an error of another kind counts too.
    ConsoleCapture console;
    EXPECT_EQ(load_status({"a&;", std::string("лазер;Оптика|;"_w), "x;y"}, console), 1);
    EXPECT_TRUE(console.contains(std::string("ключевое слово: "_oem) + "a&")) << console.utf8();
    EXPECT_TRUE(console.contains(std::string("ключевое слово: оптика|"_oem))) << console.utf8();
    EXPECT_TRUE(console.contains("Total error rows: 3")) << console.utf8();

    const char* const accepted[] = {"optics", "speckle phenomena", "\"laser\"", "lens&mirror", "laser&^maser",
                                    "^mirror&^grating", "^nothing", "prism|grating", "laser&mirror|zzz",
                                    "poly(triangle|rectangle)", "(hidden|wave)", "n(a&b|c&^d)", "lens(es)"};
    for (const char* key : accepted) {
        SCOPED_TRACE(key);
        ConsoleCapture loaded;
        KeywordList list;
        EXPECT_EQ(load_status({std::string(key) + ";"}, loaded, &list), -1) << loaded.utf8();
        EXPECT_EQ(list.keys().size(), 1u);
    }
}

// The empty key (blanks, hard blanks, a quoted word of them) is left out,
// each one named with the file and its own line there, and the list loads:
// its other keys stay in order, a line of empty keys alone has none.
TEST_F(KeywordLists, EmptyKeysAreLeftOutNamedWithTheirFileAndLine) {
    ConsoleCapture console;
    KeywordList list;
    ASSERT_EQ(load_status({"optics;` `;", "", "  ", "Laser; ;\"`\";\"\";Lens;", "```;"}, console, &list), -1)
        << console.utf8();
    ASSERT_EQ(list.count(), 3);
    ASSERT_EQ(list.keys().size(), 3u);
    ASSERT_EQ(list.keys()[0].size(), 1u);
    EXPECT_EQ(list.keys()[0][0].name, "optics");
    ASSERT_EQ(list.keys()[1].size(), 2u);
    EXPECT_EQ(list.keys()[1][0].name, "laser");
    EXPECT_EQ(list.keys()[1][1].name, "lens");
    EXPECT_TRUE(list.keys()[2].empty());
    std::vector<std::string> said;  // each message with the line after it
    const std::vector<std::string> lines = console.lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("Пустое ключевое слово"_oem) != std::string::npos) said.push_back(lines[i] + "|" + lines[i + 1]);
    const auto at = [](int line) {
        return std::string("  ") + std::string("Пустое ключевое слово в строке номер "_oem) + std::to_string(line) +
               std::string(" пропущено: файл"_oem) + "| keys.txt";
    };
    EXPECT_EQ(said, (std::vector<std::string>{at(1), at(4), at(4), at(4), at(5)})) << console.utf8();
}

TEST_F(KeywordLists, LoadedLinesAreLowerCasedWithTheirColonRead) {
    ConsoleCapture console;
    KeywordList list;
    ASSERT_EQ(load_status({std::string("Оптика:Линзы;зеркала;"_w), "Laser;\"Air\";poly(a|b);"}, console, &list), -1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.lines[0], std::string("оптика;линзы;зеркала;"_w));
    ASSERT_EQ(list.keys()[0].size(), 3u);
    EXPECT_EQ(list.keys()[1][0].name, "laser");
    EXPECT_EQ(list.keys()[1][2].name, "poly");
}

TEST_F(KeywordLists, FormListAsksForTheFilesAndMakesEnglishTheWorkingList) {
    TempDir dir;
    testing::write_bytes(dir.file("en.txt"), "Laser;\n\nmirror;\n");
    testing::write_bytes(dir.file("ru.txt"), std::string("лазер;\n"_w));
    ConsoleCapture console;
    // English: pause, path; Russian: "x" repeats, "y", pause, path; mixed: "N"; print: "Y" prints nothing.
    ScriptedAnswers answers({"", dir.file("en.txt"), "x", "y", "", dir.file("ru.txt"), "N", "Y"});
    FORM_LIST_KEYWORD();
    EXPECT_EQ(answers.consumed(), 8u);
    const KeywordTable& table = state().keyword_table;
    EXPECT_EQ(table.english_list.count(), 2);
    EXPECT_EQ(table.russian_list.count(), 1);
    EXPECT_EQ(table.mixed_list.count(), 0);
    EXPECT_EQ(table.working_list.lines, table.english_list.lines);
    EXPECT_FALSE(console.contains("-------English---------"));
}

// A list edited on another system: "\r\r\n" line ends and a "\r" before
// trailing blanks are line ends, not a last character that hides the ";".
TEST_F(KeywordLists, ListsWithLineEndsOfAnotherSystemLoadAsTheirText) {
    TempDir dir;
    testing::write_bytes(dir.file("en.txt"), "Laser;\r\r\n\r\r\nlens&mirror;\r  \n");
    ConsoleCapture console;
    ScriptedAnswers answers({"", dir.file("en.txt"), "n", "n", "n"});
    FORM_LIST_KEYWORD();
    EXPECT_EQ(answers.consumed(), 5u) << console.utf8();
    EXPECT_EQ(state().keyword_table.english_list.lines, (std::vector<std::string>{"laser;", "lens&mirror;"}));
}

TEST_F(KeywordLists, FormListEndsOnASecondCancel) {
    ConsoleCapture console;
    ScriptedAnswers answers({"", "", ""});
    try {
        FORM_LIST_KEYWORD();
        ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::ok);
    }
    EXPECT_TRUE(console.contains("No file name specified"));
}

TEST_F(KeywordLists, TitleScriptChoosesTheList) {
    KeywordTable& table = state().keyword_table;
    table.english_list.lines = {"en;"};
    table.russian_list.lines = {};
    table.working_list = table.english_list;
    ConsoleCapture console;
    SELECT_LANGUAGE_KEYWORDS("1984");
    EXPECT_EQ(table.working_list.count(), 1) << "no letters: the list stays";
    SELECT_LANGUAGE_KEYWORDS("Физика"_w);
    EXPECT_EQ(table.working_list.count(), 0) << "Cyrillic: the Russian list, even when it is empty";
    EXPECT_TRUE(console.contains(" title_book=RUSSIAN"));
    ScriptedAnswers answers({"x", "L"});
    SELECT_LANGUAGE_KEYWORDS("Физика Physics"_w);
    EXPECT_EQ(table.working_list.count(), 1);
    EXPECT_TRUE(console.contains(" title_book=LATIN"));
}

// The book's keyword lines after searching the given texts with the given list.
std::vector<std::string> book_lines(const std::vector<std::string>& list_lines,
                                    const std::vector<std::pair<char, std::string>>& texts) {
    ConsoleCapture console;
    KeywordTable& table = state().keyword_table;
    table.working_list = load_keyword_list("keys.txt", list_lines);
    start_book_keywords();
    for (auto [mark, text] : texts) {
        state().keyword_hits.place_mark = mark;
        VERIFY_STRING_KEYWORD(text);
    }
    std::vector<std::string> out;
    for (const std::string& line : state().keyword_hits.keyword_lines) out.emplace_back(text::used(line));
    return out;
}

TEST_F(KeywordLists, BookKeywordLines) {
    struct Case {
        std::vector<std::string> list;
        std::vector<std::pair<char, std::string>> texts;
        std::vector<std::string> lines;
    };
    const std::string name_61(61, 'n');
    const Case cases[] = {
        // Four finds: the fourth would end in column 78.
        {{std::string("интерференция;дифракция;голография;поляризация;"_w)},
         {{'t', std::string("Интерференция света"_w)},
          {'c', std::string("дифракция и голография"_w)},
          {'i', std::string("поляризация"_w)}},
         {std::string("KEYWORDS:  интерференция (t); дифракция (c); голография (c);"_w),
          std::string("--- поляризация (i);"_w)}},
        // First place wins; a key listed twice gives two entries; order t, c, i.
        {{"laser;mirror;", "laser;"},
         {{'t', "A Laser"}, {'c', "laser and mirror"}},
         {"KEYWORDS:  laser (t); laser (t); mirror (c);"}},
        // A quoted word shows without quotes; named and nameless expressions.
        {{std::string("\"том\";polygon(triangle|rectangle);(laser|maser);"_w)},
         {{'c', std::string("том 2, a triangle, a maser"_w)}},
         {std::string("KEYWORDS:  том (c); polygon (c);"_w)}},
        // Named expressions found by their last alternative only.
        {{"poly(triangle|rectangle);n(x|y|zz);"}, {{'t', "a Rectangle"}, {'i', "zz top"}},
         {"KEYWORDS:  poly (t); n (i);"}},
        // Only the first two quotes of a name go, and it is then left-adjusted.
        {{"\"a\" \"b\";"}, {{'t', "x a\" \"b y"}}, {"KEYWORDS:  a  \"b\" (t);"}},
        // A 61-character name does not fit after "KEYWORDS:  ".
        {{name_61 + ";"}, {{'t', name_61}}, {"KEYWORDS:", "--- " + name_61 + " (t);"}},
        // Nothing found: line 1 stays blank.
        {{"laser;"}, {{'t', "optics"}}, {""}},
        // The empty key finds nothing, in a text of blanks and marks either.
        {{"` `;optics; ;\"`\";"}, {{'t', "Optics `1 and  ` `"}}, {"KEYWORDS:  optics (t);"}},
        // The contents editor's hard blanks before a title's numbers are no
        // part of the searched text: the title reads as typed.
        {{"libbzip2;\"2020\";\"3.1.2\";version 1.0.8;"},
         {{'t', "GnuCOBOL `3.1.2 and libbzip`2, version `1.0.8,Free Software Foundation,`2020.,"}},
         {"KEYWORDS:  libbzip2 (t); 2020 (t); 3.1.2 (t); version 1.0.8 (t);"}},
        // Keys copied from such a title, hard blanks and all, are read as
        // typed too; their names keep the marks as written.
        {{"libbzip`2;\"`2020\";gnu(version `1.0.8&^`1.0.9);"},
         {{'t', "GnuCOBOL `3.1.2 and libbzip`2, version `1.0.8,Free Software Foundation,`2020.,"}},
         {"KEYWORDS:  libbzip`2 (t); `2020 (t); gnu (t);"}},
    };
    for (const Case& c : cases) EXPECT_EQ(book_lines(c.list, c.texts), c.lines) << c.list.front();
}

// A line is searched as typed up to its last non-blank character: blanks
// before a trailing hard blank end it like any trailing blanks, so the quoted
// blank key (a blank word between two delimiters, "^" outside the quotes
// ignored) and a key that ends in a blank find a line only where their blank
// stands inside it. The no-break space 0xA0 is a character of the line, no
// word boundary.
TEST_F(KeywordLists, AQuotedBlankKeyFindsOnlyABlankInsideTheLine) {
    struct Case {
        std::string text;
        std::string line;  // the book's first keyword line
    };
    const Case cases[] = {
        {"Laser   beams", "KEYWORDS:  ^ (t); laser (t);"},
        {"Laser  ` beams", "KEYWORDS:  ^ (t); laser (t);"},  // as typed three blanks
        {"Laser  beams", "KEYWORDS:  laser (t);"},           // no blank between two delimiters
        {" `", ""},
        {"Laser `", ""},
        {"Laser  `", ""},
        {"Laser  ", ""},
        {"Laser \xA0", "KEYWORDS:  laser (t);"},
        {" \xA0", ""},
    };
    for (const Case& c : cases) {
        testing::reset_all_areas();
        ScriptedAnswers answers({"", ""});  // the pause of a key with "^" alone
        EXPECT_EQ(book_lines({"\" \"^;laser ;"}, {{'t', c.text}}), std::vector<std::string>{c.line})
            << "[" << c.text << "]";
    }
}

TEST_F(KeywordLists, TheWholeTextIsSearchedAndComesBackLowerCased) {
    ConsoleCapture console;
    state().keyword_table.working_list = load_keyword_list("keys.txt", {"laser;"});
    start_book_keywords();
    std::string text = std::string(5000, 'x') + " LASER";
    VERIFY_STRING_KEYWORD(text);
    EXPECT_EQ(text.substr(5000), " laser");
    EXPECT_EQ(text::used(state().keyword_hits.keyword_lines[0]), "KEYWORDS:  laser (t);");
}

TEST_F(KeywordLists, TheCallersTextKeepsItsHardBlanks) {
    ConsoleCapture console;
    state().keyword_table.working_list = load_keyword_list("keys.txt", {"libbzip2;"});
    start_book_keywords();
    std::string text = "LibBzip`2";
    VERIFY_STRING_KEYWORD(text);
    EXPECT_EQ(text, "libbzip`2");
    EXPECT_EQ(text::used(state().keyword_hits.keyword_lines[0]), "KEYWORDS:  libbzip2 (t);");
}

}  // namespace
}  // namespace quillary::classify
