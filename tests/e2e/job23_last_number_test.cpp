// Job 3 with Last_number=yes (the parameter file templates' own setting: only
// the last number of a contents line is its page), through the real quillary
// binary with the embedding: a line that begins with a number of its own and
// ends with its page is linked to that page on the contents page, in
// bookmarks.htm and in the outline embedded into the book; a line whose only
// number begins it is linked nowhere.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class LastNumber : public InterfaceRun {};

// The entries of an outline, depth first.
void flatten(const std::vector<testing::OutlineNode>& nodes, std::vector<const testing::OutlineNode*>& out) {
    for (const testing::OutlineNode& n : nodes) {
        out.push_back(&n);
        flatten(n.children, out);
    }
}

TEST_F(LastNumber, ALineBeginningWithANumberIsLinkedToItsLastNumber) {
    // After the end mark the lines take no part in the structure: a number
    // that begins one is no heading number to the structuring.
    const fs::path folder = write_one_volume_book(
        books, "ln", false, 16, true,
        {"<h4>Сад</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Глава 1. Деревья 3", "// @", "2 Заключение 12",
         "7 Приложения"});
    std::vector<std::string> params = utf8_records(folder / "param_ln.txt");
    params.push_back(" Last_number=yes");
    write_text(folder / "param_ln.txt", params);
    std::vector<std::string> answers = job3_answers(folder, "ln");
    answers.insert(answers.end(), {"", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();

    // The printed page p is file page p + 1: 12 is file page 13.
    const std::string page = utf8_text(folder / "R_d_content_ln.htm");
    EXPECT_NE(page.find("openDJVU('0013')\" target=main > 12"), std::string::npos) << page;
    EXPECT_EQ(page.find("openDJVU('0003')"), std::string::npos) << page;  // the 2 that begins the line
    EXPECT_EQ(page.find("openDJVU('0008')"), std::string::npos) << page;  // the 7 of a line without a page

    const std::string marks = utf8_text(folder / "bookmarks.htm");
    EXPECT_NE(marks.find("<li><a href=\"#0013\">2 Заключение 12</a></li>"), std::string::npos) << marks;
    EXPECT_NE(marks.find("<li><a href=\"\">7 Приложения</a></li>"), std::string::npos) << marks;

    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "ln.new.djvu");
    std::vector<const testing::OutlineNode*> entries;
    flatten(tree, entries);
    const auto link_of = [&](const std::string& title) {
        for (const testing::OutlineNode* n : entries)
            if (n->title == title) return n->link;
        return std::string("(no entry)");
    };
    EXPECT_EQ(link_of("2 Заключение 12"), "#13") << testing::outline_text(tree);
    EXPECT_EQ(link_of("7 Приложения"), "") << testing::outline_text(tree);
}

}  // namespace
}  // namespace quillary::e2e::job23
