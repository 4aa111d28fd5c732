// Lines written back into the parameter file, and the first-page shifts.
#include "params_fixture.hpp"
#include "params/param_file_updates.hpp"
#include "platform/file_writes.hpp"

namespace quillary::params {
namespace {

using Lines = std::vector<std::string>;

struct MarkerCase {
    const char* what;
    MarkerKey key;
    Lines before;
    Lines after;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.what; }

const MarkerCase kMarkers[] = {
    {"a marker line before name_base gets its value in place", MarkerKey::remove_leadering,
     {"file_name_book_djvu=b.djvu", "remove_leadering=no", "name_base=book", "shift=0"},
     {"file_name_book_djvu=b.djvu", "remove_leadering=yes", "name_base=book", "shift=0"}},
    {"a commented-out marker line becomes the active one", MarkerKey::remove_leadering,
     {"// remove_leadering=no (set by the program)", "name_base=book"},
     {"remove_leadering=yes", "name_base=book"}},
    {"a marker line after name_base gets a second one before it", MarkerKey::convert_string_of_index,
     {"shift=0", "name_base=book", "convert_string_of_index=yes"},
     {"shift=0", "convert_string_of_index=yes", "name_base=book", "convert_string_of_index=yes"}},
    {"the template's first lines", MarkerKey::convert_string_of_index,
     {" file_name_book_djvu=b.djvu   ", " volume_name_base=book   ", " shift=0   "},
     {" file_name_book_djvu=b.djvu   ", "convert_string_of_index=yes", " volume_name_base=book", " shift=0   "}},
    {"before volume_name_list", MarkerKey::remove_leadering,
     {"volumes=2", "volume_name_list=a.djvu,b.djvu", "name_base=book"},
     {"volumes=2", "remove_leadering=yes", "volume_name_list=a.djvu,b.djvu", "name_base=book"}},
    {"a file without an anchor line gets the marker at its end", MarkerKey::remove_leadering,
     {"shift=0", "bookmarks=1"},
     {"shift=0", "bookmarks=1", "remove_leadering=yes"}},
    {"only the first marker line is replaced", MarkerKey::remove_leadering,
     {"remove_leadering=no", "remove_leadering=no"},
     {"remove_leadering=yes", "remove_leadering=no"}},
};

class Markers : public ParamsTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, AreWrittenIntoTheFile) {
    const MarkerCase& c = GetParam();
    write_param(c.before);
    MODIFY_CONSTSNT_IN_FILE_PARAMETR(c.key, "yes");
    EXPECT_EQ(read_param(), c.after) << c.what;
    const auto done = [&] {
        return c.key == MarkerKey::convert_string_of_index ? book().convert_string_of_index : book().remove_leadering;
    };
    EXPECT_TRUE(done());
    // Read back, the step counts as done.
    quillary::testing::reset_all_areas();
    read(c.after);
    EXPECT_TRUE(done()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, Markers, ::testing::ValuesIn(kMarkers));

TEST_F(ParamsTest, MarkerWritingKeepsLongLinesAndOtherBytes) {
    const std::string long_line = "path_cont=" + std::string(9000, 'x');
    write_param({"name_base=book", long_line, "Название книги   "});
    MODIFY_CONSTSNT_IN_FILE_PARAMETR(MarkerKey::convert_string_of_index, "yes");
    EXPECT_EQ(read_param(), (Lines{"convert_string_of_index=yes", "name_base=book", long_line, "Название книги   "}));
}

TEST_F(ParamsTest, AFailedRewriteLeavesTheFileAsItWas) {
    write_param({"name_base=book", "shift=0"});
    const std::string before = quillary::testing::read_bytes(dir_.file("param_book.txt"));
    platform::inject_replace_failure(true);
    EXPECT_THROW(MODIFY_CONSTSNT_IN_FILE_PARAMETR(MarkerKey::remove_leadering, "yes"), platform::FileError);
    SUPPLEMENT_TO_PARAM("probably no pages = 4  ", 2);
    platform::inject_replace_failure(false);
    EXPECT_EQ(quillary::testing::read_bytes(dir_.file("param_book.txt")), before);
    EXPECT_FALSE(book().remove_leadering);
    // Said in Russian, the file named, and no English word of the system.
    EXPECT_NE(console_text().find("Не удалось заменить файл параметров param_book.txt: не удается заменить его: "
                                  "ошибка ввода-вывода; файл оставлен прежним"),
              std::string::npos)
        << console_text();
    EXPECT_EQ(console_text().find("Failed"), std::string::npos) << console_text();
}

TEST_F(ParamsTest, AMissingParameterFileIsNotCreatedByTheMarkerWriter) {
    EXPECT_THROW(MODIFY_CONSTSNT_IN_FILE_PARAMETR(MarkerKey::remove_leadering, "yes"), platform::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("param_book.txt")));
}

struct SupplementCase {
    const char* what;
    std::string text;
    int job2_subtask;
    Lines before;
    Lines after;
};

void PrintTo(const SupplementCase& c, std::ostream* os) { *os << c.what; }

const SupplementCase kSupplements[] = {
    {"the proposal replaces the old proposal", "probably no pages = 4  9  ", 2,
     {"name_base=book", "probably no pages = 1  ", "shift=0"},
     {"name_base=book", "probably no pages = 4  9  ", "shift=0"}},
    {"the proposal goes before a shift= line that comes first", "probably no pages = 4  9  ", 2,
     {"name_base=book", " shift=0", "probably no pages = 1"},
     {"name_base=book", "probably no pages = 4  9  ", " shift=0", "probably no pages = 1"}},
    {"a computed shift replaces the shift= line", "shift={(1,5,3),(6,9999,2)}", 1,
     {"name_base=book", "shift=3", "spread=no"},
     {"name_base=book", "shift={(1,5,3),(6,9999,2)}", "spread=no"}},
    {"unnumbered pages replace their line", "not_numbered_pages=(120,4)", 2,
     {"not_numbered_pages=(1,1)", "name_base=book"},
     {"not_numbered_pages=(120,4)", "name_base=book"}},
    {"a file with neither line gets the line at its end", "probably no pages = 4  ", 2,
     {"name_base=book", "bookmarks=1"},
     {"name_base=book", "bookmarks=1", "probably no pages = 4  "}},
};

class Supplements : public ParamsTest, public ::testing::WithParamInterface<SupplementCase> {};

TEST_P(Supplements, AreWrittenIntoTheFile) {
    const SupplementCase& c = GetParam();
    write_param(c.before);
    SUPPLEMENT_TO_PARAM(c.text, c.job2_subtask);
    EXPECT_EQ(read_param(), c.after) << c.what;
    EXPECT_NE(console_text().find("В файл param_book.txt записывается"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, Supplements, ::testing::ValuesIn(kSupplements));

TEST_F(ParamsTest, TheProposalIsAnnounced) {
    write_param({"name_base=book"});
    SUPPLEMENT_TO_PARAM("probably no pages = 4  ", 2);
    EXPECT_NE(console_text().find("список 'probably no pages' номеров страниц"), std::string::npos);
}

struct FirstShiftCase {
    const char* text;
    int volumes;
    std::optional<int> shift;
    int count;
    std::vector<std::string> list;  // the first three volume texts
};

void PrintTo(const FirstShiftCase& c, std::ostream* os) { *os << c.text; }

const FirstShiftCase kFirstShifts[] = {
    {"-3, 4, 0", 3, -3, 3, {"-3", "4", "0"}},
    {"-3, 4, 0", 2, -3, 3, {"0", "0", "0"}},
    {"5", 0, 5, 1, {"0", "0", "0"}},
    {"123456", 1, 123456, 1, {"12345", "0", "0"}},
    {"-123456,7", 2, -123456, 2, {"-1234", "7", "0"}},
    {"abc", 0, std::nullopt, 0, {"0", "0", "0"}},
    {"", 0, std::nullopt, 0, {"0", "0", "0"}},
    {"x 5", 1, std::nullopt, 1, {"5", "0", "0"}},
};

class FirstShifts : public ParamsTest, public ::testing::WithParamInterface<FirstShiftCase> {};

TEST_P(FirstShifts, AreRead) {
    const FirstShiftCase& c = GetParam();
    book().volumes = c.volumes;
    const FirstPageShift got = READ_LIST_VOL_SHIFT(c.text);
    EXPECT_EQ(got.shift, c.shift);
    EXPECT_EQ(got.count, c.count);
    const auto& l = book().volume_shift_list;
    EXPECT_EQ((std::vector<std::string>{l[0], l[1], l[2]}), c.list);
    EXPECT_EQ(console_text().find("jshift") != std::string::npos, c.shift.has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, FirstShifts, ::testing::ValuesIn(kFirstShifts));

}  // namespace
}  // namespace quillary::params
