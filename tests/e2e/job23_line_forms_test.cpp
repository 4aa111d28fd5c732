// Job 3 through the real quillary binary on one contents whose lines are
// written in the other spellings the page generator takes on purpose (tags
// and address attributes in capitals, a tab for a blank) and at the limits it
// gives (a picture name's length): each line's page record and its item of
// bookmarks.htm. Each table's rows share one build of the same book.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// A contents line: a piece its page record shows as it stands (markup as
// markup, never as "&lt;" text), the file pages it links to (shift 1), whether
// the record ends with the page's line break, and the start of its outline item.
struct Row {
    std::string line;
    std::string shown;
    std::vector<int> pages;
    bool line_break;
    std::string item;
};

const std::vector<Row> kSpellings = {
    // A heading tag in capitals closes its line as "</h5>" does: no "<br>".
    {"<H5>Часть первая</H5> 2", "<H5>Часть первая</H5> <a HREF=", {3}, false, "<li><a href=\"#0003\">"},
    {"<B>Сад</B> 3", "<B>Сад</B> <a HREF=", {4}, true, "<li><a href=\"#0004\">"},
    {"Курсив <I>наклонный</I> 4", "Курсив <I>наклонный</I> <a HREF=", {5}, true, "<li><a href=\"#0005\">"},
    {"Окно\t5", "Окно <a HREF=", {6}, true, "<li><a href=\"#0006\">Окно 5</a></li>"},
    {"<a HREF='notes.htm'>Примечания</a>", "<a HREF='notes.htm'>Примечания</a>", {}, true,
     "<li><a HREF=\"notes.htm\">"},
    {"<A HREF='http://example.org/'>Сайт</A>", "<A HREF='http://example.org/'>Сайт</A>", {}, true,
     "<li><a HREF=\"http://example.org/\">Сайт</a></li>"},
};

// A picture name "^name^" holds at most 24 characters; a longer one stays text.
const std::vector<Row> kLimits = {
    {"Рисунок ^abcdefghijklmnopqrstuvwx^ 7", "Рисунок <img src=\"images/abcdefghijklmnopqrstuvwx.", {8}, true,
     "<li><a href=\"#0008\">"},
    {"Схема ^abcdefghijklmnopqrstuvwxy^ 8", "Схема ^abcdefghijklmnopqrstuvwxy^ <a HREF=", {9}, true,
     "<li><a href=\"#0009\">"},
};

class LineForms : public InterfaceRun {
protected:
    // Builds the book whose contents holds the lines of both tables, then
    // checks each row of `rows`, the contents lines from `first` on: its page
    // record and its outline item.
    void build_and_check(const std::vector<Row>& rows, std::size_t first) {
        std::vector<std::string> contents = {"<h4>Книга</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>"};
        for (const std::vector<Row>* table : {&kSpellings, &kLimits})
            for (const Row& r : *table) contents.push_back(r.line);
        contents.push_back("// @");
        const fs::path folder = write_one_volume_book(books, "lf", false, 20, true, contents);
        run({"1069", "", "", (folder / "param_lf.txt").string(), "content_lf.txt", "", "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        const std::vector<std::string> page = utf8_records(folder / "R_d_content_lf.htm");
        // The items after the contents heading, one for each line in order.
        std::vector<std::string> items;
        bool after_heading = false;
        for (const std::string& r : utf8_records(folder / "bookmarks.htm")) {
            if (after_heading && r.starts_with(" <li>")) items.push_back(r.substr(1));
            after_heading = after_heading || r.find("ОГЛАВЛЕНИЕ</a></li>") != std::string::npos;
        }
        ASSERT_EQ(items.size(), kSpellings.size() + kLimits.size()) << joined(items);

        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Row& r = rows[k];
            SCOPED_TRACE(r.line);
            const auto record = std::find_if(page.begin(), page.end(),
                                             [&](const std::string& p) { return p.find(r.shown) != std::string::npos; });
            ASSERT_NE(record, page.end()) << joined(page);
            EXPECT_EQ(record->find("&lt;"), std::string::npos) << *record;
            std::vector<int> pages;
            for (const ScriptLink& l : script_links(*record)) pages.push_back(l.file_page);
            EXPECT_EQ(pages, r.pages) << *record;
            EXPECT_EQ(record->ends_with("<br>"), r.line_break) << *record;
            EXPECT_TRUE(items[first + k].starts_with(r.item)) << items[first + k];
        }
    }
};

TEST_F(LineForms, TheOtherSpellingsAreTakenAsTheUsualOnes) { build_and_check(kSpellings, 0); }

TEST_F(LineForms, ThePictureNameLimitTakesTheLastLengthAndRefusesTheNext) { build_and_check(kLimits, kSpellings.size()); }

}  // namespace
}  // namespace quillary::e2e::job23
