// Job 3 on a contents whose headings hold "<" and ">" (a template
// vector<T>, a manual's <variable>), through the real quillary binary: the
// editor warns about each such line wherever it stands and blanks its first
// "<" and first ">", and the words reach the contents page, bookmarks.htm, the
// outline read back from the embedded DjVu and PDF, and the structure. Title
// lines and the bold tags typed on purpose stay markup.
#include <cctype>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// The text a browser shows for a page: a "<" that opens a tag (a letter, "/"
// or "!" after it) up to its ">" shows nothing, a tag that breaks a line ends
// it, the references of the pages are read back, and blanks are squeezed.
std::vector<std::string> shown_lines(const std::string& html) {
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        const char next = i + 1 < html.size() ? html[i + 1] : '\0';
        if (html[i] == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!')) {
            const std::size_t end = html.find('>', i);
            const std::string tag = html.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
            if (tag == "<br>" || tag.starts_with("<h") || tag.starts_with("</h") || tag.starts_with("<li")) text += '\n';
            i = end == std::string::npos ? html.size() : end + 1;
            continue;
        }
        text += html[i] == '\n' ? ' ' : html[i];
        ++i;
    }
    static const std::pair<std::string, std::string> kReferences[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [reference, shown] : kReferences)
        for (std::size_t p = text.find(reference); p != std::string::npos; p = text.find(reference, p + shown.size()))
            text.replace(p, reference.size(), shown);
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text + "\n") {
        if (c != '\n') {
            if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
            continue;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    return lines;
}

// The entries of an outline below its contents heading: depth and title with
// its blanks squeezed.
using Entry = std::pair<int, std::string>;
void flatten(const std::vector<testing::OutlineNode>& nodes, int depth, std::vector<Entry>& out) {
    for (const testing::OutlineNode& n : nodes) {
        std::string title;
        for (const char c : n.title)
            if (c != ' ' || (!title.empty() && title.back() != ' ')) title += c;
        while (!title.empty() && title.back() == ' ') title.pop_back();
        out.emplace_back(depth, title);
        flatten(n.children, depth + 1, out);
    }
}

bool holds_line(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The contents as typed: the first entry a chapter with "<" and ">" (its 1.x
// are numbering errors unless it is taken as a chapter), the manual's
// <variable> on the 15th line, two more after the 16th, and the title part's
// and a bold line's tags, which are markup.
const std::vector<std::string> kContents = {
    "<h4>Шаблоны и разметка</h4>",
    "<h5>И. Автор</h5>",
    "<h6>Издательство, 2020</h6>",
    "<h4>ОГЛАВЛЕНИЕ</h4>",
    "Глава 1. Шаблон vector<T> 3",
    "1.1 Объявление шаблона 4",
    "1.2 Специализация 5",
    "Глава 2. Выражения 6",
    "2.1 Операции 7",
    "2.2 Приоритеты 8",
    "2.3 Ассоциативность 9",
    "Глава 6. Переменные 16",
    "6.1 Объявления 17",
    "6.1.1 Имена 18",
    "6.1.2 <variable> 19",
    "6.1.3 Сдвиги a<<b и a>>b 20",
    "6.2 Элемент <dir prefix=\"default\"> 21",
    "<b>Итоги</b> 22",
    "// @",
};

// The depth in the outline of each entry of kContents, from its fifth line on.
constexpr int kDepths[] = {1, 2, 2, 1, 2, 2, 2, 1, 2, 3, 3, 3, 2, 2};

// A contents line as the reader sees it: bold tags dropped, blanks squeezed.
std::string shown(std::string line) {
    for (const std::string tag : {"<b>", "</b>"})
        for (std::size_t p = line.find(tag); p != std::string::npos; p = line.find(tag)) line.erase(p, tag.size());
    std::string out;
    for (const char c : line)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

enum class Book { djvu, pdf };

class AngleBrackets : public InterfaceRun {
protected:
    // Job 3 on the book "br" with `contents`; `prepared` books skip the editor.
    void build(Book kind, bool prepared, const std::vector<std::string>& contents = kContents) {
        const bool pdf = kind == Book::pdf;
        folder = write_one_volume_book(books, "br", pdf, 24, prepared, contents);
        std::vector<std::string> answers = job3_answers(folder, "br");
        // The editor's four warnings and its closing pause.
        if (!prepared) answers.insert(answers.end(), {"", "", "", "", ""});
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        embedded = books / (pdf ? "br.new.pdf" : "br.new.djvu");
        outline.clear();
        if (fs::exists(embedded))
            outline = pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded);
    }

    std::vector<Entry> contents_entries() const {
        std::vector<Entry> entries;
        for (const testing::OutlineNode& top : outline)
            if (top.title == "ОГЛАВЛЕНИЕ") flatten(top.children, 1, entries);
        return entries;
    }

    // The contents page the build wrote (the one page that shows the heading).
    std::vector<std::string> contents_page() const {
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() != ".htm" || e.path().filename() == "bookmarks.htm") continue;
            const std::string shown = platform::cp1251_to_utf8(testing::read_bytes(e.path()));
            if (shown.find("Приоритеты") != std::string::npos) return shown_lines(shown);
        }
        ADD_FAILURE() << "no contents page in " << folder;
        return {};
    }

    // The titles of the items of bookmarks.htm as a browser shows them.
    std::vector<std::string> bookmarks_htm() const {
        std::vector<std::string> titles;
        if (!fs::exists(folder / "bookmarks.htm")) return titles;
        for (const std::string& record : utf8_records(folder / "bookmarks.htm"))
            if (record.find("<li>") != std::string::npos)
                for (const std::string& shown : shown_lines(record)) titles.push_back(shown);
        return titles;
    }

    // Every entry of the contents text as written shows on the contents page,
    // in bookmarks.htm and in the embedded outline (whose titles have
    // apostrophes for double quotes), at its depth.
    void expect_every_output_shows(const std::vector<std::string>& written) {
        const std::vector<std::string> page = contents_page();
        const std::vector<std::string> marks = bookmarks_htm();
        std::vector<Entry> expected;
        for (std::size_t k = 0; k < std::size(kDepths); ++k) {
            const std::string line = shown(written[4 + k]);
            EXPECT_TRUE(holds_line(page, line)) << line << "\n" << joined(page);
            std::string title = line;
            std::replace(title.begin(), title.end(), '"', '\'');
            EXPECT_TRUE(holds_line(marks, title)) << title << "\n" << joined(marks);
            expected.emplace_back(kDepths[k], title);
        }
        EXPECT_EQ(contents_entries(), expected) << testing::outline_text(outline);
    }

    void expect_sound_build() {
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Нарушен баланс")) << report();
        EXPECT_FALSE(said("ВНИМАНИЕ:  В строке")) << report();
        EXPECT_TRUE(fs::exists(embedded)) << report();
    }

    fs::path folder;
    fs::path embedded;
    std::vector<testing::OutlineNode> outline;
};

// A fresh contents goes through the editor: every line of text with "<" or
// ">" is warned about, before the 16th line as after it, with the advice; the
// written text has their first "<" and ">" blanked; the rest shows as text.
TEST_F(AngleBrackets, TheEditorWarnsWhereverTheLineStandsAndEveryOutputShowsItsWords) {
    for (const Book kind : {Book::djvu, Book::pdf}) {
        SCOPED_TRACE(kind == Book::pdf ? "pdf" : "djvu");
        build(kind, false);
        expect_sound_build();
        const std::string out = unwrapped(last.out);
        std::size_t warnings = 0;
        for (std::size_t p = out.find("что недопустимо"); p != std::string::npos; p = out.find("что недопустимо", p + 1))
            ++warnings;
        EXPECT_EQ(warnings, 4u) << report();
        EXPECT_TRUE(said_wrapped("пишите вместо них &lt; и &gt;")) << report();

        std::vector<std::string> written = kContents;
        written[2] = "<h6>Издательство, `2020</h6>";  // a title line's number is no page
        written[4] = "Глава 1. Шаблон vector T  3";
        written[14] = "6.1.2  variable  19";
        written[15] = "6.1.3 Сдвиги a <b и a >b 20";
        written[16] = "6.2 Элемент  dir prefix=\"default\"  21";
        EXPECT_EQ(utf8_records(folder / "content_br.txt"), written);

        expect_every_output_shows(written);
        EXPECT_TRUE(holds_line(contents_page(), "Шаблоны и разметка"));
        fs::remove_all(books);
    }
}

// A contents prepared earlier is not edited: its brackets reach the page, the
// outline and the structure as typed, shown as text.
TEST_F(AngleBrackets, APreparedContentsShowsItsBracketsAsText) {
    for (const Book kind : {Book::djvu, Book::pdf}) {
        SCOPED_TRACE(kind == Book::pdf ? "pdf" : "djvu");
        build(kind, true);
        expect_sound_build();
        EXPECT_FALSE(said_wrapped("что недопустимо")) << report();
        EXPECT_EQ(utf8_records(folder / "content_br.txt"), kContents);

        expect_every_output_shows(kContents);
        fs::remove_all(books);
    }
}

// A line without a page number (a part's heading) is text from its first
// character to its last: its brackets show on the contents page as typed.
TEST_F(AngleBrackets, ALineWithoutAPageNumberShowsItsBracketsAsText) {
    std::vector<std::string> contents = kContents;
    const std::string part = "Часть II. Контейнеры <T> и <map>";
    contents.insert(contents.begin() + 11, part);
    build(Book::djvu, true, contents);
    EXPECT_EQ(last.status, 0) << report();
    const std::vector<std::string> page = contents_page();
    EXPECT_TRUE(holds_line(page, part)) << joined(page);
}

// A contents line that links a web site or a local file written as an
// anchor: its page shows the anchor's text as the link, and bookmarks.htm and
// the outline embedded in the book title its item with that text, the
// anchor's tags and a comment in it left out; a link line of the address
// alone keeps the text around the address.
TEST_F(AngleBrackets, ALinkWrittenAsAnAnchorIsTitledWithTheTextItsPageShows) {
    std::vector<std::string> contents = kContents;
    contents.insert(contents.begin() + 4, {"<a href='http://example.org/garden'>Сайт книги</a>",
                                           "Сайт издателя href='http://example.org/press' (архив)",
                                           "<a href='notes.htm'><!-- черновик -->Заметки</a>",
                                           "<a href=\"http://example.org/map\"><span class=\"k\">Карта</span></a>",
                                           "<a href='parts.htm'>Часть первая</p>Часть вторая</a>"});
    for (const Book kind : {Book::djvu, Book::pdf}) {
        SCOPED_TRACE(kind == Book::pdf ? "pdf" : "djvu");
        build(kind, true, contents);
        expect_sound_build();
        const std::vector<std::string> page = contents_page();
        EXPECT_TRUE(holds_line(page, "Сайт книги")) << joined(page);
        EXPECT_TRUE(holds_line(page, "Заметки")) << joined(page);

        const std::vector<std::string> marks = utf8_records(folder / "bookmarks.htm");
        EXPECT_TRUE(holds_line(marks, " <li><a href=\"http://example.org/garden\">Сайт книги</a></li>"))
            << joined(marks);
        EXPECT_TRUE(holds_line(marks, " <li><a href=\"http://example.org/press\">Сайт издателя  (архив)</a></li>"))
            << joined(marks);
        EXPECT_TRUE(holds_line(marks, " <li><a href=\"notes.htm\">Заметки</a></li>")) << joined(marks);
        EXPECT_TRUE(holds_line(marks, " <li><a href=\"http://example.org/map\">Карта</a></li>")) << joined(marks);
        // A closing block tag ends a line on the page: the words around it keep a blank.
        EXPECT_TRUE(holds_line(marks, " <li><a href=\"parts.htm\">Часть первая Часть вторая</a></li>"))
            << joined(marks);

        const std::string uri = kind == Book::pdf ? "uri:" : "";
        const testing::OutlineNode* toc = nullptr;
        for (const testing::OutlineNode& top : outline)
            if (top.title == "ОГЛАВЛЕНИЕ") toc = &top;
        ASSERT_NE(toc, nullptr) << testing::outline_text(outline);
        ASSERT_GE(toc->children.size(), 5u) << testing::outline_text(outline);
        EXPECT_EQ(toc->children[0].title, "Сайт книги") << testing::outline_text(outline);
        EXPECT_EQ(toc->children[0].link, uri + "http://example.org/garden");
        EXPECT_EQ(toc->children[1].title, "Сайт издателя  (архив)") << testing::outline_text(outline);
        EXPECT_EQ(toc->children[1].link, uri + "http://example.org/press");
        EXPECT_EQ(toc->children[2].title, "Заметки") << testing::outline_text(outline);
        EXPECT_EQ(toc->children[2].link, std::string(kind == Book::pdf ? "launch:" : "") + "notes.htm");
        EXPECT_EQ(toc->children[3].title, "Карта") << testing::outline_text(outline);
        EXPECT_EQ(toc->children[3].link, uri + "http://example.org/map");
        EXPECT_EQ(toc->children[4].title, "Часть первая Часть вторая") << testing::outline_text(outline);
        fs::remove_all(books);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
