// Job 4: the replacement table (made and applied), the files it writes and
// the checks of dialog 118.
#include <algorithm>
#include <random>

#include "text_jobs/address_replacement.hpp"
#include "text_jobs_support.hpp"
#include "services/state.hpp"

namespace quillary::text_jobs::test {
namespace {

using ReplaceTest = TextJobsTest;

// ---- applying a table to a line ---------------------------------------------

struct ApplyCase {
    const char* name;
    std::vector<std::string> table;
    bool in_words;
    bool comment;
    std::string line;
    std::string expected;
};

const ApplyCase kApply[] = {
    {"words: only the delimited 1-1", {"1-1&1"}, true, false, "see 1-1, 11-1 and 1-15", " see 1, 11-1 and 1-15"},
    {"words: a mask met first inside a longer address", {"1-1&1"}, true, false, "see 1-15 and 1-1", " see 1-15 and 1"},
    {"words: two delimited occurrences", {"1-1&1"}, true, false, "a 1-1, b 1-1;", " a 1, b 1;"},
    {"words: hyphen and semicolon delimit, the full stop does not", {"2-3&17"}, true, false, "2-3;-2-3-x 2-3.", " 17;-17-x 2-3."},
    {"words: a mask ending in blanks, found with them, replaced without", {"12 &X"}, true, false, "a 12,b 12 ;c 12", " a 12,b X ;c X"},
    {"anywhere: inside a longer address", {"1-1&1"}, false, false, "11-15", " 115"},
    {"anywhere: every occurrence", {"ab&x"}, false, false, "ab-ab cab", " x-x cx"},
    {"anywhere: occurrences do not overlap (from the end)", {"aa&b"}, false, false, "x aaa", " x ab"},
    {"anywhere: a replacement that holds its mask ends", {"1-15&22 (1-15)"}, false, false, "p. 1-15, 1-15", " p. 22 (1-15), 22 (1-15)"},
    {"anywhere: the comment option", {"1-15&22"}, false, true, "p. 1-15", " p. 22 (1-15)"},
    {"words: the comment option", {"2-3&17"}, true, true, "see 2-3, 4", " see 17 (2-3), 4"},
    {"an entry without & is skipped", {"abc", "1-1&1"}, true, false, "x 1-1", " x 1"},
    {"entries apply in table order", {"1-1&2-1", "2-1&X"}, true, false, "a 1-1", " a X"},
    {"a later entry does not feed an earlier one", {"2-1&X", "1-1&2-1"}, true, false, "a 1-1", " a 2-1"},
    {"a replacement keeps its leading blanks, trailing ones go", {"x& y  "}, false, false, "a x b", " a  y b"},
    {"no entry matches", {"1-1&1"}, true, false, "nothing here", " nothing here"},
    {"a line of any length", {"1-1&1"}, true, false, std::string(7000, 'a') + " 1-1", " " + std::string(7000, 'a') + " 1"},
    // Masks as long as the line worked on (two blanks in front of the text),
    // and one longer: found with trailing blanks read past the line's end; a
    // mask's leading blank is replaced with it.
    {"anywhere: a mask as long as the line", {" ab &XXXX"}, false, false, "ab", "XXXX"},
    {"words: a mask as long as the line", {" ab &XXXX"}, true, false, "ab", "XXXX"},
    {"anywhere: a mask one longer than the line", {" ab  &XXXX"}, false, false, "ab", "XXXX"},
    {"anywhere: a mask as long as the line's text", {"ab&XXXX"}, false, false, "ab", " XXXX"},
};

TEST_F(ReplaceTest, EntriesApplyToALine) {
    for (const ApplyCase& c : kApply) {
        std::vector<std::string> lines;
        for (const std::string& l : c.table) lines.push_back(c.comment ? ADD_COMMENT_TO_REPLACE_TABLE(l) : l);
        const ReplaceTable table(lines);
        EXPECT_EQ(table.apply(c.line, c.in_words), c.expected) << c.name;
        EXPECT_EQ(table.apply_every_entry(c.line, c.in_words), c.expected) << c.name;
    }
}

// A line keeps the room of a text line: the line worked on (two blanks in
// front of the text) grows by an entry only while it stays one character
// short of 6192, so a written line (one blank in front) holds at most 6190.
// An entry that would take it past is said, with the line and the pause
// ("anywhere" replaces every occurrence and pauses once more), and none of
// its replacements is made; the entries after it go on.
TEST_F(ReplaceTest, ALineKeepsItsRoom) {
    std::vector<std::string> doubling;
    for (char c = 'a'; c < 'u'; ++c) doubling.push_back(std::string(1, c) + "&" + std::string(2, static_cast<char>(c + 1)));
    const auto ending_in_a = [](std::size_t length) { return std::string(length - 2, 'x') + " a"; };
    struct Case {
        const char* name;
        std::vector<std::string> table;
        bool in_words;
        std::string line;
        std::string expected;
        std::size_t pauses;
    };
    const Case cases[] = {
        {"anywhere, the longest line an entry grows", {"a&bb"}, false, ending_in_a(6188),
         " " + std::string(6186, 'x') + " bb", 0},
        {"one character more: refused", {"a&bb"}, false, ending_in_a(6189), " " + ending_in_a(6189), 2},
        {"in words, the longest", {"a&bb"}, true, ending_in_a(6188), " " + std::string(6186, 'x') + " bb", 0},
        {"one more: refused with one pause", {"a&bb"}, true, ending_in_a(6189), " " + ending_in_a(6189), 1},
        {"all of an entry's occurrences or none", {"a&bb"}, false, std::string(6180, 'x') + " a a a a a a a",
         " " + std::string(6180, 'x') + " a a a a a a a", 2},
        {"a refused entry leaves the next to go on", {"a&" + std::string(7000, 'b'), "x&y"}, false, "x a",
         " y a", 2},
        {"entries that double the line: twelve go, the thirteenth is refused", doubling, false, "x a",
         " x " + std::string(4096, 'm'), 2},
        {"a shrinking entry on a line read past the room", {"aa&a"}, false, std::string(7000, 'x') + " aa",
         " " + std::string(7000, 'x') + " a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceTable table(c.table);
        for (const bool every_entry : {false, true}) {
            console_.clear();
            answers({"", "", ""});
            const std::string written = every_entry ? table.apply_every_entry(c.line, c.in_words)
                                                    : table.apply(c.line, c.in_words);
            EXPECT_EQ(written, c.expected) << (every_entry ? "trying every entry" : "the scan");
            EXPECT_EQ(consumed(), c.pauses);
            EXPECT_EQ(said("--there is no room for substitution, Increase the length of the string --"), c.pauses > 0);
            EXPECT_EQ(said("--?\?\?--replace_every-"), c.pauses > 1);
        }
    }
}

TEST_F(ReplaceTest, AMaskAtTheFirstPositionIsRefusedWithAPause) {
    answers({""});
    const ReplaceTable table(std::vector<std::string>{"  1&X", "a&b"});
    EXPECT_EQ(table.apply("1 a", false), " 1 b");
    EXPECT_EQ(consumed(), 1u);
    EXPECT_EQ(shown("ОШИБКА: Заменяемое слово не должно быть первым в строке"), 1);
}

// The scan that finds the entries of a line must give what trying every
// entry in order gives, including entries that a replacement makes match.
TEST_F(ReplaceTest, ALineLeftWithThreeCharactersOrFewerPauses) {
    answers({""});
    const ReplaceTable table(std::vector<std::string>{" ab&"});
    EXPECT_EQ(table.apply("x ab", false), " x");
    EXPECT_EQ(consumed(), 1u);
    EXPECT_EQ(table.apply("xy ab", false), " xy");
    EXPECT_EQ(consumed(), 1u) << "four characters left: no pause";
}

TEST_F(ReplaceTest, TheMultiPatternScanAgreesWithTryingEveryEntry) {
    answers(std::vector<std::string>(100000, ""));  // masks at the first position and short lines pause
    std::mt19937 random(7);
    const std::string alphabet = "ab1- ,";
    auto word = [&](int max) {
        std::string s;
        const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(max));
        for (int i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> lines;
        const int entries = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < entries; ++e) lines.push_back(word(3) + "&" + (random() % 4 == 0 ? std::string() : word(4)));
        const ReplaceTable table(lines);
        const std::string line = "x" + word(20);
        for (const bool in_words : {true, false})
            ASSERT_EQ(table.apply(line, in_words), table.apply_every_entry(line, in_words))
                << "round " << round << " line '" << line << "' words " << in_words;
    }
}

TEST_F(ReplaceTest, AnEntryIsTheMaskBeforeTheFirstAmpersandAndTheUsedRestAfterIt) {
    const ReplaceEntry e = parse_replace_entry(" 1-1 & 2&3  ");
    EXPECT_TRUE(e.has_separator);
    EXPECT_EQ(e.mask, " 1-1 ");
    EXPECT_EQ(e.replacement, " 2&3");
    EXPECT_FALSE(parse_replace_entry("no separator").has_separator);
}

TEST_F(ReplaceTest, TheCommentKeepsTheRelativeAddress) {
    EXPECT_EQ(ADD_COMMENT_TO_REPLACE_TABLE("1-15&22"), "1-15&22 (1-15)");
    EXPECT_EQ(ADD_COMMENT_TO_REPLACE_TABLE("1-15&22   "), "1-15&22 (1-15)");
    EXPECT_EQ(ADD_COMMENT_TO_REPLACE_TABLE("abc"), "abc )");
    const std::string long_mask(80, 'm');
    EXPECT_EQ(ADD_COMMENT_TO_REPLACE_TABLE(long_mask + "&1"), long_mask + "&1 (" + long_mask + ")") << "no 50-character cut";
}

// ---- making a table ---------------------------------------------------------

TEST_F(ReplaceTest, TheTableMakerWritesOneLinePerPageOfEachSection) {
    const std::vector<std::string> t = make_replace_table(30, {1, 11}, '-');
    ASSERT_EQ(t.size(), 30u);
    EXPECT_EQ(t[0], "1-1&1");
    EXPECT_EQ(t[9], "1-10&10");
    EXPECT_EQ(t[10], "2-1&11");
    EXPECT_EQ(t[29], "2-20&30");
    EXPECT_EQ(make_replace_table(12, {5, 5, 10}, '.').front(), "2.1&5") << "a section whose successor starts no later gets no lines";
    EXPECT_EQ(make_replace_table(10001, {1}, '-').back(), "1-10001&10001") << "five digits written whole";
}

// ---- dialog 118 and the table file ----------------------------------------------

// The dialog lines that make a table, with one value left out or changed.
std::vector<std::string> layout(const std::string& pages, const std::string& sections, const std::string& firsts,
                                const std::string& separator, const std::string& name) {
    std::vector<std::string> l = {"1060"};
    if (!pages.empty()) l.push_back("1054=" + pages);
    if (!sections.empty()) l.push_back("1055=" + sections);
    if (!firsts.empty()) l.push_back("1059=" + firsts);
    if (!separator.empty()) l.push_back("1078=" + separator);
    if (!name.empty()) l.push_back("1077=" + name);
    l.push_back("");
    return l;
}

TEST_F(ReplaceTest, TheTableMakerWritesTheFileIntoTheCurrentFolderAndEndsTheRun) {
    std::vector<std::string> a = layout("30", "2", "1, 11", "-", "tab");
    a.push_back("");  // the closing pause
    answers(a);
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    const std::vector<std::string> t = lines_of(dir_.file("tab.txt"));
    ASSERT_EQ(t.size(), 30u);
    EXPECT_EQ(t[10], "2-1&11");
    EXPECT_EQ(shown("Файл таблицы замен сформирован. Путь к файлу:"), 1);
    EXPECT_EQ(shown(dir_.file("tab.txt")), 1);
}

struct CheckCase {
    const char* message;
    std::vector<std::string> dialog;
};

TEST_F(ReplaceTest, EachFailedCheckShowsItsMessageAndTheDialogAgain) {
    const CheckCase cases[] = {
        {"Число  страниц в DJVU файле равно 0", layout("", "2", "1, 11", "-", "tab")},
        {"Не задан разделительный символ.", layout("30", "2", "1, 11", "", "tab")},
        {"Число  разделов равно 0", layout("30", "", "1, 11", "-", "tab")},
        {"Число элементов списка номеров первых страниц  не равно числу разделов", layout("30", "3", "5 11", "-", "tab")},
        {"Пусто в поле ввода имени файла", layout("30", "2", "1, 11", "-", "")},
    };
    for (const CheckCase& c : cases) {
        console_.clear();
        std::vector<std::string> a = c.dialog;
        a.push_back("");   // the error pause
        a.push_back("4");  // the dialog again: Cancel
        answers(a);
        EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok) << c.message;
        EXPECT_EQ(shown(c.message), 1) << c.message;
        EXPECT_EQ(shown("Quillary. ЗАМЕНА АДРЕСАЦИИ."), 2) << c.message << ": the dialog again";
        EXPECT_EQ(consumed(), a.size()) << c.message;
    }
    EXPECT_FALSE(fs::exists(dir_.file("tab.txt")));
}

// Once a first-pages list was examined, the messages of the page, section
// and list checks are preceded by the field's text (as long as that list).
TEST_F(ReplaceTest, OnceAListWasExaminedItsTextPrecedesTheLaterMessages) {
    std::vector<std::string> a = layout("30", "3", "5 11", "-", "tab");  // the list check: examined now
    a.push_back("");
    // Then no pages: the field, which kept "30", is emptied.
    const std::vector<std::string> again = {"1054=", "1055=2", "1059=7 21 99", ""};
    a.insert(a.end(), again.begin(), again.end());
    a.insert(a.end(), {"", "4"});
    answers(a);
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    const std::vector<std::string> lines = console_.lines();
    auto before = [&](std::string_view message) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(platform::utf8_to_cp866(message)) != std::string::npos;
        });
        return at == lines.end() || at == lines.begin() ? std::string("(none)") : *(at - 1);
    };
    EXPECT_EQ(before("Число элементов списка номеров первых страниц"), "") << "no list examined before";
    EXPECT_EQ(before("Число  страниц в DJVU файле равно 0"), " 7 21") << "four characters, as the list examined last";
}

