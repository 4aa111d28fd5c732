// Job 3 with embedding, through the real quillary binary, on a fresh contents
// whose heading the typist wrapped over two lines, the second with the page.
// The contents editor asks whether the second line continues the first: "y"
// joins them at once, "n" leaves the joining to its pass over the edited
// lines. Either way the rewritten contents, bookmarks.htm and the outline
// read back from the new DjVu or PDF book hold every heading once, with its
// own page, and a word cut by a hyphen at the line end is whole again.
#include <functional>
#include <utility>

#include "contents/numbered_forms.hpp"
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

using Entry = std::pair<int, std::string>;

enum class Book { djvu, pdf };

struct Case {
    const char* name;
    Book kind;
    std::vector<std::string> lines;    // the contents between its heading and the end mark
    const char* answer;                // to the merge question
    std::vector<std::string> written;  // the same part of the rewritten contents
    std::vector<int> pages;            // the printed page of each written line
    std::vector<int> depths;           // and its depth below the contents heading
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Two real books' contents, in small: a heading wrapped before its last word
// stands between two headings of their own, the next one also unnumbered.
const std::vector<std::string> kWrapped = {"Благодарности 1", "Расположение полей титульного листа и листа",
                                           "   утверждения 2", "Расположение граф основной надписи 3",
                                           "Заключение 4"};
const std::vector<std::string> kWrappedJoined = {"Благодарности 1",
                                                 "Расположение полей титульного листа и листа утверждения 2",
                                                 "Расположение граф основной надписи 3", "Заключение 4"};
// A numbered heading whose last word the typist cut with a hyphen.
const std::vector<std::string> kCut = {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-", "тями 37",
                                       "9.3 Итоги 39"};
const std::vector<std::string> kCutJoined = {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с путями 37",
                                             "9.3 Итоги 39"};

const Case kCases[] = {
    {"wrapped_y_djvu", Book::djvu, kWrapped, "y", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"wrapped_n_djvu", Book::djvu, kWrapped, "n", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"wrapped_y_pdf", Book::pdf, kWrapped, "y", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"wrapped_n_pdf", Book::pdf, kWrapped, "n", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"cut_y_djvu", Book::djvu, kCut, "y", kCutJoined, {33, 35, 37, 39}, {1, 2, 2, 2}},
    {"cut_n_pdf", Book::pdf, kCut, "n", kCutJoined, {33, 35, 37, 39}, {1, 2, 2, 2}},
};

class WrappedHeading : public InterfaceRun, public ::testing::WithParamInterface<Case> {};

TEST_P(WrappedHeading, KeepsEveryHeadingWithItsOwnPageWhateverTheAnswer) {
    const Case& c = GetParam();
    const bool pdf = c.kind == Book::pdf;
    std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    contents.insert(contents.end(), c.lines.begin(), c.lines.end());
    contents.push_back("// @");
    const fs::path folder = write_one_volume_book(books, "wh", pdf, 40, false, contents);
    // The merge question, the editor's closing pause, then the pauses to the end.
    std::vector<std::string> answers = job3_answers(folder, "wh");
    answers.insert(answers.end(), {c.answer, "", "", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("следующая строка продолжение спорной строки y(es) или нет n(o) - d/y/n ?")) << report();

    std::vector<std::string> written = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    written.insert(written.end(), c.written.begin(), c.written.end());
    written.push_back("// @");
    EXPECT_EQ(utf8_records(folder / "content_wh.txt"), written) << utf8_text(folder / "content_wh.txt");

    // The titles with their pages and depths, as bookmarks.htm and the
    // outline give them; each item of the outline leads to its own file page
    // (shift=1).
    std::vector<Entry> titles;
    std::vector<std::string> links;
    for (std::size_t k = 0; k < c.written.size(); ++k) {
        titles.emplace_back(c.depths[k], testing::numbered::squeezed(c.written[k]));
        links.push_back("#" + std::to_string(c.pages[k] + 1));
    }
    EXPECT_EQ(contents_entries(folder / "bookmarks.htm"), titles) << utf8_text(folder / "bookmarks.htm");

    const fs::path embedded = books / (pdf ? "wh.new.pdf" : "wh.new.djvu");
    ASSERT_TRUE(fs::exists(embedded)) << report();
    const std::vector<testing::OutlineNode> tree =
        pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded);
    std::vector<Entry> items;
    std::vector<std::string> item_links;
    for (const OutlineItem& i : contents_items(tree)) {
        items.emplace_back(i.depth, i.title);
        item_links.push_back(i.link);
    }
    EXPECT_EQ(items, titles) << testing::outline_text(tree);
    EXPECT_EQ(item_links, links) << testing::outline_text(tree);
}

INSTANTIATE_TEST_SUITE_P(Answers, WrappedHeading, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillary::e2e::job23
