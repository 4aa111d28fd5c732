// Job 3 through the real quillary binary on contents whose lines were lost
// without a word: first words that hold digits without being structure
// numbers (function names, formulas, standards, models: "log10", "H2O",
// "C++11", "1-2"), and the entries after an index heading in a contents
// without end mark. Every line gets its link on the contents page, its item
// in bookmarks.htm and in the outline read back from the embedded DjVu and
// PDF, at the depth a title without digits has in its place.
#include <functional>
#include <set>
#include <utility>

#include "contents/numbered_forms.hpp"
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

using Entry = std::pair<int, std::string>;

// The lines between the contents heading and the end mark, with the depth
// each must get below the heading: the entries before the first chapter
// stand beside the chapters, the others inside theirs. Line k has page k.
const std::vector<Entry> kTitleWords = {
    {1, "chol2inv Обращение 1"}, {1, "Предисловие 2"},      {1, "Глава 1. Функции 3"}, {2, "files2 Файлы 4"},
    {2, "isS4 Классы 5"},        {2, "l10n_info Локаль 6"}, {2, "log10 Логарифм 7"},   {2, "atan2 Арктангенс 8"},
    {2, "Python3 Язык 9"},       {2, "C++11 Стандарт 10"},  {2, "HTTP/2 Протокол 11"}, {2, "UTF-8 Кодировка 12"},
    {2, "IPv6 Адреса 13"},       {2, "x86 Процессор 14"},   {2, "Win32 Окна 15"},      {1, "Глава 2. Вещества 16"},
    {2, "H2O Вода 17"},          {2, "Fe2O3 Оксид 18"},     {2, "MP3 Звук 19"},        {2, "Ф1 Формула 20"},
    {2, "K2 Вершина 21"},        {2, "Т-34 Танк 22"},       {2, "Ил-2 Самолёт 23"},    {2, "v2 Версия 24"},
    {2, "№5 Номер 25"},          {2, "(1) Первое 26"},      {2, "[1] Ссылка 27"},      {2, "1-2 Дроби 28"},
    {2, "1/2 Половина 29"},      {2, "4x4 Привод 30"},      {2, "1.2-3 Диапазон 31"},  {2, "Заключение 32"},
};

enum class Book { djvu, pdf };

class EveryContentsLine : public InterfaceRun {
protected:
    // Job 3 with embedding on the book "tw" (40 pages) whose contents is the
    // heading and the entries, with the end mark when `end_mark` and each of
    // `blank_lines` (lines that show nothing) before the entry of its index,
    // and the entries of `marked` written with the end mark after their text;
    // then every entry is looked for in what the run wrote.
    void build_and_check(Book kind, const std::vector<Entry>& entries, bool end_mark,
                         const std::vector<std::pair<std::size_t, std::string>>& blank_lines = {},
                         const std::set<std::size_t>& marked = {}) {
        const bool pdf = kind == Book::pdf;
        std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
        for (std::size_t i = 0; i <= entries.size(); ++i) {
            for (const auto& [before, line] : blank_lines)
                if (before == i) contents.push_back(line);
            if (i < entries.size()) contents.push_back(entries[i].second + (marked.contains(i) ? " // @" : ""));
        }
        if (end_mark) contents.push_back("// @");
        const fs::path folder = write_one_volume_book(books, "tw", pdf, 40, true, contents);
        // As job 1 writes a parameter file: a contents line's page is its last
        // number ("1-2" and "4x4" are no page).
        const fs::path param = folder / "param_tw.txt";
        std::vector<std::string> params = utf8_records(param);
        params.push_back(" Last_number=yes");
        write_text(param, params);
        std::vector<std::string> answers = job3_answers(folder, "tw");
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Нарушен баланс")) << report();

        // Every line's page is linked on the contents page, to its file page.
        const fs::path page = folder / (pdf ? "R_p_content_tw.htm" : "R_d_content_tw.htm");
        std::vector<int> printed;
        std::vector<int> expected_pages;
        for (const ScriptLink& l : script_links(testing::read_bytes(page))) {
            printed.push_back(l.printed);
            EXPECT_EQ(l.file_page, l.printed + 1) << l.printed;
        }
        for (std::size_t k = 1; k <= entries.size(); ++k) expected_pages.push_back(static_cast<int>(k));
        EXPECT_EQ(printed, expected_pages) << utf8_text(page);

        // bookmarks.htm holds every line, one list deeper inside a chapter.
        EXPECT_EQ(contents_entries(folder / "bookmarks.htm"), entries) << utf8_text(folder / "bookmarks.htm");

        // The embedded outline too, each item leading to its file page.
        const fs::path embedded = books / (pdf ? "tw.new.pdf" : "tw.new.djvu");
        ASSERT_TRUE(fs::exists(embedded)) << report();
        const std::vector<testing::OutlineNode> tree =
            pdf ? testing::read_pdf_outline(embedded) : testing::read_djvu_outline(embedded);
        std::vector<Entry> items;
        std::vector<std::string> links;
        for (const OutlineItem& i : contents_items(tree)) {
            items.emplace_back(i.depth, i.title);
            links.push_back(i.link);
        }
        EXPECT_EQ(items, entries) << testing::outline_text(tree);
        std::vector<std::string> expected_links;
        for (const int p : expected_pages) expected_links.push_back("#" + std::to_string(p + 1));
        EXPECT_EQ(links, expected_links) << testing::outline_text(tree);
    }
};