// Layouts no book has: refused naming the field, and the dialog comes back
// with everything typed, so that mending the one field makes the table.
struct LayoutCase {
    const char* name;
    std::vector<std::string> dialog;
    const char* field;    // the label the message names
    const char* message;  // what it says after the label
    std::string mend;     // the one line that mends it
};

TEST_F(ReplaceTest, ImpossibleLayoutsAreRefusedNamingTheFieldAndTheDialogKeepsWhatWasTyped) {
    const char* pages = "Количество страниц в книге";
    const char* sections = "Количество разделов, имеющих собственную нумерацию";
    const char* firsts = "Номера первых страниц разделов  в глобальной нумерации";
    const LayoutCase cases[] = {
        {"a negative page count", layout("-30", "2", "1, 11", "-", "tab"), pages,
         "должно быть целое число больше 0: -30", "1054=30"},
        {"a page count that is no number", layout("x30", "2", "1, 11", "-", "tab"), pages,
         "должно быть целое число больше 0: x30", "1054=30"},
        {"a page count longer than its field", layout("2000000000", "2", "1, 11", "-", "tab"), pages,
         "больше пяти знаков: 2000000000", "1054=30"},
        {"a negative section count", layout("30", "-2", "1, 11", "-", "tab"), sections,
         "должно быть целое число больше 0: -2", "1055=2"},
        {"a section count longer than its field", layout("30", "000002", "1, 11", "-", "tab"), sections,
         "больше пяти знаков: 000002", "1055=2"},
        {"a first page beyond the book", layout("30", "2", "1, 99", "-", "tab"), firsts,
         "номер 99 больше числа страниц в книге (30)", "1059=1, 11"},
        {"first pages that do not increase", layout("30", "2", "11, 1", "-", "tab"), firsts,
         "номера не возрастают: 1 после 11", "1059=1, 11"},
        {"two sections on one first page", layout("30", "2", "1, 1", "-", "tab"), firsts,
         "номера не возрастают: 1 после 1", "1059=1, 11"},
        {"a first page 0", layout("30", "2", "0, 11", "-", "tab"), firsts,
         "номер 0: страницы книги нумеруются с 1", "1059=1, 11"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        quillary::testing::reset_all_areas();
        console_.clear();
        fs::remove(dir_.file("tab.txt"));
        std::vector<std::string> a = c.dialog;
        a.insert(a.end(), {"",          // the error pause
                           c.mend, "",  // the dialog again: one field mended
                           ""});        // the closing pause
        answers(a);
        EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
        EXPECT_TRUE(said(std::string("В поле \"") + c.field + "\" " + c.message)) << console_.utf8();
        EXPECT_EQ(shown("Quillary. ЗАМЕНА АДРЕСАЦИИ."), 2);
        EXPECT_EQ(shown("(*) \"Формирование \""), 2) << "clicked, then shown chosen again";
        EXPECT_EQ(consumed(), a.size());
        const std::vector<std::string> t = lines_of(dir_.file("tab.txt"));
        ASSERT_EQ(t.size(), 30u) << console_.utf8();
        EXPECT_EQ(t[10], "2-1&11");
    }
}

// Every rule of the layout fields that has a boundary, tried on both sides
// of it: the last value that must pass makes the table, the first that must
// fail is refused with its message and the dialog comes again.
TEST_F(ReplaceTest, LayoutRulesAtTheirBoundaries) {
    const char* firsts = "В поле \"Номера первых страниц разделов  в глобальной нумерации\" ";
    const char* pages = "В поле \"Количество страниц в книге\" ";
    const char* sections = "В поле \"Количество разделов, имеющих собственную нумерацию\" ";
    struct Case {
        const char* name;
        std::vector<std::string> dialog;
        std::string refusal;             // "" when the layout must pass
        std::vector<std::string> table;  // the table's first and last lines when it passes
        std::size_t lines = 0;
    };
    const std::vector<Case> cases = {
        {"a section starting on the last page", layout("30", "2", "1, 30", "-", "tab"), "", {"1-1&1", "2-1&30"}, 30},
        {"a section starting one past the last page", layout("30", "2", "1, 31", "-", "tab"),
         std::string(firsts) + "номер 31 больше числа страниц в книге (30)", {}, 0},
        {"a first page 1", layout("30", "1", "1", "-", "tab"), "", {"1-1&1", "1-30&30"}, 30},
        {"a first page 0", layout("30", "1", "0", "-", "tab"),
         std::string(firsts) + "номер 0: страницы книги нумеруются с 1", {}, 0},
        {"first pages one apart", layout("30", "2", "1, 2", "-", "tab"), "", {"1-1&1", "2-29&30"}, 30},
        {"first pages on one page", layout("30", "2", "2, 2", "-", "tab"),
         std::string(firsts) + "номера не возрастают: 2 после 2", {}, 0},
        {"a page count of five characters", layout("00030", "2", "1, 11", "-", "tab"), "", {"1-1&1", "2-20&30"}, 30},
        {"a page count of six characters", layout("000030", "2", "1, 11", "-", "tab"),
         std::string(pages) + "больше пяти знаков: 000030", {}, 0},
        {"a section count of five characters", layout("30", "00002", "1, 11", "-", "tab"), "", {"1-1&1", "2-20&30"},
         30},
        {"a section count of six characters", layout("30", "000002", "1, 11", "-", "tab"),
         std::string(sections) + "больше пяти знаков: 000002", {}, 0},
        {"a book of one page", layout("1", "1", "1", "-", "tab"), "", {"1-1&1", "1-1&1"}, 1},
        {"a book of no pages", layout("0", "1", "1", "-", "tab"), "Число  страниц в DJVU файле равно 0", {}, 0},
        {"a page count below 0", layout("-1", "1", "1", "-", "tab"),
         std::string(pages) + "должно быть целое число больше 0: -1", {}, 0},
        {"one section", layout("30", "1", "1", "-", "tab"), "", {"1-1&1", "1-30&30"}, 30},
        {"no section", layout("30", "0", "1", "-", "tab"), "Число  разделов равно 0", {}, 0},
        {"a section count below 0", layout("30", "-1", "1", "-", "tab"),
         std::string(sections) + "должно быть целое число больше 0: -1", {}, 0},
        {"as many first pages as sections", layout("30", "3", "1, 11, 21", "-", "tab"), "", {"1-1&1", "3-10&30"}, 30},
        {"one first page more than sections", layout("30", "2", "1, 11, 21", "-", "tab"),
         "Число элементов списка номеров первых страниц  не равно числу разделов", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quillary::testing::reset_all_areas();
        console_.clear();
        fs::remove(dir_.file("tab.txt"));
        std::vector<std::string> a = c.dialog;
        if (c.refusal.empty()) a.push_back("");  // the closing pause
        else a.insert(a.end(), {"", "4"});       // the error pause; the dialog again: Cancel
        answers(a);
        EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
        EXPECT_EQ(consumed(), a.size());
        if (!c.refusal.empty()) {
            EXPECT_TRUE(said(c.refusal)) << console_.utf8();
            EXPECT_EQ(shown("Quillary. ЗАМЕНА АДРЕСАЦИИ."), 2) << "the dialog again";
            EXPECT_FALSE(fs::exists(dir_.file("tab.txt")));
            continue;
        }
        EXPECT_EQ(shown("Error"), 0) << console_.utf8();
        const std::vector<std::string> t = lines_of(dir_.file("tab.txt"));
        ASSERT_EQ(t.size(), c.lines) << console_.utf8();
        EXPECT_EQ(t.front(), c.table.front());
        EXPECT_EQ(t.back(), c.table.back());
    }
}

// The table maker writes over no file: an earlier table the user edited, or
// any other text of that name, is kept as ".old", ".old2"...
TEST_F(ReplaceTest, TheTableMakerKeepsAFileOfTheSameName) {
    auto make = [&] {
        std::vector<std::string> a = layout("3", "1", "1", "-", "tab");
        a.push_back("");
        answers(a);
        EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    };
    const std::string made = "1-1&1\n1-2&2\n1-3&3\n";
    quillary::testing::write_bytes(dir_.file("tab.txt"), "1-1&1 edited\n");
    make();
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("tab.txt")), made);
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("tab.txt.old")), "1-1&1 edited\n");
    EXPECT_EQ(shown(" Прежний файл tab.txt сохранен как tab.txt.old"), 1);
    console_.clear();
    make();
    EXPECT_FALSE(fs::exists(dir_.file("tab.txt.old2"))) << "the same table again keeps nothing";
    EXPECT_EQ(shown("Прежний файл"), 0);
    quillary::testing::write_bytes(dir_.file("tab.txt"), "edited again\n");
    make();
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("tab.txt.old2")), "edited again\n");
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("tab.txt.old")), "1-1&1 edited\n");
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("tab.txt")), made);
}

