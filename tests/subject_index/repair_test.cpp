#include <gtest/gtest.h>

#include <filesystem>

#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "subject_index/helpers.hpp"
#include "subject_index/repair.hpp"
#include "subject_index/state.hpp"
#include "support/support.hpp"
#include "platform/file_writes.hpp"

namespace fs = std::filesystem;

namespace quillary::subject_index {
namespace {

using namespace quillary::literals;
using test::read_records;
using test::utf8;
using test::w;
using test::wv;
using test::write_lines;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

std::string words(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string("слово") + std::to_string(i % 10);
    return s;
}

struct RepairCase {
    const char* what;
    int heading_page;
    std::vector<std::string> input;     // UTF-8
    std::vector<std::string> expected;  // UTF-8
    int volumes = 0;                    // the book's volumes
};

const RepairCase kRepairCases[] = {
    {"wrapped term", 0, {"Алгебра линейная", "12, 15"}, {"Алгебра линейная 12, 15"}},
    {"hyphen seam", 0, {"Теория относи-", "тельности, 45"}, {"Теория относительности, 45"}},
    {"address-only continuation", 0, {"Алгебра, 12, 15,", "17, 19"}, {"Алгебра, 12, 15, 17, 19"}},
    {"continuation with volume tags", 0, {"Базис I, 12,", "II, 5 - 7"}, {"Базис I, 12, II, 5 - 7"}, 2},
    {"a page list continued with a volume tag", 0, {"Алгебра I, 5, 7", "   II, 12, 15", "Базис II, 3"},
     {"Алгебра I, 5, 7 II, 12, 15", "Базис II, 3"}, 2},
    {"a page list continued with a volume tag and ranges", 0, {"Алгебра I, 5-7,", "II, 12–15; XX, 4"},
     {"Алгебра I, 5-7, II, 12–15; XX, 4"}, 20},
    {"a numeral beyond the book's volumes is a term", 0, {"Алгебра I, 5", "X, 12"}, {"Алгебра I, 5", "X, 12"}, 2},
    {"in a book of one volume a numeral is a term", 0, {"Hilbert space, 5", "I, 12"},
     {"Hilbert space, 5", "I, 12"}},
    {"terms of operators stay terms", 0, {"+-+, 1", "-, 2", "--, 3"}, {"+-+, 1", "-, 2", "--, 3"}},
    {"nor are they running heads", 1, {"+-+, 1", "-, 2", "--, 3"}, {"+-+, 1", "-, 2", "--, 3"}},
    {"a letter with a digit is a term", 0, {"T2C, 26", "   X2, 26", "V2, 4"}, {"T2C, 26", "X2, 26", "V2, 4"}, 2},
    {"a range cut at its dash still joins", 0, {"Алгебра, 5, 7", "- 9, 12"}, {"Алгебра, 5, 7 - 9, 12"}},
    {"a term with a digit is no wrapped term", 0, {"Модель 3", "свойства, 12"}, {"Модель 3", "свойства, 12"}},
    {"the lone 9 is an address", 0, {"Алгебра, 5,", "9"}, {"Алгебра, 5, 9"}},
    {"the lone Ц is a letter", 0, {"Алгебра, 5,", "Ц"}, {"Алгебра, 5,", "Ц"}},
    {"a letter heading takes no addresses", 0, {"А", "12, 14"}, {"А", "12, 14"}},
    {"markup takes no addresses", 0, {"<b>Алгебра</b>", "12, 14"}, {"<b>Алгебра</b>", "12, 14"}},
    {"only address characters make a continuation", 0, {"Ильф, 7", "12, 15 стульев"},
     {"Ильф, 7", "12, 15 стульев"}},
    {"running head at the index page", 500, {"Алгебра, 12", "Предметный указатель 512", "Базис, 14"},
     {"Алгебра, 12", "Базис, 14"}},
    {"bare page number of an index page", 500, {"Алгебра, 12", "513", "Базис, 14"}, {"Алгебра, 12", "Базис, 14"}},
    {"page number of an index page between dashes", 500, {"Алгебра, 12", "— 513 —", "Базис, 14"},
     {"Алгебра, 12", "Базис, 14"}},
    {"a year with a word is a term, not a running head", 300, {"Алгебра, 5", "1812 год", "45, 67"},
     {"Алгебра, 5", "1812 год 45, 67"}},
    {"a number with words after it is a term", 10, {"Алгебра, 5", "12 стульев, 8", "Базис, 7"},
     {"Алгебра, 5", "12 стульев, 8", "Базис, 7"}},
    {"a term that begins with a heading word is no running head", 500,
     {"Алгебра, 12", "Index of", "refraction 512", "Базис, 14"},
     {"Алгебра, 12", "Index of refraction 512", "Базис, 14"}},
    {"a term with its one page on the index page is kept", 500, {"Алгебра, 500", "Базис, 14"},
     {"Алгебра, 500", "Базис, 14"}},
    {"a term with its one page after the index page is kept", 500, {"Алгебра, 512", "Базис, 514"},
     {"Алгебра, 512", "Базис, 514"}},
    {"running head on exactly the index page", 500, {"Алгебра, 12", "Предметный указатель 500", "Базис, 14"},
     {"Алгебра, 12", "Базис, 14"}},
    {"bare page number of exactly the index page", 500, {"Алгебра, 12", "500", "Базис, 14"},
     {"Алгебра, 12", "Базис, 14"}},
    {"running head below the index page", 500, {"Алгебра, 12", "Предметный указатель 499", "Базис, 14"},
     {"Алгебра, 12", "Предметный указатель 499", "Базис, 14"}},
    {"running head while the index page is unknown", 0, {"Предметный указатель 512", "7, 9"},
     {"Предметный указатель 512 7, 9"}},
    {"deleted current line hands over to the next", 500, {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ 520", "Алгебра", "12"},
     {"Алгебра 12"}},
    {"two running heads in a row", 500, {"Алгебра, 12", "Index 600", "601", "Базис, 14"}, {"Алгебра, 12", "Базис, 14"}},
    {"blank lines go, the first line keeps its blanks", 0, {"   Алгебра, 12", "", "   ", "Базис, 14", ""},
     {"   Алгебра, 12", "Базис, 14"}},
    {"one line", 0, {"  Алгебра"}, {"  Алгебра"}},
    {"second pass joins what the first made", 0, {"Ряд", "Тейлора", "5"}, {"Ряд Тейлора 5"}},
    {"comment lines are never joined", 0, {"// комментарий", "12"}, {"// комментарий", "12"}},
    {"the index heading never joins the first term", 0, {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ", "Алгебра", "12"},
     {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ", "Алгебра 12"}},
    {"nor a term with its pages", 0, {" Index", "Algebra 12, 15"}, {" Index", "Algebra 12, 15"}},
    {"nor takes addresses", 0, {"Предметный указатель", "7, 9"}, {"Предметный указатель", "7, 9"}},
    {"a term that only begins with the word joins", 0, {"Index of", "refraction 12"}, {"Index of refraction 12"}},
    {"a letter heading with its blank never joins the first term", 0, {" А", "Абрикос I, 3"}, {" А", "Абрикос I, 3"}},
    {"nor a wrapped first term", 0, {"  Б  ", "Бухта", "4"}, {"  Б", "Бухта 4"}},
    {"nor takes addresses", 0, {" А", "12, 14"}, {" А", "12, 14"}},
    {"a prepared letter heading never joins", 0, {" <h5>Б</h5>", "Бухта", "4"}, {" <h5>Б</h5>", "Бухта 4"}},
    {"a letter heading after a tab never joins the first term", 0, {"\tА", "Абрикос I, 3"}, {"\tА", "Абрикос I, 3"}},
    {"nor with tabs and blanks around it", 0, {" \tБ\t ", "Бухта", "4"}, {" \tБ\t", "Бухта 4"}},
    {"lines that show nothing go: tabs, hard blanks", 0,
     {"Алгебра, 12", "\t", "\u00A0", "\u00A0\u00A0 \t", "Базис", "\u00A0", "14"}, {"Алгебра, 12", "Базис 14"}},
    {"a lone hard blank is no letter heading", 0, {"\u00A0", "Алгебра", "12"}, {"Алгебра 12"}},
};

TEST(IndexRepair, TableOfShortTexts) {
    for (const RepairCase& c : kRepairCases) {
        testing::reset_all_areas();
        state().index_heading_page = c.heading_page;
        params::book().volumes = c.volumes;
        ConsoleCapture console;
        EXPECT_EQ(utf8(WRAP_INDEX(wv(c.input))), c.expected) << c.what;
    }
}

TEST(IndexRepair, TermLinesAreCounted) {
    struct Case {
        std::vector<std::string> lines;
        int terms;
    };
    const Case cases[] = {
        {{"Алгебра линейная", "12, 15"}, 0},               // a wrapped term counts once joined
        {{"Алгебра линейная 12, 15", "Базис, 3"}, 2},
        {{"// Алгебра 12", "<h5>А</h5>", "  // ]"}, 0},     // command and markup lines
        {{"512 Предметный указатель", "Index 600", "513"}, 0},  // running heads
        {{"Index theorem 4, 5", "3D-модель 7"}, 2},          // two digit runs: no running head
        {{"Алгебра 12\rБазис 14 // ]"}, 1},                 // a file read as one line still holds a term
        {{"+-+, 1", "-, 2", "--, 3"}, 3},                    // terms without letters
        {{"1812 год", "12 стульев, 8", "— 513 —"}, 2},        // a number with words is no running head
        {{"Алгебра I, 5, 7", "II, 12, 15", "5 - 9", "X2, 26"}, 2},  // lines of page addresses are none
    };
    testing::reset_all_areas();
    params::book().volumes = 2;
    for (const Case& c : cases) EXPECT_EQ(term_line_count(wv(c.lines)), c.terms) << c.lines.front();
}

// A line of page addresses joins its term whatever the form of its volume
// tags; a line that is a term of its own stays one.
TEST(IndexRepair, APageListContinuedWithVolumeTagsJoinsItsTermInEveryForm) {
    struct Case {
        const char* what;
        std::vector<std::string> input;     // UTF-8
        std::vector<std::string> expected;  // UTF-8
        int volumes = 2;
    };
    const Case cases[] = {
        {"tag after a comma", {"Алгебра I, 5, 7", "II, 12, 15"}, {"Алгебра I, 5, 7 II, 12, 15"}},
        {"tag after a blank", {"Алгебра I, 5", "II, 12 I, 15"}, {"Алгебра I, 5 II, 12 I, 15"}},
        {"the same tag again after a blank", {"Алгебра I, 5", "II, 12 II, 15"}, {"Алгебра I, 5 II, 12 II, 15"}},
        {"first tag after a page of the line before", {"Алгебра I, 5", "12 II, 15"}, {"Алгебра I, 5 12 II, 15"}},
        {"a term with a number and no page", {"1941 год", "II, 13 I, 18"}, {"1941 год II, 13 I, 18"}},
        {"several tags, ranges and semicolons", {"Базис I, 3", "5 - 7 II, 2; I, 9  II, 4–6"},
         {"Базис I, 3 5 - 7 II, 2; I, 9  II, 4–6"}},
        {"a tag that ends the line before", {"Вектор I,", "6 II, 7"}, {"Вектор I, 6 II, 7"}},
        {"a tag that ends the line", {"Вектор I, 6", "7 II,", "8"}, {"Вектор I, 6 7 II, 8"}},
        {"a book of three volumes", {"Цвет I, 2", "III, 4 II, 5"}, {"Цвет I, 2 III, 4 II, 5"}, 3},
        {"a term that begins with a numeral word", {"Алгебра I, 5", "II съезд I, 8"},
         {"Алгебра I, 5", "II съезд I, 8"}},
        {"a term that begins with a number", {"Алгебра I, 5", "1941 год II, 3"}, {"Алгебра I, 5", "1941 год II, 3"}},
        {"a numeral beyond the book's volumes after a blank", {"Алгебра I, 5", "12 X, 15"},
         {"Алгебра I, 5", "12 X, 15"}},
        {"a numeral without its comma is no tag", {"Алгебра I, 5", "12 II"}, {"Алгебра I, 5", "12 II"}},
        {"nor one before its page", {"Алгебра I, 5", "II 12, 15"}, {"Алгебра I, 5", "II 12, 15"}},
        {"a letter with a digit after a page", {"Алгебра I, 5", "3 X2, 26"}, {"Алгебра I, 5", "3 X2, 26"}},
        {"in a book of one volume a numeral after a blank is a term", {"Hilbert space, 5", "12 I, 15"},
         {"Hilbert space, 5", "12 I, 15"}, 0},
    };
    for (const Case& c : cases) {
        testing::reset_all_areas();
        params::book().volumes = c.volumes;
        ConsoleCapture console;
        const std::vector<std::string> lines = WRAP_INDEX(wv(c.input));
        EXPECT_EQ(utf8(lines), c.expected) << c.what;
        // Each line of the repair reads as a term with its pages.
        EXPECT_EQ(term_line_count(lines), static_cast<int>(lines.size())) << c.what;
    }
}

TEST(IndexRepair, JoinLimits) {
    testing::reset_all_areas();
    ConsoleCapture console;
    // A wrapped term whose joined line would reach 255 characters stays apart.
    const std::string term(200, 'a');
    EXPECT_EQ(WRAP_INDEX({term, std::string(52, 'b') + " 12"}).size(), 2u);  // 200 + 55 = 255
    EXPECT_EQ(WRAP_INDEX({term, std::string(51, 'b') + " 12"}).size(), 1u);  // 200 + 54 = 254
    // A continuation that would reach 205 characters stays apart.
    const std::string line = "x, " + std::string(150, 'y') + ", 1";  // 156 characters
    auto addresses = [](std::size_t length) { return "1" + std::string(length - 2, ' ') + "2"; };
    EXPECT_EQ(WRAP_INDEX({line, addresses(47)}).size(), 1u);  // 156 + 47 + 1 = 204
    EXPECT_EQ(WRAP_INDEX({line, addresses(48)}).size(), 2u);  // 205
}

TEST(IndexRepair, LongLinesAreSplitAtBlanks) {
    testing::reset_all_areas();
    ConsoleCapture console;
    const std::string long_line = w(words(100));  // 699 characters
    ASSERT_EQ(long_line.size(), 699u);
    const auto lines = WRAP_INDEX({long_line});
    ASSERT_GE(lines.size(), 3u);
    std::string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size()) {
            EXPECT_LE(lines[i].size(), 280u) << i;
        }
        EXPECT_LE(lines[i].size(), 300u) << i;
        EXPECT_NE(lines[i].front(), ' ') << i;
        rejoined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(rejoined, long_line) << "nothing is lost at the cuts";

    // No blank to cut at: the line is cut at column 280 all the same.
    const auto solid = WRAP_INDEX({std::string(650, 'z')});
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_EQ(solid[0].size(), 280u);
    EXPECT_EQ(solid[1].size(), 280u);
    EXPECT_EQ(solid[2].size(), 90u);

    // Leading blanks are no split point.
    const auto indented = WRAP_INDEX({std::string(290, ' ') + std::string(20, 'q')});
    ASSERT_EQ(indented.size(), 1u);
    EXPECT_EQ(indented[0], std::string(20, 'q'));
}

TEST(IndexRepair, TooLargeRunningHeadNumberIsReported) {
    testing::reset_all_areas();
    ConsoleCapture console;
    const auto lines = WRAP_INDEX(wv({"Алгебра, 12", "123456", "Базис, 14"}));
        // The number stays, appended to its term, for the page check to report.
    EXPECT_EQ(utf8(lines), (std::vector<std::string>{"Алгебра, 12 123456", "Базис, 14"}));
    EXPECT_EQ(state().index_error_flag, 1);
    EXPECT_TRUE(console.contains(" В этой строке предметного указателя слишком большое число,"_oem));
    EXPECT_TRUE(console.contains(" 123456"));
}

TEST(IndexRepair, DeletionIsAnnounced) {
    testing::reset_all_areas();
    state().index_heading_page = 500;
    ConsoleCapture console;
    WRAP_INDEX(wv({"Алгебра, 12", "Предметный указатель 512", "Базис, 14"}));
    EXPECT_TRUE(console.contains(" Delete rows from SUBJECT INDEX  with page number --> 512"));
}

TEST(IndexRepair, AddressOnlyTest) {
    EXPECT_TRUE(DETECT_CONTN_ADR("12, 14", 6));
    EXPECT_TRUE(DETECT_CONTN_ADR("12", 10)) << "blanks past the end";
    EXPECT_TRUE(DETECT_CONTN_ADR(w("XII, 5; 7–9"), 11));
    EXPECT_FALSE(DETECT_CONTN_ADR("I, V, X", 7)) << "no digit";
    EXPECT_FALSE(DETECT_CONTN_ADR(w("Ц"), 1));
    EXPECT_FALSE(DETECT_CONTN_ADR("12a", 3));
    EXPECT_FALSE(DETECT_CONTN_ADR("12", 0));
}

// ---- files ---------------------------------------------------------------------

class IndexFiles : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_all_areas();
        params::book().name_base = "book";
        write_lines(dir.path() / "param_book.txt", {" name_base=book", " index_type=one"});
    }
    bool marked() const {
        for (const auto& l : read_records(dir.path() / "param_book.txt"))
            if (l.find("convert_string_of_index=yes") != std::string::npos) return true;
        return false;
    }
    TempDir dir;
    ConsoleCapture console;
};

TEST_F(IndexFiles, OneFileIsRepairedInPlaceAndMarked) {
    write_lines(dir.path() / "index_book.txt", wv({"Алгебра линейная", "12, 15", "", "Базис, 3"}));
    const std::string path = dir.str() + "/index_book.txt";
    const int name_first = static_cast<int>(dir.str().size()) + 2;
    EXPECT_TRUE(DETECT_CONTN_ADR_IN_INDEX_FILE(path, name_first, static_cast<int>(path.size())));
    EXPECT_EQ(utf8(read_records(dir.path() / "index_book.txt")),
              (std::vector<std::string>{"Алгебра линейная 12, 15", "Базис, 3", "", ""}));
    EXPECT_TRUE(marked());
    EXPECT_FALSE(fs::exists(dir.path() / "file.txt"));
    EXPECT_TRUE(params::book().convert_string_of_index);
    EXPECT_TRUE(console.contains(" maxline= 4"));
    EXPECT_TRUE(console.contains(" Advance word processing text of the Subject index"));
}

TEST_F(IndexFiles, MissingFileIsReportedNotCreated) {
    EXPECT_FALSE(DETECT_CONTN_ADR_IN_INDEX_FILE("index_book.txt", 1, 14));
    EXPECT_FALSE(fs::exists(dir.path() / "index_book.txt"));
    EXPECT_FALSE(marked());
    EXPECT_TRUE(console.contains("index_book.txt"));
}

TEST_F(IndexFiles, OverlongLineStopsAndLeavesTheFile) {
    const std::vector<std::string> lines = {"Алгебра, 12", std::string(2049, 'x')};
    write_lines(dir.path() / "index_book.txt", wv(lines));
    ScriptedAnswers answers({""});
    EXPECT_THROW(DETECT_CONTN_ADR_IN_INDEX_FILE("index_book.txt", 1, 14), platform::Stop);
    EXPECT_EQ(utf8(read_records(dir.path() / "index_book.txt")), lines);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(console.contains(" max Length records .GT. 6192 bytes. Stop"));
    EXPECT_TRUE(console.contains("строка 2"_oem));
}

TEST_F(IndexFiles, ErrorWarningFollowsTheFile) {
    write_lines(dir.path() / "index_book.txt", wv({"Алгебра, 12", "123456"}));
    ScriptedAnswers answers({""});
    EXPECT_TRUE(DETECT_CONTN_ADR_IN_INDEX_FILE("index_book.txt", 1, 14));
    EXPECT_TRUE(console.contains(" В предметном указателе обнаружены строки с ошибками."_oem));
    EXPECT_EQ(answers.consumed(), 1u) << "the warning pauses";
    EXPECT_TRUE(marked());
}

TEST_F(IndexFiles, LetterSetIsRepairedThenMarked) {
    params::book().index_type = params::IndexType::letter_set;
    write_lines(dir.path() / "a_Index_e.txt", {"Abel", "5, 7"});
    write_lines(dir.path() / "b_Index_e.txt", {"Banach, 3,", "9"});
    write_lines(dir.path() / "notes.txt", {"Cauchy", "5"});
    DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
    EXPECT_EQ(read_records(dir.path() / "a_Index_e.txt"), (std::vector<std::string>{"Abel 5, 7", "", ""}));
    EXPECT_EQ(read_records(dir.path() / "b_Index_e.txt"), (std::vector<std::string>{"Banach, 3, 9", "", ""}));
    EXPECT_EQ(read_records(dir.path() / "notes.txt"), (std::vector<std::string>{"Cauchy", "5"}));
    EXPECT_TRUE(marked());
    EXPECT_TRUE(console.contains(" Advance word processing alphabetic sections of the Subject index"));
    EXPECT_FALSE(console.contains(" Advance word processing text of the Subject index"));

    // Once per run: a second call changes nothing.
    write_lines(dir.path() / "c_Index_e.txt", {"Cauchy", "5"});
    DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
    EXPECT_EQ(read_records(dir.path() / "c_Index_e.txt"), (std::vector<std::string>{"Cauchy", "5"}));
}

TEST_F(IndexFiles, LetterSetThatStopsHalfWayIsLeftUnchangedAndUnmarked) {
    params::book().index_type = params::IndexType::letter_set;
    write_lines(dir.path() / "a_Index_e.txt", {"Abel", "5, 7"});
    write_lines(dir.path() / "b_Index_e.txt", {"Banach", std::string(3000, 'b')});
    write_lines(dir.path() / "c_Index_e.txt", {"Cauchy", "5"});
    ScriptedAnswers answers({""});
    EXPECT_THROW(DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE(), platform::Stop);
    EXPECT_EQ(read_records(dir.path() / "a_Index_e.txt"), (std::vector<std::string>{"Abel", "5, 7"}));
    EXPECT_EQ(read_records(dir.path() / "c_Index_e.txt"), (std::vector<std::string>{"Cauchy", "5"}));
    EXPECT_FALSE(marked());
}

TEST_F(IndexFiles, LetterSetWhoseRewriteFailsIsNotMarked) {
    params::book().index_type = params::IndexType::letter_set;
    write_lines(dir.path() / "a_Index_e.txt", {"Abel", "5, 7"});
    platform::inject_replace_failure(true);
    EXPECT_THROW(DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE(), platform::FileError);
    platform::inject_replace_failure(false);
    EXPECT_EQ(read_records(dir.path() / "a_Index_e.txt"), (std::vector<std::string>{"Abel", "5, 7"}));
    EXPECT_FALSE(marked());
}

// A set of three whose second replacement fails (or whose second new text
// cannot be written): every file stays as it was, and no marker is written.
TEST_F(IndexFiles, LetterSetWhoseSecondReplacementFailsStaysAsItWas) {
    params::book().index_type = params::IndexType::letter_set;
    const std::vector<std::pair<const char*, std::vector<std::string>>> files = {
        {"a_Index_e.txt", {"Abel", "5, 7"}}, {"b_Index_e.txt", {"Banach", "9"}}, {"c_Index_e.txt", {"Cauchy", "5"}}};
    for (platform::FileStep step : {platform::FileStep::rename, platform::FileStep::write}) {
        for (const auto& [name, lines] : files) write_lines(dir.path() / name, lines);
        testing::reset_all_areas();
        params::book().index_type = params::IndexType::letter_set;
        platform::inject_fault(step, 2);
        EXPECT_THROW(DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE(), platform::FileError);
        platform::clear_faults();
        for (const auto& [name, lines] : files) EXPECT_EQ(read_records(dir.path() / name), lines) << name;
        EXPECT_EQ(platform::list_folder(".").size(), 4u) << "no temporary file is left";
        EXPECT_FALSE(marked());
    }
}

// Old Macintosh line ends: every term survives the repair.
TEST_F(IndexFiles, LoneCarriageReturnLineEndsKeepEveryTerm) {
    testing::write_bytes(dir.path() / "index_book.txt", w("Алгебра линейная\r12, 15\rБазис, 3\r"));
    EXPECT_TRUE(DETECT_CONTN_ADR_IN_INDEX_FILE("index_book.txt", 1, 14));
    EXPECT_EQ(utf8(read_records(dir.path() / "index_book.txt")),
              (std::vector<std::string>{"Алгебра линейная 12, 15", "Базис, 3", "", ""}));
}

// A repair that would leave a term line of the file in no line of its own
// stops the run, the index and the parameter file as they were, and names
// each such line: its line number in the file, its text and why. Each line is
// judged on its own: a wrapped term that becomes a term line once joined to
// its pages hides no loss elsewhere.
TEST_F(IndexFiles, ARepairThatWouldLoseTermLinesNamesEachOfThem) {
    const std::string hint = "Если это термин, добавьте в строку другой знак (например, возьмите термин в кавычки); "
                             "если это номера страниц строки выше, допишите их в ту строку сами.";
    // 279 characters of words, then pages: cut at its blank in column 280 into
    // a piece of words and pieces of numbers.
    std::string long_line = "Алгебра";
    for (int k = 0; k < 45; ++k) long_line += " слово";
    long_line += " я";
    ASSERT_EQ(w(long_line).size(), 279u);
    for (int page = 1; page < 100; ++page) long_line += " " + std::to_string(page) + ",";
    struct Case {
        const char* what;
        int heading_page;
        std::vector<std::string> lines;
        std::string counts;
        std::vector<std::string> named;
        bool hint;
    };
    const Case cases[] = {
        {"a term joined to the heading word of a running head",
         500,
         {"Алгебра, 12", "Предметный", "указатель 512", "Базис, 14"},
         "осталось бы 2 строк с терминами из 3.",
         {"Строка 3 \"указатель 512\": была бы удалена как колонтитул страницы указателя."},
         false},
        {"a long line whose pieces hold no term",
         0,
         {"Базис, 14", long_line},
         "осталось бы 1 строк с терминами из 2.",
         {"Строка 2 \"Алгебра слово слово", "она длиннее 300 знаков"},
         false},
        {"a loss that a wrapped term joined to its pages would hide in a count",
         0,
         {"Базис", "12, 15", long_line},
         "осталось бы 0 строк с терминами из 1.",
         {"Строка 3 \"Алгебра слово слово", "она длиннее 300 знаков"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::reset_all_areas();
        params::book().name_base = "book";
        state().index_heading_page = c.heading_page;
        console.clear();
        write_lines(dir.path() / "index_book.txt", wv(c.lines));
        const std::string index_before = testing::read_bytes(dir.path() / "index_book.txt");
        const std::string param_before = testing::read_bytes(dir.path() / "param_book.txt");
        ScriptedAnswers answers({""});
        EXPECT_THROW(DETECT_CONTN_ADR_IN_INDEX_FILE("index_book.txt", 1, 14), platform::Stop);
        EXPECT_EQ(testing::read_bytes(dir.path() / "index_book.txt"), index_before);
        EXPECT_EQ(testing::read_bytes(dir.path() / "param_book.txt"), param_before);
        EXPECT_EQ(platform::list_folder(".").size(), 2u) << "no temporary file is left";
        // The console's records, those the printer wrapped at 78 columns joined again.
        std::string said;
        for (const auto& r : console.records())
            said += r.text.size() == 79 && r.text.front() == ' ' ? r.text.substr(1) : r.text + "\n";
        const std::string shown = platform::cp866_to_utf8(said);
        EXPECT_NE(shown.find("Файл предметного указателя index_book.txt: после обработки в нем " + c.counts),
                  std::string::npos)
            << shown;
        for (const std::string& named : c.named) EXPECT_NE(shown.find(named), std::string::npos) << named << "\n" << shown;
        int lines_named = 0;
        for (std::size_t at = shown.find("Строка "); at != std::string::npos; at = shown.find("Строка ", at + 1))
            ++lines_named;
        EXPECT_EQ(lines_named, std::count_if(c.named.begin(), c.named.end(),
                                             [](const std::string& n) { return n.starts_with("Строка "); }))
            << shown;
        EXPECT_EQ(shown.find(hint) != std::string::npos, c.hint) << shown;
        EXPECT_NE(shown.find("Файл оставлен без изменений"), std::string::npos) << shown;
    }
}

TEST_F(IndexFiles, EmptyLetterSetWritesNoMarker) {
    params::book().index_type = params::IndexType::letter_set;
    DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
    EXPECT_FALSE(marked());
}

}  // namespace
}  // namespace quillary::subject_index
