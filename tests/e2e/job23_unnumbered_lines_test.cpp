// Job 3 with embedding, through the real quillary binary, on contents whose
// numbered sections have unnumbered lines among them (an overview among a
// section's subsections, remarks between two sections, an introduction right
// after a chapter heading), each run once with those lines and once without:
// every numbered line has the same depth in bookmarks.htm and in the outline
// read back from the new book, and the same indentation on the contents page,
// in both runs.
#include <functional>
#include <map>

#include "contents/numbered_forms.hpp"
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

namespace numbered = quillary::testing::numbered;

enum class Book { djvu, pdf };

// What a run shows of its contents lines: the entries of the embedded
// outline below its contents heading, with their depths, and the leading
// blanks of each line of the contents page, by the line's text.
struct Shown {
    std::vector<numbered::Entry> outline;
    std::vector<numbered::Entry> bookmarks;  // bookmarks.htm's entries below its contents heading
    std::map<std::string, int> page_indent;
};

// The page's lines with their leading blanks ("&nbsp;" or " ") counted and
// taken off, the bold tags and the link after the title dropped.
std::map<std::string, int> page_indents(const fs::path& page) {
    std::map<std::string, int> out;
    for (std::string r : utf8_records(page)) {
        const std::size_t link = r.find(" <a HREF=");
        if (link == std::string::npos || r.find("openDJVU(") == std::string::npos) continue;
        r.erase(link);
        int indent = 0;
        std::size_t at = 0;
        for (;;) {
            if (r.compare(at, 6, "&nbsp;") == 0) at += 6;
            else if (at < r.size() && r[at] == ' ') at += 1;
            else break;
            ++indent;
        }
        out[numbered::squeezed(r.substr(at))] = indent;
    }
    return out;
}

// The title of an entry as the page shows it: without its page number.
std::string title_of(const std::string& entry) { return entry.substr(0, entry.rfind(' ')); }

class UnnumberedLinesAmongSections : public InterfaceRun {
protected:
    // Job 3 with embedding on the book "tu" whose contents is the form's.
    Shown build(const numbered::Form& form, Book kind, bool prepared) {
        fs::remove_all(books);
        const bool pdf = kind == Book::pdf;
        const fs::path folder = write_one_volume_book(books, "tu", pdf, 16, prepared, numbered::contents_of(form));
        std::vector<std::string> answers = job3_answers(folder, "tu");
        if (!prepared) answers.push_back("");  // the editor's closing pause
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        Shown shown;
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("ОШИБКА")) << report();
        EXPECT_EQ(utf8_records(folder / "content_tu.txt"), numbered::contents_of(form));

        const fs::path embedded = books / (pdf ? "tu.new.pdf" : "tu.new.djvu");
        const std::vector<testing::OutlineNode> tree =
            pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded);
        for (const OutlineItem& i : contents_items(tree)) shown.outline.emplace_back(i.depth, i.title);
        shown.bookmarks = contents_entries(folder / "bookmarks.htm");
        shown.page_indent = page_indents(folder / (pdf ? "R_p_content_tu.htm" : "R_d_content_tu.htm"));
        return shown;
    }

    void check(Book kind, bool prepared) {
        for (const numbered::MixedForm& mixed : numbered::mixed_forms()) {
            SCOPED_TRACE(mixed.form.name);
            const numbered::Form bare = numbered::without_lines(mixed);
            const Shown with = build(mixed.form, kind, prepared);
            const Shown without = build(bare, kind, prepared);
            EXPECT_EQ(with.outline, numbered::shown_entries(mixed.form));
            EXPECT_EQ(without.outline, bare.entries);
            EXPECT_EQ(with.bookmarks, with.outline);
            EXPECT_EQ(without.bookmarks, without.outline);
            for (const numbered::Entry& e : bare.entries) {
                const std::string title = title_of(e.second);
                ASSERT_TRUE(with.page_indent.contains(title)) << title;
                ASSERT_TRUE(without.page_indent.contains(title)) << title;
                EXPECT_EQ(with.page_indent.at(title), without.page_indent.at(title)) << title;
            }
        }
    }
};

TEST_F(UnnumberedLinesAmongSections, LeaveEveryNumberedLineAtItsDepthInADjvuBook) { check(Book::djvu, true); }

// A fresh contents goes through the contents editor first, as a new user runs it.
TEST_F(UnnumberedLinesAmongSections, LeaveEveryNumberedLineAtItsDepthInAPdfBook) { check(Book::pdf, false); }

}  // namespace
}  // namespace quillary::e2e::job23