TEST_F(ReplaceTest, TheFirstPagesOfAnyNumberOfSectionsAreReadWhole) {
    std::string firsts;
    for (int s = 0; s < 300; ++s) firsts += (s > 0 ? ", " : "") + std::to_string(10 * s + 1);
    ASSERT_GT(firsts.size(), 1000u);
    std::vector<std::string> a = layout("3000", "300", firsts, "-", "tab");
    a.push_back("");
    answers(a);
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    const std::vector<std::string> t = lines_of(dir_.file("tab.txt"));
    ASSERT_EQ(t.size(), 3000u);
    EXPECT_EQ(t.back(), "300-10&3000");
}

TEST_F(ReplaceTest, ALongTableNameIsUsedWhole) {
    const std::string name(40, 'n');
    std::vector<std::string> a = layout("3", "1", "1", "-", name);
    a.push_back("");
    answers(a);
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    EXPECT_TRUE(fs::exists(dir_.file(name + ".txt")));
}

// ---- applying a table to files ------------------------------------------------

TEST_F(ReplaceTest, CopiedLinesAreWrittenByteForByte) {
    const std::string input = "a <b> 1-1   \r\n// 1-1 x  \nx\n \n1-1 ok\nsee http://x 1-1\n";
    quillary::testing::write_bytes(dir_.file("t.txt"), input);
    const ReplaceTable table(std::vector<std::string>{"1-1&1"});
    LOAD_ARRAY_TEXT(table, "t.txt", false);
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("REPLACE/t.txt")), "a <b> 1-1   \n// 1-1 x  \nx\n \n 1 ok\n see http://x 1\n")
        << "\"//\" without the blank is no comment";
}

