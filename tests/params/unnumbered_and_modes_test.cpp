// Unnumbered-page tables (not_numbered_pages=) and spread-mode tables (shift_mode=).
#include "params_fixture.hpp"
#include "params/spread_modes.hpp"

namespace quillary::params {
namespace {

enum class Table { ishift, ishift_vol, mode, mode_vol };

struct TableCase {
    const char* what;
    std::vector<std::string> lines;
    Table table;
    int volume;
    std::vector<PageRow> expected;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.what; }

const TableCase kTables[] = {
    {"one pair", {"not_numbered_pages=(120,4)"}, Table::ishift, 0, {{0, 120, 0}, {121, 10000, 4}}},
    {"two pairs accumulate", {"not_numbered_pages=(120,4),(300,2)"}, Table::ishift, 0,
     {{0, 120, 0}, {121, 300, 4}, {301, 10000, 6}}},
    {"blanks do not matter", {"not_numbered_pages=( 120 , 4 )"}, Table::ishift, 0, {{0, 120, 0}, {121, 10000, 4}}},
    {"a minus sign is ignored", {"not_numbered_pages=(120,-4)"}, Table::ishift, 0, {{0, 120, 0}, {121, 10000, 4}}},
    {"a list without \"(\" changes nothing", {"not_numbered_pages=(120,4)", "not_numbered_pages=300,2)"},
     Table::ishift, 0, {{0, 120, 0}, {121, 10000, 4}}},
    {"the key in column 4 is passed over", {"   not_numbered_pages=(120,4)"}, Table::ishift, 0, {}},
    {"the key in column 3 counts", {"  not_numbered_pages=(120,4)"}, Table::ishift, 0,
     {{0, 120, 0}, {121, 10000, 4}}},
    {"the last line wins", {"not_numbered_pages=(120,4)", "not_numbered_pages=(10,1)"}, Table::ishift, 0,
     {{0, 10, 0}, {11, 10000, 1}}},
    {"a volume's list", {"volumes=3", "not_numbered_pages=II,{(10,2),(50,1)}"}, Table::ishift_vol, 2,
     {{0, 10, 0}, {11, 50, 2}, {51, 10000, 3}}},
    {"another volume keeps no unnumbered pages", {"volumes=3", "not_numbered_pages=II,{(10,2),(50,1)}"},
     Table::ishift_vol, 3, {{0, 10000, 0}}},
    {"a volume's list without braces is not read", {"volumes=3", "not_numbered_pages=II,(10,2)"},
     Table::ishift_vol, 2, {{0, 10000, 0}}},
    {"modes as words", {"shift_mode={(1,120,norm),(121,400,spread)}"}, Table::mode, 0, {{1, 120, 0}, {121, 400, 1}}},
    {"modes as digits", {"shift_mode={(1,120,0),(121,400,1),(401,999,2)}"}, Table::mode, 0,
     {{1, 120, 0}, {121, 400, 1}, {401, 999, 2}}},
    {"two_page word", {"shift_mode={(1,10,two_page),(11,20,norm)}"}, Table::mode, 0, {{1, 10, 2}, {11, 20, 0}}},
    {"a mode 3 is stored", {"shift_mode={(1,10,3),(11,20,0)}"}, Table::mode, 0, {{1, 10, 3}, {11, 20, 0}}},
    {"a single word without a volume changes nothing", {"shift_mode=spread"}, Table::mode, 0, {}},
    {"a volume's mode", {"volumes=2", "shift_mode=II,spread"}, Table::mode_vol, 2, {{0, 10000, 1}}},
    {"a volume's mode is current after the read", {"volumes=2", "shift_mode=II,spread"}, Table::mode, 0,
     {{0, 10000, 1}}},
    {"a volume's mode list", {"volumes=2", "shift_mode=I,{(1,50,norm),(51,900,two_page)}"}, Table::mode_vol, 1,
     {{1, 50, 0}, {51, 900, 2}}},
};

class PageTables : public ParamsTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(PageTables, BuildTheTable) {
    const TableCase& c = GetParam();
    read(c.lines);
    const BookParameters& b = book();
    const auto v = static_cast<std::size_t>(std::max(c.volume - 1, 0));
    const PageTable& got = c.table == Table::ishift       ? b.ishift_table
                           : c.table == Table::ishift_vol ? b.ishift_table_vol[v]
                           : c.table == Table::mode       ? b.shift_mode_table
                                                          : b.shift_mode_table_vol[v];
    EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, PageTables, ::testing::ValuesIn(kTables));

struct TableStopCase {
    const char* what;
    std::vector<std::string> lines;
    std::string shown;
    std::size_t pauses;
};

void PrintTo(const TableStopCase& c, std::ostream* os) { *os << c.what; }

const TableStopCase kTableStops[] = {
    {"three numbers for two pairs", {"not_numbered_pages=(120,4),(300)"}, "3. Error in \"List not numbered pages:\"", 1},
    {"a pair without its second number", {"not_numbered_pages=(5)"}, "чисел прочитано", 1},
    {"a line that ends after \"=\"", {"not_numbered_pages="}, "shift_insert_not_numbered_pages", 0},
    {"no brackets at all", {"not_numbered_pages=120,4"}, "нет  скобок", 1},
    {"more \"(\" than \")\"", {"not_numbered_pages=(120,4),(300,2"}, "неравенство числа скобок", 1},
    {"one pair with two \")\"", {"not_numbered_pages=(120,4))"}, "скобки \")\"  или \",\"", 2},
    {"a volume list without \")}\"", {"volumes=2", "not_numbered_pages=II,{(10,2),(50,1)"},
     "Отсутствуют скобки \")}\"", 1},
    {"a volume list without \"{(\"", {"volumes=2", "not_numbered_pages=II,{10,2}"}, "Отсутствуют скобки \"{(\"", 1},
    {"a tag naming no volume", {"volumes=2", "not_numbered_pages=III,{(10,2),(50,1)}"}, "которого в книге нет", 1},
    {"one interval of modes", {"shift_mode={(1,400,spread)}"}, "Отсутствуют скoбки", 1},
    {"a mode word in capitals", {"shift_mode={(1,120,norm),(121,400,Spread)}"}, "Error convert number", 1},
    {"normal becomes 0al", {"shift_mode={(1,120,normal),(121,400,spread)}"}, "Error convert number", 1},
    {"\")(\" after the list", {"shift_mode={(1,120,norm),(121,400,spread)} )("}, "Нет запятой между парой ско", 1},
    {"a mode row without its commas", {"shift_mode={(1,120 norm),(121,400,spread)}"}, "error: missing \",\"", 1},
    {"a volume mode naming no volume", {"volumes=2", "shift_mode=V,spread"}, "которого в книге нет", 1},
};

class TableStops : public ParamsTest, public ::testing::WithParamInterface<TableStopCase> {};

TEST_P(TableStops, StopWithTheMessage) {
    const TableStopCase& c = GetParam();
    EXPECT_EQ(stop_of([&] { read(c.lines); }), platform::ExitStatus::error) << c.what;
    EXPECT_NE(console_text().find(c.shown), std::string::npos) << c.what << "\n" << console_text();
    EXPECT_EQ(pauses(), c.pauses) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, TableStops, ::testing::ValuesIn(kTableStops));

TEST_F(ParamsTest, ModeWordsBecomeDigitsEverywhereInTheLine) {
    EXPECT_EQ(REPLACE_NORM_SPREAD_TWO_PAGE_012("shift_mode={(1,9,normal),(10,20,spread),(21,30,two_page)}   "),
              "shift_mode={(1,9,0al),(10,20,1),(21,30,2)}");
}

TEST_F(ParamsTest, AVolumeWithoutAModeLineUsesTheBookTableOrTheSettings) {
    read({"volumes=3", "shift_mode=II,spread"});
    load_volume_tables(2);
    EXPECT_EQ(book().shift_mode_table, rows({{0, 10000, 1}}));
    load_volume_tables(1);
    EXPECT_TRUE(book().shift_mode_table.empty());

    quillary::testing::reset_all_areas();
    read({"volumes=3", "shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode=III,two_page"});
    load_volume_tables(1);
    EXPECT_EQ(book().shift_mode_table, rows({{1, 100, 1}, {101, 9999, 0}}));
    load_volume_tables(3);
    EXPECT_EQ(book().shift_mode_table, rows({{0, 10000, 2}}));
}

TEST_F(ParamsTest, PerVolumeRowsAreShownOnTheConsole) {
    read({"volumes=3", "not_numbered_pages=II,{(10,2),(50,1)}"});
    EXPECT_NE(console_text().find("51  10000  3  curr_vol=2"), std::string::npos) << console_text();
    EXPECT_EQ(book().not_numbered_pages_vol, 1);
}

}  // namespace
}  // namespace quillary::params
