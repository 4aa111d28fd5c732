// A fresh contents with numbered headings, as a new user runs it: the editor
// writes every heading back as typed (a chapter number keeps its point), and
// the structuring of what it wrote nests the headings by their number of
// groups under the chapter that holds them.
#include <gtest/gtest.h>

#include "contents/structure.hpp"
#include "contents/numbered_forms.hpp"
#include "editor_support.hpp"
#include "platform/files.hpp"

namespace quillary::editor::test {
namespace {

namespace numbered = quillary::testing::numbered;

class FreshNumberedContents : public ::testing::TestWithParam<numbered::Form> {};

TEST_P(FreshNumberedContents, WrittenBackAsTypedAndNestedByGroups) {
    const numbered::Form& form = GetParam();
    const std::vector<std::string> text = numbered::contents_of(form);
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, {""});
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, 1u);  // the closing pause: no question
    EXPECT_EQ(book.contents(), text);

    std::vector<std::string> copy;
    for (const std::string& r : platform::read_lines(contents::STRUCTURE_TO_CONTENT(BookFolder::kContents)))
        copy.push_back(u(r));
    const numbered::Nesting n = numbered::nesting_of(copy);
    EXPECT_EQ(n.entries, form.entries);
    EXPECT_FALSE(n.crossed);
    EXPECT_EQ(n.left_open, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, FreshNumberedContents, ::testing::ValuesIn(numbered::forms()),
                         [](const ::testing::TestParamInfo<numbered::Form>& info) { return info.param.name; });

}  // namespace
}  // namespace quillary::editor::test
