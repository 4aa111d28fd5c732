// Job 3 through the real quillary binary on a contents whose lines link a
// local file or a web site, in every spelling a user types them: the
// outline embedded in the DjVu and the PDF book, read back, holds one item
// for each link, titled as the contents page shows it and leading to its
// address; bookmarks.htm and bookmarks.txt say the same.
#include <cctype>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

struct Expected {
    std::string title;  // blanks squeezed
    std::string link;   // as the DjVu outline reads; the PDF one has "launch:" or "uri:" before it
};

struct Case {
    std::string line;               // as typed in the contents
    std::vector<Expected> items;    // what the outline makes of it
};

const std::vector<Case> kCases = {
    {"<a href='notes.htm'>Д'Артаньян</a>", {{"Д'Артаньян", "notes.htm"}}},
    {"<a href=\"notes.htm\">Он сказал \"да\"</a>", {{"Он сказал \"да\"", "notes.htm"}}},
    {"<A HREF='notes.htm'>Заглавные</A>", {{"Заглавные", "notes.htm"}}},
    {"<a href = \"notes.htm\" >С пробелами</a>", {{"С пробелами", "notes.htm"}}},
    {"<a href='notes.htm'>&laquo;Цитата&raquo; &#8212; &amp; &#171;ещё&#187;</a>",
     {{"«Цитата» — & «ещё»", "notes.htm"}}},
    {"<a href='notes.htm'><img src='map.png' alt='Схема сада'></a>", {{"Схема сада", "notes.htm"}}},
    {"<a href='map.htm'><img src='map.png'></a>", {{"map.htm", "map.htm"}}},
    {"<a href='draft.htm'><!-- черновик Заметки</a>", {{"draft.htm", "draft.htm"}}},
    {"<a href='one.htm'>Первая</a> и <a href='two.htm'>Вторая</a>", {{"Первая", "one.htm"}, {"Вторая", "two.htm"}}},
    {"<a href='https://example.org/guide'>Руководство</a>", {{"Руководство", "https://example.org/guide"}}},
    {"<a href='HTTP://example.org/old'>Старый сайт</a>", {{"Старый сайт", "HTTP://example.org/old"}}},
    {"<a href='notes.htm'>Notes</p><p>Part two</a>", {{"Notes Part two", "notes.htm"}}},
};

// A web address begins with its scheme, in any case.
bool web(const std::string& link) {
    std::string head = link.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head.starts_with("http://") || head.starts_with("https://");
}

class LinkLines : public InterfaceRun {};

TEST_F(LinkLines, EverySpellingIsAnItemTitledAsItsPageShowsItAndLeadingToItsAddress) {
    std::vector<std::string> contents = {"<h4>Ссылки</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1"};
    for (const Case& c : kCases) contents.push_back(c.line);
    contents.insert(contents.end(), {"Заключение 2", "// @"});
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        const fs::path folder = write_one_volume_book(books, "ln", pdf, 6, true, contents);
        std::vector<std::string> answers = job3_answers(folder, "ln");
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        const fs::path embedded = books / (pdf ? "ln.new.pdf" : "ln.new.djvu");
        ASSERT_TRUE(fs::exists(embedded)) << report();
        const std::vector<OutlineItem> read_back =
            contents_items(pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded));

        std::vector<OutlineItem> expected = {{1, "Введение 1", "#2"}};
        for (const Case& c : kCases)
            for (const Expected& e : c.items) {
                std::string link = e.link;
                if (pdf) link = (web(link) ? "uri:" : "launch:") + link;
                expected.push_back({1, e.title, link});
            }
        expected.push_back({1, "Заключение 2", "#3"});
        ASSERT_EQ(read_back.size(), expected.size()) << testing::outline_text(pdf ? testing::read_pdf_outline(embedded)
                                                                                  : testing::read_djvu_outline(embedded));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(expected[k].title);
            EXPECT_EQ(read_back[k].title, expected[k].title);
            EXPECT_EQ(read_back[k].link, expected[k].link);
        }

        // bookmarks.htm shows no line as markup text.
        const std::string marks = utf8_text(folder / "bookmarks.htm");
        EXPECT_EQ(marks.find("&lt;a"), std::string::npos) << marks;
        EXPECT_EQ(marks.find("<a href=\"\">" + std::string("Д\"")), std::string::npos) << marks;
        if (pdf) {
            // The outline text launches each local file and opens each site.
            const std::string text = utf8_text(folder / "bookmarks.txt");
            EXPECT_NE(text.find("~Заглавные |-1,#0000FF,close,FitWidth,96,Launch,notes.htm\n"), std::string::npos) << text;
            EXPECT_NE(text.find("~Д'Артаньян |-1,#0000FF,close,FitWidth,96,Launch,notes.htm\n"), std::string::npos) << text;
            EXPECT_NE(text.find("~Руководство |-1,Uri,https://example.org/guide\n"), std::string::npos) << text;
        }

        // The contents page shows each line as a link, never as markup text,
        // and ends the comment left open with its line.
        std::string page;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with("R_") && utf8_text(e.path()).find("Заглавные") != std::string::npos)
                page = utf8_text(e.path());
        EXPECT_NE(page.find("<a href = \"notes.htm\" >С пробелами</a>"), std::string::npos) << page;
        EXPECT_EQ(page.find("&lt;a"), std::string::npos) << page;
        EXPECT_NE(page.find("<!-- черновик Заметки</a> -->"), std::string::npos) << page;
        fs::remove_all(books);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
