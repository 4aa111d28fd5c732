// First words that hold digits but are no structure number: function names,
// formulas, standards and models ("log10", "H2O", "C++11", "1-2", "4x4").
// Each such line is an entry at the level a title without digits has in its
// place, and reaches the structured copy; the first words that were taken
// before (bare numbers, "3D", "Рис.5", "3.14") keep their codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "contents/structure.hpp"
#include "contents_support.hpp"
#include "platform/files.hpp"
#include "support/support.hpp"

namespace quillary::contents {
namespace {

using testing::classified;
using testing::codes;
using testing::u;
using testing::w;

// First words that hold a digit and do not begin with one, without a point.
const std::vector<std::string> kTitleWords = {
    "chol2inv", "files2",  "isS4",  "l10n_info", "log10", "atan2", "H2O", "MP3",  "Fe2O3", "x86", "C++11", "Ф1",
    "IPv6",     "HTTP/2",  "Python3", "UTF-8",  "Win32", "K2",    "Т-34", "Ил-2", "v2",    "№5",  "(1)",   "[1]"};
// First words that begin with a digit or hold a point but fit no structure
// number: points and groups that no rule pairs ("1.2-3" has one point and
// three groups, ".NET." two points and one piece, the last one twelve of each).
// A word that does not begin with a digit and whose point-separated piece
// mixes digits with letters or signs ("№5.", "x86.") is no number either.
const std::vector<std::string> kUnnumberedWords = {"1-2",  "1/2",   "4x4",   "1.2-3",  "2.5x3", ".NET.",
                                                   "1.2.3.4.5.6.7.8.9.10.11.12.", "№5.", "x86.", "v2.0",
                                                   "(1.1)", "IPv6.", "№12.3"};

// A contents around the line "<word> Функция 3", ending with the end mark.
struct Place {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};
const Place kPlaces[] = {
    {"before any chapter", {"Предисловие 2"}, {"1.1 Раздел 4", "Заключение 5"}},
    {"in a chapter named by a keyword", {"Глава 1. Основы 2"}, {"1.1 Раздел 4", "1.2 Итог 5"}},
    {"in a chapter named by a bare number", {"1 Основы 2"}, {"1.1 Раздел 4", "2 Итог 5"}},
    {"after plain entries of a chapter", {"Глава 1. Основы 2", "Обзор 3"}, {"1.1 Раздел 4"}},
};

std::vector<std::string> contents_with(const Place& place, const std::string& first_word) {
    std::vector<std::string> lines = place.before;
    lines.push_back(first_word + " Функция 3");
    lines.insert(lines.end(), place.after.begin(), place.after.end());
    lines.push_back("// @");
    return lines;
}

class TitleWords : public ::testing::Test {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    void TearDown() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;
};

// The line, and the lines after it, get the codes they get with a title word
// without digits ("Слово") in its place; the line counts no number groups.
TEST_F(TitleWords, ALineIsCodedAsATitleWithoutDigitsInItsPlace) {
    std::vector<std::string> words = kTitleWords;
    words.insert(words.end(), kUnnumberedWords.begin(), kUnnumberedWords.end());
    for (const Place& place : kPlaces) {
        const StructureRun plain = classified(contents_with(place, "Слово"));
        const int line = static_cast<int>(place.before.size());
        ASSERT_GT(plain.lines[static_cast<std::size_t>(line)].structure_code, 0) << place.name;
        for (const std::string& word : words) {
            const StructureRun run = classified(contents_with(place, word));
            EXPECT_EQ(codes(run), codes(plain)) << word << ", " << place.name;
            EXPECT_EQ(run.lines[static_cast<std::size_t>(line)].number_groups, 0) << word << ", " << place.name;
        }
    }
    EXPECT_TRUE(console.records().empty());
}

// First words that were read as numbers, terms or titles before keep their
// codes: before any chapter and after a chapter keyword.
TEST_F(TitleWords, NumbersAndTermsKeepTheirCodes) {
    struct Kept {
        std::string word;
        int before_any_chapter;
        int in_a_chapter;
    };
    const Kept kept[] = {
        {"3D", 10, 10},      {"3-D", 10, 10},     {"1a", -2, -2},      {"12а", -2, -2},     {"1)", -2, -2},
        {"а)", 1, 10},       {"50%", -2, -2},     {"§5", 10, 10},      {"Рис.5", 100, 10},  {"Табл.3", 100, 10},
        {"3.14", 100, 10},   {"MS-DOS", 1, 10},   {"ГОСТ", 1, 10},     {"1С", -2, -2},      {"7", -2, -2},
        {"1.", 10, 10},      {"1.2", 100, 10},    {"1.2.3", 200, 200}, {"А.1", 100, 10},    {"Глава", -1, -1},
    };
    for (const Kept& k : kept) {
        EXPECT_EQ(classified(contents_with(kPlaces[0], k.word)).lines[1].structure_code, k.before_any_chapter)
            << k.word;
        EXPECT_EQ(classified(contents_with(kPlaces[1], k.word)).lines[1].structure_code, k.in_a_chapter) << k.word;
    }
}

// Every line of a contents made of such words reaches the structured copy
// once, the ones read as numbers and terms too.
TEST_F(TitleWords, EveryLineReachesTheStructuredCopyOnce) {
    std::vector<std::string> words = kTitleWords;
    words.insert(words.end(), kUnnumberedWords.begin(), kUnnumberedWords.end());
    for (const char* kept : {"3D", "1a", "а)", "50%", "§5", "Рис.5", "3.14", "MS-DOS", "1С"}) words.push_back(kept);

    for (const char* chapter : {"Функции 1", "Глава 1. Функции 1"}) {
        SCOPED_TRACE(chapter);
        std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>", chapter};
        for (std::size_t i = 0; i < words.size(); ++i)
            contents.push_back(words[i] + " Функция " + std::to_string(i + 2));
        contents.push_back("// @");
        quillary::testing::TempDir dir;
        std::string text;
        for (const std::string& line : contents) text += w(line) + "\r\n";
        quillary::testing::write_bytes(dir.path() / "content_b1.txt", text);
        const std::string copy = STRUCTURE_TO_CONTENT(dir.str() + "/content_b1.txt");

        const std::vector<std::string> records = platform::read_lines(copy);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string page = " " + std::to_string(i + 2);
            const auto holds_line = [&](const std::string& record) {
                const std::string shown = u(record);
                return shown.find(words[i]) != std::string::npos && shown.ends_with(page);
            };
            EXPECT_EQ(std::count_if(records.begin(), records.end(), holds_line), 1) << words[i];
        }
    }
}

}  // namespace
}  // namespace quillary::contents
