// The lines of the page-table keys that the tables leave unused: a plain
// shift= in a book of volumes, a shift table of several rows beside
// missing_pages=, a key given again with another value, a line without a
// volume beside per-volume ones, a value the reader passes over. GET_PARAMETERS
// lists them (jobs 2 and 3 refuse the file); the forms that move nothing or
// are used stay off the list.
#include "params_fixture.hpp"
#include "params/missing_pages.hpp"

namespace quillary::params {

void PrintTo(const PageRangeFault& f, std::ostream* os) {
    *os << "{kind " << static_cast<int>(f.kind) << ", \"" << f.written << "\" -> \"" << f.fixed << "\"}";
}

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

// Lists of missing or unnumbered pages holding a range that cannot be used
// as written: each form the file allows (a one-volume list, its synonym key, a
// volume's list in braces, single pages, ranges, lists of both; the pairs of
// not_numbered_pages=, alone and per volume). Each such line is listed once
// with every faulty range, why, and the line mended where every page can be
// told; the forms that are used are not listed.
using Kind = PageRangeFault::Kind;

struct RangeCase {
    const char* what;
    std::vector<std::string> lines;
    int record;                          // the listed line; 0: none
    int volume;
    std::vector<PageRangeFault> faults;
    std::string instead;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

const RangeCase kRangeCases[] = {
    // missing_pages= of a one-volume book: the whole line is the list.
    {"a reversed range", {"shift=2", "missing_pages=9-7"}, 2, 0, {{Kind::reversed, "9-7", "7-9"}},
     "missing_pages=7-9"},
    {"a reversed range with blanks", {"missing_pages=9 - 7"}, 1, 0, {{Kind::reversed, "9 - 7", "7-9"}},
     "missing_pages=7-9"},
    {"the synonym key, indented", {"   missed_pages=20-12"}, 1, 0, {{Kind::reversed, "20-12", "12-20"}},
     "missed_pages=12-20"},
    {"a reversed range in a list", {"missing_pages=3, 9-7, 12"}, 1, 0, {{Kind::reversed, "9-7", "7-9"}},
     "missing_pages=3, 7-9, 12"},
    {"two reversed ranges", {"missing_pages=9-7,30-25"}, 1, 0,
     {{Kind::reversed, "9-7", "7-9"}, {Kind::reversed, "30-25", "25-30"}}, "missing_pages=7-9,25-30"},
    {"page 0", {"missing_pages=0"}, 1, 0, {{Kind::page_zero, "0", ""}}, ""},
    {"a range from page 0", {"missing_pages=5, 0-3"}, 1, 0, {{Kind::page_zero, "0-3", "1-3"}}, "missing_pages=5, 1-3"},
    {"a range reversed down to page 0", {"missing_pages=3-0"}, 1, 0, {{Kind::reversed, "3-0", "1-3"}},
     "missing_pages=1-3"},
    {"a page of five digits", {"missing_pages=12345"}, 1, 0, {{Kind::beyond_last_page, "12345", ""}}, ""},
    // Zeros are page 0 however many are written; zeros before a page's digits
    // are no part of its number.
    {"page 0 of five zeros", {"missing_pages=00000"}, 1, 0, {{Kind::page_zero, "00000", ""}}, ""},
    {"a range from five zeros", {"missing_pages=00000-3"}, 1, 0, {{Kind::page_zero, "00000-3", "1-3"}},
     "missing_pages=1-3"},
    {"five digits past 9999 led by a zero", {"missing_pages=012345"}, 1, 0,
     {{Kind::beyond_last_page, "012345", ""}}, ""},
    // A range written with the en or em dash of a word processor is a range
    // (the lines are those of the file, in windows-1251).
    {"a reversed range with an en dash", {"missing_pages=9\x96" "7"}, 1, 0, {{Kind::reversed, "9\x96" "7", "7-9"}},
     "missing_pages=7-9"},
    {"a reversed range with an em dash and blanks", {"missing_pages=3, 9 \x97 7"}, 1, 0,
     {{Kind::reversed, "9 \x97 7", "7-9"}}, "missing_pages=3, 7-9"},
    {"a volume's range from page 0 with an en dash", {kVolumes, kNames, "missing_pages=II,{0\x96" "4}"}, 3, 2,
     {{Kind::page_zero, "0\x96" "4", "1-4"}}, "missing_pages=II,{1-4}"},
    {"page 10000", {"missing_pages=5, 10000"}, 1, 0, {{Kind::beyond_last_page, "10000", ""}}, ""},
    {"a range ending past 9999", {"missing_pages=9990-10002"}, 1, 0, {{Kind::beyond_last_page, "9990-10002", ""}}, ""},
    {"five digits beside a reversed range", {"missing_pages=9-7, 12345"}, 1, 0,
     {{Kind::reversed, "9-7", "7-9"}, {Kind::beyond_last_page, "12345", ""}}, ""},
    // missing_pages= of a volume: the list between the braces.
    {"a volume's reversed range", {kVolumes, kNames, "missing_pages=II,{5, 9-7}"}, 3, 2,
     {{Kind::reversed, "9-7", "7-9"}}, "missing_pages=II,{5, 7-9}"},
    {"a volume's page past 9999", {kVolumes, kNames, "missing_pages=I,{3, 10000}"}, 3, 1,
     {{Kind::beyond_last_page, "10000", ""}}, ""},
    {"a volume's page 0", {kVolumes, kNames, " missing_pages=II,{0}"}, 3, 2, {{Kind::page_zero, "0", ""}}, ""},
    // not_numbered_pages=: pairs (page, count) in the order of their pages.
    {"unnumbered pairs out of order", {"not_numbered_pages=(120,4),(50,2)"}, 1, 0,
     {{Kind::pairs_out_of_order, "(120,4),(50,2)", "(50,2),(120,4)"}}, "not_numbered_pages=(50,2),(120,4)"},
    {"an unnumbered pair past 9999", {"not_numbered_pages=(12000,2)"}, 1, 0,
     {{Kind::beyond_last_page, "(12000,2)", ""}}, ""},
    {"a volume's unnumbered pairs out of order", {kVolumes, kNames, "not_numbered_pages=II,{(10,2),(300,1),(40,3)}"}, 3,
     2, {{Kind::pairs_out_of_order, "(300,1),(40,3)", "(40,3),(300,1)"}},
     "not_numbered_pages=II,{(10,2),(40,3),(300,1)}"},
    // The forms that are used.
    {"a range", {"missing_pages=7-9"}, 0, 0, {}, ""},
    {"a range of one page", {"missing_pages=7-7"}, 0, 0, {}, ""},
    {"page 9999 and four digits led by zeros", {"missing_pages=0012, 9999"}, 0, 0, {}, ""},
    {"five digits led by zeros", {"missing_pages=00012"}, 0, 0, {}, ""},
    {"a range with an en dash", {"missing_pages=7–9"}, 0, 0, {}, ""},
    {"a range with an em dash and blanks", {"missing_pages=7 — 9"}, 0, 0, {}, ""},
    {"no page at all", {"missing_pages="}, 0, 0, {}, ""},
    {"a volume's list beside the default lines", {kVolumes, kNames, "missing_pages=II,{7-9}"}, 0, 0, {}, ""},
    {"unnumbered pages before page 1", {"not_numbered_pages=(0,2),(50,1)"}, 0, 0, {}, ""},
    {"two unnumbered pairs at one page", {"not_numbered_pages=(50,2),(50,1)"}, 0, 0, {}, ""},
    {"unnumbered pages after page 9999", {"not_numbered_pages=(9999,1)"}, 0, 0, {}, ""},
};

class UnusableRanges : public ParamsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(UnusableRanges, AreListedWithTheLineMended) {
    const RangeCase& c = GetParam();
    const ParameterFileNames names = read(c.lines);
    if (c.record == 0) {
        EXPECT_TRUE(names.unused_page_lines.empty()) << c.what << ": line " << names.unused_page_lines[0].record;
        return;
    }
    ASSERT_EQ(names.unused_page_lines.size(), 1u) << c.what;
    const UnusedPageLine& u = names.unused_page_lines[0];
    EXPECT_EQ(u.why, Why::unusable_range);
    EXPECT_EQ(u.record, c.record);
    EXPECT_EQ(u.text, c.lines[static_cast<std::size_t>(c.record - 1)]);
    EXPECT_EQ(u.volume, c.volume);
    EXPECT_EQ(u.range_faults, c.faults);
    EXPECT_EQ(u.instead, c.instead);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnusableRanges, ::testing::ValuesIn(kRangeCases));

// A range written with an en or em dash, with or without blanks, gives the
// table the hyphen gives: pages 7 to 9 missing, not pages 7 and 9; zeros
// before the digits of a page leave its number.
TEST_F(ParamsTest, ARangeWithADashIsTheRangeWithAHyphen) {
    const struct {
        const char* list;
        const char* with_hyphen;
    } cases[] = {
        {"missing_pages=7–9", "missing_pages=7-9"},
        {"missing_pages=7—9", "missing_pages=7-9"},
        {"missing_pages=7 – 9, 12", "missing_pages=7 - 9, 12"},
        {"missing_pages=3,7–9,20—21", "missing_pages=3,7-9,20-21"},
        {"missing_pages=00012, 0007–00009", "missing_pages=12, 7-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.with_hyphen);
        read({"shift=2", c.with_hyphen});
        const PageTable expected = book().shift_table;
        const ParameterFileNames names = read({"shift=2", c.list});
        EXPECT_TRUE(names.unused_page_lines.empty());
        EXPECT_EQ(book().shift_table, expected);
    }
    read({"shift=2", "missing_pages=7–9"});
    EXPECT_EQ(book().shift_table, rows({{1, 9, 2}, {10, 9999, -1}}));
}

// The table of a reversed range as the rules leave it: the range adds no page.
TEST_F(ParamsTest, AReversedRangeIsKeptAsWrittenAndAddsNoPage) {
    EXPECT_EQ(TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES("3, 9-7"),
              (std::vector<PageRange>{{3, 3}, {9, 7}, {9999, 9999}}));
    const ParameterFileNames names = read({"shift=2", "missing_pages=3, 9-7"});
    ASSERT_EQ(names.unused_page_lines.size(), 1u);
    EXPECT_EQ(book().shift_table, rows({{1, 3, 2}, {4, 9999, 1}}));
}

}  // namespace
}  // namespace quillary::params
