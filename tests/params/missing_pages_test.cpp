// Missing pages: tables derived from missing_pages= lists.
#include <chrono>

#include "params_fixture.hpp"
#include "params/missing_pages.hpp"

namespace quillary::params {
namespace {

struct DeriveCase {
    const char* list;
    int base;
    int spread;
    std::string text;
};

void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.list; }

const DeriveCase kDerive[] = {
    {"5", 3, 0, "shift={(1,5,3),(6,9999,2)}"},
    {"5-7", 3, 0, "shift={(1,7,3),(8,9999,0)}"},
    {"5 - 7", 3, 0, "shift={(1,7,3),(8,9999,0)}"},
    {"5, 10-11", 3, 0, "shift={(1,5,3),(6,11,2),(12,9999,0)}"},
    {"{9998}", 3, 0, "shift={(1,9999,3)}"},
    {"12-13, 40-41", 2, 1, "shift={(1,13,2),(14,41,1),(42,9999,0)}"},
    {"3, 1-2", 4, 0, "shift={(1,3,4),(4,9999,1)}"},
    {"7-5", 3, 0, "shift={(1,9999,3)}"},
    {"10; 20 {30}", 0, 0, "shift={(1,10,0),(11,20,-1),(21,30,-2),(31,9999,-3)}"},
    {"30, 10, 20", 0, 0, "shift={(1,10,0),(11,20,-1),(21,30,-2),(31,9999,-3)}"},
    {"5, 5, 4-6", 0, 0, "shift={(1,6,0),(7,9999,-3)}"},
    {"", 6, 0, "shift={(1,9999,6)}"},
    {"missing_pages=8", 0, 0, "shift={(1,8,0),(9,9999,-1)}"},
    {"12345", 0, 0, "shift={(1,1234,0),(1235,9999,-1)}"},
};

class DeriveTable : public ParamsTest, public ::testing::WithParamInterface<DeriveCase> {};

TEST_P(DeriveTable, GivesTheShiftText) {
    const DeriveCase& c = GetParam();
    book().spread = c.spread;
    const DerivedShift d = DEL_SHIFT(c.base, TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(c.list));
    EXPECT_EQ(d.text, c.text) << c.list;
    EXPECT_EQ(d.rows.back().last, 9999);
}

INSTANTIATE_TEST_SUITE_P(Lists, DeriveTable, ::testing::ValuesIn(kDerive));

struct ListErrorCase {
    const char* list;
    int spread;
    std::string shown;
};

void PrintTo(const ListErrorCase& c, std::ostream* os) { *os << c.list; }

const ListErrorCase kListErrors[] = {
    {"5 -  7", 0, "not found near number2"},
    {"-7", 0, "not found near number1"},
    {"5,-7", 0, "В этом тексте ошибка:"},
    {"5-,7", 0, "В этом тексте ошибка:"},
    {"12-14", 1, "Порядковый номер числа в списке удаления"},
};

class ListErrors : public ParamsTest, public ::testing::WithParamInterface<ListErrorCase> {};

TEST_P(ListErrors, StopTheRun) {
    const ListErrorCase& c = GetParam();
    book().spread = c.spread;
    EXPECT_EQ(stop_of([&] { DEL_SHIFT(0, TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(c.list)); }),
              platform::ExitStatus::error);
    EXPECT_NE(console_text().find(c.shown), std::string::npos) << console_text();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListErrors, ::testing::ValuesIn(kListErrors));

TEST_F(ParamsTest, TheSpreadErrorShowsThePositionOfTheOddRun) {
    book().spread = 1;
    EXPECT_TRUE(stop_of([&] { DEL_SHIFT(0, TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES("4-5, 12-14")); }));
    bool position = false;
    for (const std::string& l : console_.lines()) position = position || l == " 5";
    EXPECT_TRUE(position) << console_text();
}

TEST_F(ParamsTest, MissingPagesReplaceTheShiftTable) {
    read({"shift=3", "missing_pages=5"});
    EXPECT_EQ(book().shift_table, rows({{1, 5, 3}, {6, 9999, 2}}));
}

TEST_F(ParamsTest, OnlyTheFirstRowsShiftIsTheBase) {
    read({"shift={(0,16,5),(17,791,6)}", "   missed_pages=20"});
    EXPECT_EQ(book().shift_table, rows({{1, 20, 5}, {21, 9999, 4}}));
}

TEST_F(ParamsTest, TheKeyCountsUpToColumnFive) {
    read({"shift=3", "     missing_pages=5"});
    EXPECT_EQ(book().shift_table, rows({{0, 10000, 3}}));
}

TEST_F(ParamsTest, ALaterListOfAOneVolumeBookIsIgnoredWithAWarning) {
    read({"missing_pages=5", "missing_pages=7"});
    EXPECT_EQ(book().shift_table, rows({{1, 5, 0}, {6, 9999, -1}}));
    EXPECT_NE(console_text().find("Эта строка не учитывается"), std::string::npos);
    EXPECT_NE(console_text().find("missing_pages=7"), std::string::npos);
}

TEST_F(ParamsTest, EveryVolumeGetsADerivedTable) {
    read({"volumes=3", "shift=I,1", "shift=II,{(0,100,2),(101,500,4)}", "shift=III,3", "missing_pages=II,{5}"});
    EXPECT_EQ(book().shift_table_vol[0], rows({{1, 9999, 1}}));
    EXPECT_EQ(book().shift_table_vol[1], rows({{1, 5, 2}, {6, 9999, 1}}));
    EXPECT_EQ(book().shift_table_vol[2], rows({{1, 9999, 3}}));
    const std::string out = console_text();
    EXPECT_NE(out.find("missing_pages=I,{9998}"), std::string::npos);
    EXPECT_NE(out.find("missing_pages=III,{9998}"), std::string::npos);
    EXPECT_NE(out.find("data for transformation_of_... =5"), std::string::npos);
    EXPECT_NE(out.find("Том 2"), std::string::npos);
    EXPECT_NE(out.find("shift={(1,5,2),(6,9999,1)}"), std::string::npos);
}

TEST_F(ParamsTest, VolumesAddedAfterTheFirstListGetTheirTablesToo) {
    read({"volumes=2", "missing_pages=II,{5}", "volumes=3", "missing_pages=III,{7}"});
    EXPECT_EQ(book().shift_table_vol[1], rows({{1, 5, 0}, {6, 9999, -1}}));
    EXPECT_EQ(book().shift_table_vol[2], rows({{1, 7, 0}, {8, 9999, -1}}));
    EXPECT_NE(console_text().find("missing_pages=III,{9998}"), std::string::npos);
}

TEST_F(ParamsTest, AMultiVolumeLineWithoutBracesStops) {
    EXPECT_EQ(stop_of([&] { read({"volumes=2", "missing_pages=II,5"}); }), platform::ExitStatus::error);
    EXPECT_NE(console_text().find("Отсутствуют скобки \"{\""), std::string::npos);
}

TEST_F(ParamsTest, AMultiVolumeLineMustNameAVolume) {
    EXPECT_EQ(stop_of([&] { read({"volumes=2", "missing_pages={5}"}); }), platform::ExitStatus::error);
    EXPECT_NE(console_text().find("missing_pages={5}"), std::string::npos);
    quillary::testing::reset_all_areas();
    EXPECT_EQ(stop_of([&] { read({"volumes=2", "missing_pages=IV,{5}"}); }), platform::ExitStatus::error);
}

TEST_F(ParamsTest, LongListsAreDerivedQuickly) {
    std::string list = "missing_pages=";
    for (int p = 2; p <= 9998; p += 2) list += std::to_string(p) + ",";
    list += "1-9000";  // every page once more, through a range
    const auto start = std::chrono::steady_clock::now();
    read({"shift=0", list});
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent, std::chrono::seconds(2));
    // Pages 1..9000 and the even pages above; the run that holds the end mark adds no shift.
    EXPECT_EQ(book().shift_table.back(), (PageRow{9997, 9999, -9498}));
}

TEST_F(ParamsTest, RangesNamedOverAndOverAreNeverExpandedPageByPage) {
    // 10,000 copies of two long ranges: some 89 million pages if each range
    // were spelt out, two runs when the ranges are kept whole.
    std::string list = "missing_pages=";
    for (int k = 0; k < 10000; ++k) list += "1-4000, 4100-9000, ";
    const auto start = std::chrono::steady_clock::now();
    read({"shift=0", list});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(book().shift_table, rows({{1, 4000, 0}, {4001, 9000, -4000}, {9001, 9999, -8901}}));
}

}  // namespace
}  // namespace quillary::params
