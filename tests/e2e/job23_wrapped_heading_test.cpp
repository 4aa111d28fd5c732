// Job 3 with embedding, through the real quillary binary, on a fresh contents
// whose heading the typist wrapped over two lines, the second with the page.
// The contents editor asks whether the second line continues the first: "y"
// joins them at once (a word cut by a hyphen at the line end whole again),
// "n" keeps them two lines to the end of the run: no later pass joins them.
// The rewritten contents, bookmarks.htm and the outline read back from the
// new DjVu or PDF book hold every line once, each with its own page (a line
// left without one, without a link).
//
// Then job 3 without embedding on the contents that the editor's questions
// and answers must leave as answered: an "n" to each kind of question, a
// chain that would reach over the end mark, a join past the room of a line.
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
    std::vector<int> pages;            // the printed page of each written line (-1: none)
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
const std::vector<std::string> kWrappedApart = {"Благодарности 1", "Расположение полей титульного листа и листа",
                                                "утверждения 2", "Расположение граф основной надписи 3", "Заключение 4"};
// A numbered heading whose last word the typist cut with a hyphen.
const std::vector<std::string> kCut = {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-", "тями 37",
                                       "9.3 Итоги 39"};
const std::vector<std::string> kCutJoined = {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с путями 37",
                                             "9.3 Итоги 39"};
const std::vector<std::string> kCutApart = {"Глава 9. Пути 33", "9.1 Основы 35", "9.2 Параметрическая работа с пу-",
                                            "тями 37", "9.3 Итоги 39"};

const Case kCases[] = {
    {"wrapped_y_djvu", Book::djvu, kWrapped, "y", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"wrapped_n_djvu", Book::djvu, kWrapped, "n", kWrappedApart, {1, -1, 2, 3, 4}, {1, 1, 1, 1, 1}},
    {"wrapped_y_pdf", Book::pdf, kWrapped, "y", kWrappedJoined, {1, 2, 3, 4}, {1, 1, 1, 1}},
    {"wrapped_n_pdf", Book::pdf, kWrapped, "n", kWrappedApart, {1, -1, 2, 3, 4}, {1, 1, 1, 1, 1}},
    {"cut_y_djvu", Book::djvu, kCut, "y", kCutJoined, {33, 35, 37, 39}, {1, 2, 2, 2}},
    {"cut_n_pdf", Book::pdf, kCut, "n", kCutApart, {33, 35, -1, 37, 39}, {1, 2, 2, 2, 2}},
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
        links.push_back(c.pages[k] < 0 ? std::string() : "#" + std::to_string(c.pages[k] + 1));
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

struct AnswerCase {
    const char* name;
    std::vector<std::string> lines;     // the typed contents after its heading
    std::vector<std::string> answers;   // to the editor's questions
    const char* asked;                  // a question the editor must ask, or none
    const char* not_asked;              // one it must not ask, or none
    std::vector<std::string> written;   // the rewritten contents after its heading
    std::vector<std::string> titles;    // the entries of bookmarks.htm, when checked
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

const char* const kMergeQuestion = "следующая строка продолжение спорной строки y(es) или нет n(o) - d/y/n ?";
const char* const kContinuationQuestion = "Выбираем вариант - d/m/pd/s/n ?";

// A heading of 4,213 characters without a page and a next line of 4,803 with one.
std::string long_words(const char* first, const char* word, std::size_t length) {
    std::string line = first;
    while (platform::utf8_to_cp1251(line).size() < length) line += word;
    return line;
}
const std::string kLongHeading = long_words("Глава 2. Первая", " слово", 4213);
const std::string kLongNext = long_words("продолжение", " продолжение", 4801) + " 9";

const AnswerCase kAnswerCases[] = {
    {"merge_n",
     {"Глава 1. Основы 5", "Глава 2. Методы", "Решения задач 9", "Глава 3. Итоги 12", "// @"},
     {"n"},
     kMergeQuestion,
     nullptr,
     {"Глава 1. Основы 5", "Глава 2. Методы", "Решения задач 9", "Глава 3. Итоги 12", "// @"},
     {"Глава 1. Основы 5", "Глава 2. Методы", "Решения задач 9", "Глава 3. Итоги 12"}},
    {"chain_split_n_merge_n",
     {"Глава 1. Основы 5", "1.1 Основы", "общей теории", "графов 7", "1.2 Итоги 9", "// @"},
     {"", "n", "n"},
     "Выбираем вариант - 5/6/7/d/s/n  ?",
     nullptr,
     {"Глава 1. Основы 5", "1.1 Основы", "общей теории", "графов 7", "1.2 Итоги 9", "// @"},
     {}},
    // The dot-leader removal puts the end mark before the index line; no
    // chain reaches over it, so no question is asked.
    {"chain_before_the_end_mark",
     {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "Предметный указатель 9", "Глава 2. Итоги 12"},
     {"m"},
     nullptr,
     kContinuationQuestion,
     {"Глава 1. Основы 5", "Общие", "методы", "расчёта", "// @", "Предметный указатель 9", "Глава 2. Итоги 12"},
     {}},
    {"join_past_the_room",
     {"Глава 1. Основы 5", kLongHeading, kLongNext, "Глава 3. Итоги 12", "// @"},
     {"y"},
     "Строки оглавления не объединены: вместе они длиннее 6192 символов,",
     nullptr,
     {"Глава 1. Основы 5", kLongHeading, kLongNext, "Глава 3. Итоги 12", "// @"},
     {}},
};

class AnswersHold : public InterfaceRun, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswersHold, ToTheEndOfTheRun) {
    const AnswerCase& c = GetParam();
    std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    contents.insert(contents.end(), c.lines.begin(), c.lines.end());
    const fs::path folder = write_one_volume_book(books, "ah", false, 20, false, contents);
    std::vector<std::string> answers = {"1069", "", "", (folder / "param_ah.txt").string(), "content_ah.txt"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    answers.insert(answers.end(), {"", "", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    if (c.asked) {
        EXPECT_TRUE(said_wrapped(c.asked)) << report();
    }
    if (c.not_asked) {
        EXPECT_FALSE(said_wrapped(c.not_asked)) << report();
    }

    std::vector<std::string> written = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    written.insert(written.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(utf8_records(folder / "content_ah.txt"), written) << utf8_text(folder / "content_ah.txt");
    if (!c.titles.empty()) {
        std::vector<std::string> titles;
        for (const auto& entry : contents_entries(folder / "bookmarks.htm")) titles.push_back(entry.second);
        std::vector<std::string> expected;
        for (const std::string& t : c.titles) expected.push_back(testing::numbered::squeezed(t));
        EXPECT_EQ(titles, expected) << utf8_text(folder / "bookmarks.htm");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswersHold, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillary::e2e::job23