TEST_F(ReplaceTest, ATwentyLineFileShowsTenProgressLines) {
    std::vector<std::string> lines(20, "p 1-1");
    write_lines("t.txt", lines);
    LOAD_ARRAY_TEXT(ReplaceTable(std::vector<std::string>{"1-1&1"}), "t.txt", true);
    EXPECT_EQ(shown("Выполнено:"), 1);
    for (const char* p : {" 10  %", " 20  %", " 50  %", "100  %"}) EXPECT_EQ(shown(p), 1) << p;
    int percent_lines = 0;
    for (const auto& r : console_.records())
        if (r.text.ends_with("  %")) ++percent_lines;
    EXPECT_EQ(percent_lines, 10);
    write_lines("short.txt", std::vector<std::string>(9, "p 1-1"));
    console_.clear();
    LOAD_ARRAY_TEXT(ReplaceTable(std::vector<std::string>{"1-1&1"}), "short.txt", true);
    EXPECT_EQ(shown("  %"), 0) << "fewer than ten lines: no progress";
    EXPECT_EQ(shown("Выполнено:"), 0) << "the heading once per run";
}

TEST_F(ReplaceTest, TheLogKeepsTheMessagesOfEveryFileOfTheRun) {
    write_lines("a.txt", {"x 1-1"});
    write_lines("b.txt", {"y 1-1", "z"});
    const ReplaceTable table(std::vector<std::string>{"no separator", "1-1&1"});
    LOAD_ARRAY_TEXT(table, "a.txt", true);
    LOAD_ARRAY_TEXT(table, "b.txt", true);
    EXPECT_EQ(lines_of(dir_.file("Log_Replace.txt")),
              (std::vector<std::string>{" File: a.txt", " In next Line no SEPARATORA :", "no separator", " File: b.txt",
                                        " In next Line no SEPARATORA :", "no separator"}));
    EXPECT_EQ(lines_of(dir_.file("REPLACE/b.txt")), (std::vector<std::string>{" y 1", "z"}));
}

