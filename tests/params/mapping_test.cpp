// Page mapping: printed page (with its volume) to file page, and the reports
// of numbers without a file page.
#include "params_fixture.hpp"

namespace quillary::params {
namespace {

struct MapCase {
    const char* what;
    std::vector<std::string> lines;  // the parameter file
    int volume;                      // 0: a book in one file
    int printed;
    int expected;                    // 0: no file page
    int book_bias = 0;
    int absolute = 0;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.what; }

// Maps a number of the book's current line, volume and text kind.
std::optional<int> map_number(std::string_view num, std::string_view text_file_name) {
    BookParameters& b = book();
    return NOMER_SHIFT({num, b.current_volume, b.row_segments, b.text_kind, text_file_name}, b.current_text_line);
}

const std::vector<std::string> kTwoVolumes = {
    "volumes=2", "volume_name_list=t1.djvu,t2.djvu", "shift=I,3", "shift=II,{(0,10,1),(11,500,2)}"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const MapCase kMap[] = {
    {"no tables", {}, 0, 12, 12},
    {"a shift", {"shift=5"}, 0, 12, 17},
    {"a negative shift", {"shift=-2"}, 0, 12, 10},
    {"a shift list, first row", {"shift={(0,16,5),(17,791,6)}"}, 0, 16, 21},
    {"a shift list, second row", {"shift={(0,16,5),(17,791,6)}"}, 0, 17, 23},
    {"a number behind the shift list", {"shift={(0,16,5),(17,791,6)}"}, 0, 792, 0},
    {"overlapping rows: the first wins", {"shift={(0,100,1),(50,200,2)}"}, 0, 60, 61},
    {"a missing page", {"shift=3", "missing_pages=5"}, 0, 5, 8},
    {"behind a missing page", {"shift=3", "missing_pages=5"}, 0, 6, 8},
    {"behind missing pages with spread", {"shift=2", "spread=yes", "missing_pages=12-13, 40-41"}, 0, 42, 21},
    {"spread, odd", {"spread=yes"}, 0, 7, 3},
    {"spread, even", {"spread=yes"}, 0, 8, 4},
    {"two_page, odd", {"two_page=yes"}, 0, 7, 4},
    {"two_page, even", {"two_page=yes"}, 0, 8, 4},
    {"spread and two_page", {"spread=yes", "two_page=yes"}, 0, 7, 2},
    {"before unnumbered pages", {"not_numbered_pages=(120,4)"}, 0, 120, 120},
    {"behind unnumbered pages", {"not_numbered_pages=(120,4)"}, 0, 121, 125},
    {"unnumbered pages chosen by the printed number", {"spread=yes", "not_numbered_pages=(10,2)"}, 0, 12, 8},
    {"shift_mode norm row", {"spread=yes", "shift_mode={(1,120,norm),(121,400,spread)}"}, 0, 100, 100},
    {"shift_mode spread row", {"shift_mode={(1,120,norm),(121,400,spread)}"}, 0, 200, 100},
    {"shift_mode two_page row", {"shift_mode={(1,120,two_page),(121,400,spread)}"}, 0, 7, 4},
    {"behind the shift_mode list", {"shift_mode={(1,120,norm),(121,400,spread)}"}, 0, 401, 0},
    {"the highest page", {}, 0, 9999, 9999},
    {"above the maximum", {"the maximum number of pages=300"}, 0, 301, 0},
    {"the number 0", {}, 0, 0, 0},
    {"a mapped page below 1", {"shift=-20"}, 0, 5, 0},
    {"a mapped page of 0", {"shift=-5"}, 0, 5, 0},
    {"a mapped page above 9999", {"shift=9990"}, 0, 20, 0},
    {"book_bias is added last", {"shift=5"}, 0, 12, 20, 3},
    {"absolute numbers take no table", {"shift=5", "spread=yes"}, 0, 12, 14, 2, 1},
    {"absolute 0 plus bias", {}, 0, 0, 4, 4, 1},
    {"absolute 0 without bias has no page", {}, 0, 0, 0, 0, 1},
    {"volume 1", kTwoVolumes, 1, 5, 8},
    {"volume 2, first row", kTwoVolumes, 2, 5, 6},
    {"volume 2, second row", kTwoVolumes, 2, 12, 14},
    {"volume 2 behind its list", kTwoVolumes, 2, 501, 0},
    {"volume 1 keeps no unnumbered pages", plus(kTwoVolumes, {"not_numbered_pages=II,{(10,2),(50,1)}"}), 1, 11, 14},
    {"volume 2 unnumbered pages", plus(kTwoVolumes, {"not_numbered_pages=II,{(10,2),(50,1)}"}), 2, 11, 15},
    {"volume 2 spread mode", plus(kTwoVolumes, {"shift_mode=II,spread"}), 2, 8, 5},
    {"volume 1 without a mode line", plus(kTwoVolumes, {"shift_mode=II,spread"}), 1, 8, 11},
    {"volume 1 takes the spread setting", plus(kTwoVolumes, {"spread=yes", "shift_mode=II,norm"}), 1, 8, 7},
    {"volume 2 mode over the spread setting", plus(kTwoVolumes, {"spread=yes", "shift_mode=II,norm"}), 2, 8, 9},
    {"volume 1 book-wide mode table",
     plus(kTwoVolumes, {"shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode=II,norm"}), 1, 50, 28},
    {"volume 2 missing pages", plus(kTwoVolumes, {"missing_pages=II,{5}"}), 2, 6, 6},
    {"volume 1 beside missing pages of volume 2", plus(kTwoVolumes, {"missing_pages=II,{5}"}), 1, 6, 9},
};

// A number right-aligned in four characters.
std::string padded(int value, char fill) {
    std::string digits = std::to_string(value);
    return std::string(4 - std::min<std::size_t>(4, digits.size()), fill) + digits;
}

class Mapping : public ParamsTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(Mapping, GivesTheFilePage) {
    const MapCase& c = GetParam();
    read(c.lines);
    BookParameters& b = book();
    if (c.volume != 0) {
        load_volume_tables(c.volume);
        b.current_volume = c.volume;
    }
    b.book_bias = c.book_bias;
    b.absolute_page_number = c.absolute;
    b.text_kind = params::TextKind::contents;
    b.current_text_line = "Глава~1~~~" + std::to_string(c.printed);
    const std::string field = padded(c.printed, '0') + "      ";
    std::string num = field;
    const std::optional<int> page = map_number(num, "content_book.txt");
    if (c.expected == 0) {
        EXPECT_EQ(page, std::nullopt) << c.what << ": " << page.value_or(0);
        EXPECT_EQ(num, field) << c.what;
    } else {
        EXPECT_TRUE(page.has_value()) << c.what << "\n" << console_text();
        EXPECT_EQ(page, c.expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, Mapping, ::testing::ValuesIn(kMap));

class Reports : public ParamsTest {
protected:
    std::vector<std::string> report() {
        std::vector<std::string> out;
        const std::string all =
            platform::cp1251_to_utf8(quillary::testing::read_bytes(dir_.file("Error_value_of_a_page.txt")));
        std::size_t start = 0;
        for (std::size_t nl = all.find('\n'); nl != std::string::npos; nl = all.find('\n', start)) {
            out.push_back(all.substr(start, nl - start));
            start = nl + 1;
        }
        return out;
    }
    std::optional<int> map(int printed) {
        std::string num = std::to_string(printed);
        num.resize(10, ' ');
        return map_number(num, "index_book.txt");
    }
};

TEST_F(Reports, ATableMissBlock) {
    read({"volumes=2", "shift=II,{(0,10,1),(11,500,2)}"});
    load_volume_tables(2);
    BookParameters& b = book();
    b.current_volume = 2;
    b.text_kind = params::TextKind::index;
    b.row_segments = {{2, 12, 30}, {1, 1, 12}};
    b.current_text_line = "term~I,~5~II,~777";
    EXPECT_EQ(map(777), std::nullopt);
    EXPECT_EQ(b.page_error_report_written, 1);
    const std::vector<std::string> expected = {
        "     0    10     1",
        "    11   500     2",
        "Встретился номер страницы вне пределов параметрa  shift=",
        "i= 777 min,max=  11  500 j=   3  qs=   2",
        "proceed_curr_vol=   2",
        "   2  12  30",
        "   1   1  12",
        "term~I,~5~II,~777",
        "to read file=index_book.txt",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(pauses(), 1u);
}

TEST_F(Reports, ASpreadModeMissBlockAlignsTheName) {
    read({"shift_mode={(1,120,norm),(121,400,spread)}"});
    book().current_text_line = "x 500";
    map(500);
    const std::vector<std::string> got = report();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[2], "Встретился номер страницы вне пределов параметрa shift_mode");
    EXPECT_EQ(got[3], "i= 500 min,max= 121  400 j=   3 qms=   2");
    EXPECT_EQ(got[6], "to read file=" + std::string(80 - 14, ' ') + "index_book.txt");
}

TEST_F(Reports, ALongNameContinuesOnFurtherLines) {
    read({"shift={(0,16,5),(17,791,6)}"});
    const std::string name(100, 'n');
    std::string num = "0900      ";
    map_number(num, name);
    const std::vector<std::string> got = report();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[got.size() - 2], "to read file=" + std::string(80, 'n'));
    EXPECT_EQ(got.back(), std::string(12, ' ') + std::string(20, 'n'));
}

TEST_F(Reports, ARangeBlock) {
    read({"the maximum number of pages=300"});
    BookParameters& b = book();
    b.text_kind = params::TextKind::contents;
    b.current_text_line = platform::utf8_to_cp1251("Глава~5~~~~301~~end");
    const std::optional<int> page = map(301);
    const std::vector<std::string> expected = {
        "Текстовый файл оглавления \"content_...\", строка :  ",
        "Глава 5    301  end",
        "Номер страницы=  301",
        "Этот номер вне допустимого диапазона значений: 1   -   300",
        "    Поэтому для этого номера гиперссылка не вставлена",
        " ",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(b.current_text_line, platform::utf8_to_cp1251("Глава 5    301  end")) << "the line loses its ~ in place";
    EXPECT_EQ(b.page_error_report_written, 0);
    EXPECT_EQ(page, std::nullopt);
}

// A printed number of five or more digits is read whole: out of range
// however it begins, shown whole, and above 9999 even where the parameter
// file allows more pages (a link shows four digits).
TEST_F(Reports, ANumberOfFiveOrMoreDigitsIsOutOfRangeAndShownWhole) {
    struct Case {
        std::vector<std::string> lines;
        std::string number;  // the number field
        std::string shown;   // its "Номер страницы=" line
        std::string maximum; // the range line
    };
    const Case cases[] = {
        {{}, "10000     ", "Номер страницы=10000", "Этот номер вне допустимого диапазона значений: 1   -  9999"},
        {{}, "123456    ", "Номер страницы=123456", "Этот номер вне допустимого диапазона значений: 1   -  9999"},
        {{}, "12345678901234567890", "Номер страницы=12345678901234567890",
         "Этот номер вне допустимого диапазона значений: 1   -  9999"},
        {{"the maximum number of pages=20000", "shift=-5000"}, "10000     ", "Номер страницы=10000",
         "Этот номер вне допустимого диапазона значений: 1   -  9999"},
    };
    for (const Case& c : cases) {
        quillary::testing::reset_all_areas();
        book().name_base = "book";
        read(c.lines);
        BookParameters& b = book();
        b.text_kind = params::TextKind::contents;
        b.current_text_line = "x~" + c.number;
        std::string num = c.number;
        EXPECT_EQ(map_number(num, "content_book.txt"), std::nullopt) << c.number;
        const std::vector<std::string> got = report();
        EXPECT_NE(std::find(got.begin(), got.end(), c.shown), got.end()) << c.number;
        EXPECT_NE(std::find(got.begin(), got.end(), c.maximum), got.end()) << c.number;
        EXPECT_NE(console_text().find(c.shown), std::string::npos) << c.number;
    }
    // Leading zeros are no digits of the number: 01234 is page 1234.
    quillary::testing::reset_all_areas();
    read({});
    std::string num = "01234     ";
    EXPECT_EQ(map_number(num, "content_book.txt"), 1234);
}

TEST_F(Reports, AFilePageOutOfRangeBlock) {
    read({"shift=-20"});
    BookParameters& b = book();
    b.current_volume = 0;
    b.current_text_line = platform::utf8_to_cp1251("Введение 5");
    map(5);
    const std::vector<std::string> expected = {
        "Номер страницы=    5",
        "Номер страницы файла=-15",
        "Номер страницы файла вне допустимого диапазона значений: 1   - 9999",
        "proceed_curr_vol=   0",
        "Введение 5",
        "to read file=index_book.txt",
        "    Поэтому для этого номера гиперссылка не вставлена",
        " ",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(b.page_error_report_written, 1);
}

// The pages of the book file a link opens, where they are known: a file page
// past the last of them has no link, each volume against its own file.
TEST_F(Reports, AFilePagePastTheBooksEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int volume;
        int printed;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"the book's last page", {"shift=1"}, 0, 19, 20},
        {"one past it", {"shift=1"}, 0, 20, std::nullopt},
        {"a volume's last page", kTwoVolumes, 2, 2, 3},
        {"one past a volume's end", kTwoVolumes, 2, 3, std::nullopt},
        {"another volume has more pages", kTwoVolumes, 1, 17, 20},
    };
    for (const Case& c : cases) {
        quillary::testing::reset_all_areas();
        read(c.lines);
        BookParameters& b = book();
        // The book of one file has 20 pages; volume 1 20, volume 2 3.
        count_file_pages(0, 20, "файл book.djvu");
        count_file_pages(1, 20, "файл тома 1 t1.djvu");
        count_file_pages(2, 3, "файл тома 2 t2.djvu");
        if (c.volume != 0) {
            load_volume_tables(c.volume);
            b.current_volume = c.volume;
        }
        b.current_text_line = "x";
        EXPECT_EQ(map(c.printed), c.expected) << c.what;
        EXPECT_EQ(b.page_error_report_written, c.expected ? 0 : 1) << c.what;
    }
}

TEST_F(Reports, AFilePagePastTheBooksEndBlock) {
    read({"shift=1"});
    BookParameters& b = book();
    count_file_pages(0, 20, platform::utf8_to_cp1251("файл Итоги.djvu"));
    b.current_text_line = platform::utf8_to_cp1251("Глава~3.~Итоги~30");
    EXPECT_EQ(map(30), std::nullopt);
    const std::vector<std::string> expected = {
        "Номер страницы=   30",
        "Номер страницы файла=31",
        "Номер страницы файла вне допустимого диапазона значений: 1   - 20",
        "Страниц в книге (файл Итоги.djvu): 20",
        "proceed_curr_vol=   0",
        "Глава~3.~Итоги~30",
        "to read file=index_book.txt",
        "    Поэтому для этого номера гиперссылка не вставлена",
        " ",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_NE(console_text().find("Страниц в книге (файл Итоги.djvu): 20"), std::string::npos) << console_text();
    EXPECT_EQ(pauses(), 1u);
    // Pages not counted: only 9999 holds.
    b.file_pages[0] = BookFilePages{};
    EXPECT_EQ(map(30), 31);
}

TEST_F(Reports, TheFirstReportStartsTheFileAfreshAndLaterOnesAppend) {
    quillary::testing::write_bytes(dir_.file("Error_value_of_a_page.txt"), "old report\n");
    read({"shift={(0,16,5),(17,791,6)}"});
    book().current_text_line = "x";
    map(800);
    const std::size_t one = report().size();
    EXPECT_NE(report().front(), "old report");
    map(900);
    EXPECT_EQ(report().size(), 2 * one);
}

TEST_F(Reports, OnlyTheFirstTableMissPausesButEveryRangeErrorDoes) {
    read({"shift={(0,16,5),(17,791,6)}", "the maximum number of pages=5000"});
    book().current_text_line = "x";
    map(800);
    map(900);
    EXPECT_EQ(pauses(), 1u);
    map(6000);
    map(7000);
    EXPECT_EQ(pauses(), 3u);
    EXPECT_NE(console_text().find("В дальнейшем при наступлениии подобных ситуаций пауз"), std::string::npos);
}

TEST_F(Reports, OnlyTheFirstFilePageRangeReportPauses) {
    read({"shift=-20"});
    book().current_text_line = "x";
    map(3);
    map(4);
    EXPECT_EQ(pauses(), 1u);
}

TEST_F(Reports, TheRangeReportOfZeroSpellsItsOwnWord) {
    book().current_text_line = "x 0";
    map(0);
    EXPECT_NE(console_text().find("Для таких номероров страниц"), std::string::npos);
    EXPECT_EQ(book().maximum_number_of_pages, 9999);
}

TEST_F(Reports, AnInvalidModeStopsTheRun) {
    read({"shift_mode={(1,10,3),(11,20,0)}"});
    book().current_text_line = "x";
    EXPECT_TRUE(map(15).has_value());
    EXPECT_EQ(stop_of([&] { map(5); }), platform::ExitStatus::error);
    EXPECT_NE(console_text().find("Параметр в shift_mode отличный от norm=0,two_page=2,spread=1"), std::string::npos);
}

TEST_F(Reports, AnEmptyShiftTableMissesEveryNumber) {
    store_generation_defaults();
    EXPECT_EQ(map(12), std::nullopt);
    EXPECT_NE(report()[1].find("i=  12 min,max=   0    0 j=   1  qs=   0"), std::string::npos);
}

}  // namespace
}  // namespace quillary::params
