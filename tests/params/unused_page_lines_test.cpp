// The lines of the page-table keys that the tables leave unused: a plain
// shift= in a book of volumes, a shift table of several rows beside
// missing_pages=, a key given again with another value, a line without a
// volume beside per-volume ones, a value the reader passes over. GET_PARAMETERS
// lists them (jobs 2 and 3 refuse the file); the forms that move nothing or
// are used stay off the list.
#include "params_fixture.hpp"

namespace quillary::params {
namespace {

using Why = UnusedPageLine::Why;

struct Listed {
    Why why;
    int record;
    int volume = 0;
    int other_record = 0;
    bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& l, std::ostream* os) {
    *os << "{why " << static_cast<int>(l.why) << ", line " << l.record << ", volume " << l.volume << ", other "
        << l.other_record << "}";
}

struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<Listed> listed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const std::string kVolumes = "volumes=2";
const std::string kNames = "volume_name_list=t1.djvu,t2.djvu";

const Case kCases[] = {
    // shift= without a volume in a book of volumes
    {"a plain shift in a book of volumes", {kVolumes, kNames, "shift=5"}, {{Why::plain_shift_in_volumes, 3}}},
    {"a plain shift above volumes=", {"shift=5", kVolumes, kNames}, {{Why::plain_shift_in_volumes, 1}}},
    {"a plain list beside volume lines",
     {kVolumes, kNames, "shift=I,2", "shift={(0,10,2),(11,300,4)}"},
     {{Why::plain_shift_in_volumes, 4}}},
    {"shift=0 in a book of volumes moves nothing", {kVolumes, kNames, "shift=0", "shift=I,2"}, {}},
    {"an empty shift= in a book of volumes", {kVolumes, kNames, "shift="}, {}},
    {"a list of shifts 0 in a book of volumes", {kVolumes, kNames, "shift={(0,10,0),(11,10000,0)}"}, {}},
    // a shift table of several rows beside missing_pages=
    {"rows beside missing pages", {"shift={(0,10,2),(11,300,4)}", "missing_pages=50"},
     {{Why::rows_beside_missing_pages, 1, 0, 2}}},
    {"rows below missing pages", {"missing_pages=50", "shift={(0,10,2),(11,300,4)}"},
     {{Why::rows_beside_missing_pages, 2, 0, 1}}},
    {"one shift beside missing pages", {"shift=2", "missing_pages=50"}, {}},
    {"rows without missing pages", {"shift={(0,10,2),(11,300,4)}"}, {}},
    {"a volume's rows beside its missing pages",
     {kVolumes, kNames, "shift=II,{(0,10,1),(11,500,2)}", "missing_pages=II,{5}"},
     {{Why::rows_beside_missing_pages, 3, 2, 4}}},
    {"a volume's rows beside another volume's missing pages",
     {kVolumes, kNames, "shift=I,{(0,10,1),(11,500,2)}", "missing_pages=II,{5}"},
     {{Why::rows_beside_missing_pages, 3, 1, 4}}},
    {"one shift per volume beside missing pages", {kVolumes, kNames, "shift=I,3", "shift=II,4", "missing_pages=II,{5}"},
     {}},
    // a key given again with another value
    {"shift= twice", {"shift=3", "shift=5"}, {{Why::repeated, 1, 0, 2}}},
    {"shift= twice alike", {"shift=5", "shift=5"}, {}},
    {"shift=0 then a list", {"shift=0", "shift={(0,10,2),(11,300,4)}"}, {{Why::repeated, 1, 0, 2}}},
    {"a volume's shift twice", {kVolumes, kNames, "shift=I,3", "shift=II,3", "shift=I,4"},
     {{Why::repeated, 3, 1, 5}}},
    {"not_numbered_pages= twice", {"not_numbered_pages=(120,4)", "not_numbered_pages=(130,4)"},
     {{Why::repeated, 1, 0, 2}}},
    {"a volume's not_numbered_pages= twice",
     {kVolumes, kNames, "not_numbered_pages=II,{(10,2)}", "not_numbered_pages=II,{(12,2)}"},
     {{Why::repeated, 3, 2, 4}}},
    {"a volume's missing pages twice", {kVolumes, kNames, "missing_pages=II,{5}", "missing_pages=II,{6}"},
     {{Why::repeated, 3, 2, 4}}},
    {"a volume's missing pages twice alike", {kVolumes, kNames, "missing_pages=II,{5}", "missing_pages=II,{5}"}, {}},
    {"a volume's shift twice alike", {kVolumes, kNames, "shift=I,3", "shift=II,3", "shift=I,3"}, {}},
    {"not_numbered_pages= twice alike", {"not_numbered_pages=(120,4)", "not_numbered_pages=(120,4)"}, {}},
    {"shift_mode= lists twice",
     {"shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode={(1,50,spread),(51,9999,norm)}"},
     {{Why::repeated, 1, 0, 2}}},
    {"a volume's shift_mode= twice", {kVolumes, kNames, "shift_mode=II,spread", "shift_mode=II,norm"},
     {{Why::repeated, 3, 2, 4}}},
    // a line without a volume beside per-volume ones
    {"not_numbered_pages= without a volume beside volume lines",
     {kVolumes, kNames, "not_numbered_pages=(120,4)", "not_numbered_pages=II,{(10,2)}"},
     {{Why::plain_beside_volume_lines, 3}}},
    {"not_numbered_pages= without a volume alone serves every volume", {kVolumes, kNames, "not_numbered_pages=(120,4)"},
     {}},
    {"not_numbered_pages= moving no page beside volume lines",
     {kVolumes, kNames, "not_numbered_pages=(120,0)", "not_numbered_pages=II,{(10,2)}"}, {}},
    {"a shift_mode= list beside a line for every volume",
     {kVolumes, kNames, "shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode=I,norm", "shift_mode=II,spread"},
     {{Why::plain_beside_volume_lines, 3}}},
    {"a shift_mode= list serves the volume without a line",
     {kVolumes, kNames, "shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode=II,spread"}, {}},
    // a value the reader passes over
    {"a volume's not_numbered_pages= without braces", {kVolumes, kNames, "not_numbered_pages=II,(10,2)"},
     {{Why::value_not_read, 3, 2}}},
    {"shift_mode= with one mode and no volume", {"shift_mode=spread"}, {{Why::value_not_read, 1}}},
    {"an empty shift_mode=", {"shift_mode="}, {}},
    // several at once, in the order of the file
    {"two at once", {"shift_mode=spread", kVolumes, kNames, "shift=5"},
     {{Why::value_not_read, 1}, {Why::plain_shift_in_volumes, 4}}},
};

class UnusedPageLines : public ParamsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(UnusedPageLines, AreListed) {
    const Case& c = GetParam();
    const ParameterFileNames names = read(c.lines);
    std::vector<Listed> got;
    for (const UnusedPageLine& u : names.unused_page_lines) {
        got.push_back({u.why, u.record, u.volume, u.other_record});
        EXPECT_EQ(u.text, c.lines[static_cast<std::size_t>(u.record - 1)]) << c.what;
        if (u.other_record > 0) {
            EXPECT_EQ(u.other_text, c.lines[static_cast<std::size_t>(u.other_record - 1)]) << c.what;
        }
    }
    EXPECT_EQ(got, c.listed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusedPageLines, ::testing::ValuesIn(kCases));

TEST_F(ParamsTest, RowsBesideMissingPagesNameTheShiftTheyStartFrom) {
    const ParameterFileNames names = read({"shift={(0,10,2),(11,300,4)}", "missing_pages=50"});
    ASSERT_EQ(names.unused_page_lines.size(), 1u);
    EXPECT_EQ(names.unused_page_lines[0].first_row_shift, 2);
    EXPECT_EQ(names.unused_page_lines[0].key, "shift=");
    // The table as the rules leave it: the first row's shift, the missing page taken off.
    EXPECT_EQ(book().shift_table, rows({{1, 50, 2}, {51, 9999, 1}}));
}

}  // namespace
}  // namespace quillary::params