TEST_F(ReplaceTest, AMissingInputFileIsNamed) {
    try {
        LOAD_ARRAY_TEXT(ReplaceTable(std::vector<std::string>{"1-1&1"}), "absent.txt", true);
        FAIL() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_NE(e.path.find("absent.txt"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir_.file("absent.txt"))) << "opening never creates";
}

// The group is the chosen file's folder's regular files with its extension,
// compared without case, whole, taken from the name only.
TEST_F(ReplaceTest, AGroupIsTheFilesWithTheChosenNamesExtension) {
    fs::create_directories(dir_.path() / "my.dir" / "sub.text");
    for (const char* name : {"a.text", "B.TEXT", "c.tex", "noext", "other", ".hid.text", "\u65e5\u672c.text", "y.az", "Z.AZ"})
        quillary::testing::write_bytes(dir_.path() / "my.dir" / name, "x\n");
    const std::string folder = dir_.file("my.dir");
    struct Case {
        std::vector<std::string> chosen;  // the names typed, the last one there
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{"a.text"}, {"a.text", "B.TEXT"}},
        {{"noext"}, {"noext", "other"}},
        {{"absent.tex", "c.tex"}, {"c.tex"}},  // a name of nothing is asked again
        {{"y.az"}, {"y.az", "Z.AZ"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> typed = {""};
        for (const std::string& name : c.chosen) typed.push_back(folder + "/" + name);
        typed.push_back("");
        answers(typed);
        const FileGroup group = SELECT_FILE();
        EXPECT_EQ(group.names, c.names) << c.chosen.front();
        EXPECT_EQ(group.folder, folder);
    }
    EXPECT_FALSE(fs::exists(dir_.path() / "my.dir" / "absent.tex")) << "choosing a name creates no file";
    EXPECT_EQ(shown("Файл не найден: " + folder + "/absent.tex"), 1);
    EXPECT_EQ(shown("Файл пропущен: в имени есть символы, которых нет в windows-1251 (U+65E5 U+672C): ??.text"),
              static_cast<int>(std::size(cases)))
        << "named at every listing";
}

TEST_F(ReplaceTest, RecordsEndAtNewlineOrAtALoneCarriageReturn) {
    quillary::testing::write_bytes(dir_.file("dos.txt"), "a\r\nb\rc\n");
    quillary::testing::write_bytes(dir_.file("mac.txt"), "a\rb\r");
    EXPECT_EQ(read_text_records(dir_.file("dos.txt")), (std::vector<std::string>{"a", "b\rc"}));
    EXPECT_EQ(read_text_records(dir_.file("mac.txt")), (std::vector<std::string>{"a", "b"}));
}

// A group run: the dialog's group choice, the table, no comments, the folder.
TEST_F(ReplaceTest, AGroupRunSkipsParameterListingLogAndTableFiles) {
    fs::create_directories(dir_.path() / "texts");
    const std::string folder = dir_.file("texts");
    write_lines("texts/tab.txt", {"1-1&1"});
    for (const char* name : {"a.txt", "B.TXT", "param_book.txt", "dir.txt", "Log_Replace.txt", "tab_old.txt", "c.htm", ".hidden.txt",
                             "old_tab.txt", "my_param_book.txt"})
        write_lines(std::string("texts/") + name, {"p 1-1"});
    services::state().replace_addressing = {};
    answers({"1048", "",                 // dialog 118: from a file, a group, in words
             "", folder + "/tab.txt",    // the table
             "n",                        // no comments
             "", folder + "/a.txt", "",  // the group
             ""});                       // closing pause
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(fs::path(folder) / "REPLACE")) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"B.TXT", "a.txt", "my_param_book.txt", "old_tab.txt"}))
        << "the names that only hold \"param_\" or the table's name are texts";
    EXPECT_EQ(lines_of(fs::path(folder) / "REPLACE" / "a.txt"), (std::vector<std::string>{" p 1"}));
    EXPECT_EQ(shown("Первые 10 строк файла 'Таблицы замен':"), 1);
    EXPECT_EQ(shown(folder + "/REPLACE"), 1);
}

TEST_F(ReplaceTest, ATableOfTwelveLinesShowsItsFirstTenAndCancelTwiceEnds) {
    std::vector<std::string> t;
    for (int i = 1; i <= 12; ++i) t.push_back("m" + std::to_string(i) + "&r");
    write_lines("tab.txt", t);
    answers({"", "", dir_.file("tab.txt"), "x", "y", "", "", ""});
    EXPECT_EQ(stop_of(RAPLACE_WITH_TABLE), platform::ExitStatus::ok);
    EXPECT_EQ(shown("m10&r"), 1);
    EXPECT_EQ(shown("m11&r"), 0);
    EXPECT_EQ(shown("No file name specified"), 2);
    EXPECT_EQ(shown(" Надо ли сохранять относительный адрес в комментариях - y(es)/n(o) ?"), 2) << "x asks again";
    EXPECT_FALSE(fs::exists(dir_.file("REPLACE"))) << "nothing written after the Cancels";
}

}  // namespace
}  // namespace quillary::text_jobs::test
