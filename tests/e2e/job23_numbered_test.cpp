// Job 3 on contents whose headings are numbered two to six levels
// deep, through the real quillary binary: the outline read back from the
// embedded DjVu and PDF holds every heading, as typed, at the depth of its
// number of groups under the chapter that holds it. A fresh contents goes
// through the contents editor first, as a new user runs it.
#include "contents/numbered_forms.hpp"
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

namespace numbered = quillary::testing::numbered;

enum class Book { djvu, pdf };

class NumberedOutline : public InterfaceRun {
protected:
    // Writes the book "tm" with the form's contents and runs job 3 on it with
    // the embedding asked for; returns the entries of the embedded outline
    // below its contents heading, with their depths.
    std::vector<numbered::Entry> outline(const numbered::Form& form, Book kind, bool prepared) {
        const bool pdf = kind == Book::pdf;
        // Pages enough for the forms' last page (12) moved by the shift: an
        // outline leading past the book's end is not embedded.
        const fs::path folder = write_one_volume_book(books, "tm", pdf, 16, prepared, numbered::contents_of(form));
        std::vector<std::string> answers = job3_answers(folder, "tm");
        if (!prepared) answers.push_back("");  // the editor's closing pause
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Нарушен баланс")) << report();
        // What the editor wrote back: every heading as typed.
        EXPECT_EQ(utf8_records(folder / "content_tm.txt"), numbered::contents_of(form));

        const fs::path embedded = books / (pdf ? "tm.new.pdf" : "tm.new.djvu");
        const std::vector<testing::OutlineNode> tree =
            pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded);
        std::vector<numbered::Entry> entries;
        for (const testing::OutlineNode& top : tree)
            if (top.title == "ОГЛАВЛЕНИЕ") flatten(top.children, 1, entries);
        if (entries.empty()) ADD_FAILURE() << testing::outline_text(tree);
        return entries;
    }

    static void flatten(const std::vector<testing::OutlineNode>& nodes, int depth,
                        std::vector<numbered::Entry>& out) {
        for (const testing::OutlineNode& n : nodes) {
            out.emplace_back(depth, numbered::squeezed(n.title));
            flatten(n.children, depth + 1, out);
        }
    }
};

TEST_F(NumberedOutline, FreshContentsInADjvuBook) {
    for (const numbered::Form& form : numbered::forms()) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(outline(form, Book::djvu, false), form.entries);
        fs::remove_all(books);
    }
}

TEST_F(NumberedOutline, FreshContentsInAPdfBook) {
    for (const numbered::Form& form : numbered::forms()) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(outline(form, Book::pdf, false), form.entries);
        fs::remove_all(books);
    }
}

TEST_F(NumberedOutline, PreparedContentsNestAlike) {
    for (const numbered::Form& form : numbered::forms()) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(outline(form, Book::djvu, true), form.entries);
        fs::remove_all(books);
    }
}

// An appendix named by two digits and a title is an entry of the chapter
// that holds it, as one named by a letter (with or without a point after
// the label): bookmarks.htm holds it at the depth of the chapter's sections,
// and the contents page does not set it in bold. Its page (9) does not
// begin with the label's digits.
TEST_F(NumberedOutline, AnAppendixOfTwoDigitsAndATitleIsAnEntryOfItsChapter) {
    const fs::path folder =
        write_one_volume_book(books, "tm", false, 16, true,
                              {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Альфа 1", "1.1 Бета 2", "Глава 2. Гамма 5",
                               "2.1 Дельта 6", "Приложение 12 Таблицы 9", "// @"});
    std::vector<std::string> answers = job3_answers(folder, "tm");
    answers.insert(answers.end(), {"", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();

    const std::vector<numbered::Entry> entries = bookmark_entries(folder / "bookmarks.htm");
    auto depth_of = [&](const std::string& start) {
        for (const numbered::Entry& e : entries)
            if (e.second.starts_with(start)) return e.first;
        return -1;
    };
    EXPECT_GT(depth_of("Глава 2. Гамма"), 0) << utf8_text(folder / "bookmarks.htm");
    EXPECT_EQ(depth_of("Приложение 12"), depth_of("2.1 Дельта")) << utf8_text(folder / "bookmarks.htm");
    EXPECT_EQ(depth_of("2.1 Дельта"), depth_of("Глава 2. Гамма") + 1) << utf8_text(folder / "bookmarks.htm");

    const std::vector<std::string> page = utf8_records(folder / "R_d_content_tm.htm");
    const auto line = std::find_if(page.begin(), page.end(),
                                   [](const std::string& r) { return r.find("Таблицы") != std::string::npos; });
    ASSERT_NE(line, page.end()) << utf8_text(folder / "R_d_content_tm.htm");
    EXPECT_TRUE(line->starts_with("Приложение ")) << *line;
}

}  // namespace
}  // namespace quillary::e2e::job23