TEST_F(EveryContentsLine, TitleWordsWithDigitsInADjvuBook) { build_and_check(Book::djvu, kTitleWords, true); }

TEST_F(EveryContentsLine, TitleWordsWithDigitsInAPdfBook) { build_and_check(Book::pdf, kTitleWords, true); }

// A manual's "Indexing" is taken for the index heading; without end mark and
// with no chapter open there, the entries after it stay, the last one too.
TEST_F(EveryContentsLine, EntriesAfterAnIndexHeadingWithoutEndMark) {
    const std::vector<Entry> entries = {
        {1, "Введение 1"}, {1, "Indexing 2"}, {1, "Поиск 3"}, {1, "Словарь 4"}};
    for (const Book kind : {Book::djvu, Book::pdf}) {
        SCOPED_TRACE(kind == Book::pdf ? "pdf" : "djvu");
        build_and_check(kind, entries, false);
        fs::remove_all(books);
    }
}

// A plain line right after an appendix heading that follows a chapter with
// no entry yet stands once, in its place, inside the appendix.
TEST_F(EveryContentsLine, ALineAfterAnAppendixHeadingStandsOnce) {
    const std::vector<std::vector<Entry>> cases = {
        {{1, "Глава 1 Начало 1"}, {1, "Приложение 2"}, {2, "Таблицы 3"}},
        {{1, "Глава 1 Начало 1"}, {1, "А Приложение 2"}, {2, "Таблицы 3"}, {2, "Формулы 4"}},
        {{1, "Глава 1 Начало 1"}, {1, "ПРИЛОЖЕНИЯ 2"}, {2, "Таблицы 3"}, {2, "}_Г Конец приложений 4"},
         {1, "Заключение 5"}},
    };
    for (const std::vector<Entry>& entries : cases) {
        SCOPED_TRACE(entries[1].second);
        build_and_check(Book::djvu, entries, true);
        fs::remove_all(books);
    }
}

