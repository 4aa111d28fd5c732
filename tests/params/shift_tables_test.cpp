// Page-shift tables: the forms of shift=, volume tables and volume names.
#include "params_fixture.hpp"

namespace quillary::params {
namespace {

struct ShiftCase {
    const char* what;
    std::vector<std::string> lines;
    int volume;                // 0: the current table after the read
    std::vector<PageRow> expected;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.what; }

const ShiftCase kShiftCases[] = {
    {"empty value", {"shift="}, 0, {{0, 10000, 0}}},
    {"a number", {"shift=-5"}, 0, {{0, 10000, -5}}},
    {"a list of two rows", {"shift={(0,16,5),(17,791,6)}"}, 0, {{0, 16, 5}, {17, 791, 6}}},
    {"rows stored as written", {"shift={(100,200,1),(0,150,2),(5,5,-1)}"}, 0, {{100, 200, 1}, {0, 150, 2}, {5, 5, -1}}},
    {"blanks inside the numbers", {"shift={( 0 , 16 , 5 ),(17,791, -6 )}"}, 0, {{0, 16, 5}, {17, 791, -6}}},
    {"the last shift= line wins", {"shift=3", "shift={(0,9,1),(10,99,2)}", "shift=4"}, 0, {{0, 10000, 4}}},
    {"a volume's number", {"volumes=3", "shift=II,-5"}, 2, {{0, 10000, -5}}},
    {"a volume's list", {"volumes=3", "shift=III,{(0,10,1),(11,500,2)}"}, 3, {{0, 10, 1}, {11, 500, 2}}},
    {"a volume without a line keeps the default", {"volumes=3", "shift=7", "shift=II,-5"}, 1, {{0, 10000, 0}}},
    {"a plain shift= line does not reach the volumes", {"volumes=3", "shift=II,-5", "shift=7"}, 3,
     {{0, 10000, 0}}},
    {"volumes without any per-volume line have the default", {"volumes=2", "shift=7"}, 2, {{0, 10000, 0}}},
    {"the per-volume line leaves its table current", {"volumes=3", "shift=7", "shift=II,-5"}, 0,
     {{0, 10000, -5}}},
    {"volume XX", {"volumes=20", "shift=XX,12"}, 20, {{0, 10000, 12}}},
    {"volume X is not volume XX", {"volumes=20", "shift=X,12"}, 20, {{0, 10000, 0}}},
};

class ShiftForms : public ParamsTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftForms, BuildTheTable) {
    const ShiftCase& c = GetParam();
    read(c.lines);
    const PageTable& got = c.volume == 0 ? book().shift_table : book().shift_table_vol[static_cast<std::size_t>(c.volume - 1)];
    EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, ShiftForms, ::testing::ValuesIn(kShiftCases));

struct SyntaxCase {
    const char* what;
    std::string line;
    std::string message;  // UTF-8 text the console shows
};

void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.what; }

const SyntaxCase kSyntaxCases[] = {
    {"a list of one row", "shift={(0,16,5)}", "Отсутствуют скoбки"},
    {"a blank between rows", "shift={(0,16,5), (17,791,6)}", "Природа  неизвестна"},
    {"two rows without a comma", "shift={(0,16,5)(17,791,6)}", "Нет запятой между парой ско"},
    {"unbalanced brackets", "shift={(0,16,5),(17,791,6}", "Нарушен баланс скобок"},
    {"no closing pair", "shift={(0,16,5),(17,791,6)", "пары скобок\")}\""},
    {"a row without its second comma", "shift={(0,16,5),(17,791)}", "error: missing \",\""},
    {"a letter in a row", "shift={(0,16,5),(17,79a,6)}", "Error convert number"},
    {"a volume list without \"{(\"", "shift=II,{0,16,5}", "Отсутствуют скобки \"{(\""},
    {"a volume list without \")}\"", "shift=II,{(0,16,5),(17,20,1)", "Отсутствуют скобки \")}\""},
    {"a tag that names no volume of the book", "shift=IV,5", "называет том, которого в книге нет"},
    {"a per-volume line in a one-volume book", "shift=I,5", "называет том, которого в книге нет"},
};

class ShiftSyntax : public ParamsTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(ShiftSyntax, StopsWithTheMessage) {
    const SyntaxCase& c = GetParam();
    const bool volumes = c.line.find("II,") != std::string::npos || c.line.find("IV,") != std::string::npos;
    std::vector<std::string> lines;
    if (volumes) lines.push_back("volumes=3");
    lines.push_back(c.line);
    EXPECT_EQ(stop_of([&] { read(lines); }), platform::ExitStatus::error) << c.what;
    EXPECT_NE(console_text().find(c.message), std::string::npos) << c.what << "\n" << console_text();
}

INSTANTIATE_TEST_SUITE_P(Lines, ShiftSyntax, ::testing::ValuesIn(kSyntaxCases));

TEST_F(ParamsTest, TheNatureMessageListsTheCounts) {
    EXPECT_EQ(stop_of([&] { read({"shift={(0,16,5), (17,791,6)}"}); }), platform::ExitStatus::error);
    const std::string out = console_text();
    EXPECT_NE(out.find("),(      =0"), std::string::npos) << out;
    EXPECT_NE(out.find("(        =2"), std::string::npos) << out;
}

TEST_F(ParamsTest, LoadingAVolumeMakesItsTablesCurrent) {
    read({"volumes=2", "shift=I,3", "shift=II,{(0,10,1),(11,500,2)}", "not_numbered_pages=II,{(10,2),(50,1)}"});
    load_volume_tables(2);
    EXPECT_EQ(book().shift_table, rows({{0, 10, 1}, {11, 500, 2}}));
    EXPECT_EQ(book().ishift_table, rows({{0, 10, 0}, {11, 50, 2}, {51, 10000, 3}}));
    load_volume_tables(1);
    EXPECT_EQ(book().shift_table, rows({{0, 10000, 3}}));
    EXPECT_EQ(book().ishift_table, rows({{0, 10000, 0}}));
    load_volume_tables(0);   // no such volume: nothing changes
    EXPECT_EQ(book().shift_table, rows({{0, 10000, 3}}));
}

TEST_F(ParamsTest, VolumeNamesKeepTheirBlanks) {
    book().volumes = 3;
    EXPECT_EQ(FORM_ARRAY_NAME_VOLUMES("volume_name_list=t1.djvu, t2.djvu,t3.djvu,t4.djvu"), 3);
    EXPECT_EQ(book().volume_name_list[1], " t2.djvu");
    EXPECT_EQ(book().volume_name_list[2], "t3.djvu");
    EXPECT_EQ(book().volume_name_list[3], "");
}

}  // namespace
}  // namespace quillary::params
