// Numbered headings of two to six levels nest by their number of
// groups under the chapter that holds them, whatever the chapter is (a bare
// number, a keyword, an appendix) and with or without final points; their
// brackets never cross and every heading keeps its text. A real gap in the
// numbering is still reported.
#include <gtest/gtest.h>

#include "contents/structure.hpp"
#include "contents_support.hpp"
#include "numbered_forms.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::contents {
namespace {

namespace numbered = quillary::testing::numbered;
using testing::u;
using testing::w;

// Structures the lines (UTF-8) in a fresh folder; the copy as UTF-8 records.
std::vector<std::string> structured(const std::vector<std::string>& lines) {
    quillary::testing::TempDir dir;
    std::string text;
    for (const std::string& line : lines) text += w(line) + "\n";
    quillary::testing::write_bytes(dir.path() / "content_b.txt", text);
    std::vector<std::string> records;
    for (const std::string& r : platform::read_lines(STRUCTURE_TO_CONTENT("content_b.txt"))) records.push_back(u(r));
    return records;
}

class NumberedNesting : public ::testing::TestWithParam<numbered::Form> {
protected:
    void SetUp() override { quillary::testing::reset_all_areas(); }
    void TearDown() override { quillary::testing::reset_all_areas(); }
    quillary::testing::ConsoleCapture console;

    // The form's contents structured: every entry at its depth, no brackets
    // crossed or left open, no order error said.
    void expect_nesting(const numbered::Form& form) {
        const std::vector<std::string> copy = structured(numbered::contents_of(form));
        const numbered::Nesting n = numbered::nesting_of(copy);
        std::string shown;
        for (const std::string& r : copy) shown += r + "\n";
        EXPECT_EQ(n.entries, numbered::shown_entries(form)) << shown;
        EXPECT_FALSE(n.crossed) << shown;
        EXPECT_EQ(n.left_open, 0) << shown;
        EXPECT_FALSE(console.contains(testing::oem(" ОШИБКА порядка следования структурных номеров строк оглавления.")));
    }
};

TEST_P(NumberedNesting, EveryHeadingAtTheDepthOfItsGroups) { expect_nesting(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, NumberedNesting, ::testing::ValuesIn(numbered::forms()),
                         [](const ::testing::TestParamInfo<numbered::Form>& info) { return info.param.name; });

// Unnumbered lines among the numbered sections push none of them down: each
// numbered line stands where it stands without them.
class UnnumberedLinesAmongSections : public NumberedNesting {};

TEST_P(UnnumberedLinesAmongSections, LeaveEveryNumberedLineAtItsDepth) { expect_nesting(GetParam()); }

std::vector<numbered::Form> mixed_and_without() {
    std::vector<numbered::Form> out;
    for (const numbered::MixedForm& m : numbered::mixed_forms()) {
        out.push_back(m.form);
        out.push_back(numbered::without_lines(m));
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Forms, UnnumberedLinesAmongSections, ::testing::ValuesIn(mixed_and_without()),
                         [](const ::testing::TestParamInfo<numbered::Form>& info) { return info.param.name; });

TEST(NumberedGaps, ASkippedLevelIsStillReported) {
    for (const std::vector<std::string>& lines : numbered::gaps()) {
        SCOPED_TRACE(lines[1] + " / " + lines[2]);
        quillary::testing::reset_all_areas();
        quillary::testing::ConsoleCapture console;
        quillary::testing::ScriptedAnswers answers(std::vector<std::string>(4, ""));
        try {
            structured(lines);
            ADD_FAILURE() << "no stop";
        } catch (const platform::Stop& stop) {
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        EXPECT_TRUE(console.contains(testing::oem(" ОШИБКА порядка следования структурных номеров строк оглавления.")));
        EXPECT_TRUE(console.contains(testing::oem(lines[2])));
    }
    quillary::testing::reset_all_areas();
}

}  // namespace
}  // namespace quillary::contents