// The end mark written after the text of a chapter's last line ends the
// chapter there, and the line stands as its last entry, without the mark,
// with its link: after plain entries, after numbered sections of a book of
// chapter keywords and of one of bare numbers, and with entries after it.
TEST_F(EveryContentsLine, TheLineThatHoldsTheEndMarkIsTheChaptersLastEntry) {
    struct Case {
        std::vector<Entry> entries;
        std::size_t marked;
    };
    const std::vector<Case> cases = {
        {{{1, "Глава 1. Начало 1"}, {2, "Текст 2"}, {2, "Заключение 3"}}, 2},
        {{{1, "Глава 1. Начало 1"}, {2, "1.1 Основы 2"}, {3, "1.1.1 Термины 3"}, {2, "Итоги 4"}}, 3},
        {{{1, "1 Начало 1"}, {2, "1.1 Основы 2"}, {2, "Итоги 3"}}, 2},
        {{{1, "Глава 1. Начало 1"}, {2, "Текст 2"}, {2, "Заключение 3"}, {1, "Литература 4"}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries[c.marked].second);
        for (const Book kind : {Book::djvu, Book::pdf}) {
            build_and_check(kind, c.entries, false, {}, {c.marked});
            fs::remove_all(books);
        }
    }
}

// A contents line that shows nothing (blanks and tabs, hard blanks of a word
// processor, 0xA0) is an empty line: no item of the outline, among the
// entries, inside a chapter or at its end.
TEST_F(EveryContentsLine, ALineOfHardBlanksIsNoEntry) {
    const std::vector<Entry> entries = {
        {1, "Введение 1"}, {1, "Глава 1. Свет 2"}, {2, "Окно 3"}, {2, "Лампа 4"}, {2, "Заключение 5"}};
    build_and_check(Book::djvu, entries, true,
                    {{1, "\u00A0\u00A0\u00A0"}, {2, "\u00A0"}, {3, " \t\u00A0 "}, {4, "\u00A0"}, {5, "\u00A0\u00A0"}});
}

// The index heading is a first word holding "Index" or "INDEX", as a
// manual's "IndexError" does: every block closes there and, a chapter being
// open, the lines after it stand flat, each once, with its link.
TEST_F(EveryContentsLine, AnIndexWordClosesTheOpenChapterAndTheRestStandsFlat) {
    const std::vector<Entry> entries = {{1, "Глава 1. Ошибки 1"}, {2, "Введение 2"}, {1, "IndexError 3"},
                                        {1, "Глава 2. Поиск 4"},  {1, "index_of 5"},  {1, "Indexing 6"}};
    build_and_check(Book::djvu, entries, true);
}

// A line right after an appendix heading that holds the end mark further
// right (an earlier mark than the text's last one) ends the structure there
// and still stands once in its place, without the mark: on the contents page
// with its link, and in bookmarks.htm inside the appendix; the line after it
// keeps its link.
TEST_F(EveryContentsLine, ALineHoldingTheEndMarkAfterAnAppendixHeadingStands) {
    const fs::path folder = write_one_volume_book(
        books, "em", false, 12, true,
        {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Начало 1", "Приложение 2", "Таблицы 3 // @", "Крыша 5", "// @"});
    run({"1069", "", "", (folder / "param_em.txt").string(), "content_em.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> page = utf8_records(folder / "R_d_content_em.htm");
    EXPECT_EQ(std::count_if(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("Таблицы "); }), 1)
        << utf8_text(folder / "R_d_content_em.htm");
    EXPECT_EQ(utf8_text(folder / "R_d_content_em.htm").find("// @"), std::string::npos);
    const std::vector<ScriptLink> links = script_links(testing::read_bytes(folder / "R_d_content_em.htm"));
    std::vector<int> printed;
    for (const ScriptLink& l : links) printed.push_back(l.printed);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 5})) << utf8_text(folder / "R_d_content_em.htm");

    EXPECT_EQ(contents_entries(folder / "bookmarks.htm"), (std::vector<Entry>{{1, "Глава 1. Начало 1"}, {1, "Приложение 2"}, {2, "Таблицы 3"},
                                         {1, "Крыша 5"}}))
        << utf8_text(folder / "bookmarks.htm");
}

}  // namespace
}  // namespace quillary::e2e::job23
