// A refused parameter file names the file and the line at fault, once,
// before the pause that ends the run; its own messages stay as they were.
#include "params_fixture.hpp"
#include "params/shift_tables.hpp"
#include "text/console.hpp"

namespace quillary::params {
namespace {

struct PlaceCase {
    const char* what;
    std::vector<std::string> lines;  // UTF-8
    int record;                      // 1-based line the refusal names
    std::string shown;               // a UTF-8 text of the refusal's own messages
    bool shift_only = false;         // read by GET_SHIFT instead of GET_PARAMETERS
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const PlaceCase kPlaces[] = {
    {"a remark behind a number", {"// comment", "", "bookmarks=1 // outline"}, 3, "Error convert number"},
    {"letters in a number", {" Locate_doc=local", "displacement=abc"}, 2, "Error convert number"},
    {"a letter in a shift list", {" shift={(0,16,5),(17,79a,6)}", " bookmarks=1"}, 1, "Error convert number"},
    {"a letter in a per-volume shift",
     {" volumes=2", " volume_name_list=a.djvu,b.djvu", " shift=II,5x"}, 3, "Error convert number"},
    {"an unclosed shift list", {" bookmarks=1", " shift={(1,10,2),(11,900,3)", " spread=no"}, 2,
     "Нeт  пары скобок\")}\""},
    {"a shift list of one number", {" shift={5}"}, 1, "Error convert number"},
    {"a shift list of unknown nature", {" shift={(1,2,3)),((4,5,6)}"}, 1, "Природа  неизвестна"},
    {"unbalanced brackets in a shift list", {"", " shift={(1,2,3)),(4,5,6)}"}, 2, "Нарушен баланс скобок"},
    {"an unclosed spread-mode list", {" spread=yes", " shift_mode={(1,10,norm),(11,20,spread)"}, 2,
     "Нeт  пары скобок\")}\""},
    {"an unbalanced unnumbered-pages list", {"", " not_numbered_pages=(120,4),(300,2"}, 2,
     "неравенство числа скобок"},
    {"an unnumbered-pages pair of one number", {" not_numbered_pages=(120)"}, 1, "чисел прочитано"},
    {"a volume tag beyond volumes=",
     {" volumes=2", " volume_name_list=a.djvu,b.djvu", "// tables", " shift=IV,5"}, 4,
     "строка называет том, которого в книге нет"},
    {"a volume count above 20", {" bookmarks=1", " volumes=25"}, 2, "число томов должно быть от 0 до 20"},
    {"too few volume names", {"volumes=3", "volume_name_list=a.djvu,b.djvu"}, 2, "name_volumes  .lt. volumes"},
    {"an empty book file name", {"file_name_book_djvu=   "}, 1, "Пусто в имени файла книги"},
    {"another book extension", {"bookmarks=1", "file_name_book_djvu=kniga.djvu.bak"}, 2, "file extension=.bak"},
    {"a single quote in Link_to_Catalog", {"bookmarks=1", "Link_to_Catalog=\"Catalog.djvu"}, 2,
     "О ш и б о ч н о е задание"},
    // Missing-page lists are read again after the file: they name their own line.
    {"a range without its end", {"missing_pages=5-", "bookmarks=1", "spread=no"}, 1, "not found near number2"},
    {"an odd run of pages in a spread book", {"spread=yes", "missing_pages=5", "bookmarks=1"}, 2,
     "страницы удаляются парами"},
    {"a per-volume list without its brace",
     {"volumes=2", "volume_name_list=a.djvu,b.djvu", "missing_pages=I,{3}", "missing_pages=II,3,4", "spread=no"}, 4,
     "Отсутствуют скобки \"{\""},
    {"a per-volume range without its end",
     {"volumes=2", "volume_name_list=a.djvu,b.djvu", "missing_pages=II,{3-}", "missing_pages=I,{5}"}, 3,
     "not found near number2"},
    {"GET_SHIFT: letters in a shift", {"volumes=0", " shift=abc"}, 2, "Error convert number", true},
    {"GET_SHIFT: an unclosed shift list", {" shift={(1,10,2)"}, 1, "Нeт  пары скобок\")}\"", true},
};

class RefusalPlace : public ParamsTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    // The console record that names the file and the line.
    std::string where(int record) const {
        std::string text = std::string("Файл параметров "_w) + dir_.file("param_book.txt") +
                           std::string(", строка "_w) + std::to_string(record);
        text::ANSII_OEM(text, static_cast<int>(text.size()));
        return " " + text;
    }
    void read_case(const PlaceCase& c) {
        const std::string path = write_param(c.lines);
        if (c.shift_only)
            GET_SHIFT(path);
        else
            GET_PARAMETERS(path);
    }
    // Positions of the records that mention the parameter file.
    std::vector<std::size_t> mentions() const {
        std::vector<std::size_t> at;
        std::string label("Файл параметров "_w);
        text::ANSII_OEM(label, static_cast<int>(label.size()));
        for (std::size_t k = 0; k < console_.records().size(); ++k)
            if (console_.records()[k].text.find(label) != std::string::npos) at.push_back(k);
        return at;
    }
};

TEST_P(RefusalPlace, NamesTheFileAndTheLineOnce) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(stop_of([&] { read_case(c); }), platform::ExitStatus::error);
    EXPECT_NE(console_text().find(c.shown), std::string::npos) << console_text();
    const std::vector<std::size_t> at = mentions();
    ASSERT_EQ(at.size(), 1u) << console_text();
    EXPECT_EQ(console_.records()[at[0]].text, where(c.record)) << console_text();
}

// With no answer for the pause the run ends there: the file and the line
// were named before it, not on the way out.
TEST_P(RefusalPlace, NamesThemBeforeThePause) {
    const PlaceCase& c = GetParam();
    answers(0);
    EXPECT_EQ(stop_of([&] { read_case(c); }), platform::ExitStatus::input);
    const std::vector<std::size_t> at = mentions();
    ASSERT_EQ(at.size(), 1u) << console_text();
    EXPECT_LT(at[0] + 1, console_.records().size()) << "the pause's prompt follows\n" << console_text();
    EXPECT_EQ(pauses(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusalPlace, ::testing::ValuesIn(kPlaces));

// The file and the line are named exactly when the number reader refuses the
// value: the same rules decide both.
TEST_F(ParamsTest, TheNumberReaderAndThePlaceAgree) {
    struct Value {
        const char* text;
        bool number;
    };
    const Value values[] = {
        {" 42 ", true},      {"-7", true},      {"1 2", true},     {"", true},         {"+", true},
        {"- 5", true},       {"123456789", false}, {"123456a", false}, {"5-", false},      {"--5", false},
        {"+-5", false},      {"3.5", false},    {"12a", false},    {"12345a", false},  {"\t5", false},
    };
    std::string label("Файл параметров "_w);
    text::ANSII_OEM(label, static_cast<int>(label.size()));
    for (const Value& v : values) {
        quillary::testing::reset_all_areas();
        console_.clear();
        const auto status = stop_of([&] { read({std::string("displacement=") + v.text}); });
        EXPECT_EQ(!status, v.number) << "'" << v.text << "'";
        EXPECT_EQ(console_.contains(label), !v.number) << "'" << v.text << "'\n" << console_text();
    }
}

TEST_F(ParamsTest, AFileThatReadsWellNamesNothing) {
    read({"// shift={(1,10,2)", " volumes=2", " volume_name_list=a.djvu,b.djvu", " shift=I,3", " shift=II,{(0,9,1),(10,900,2)}",
          " not_numbered_pages=I,{(12,2)}", " missing_pages=II,{40-41}", " bookmarks= 0", " displacement=-3"});
    std::string label("Файл параметров "_w);
    text::ANSII_OEM(label, static_cast<int>(label.size()));
    EXPECT_FALSE(console_.contains(label)) << console_text();
    EXPECT_EQ(pauses(), 0u);
}

// Outside a read of the file the list routines have no file to name.
TEST_F(ParamsTest, AListRefusedOutsideTheReaderNamesNoFile) {
    EXPECT_EQ(stop_of([] { FORM_PARAMETER_TABLE_SHIFT("shift={(1,10,2)"); }), platform::ExitStatus::error);
    std::string label("Файл параметров "_w);
    text::ANSII_OEM(label, static_cast<int>(label.size()));
    EXPECT_FALSE(console_.contains(label)) << console_text();
}

}  // namespace
}  // namespace quillary::params
