// Job 3 through the real quillary binary on a contents and an index that
// switch each text command of the page generator on and then off: every line
// after a command has the links the command gives it, on its page and in its
// item of bookmarks.htm. One build for all the rows.
#include <algorithm>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// A text line, the commands before it, and the file pages its numbers link
// to, in order (none: no link). The book's shift is 1: printed page p is
// file page p + 1.
struct Row {
    std::vector<std::string> commands;
    std::string line;
    std::vector<int> pages;
};

// Each row's line begins with a word of its own.
const std::vector<Row> kContentsRows = {
    {{}, "Введение 1", {2}},
    {{"// #_number=yes"}, "Свет #2", {3}},
    {{}, "Тень 3", {}},
    // A value other than yes or no changes nothing.
    {{"// #_number=да"}, "Рама #4", {5}},
    {{"// #_number=no"}, "Окно 5", {6}},
    {{"// Last_number=yes"}, "Ряд 2 и место 8", {9}},
    {{"// Last_number=no"}, "Лес 3 и поле 9", {4, 10}},
    {{"// book_bias=3"}, "Ветви 6", {10}},
    {{"// book_bias=0"}, "Листья 6", {7}},
    {{"// increment_bias=2"}, "Почки 6", {9}},
    {{"// increment_bias=-2"}, "Кора 6", {7}},
    {{"// absolute_page_number=1"}, "Смола 9", {9}},
    {{"// absolute_page_number=0"}, "Семена 9", {10}},
    // The numbers left of the column after the displacement are no pages, in
    // the next line only.
    {{"// displacement=6"}, "Сад 2 и пруд 8", {9}},
    {{}, "Дом 3 и двор 9", {4, 10}},
    {{"// spread=yes"}, "Разворот 10", {6}},
    {{"// spread=no"}, "Страница 10", {11}},
    {{"// two_page=yes"}, "Пара 10", {6}},
    {{}, "Пары 11", {7}},
    {{"// two_page=no"}, "Одна 11", {12}},
    {{"// valid characters around the page number={[,]}"}, "Рисунок [7]", {8}},
    {{"// valid characters around the page number=no"}, "Таблица [7]", {}},
    // A list without a comma inside the braces names the characters before
    // the number; a comma after the braces is no part of it.
    {{"// valid characters around the page number={(}, before the number"}, "Схема (9", {10}},
    {{"// valid characters around the page number=no"}, "Диаграмма (9", {}},
    {{"// ["}, "Вложенный 12", {13}},
    {{"// ]"}, "Внешний 13", {14}},
};

const std::vector<Row> kIndexRows = {
    {{}, "Абрикос 2, 3", {3, 4}},
    {{"// book_bias=3"}, "Айва 2", {6}},
    {{"// book_bias=0"}, "Акация 2", {3}},
    {{"// increment_bias=2"}, "Алоэ 2", {5}},
    {{"// increment_bias=-2"}, "Анис 2", {3}},
    {{"// absolute_page_number=1"}, "Арбуз 9", {9}},
    {{"// absolute_page_number=0"}, "Астра 9", {10}},
    {{"// spread=yes"}, "Базилик 10", {6}},
    {{"// spread=no"}, "Бамбук 10", {11}},
    {{"// two_page=yes"}, "Барвинок 11", {7}},
    {{"// two_page=no"}, "Бегония 11", {12}},
    // The index repair writes its lines with a leading blank: the 2 stands
    // in column 9.
    {{"// displacement=9"}, "Берёза 2, 5", {6}},
    {{}, "Бересклет 2, 5", {3, 6}},
    {{"// valid characters around the page number={[,]}"}, "Боярышник [7]", {8}},
    {{"// valid characters around the page number=no"}, "Брусника [7]", {}},
    // The last number and the "#" numbers are the contents' commands: an
    // index line links every number whatever they say.
    {{"// Last_number=yes"}, "Буквица 3, 4", {4, 5}},
    {{"// Last_number=no"}, "Бузина 3, 4", {4, 5}},
    {{"// #_number=yes"}, "Вербена 3, 4", {4, 5}},
    {{"// #_number=no"}, "Вереск 3, 4", {4, 5}},
};

std::vector<std::string> text_of(const std::vector<std::string>& head, const std::vector<Row>& rows,
                                 const std::vector<std::string>& tail) {
    std::vector<std::string> lines = head;
    for (const Row& r : rows) {
        lines.insert(lines.end(), r.commands.begin(), r.commands.end());
        lines.push_back(r.line);
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

std::string first_word(const std::string& line) { return line.substr(0, line.find(' ')); }

// Where `word` followed by a blank begins a word of `record`.
bool starts_word(const std::string& record, const std::string& word) {
    for (std::size_t p = record.find(word + " "); p != std::string::npos; p = record.find(word + " ", p + 1))
        if (p == 0 || record[p - 1] == ' ' || record[p - 1] == '>') return true;
    return false;
}

// The file pages of the page record that holds the line's first word; -1
// when no record holds it.
std::vector<int> page_links_of(const std::vector<std::string>& page, const std::string& line) {
    for (const std::string& record : page)
        if (starts_word(record, first_word(line))) {
            std::vector<int> out;
            for (const ScriptLink& l : script_links(record)) out.push_back(l.file_page);
            return out;
        }
    return {-1};
}

// The page of the first outline item whose title begins with the line's
// first word (0: an item without a page; -1: no item).
int outline_page_of(const std::vector<std::string>& outline, const std::string& line) {
    for (const std::string& record : outline) {
        const std::size_t open = record.find("<li><a href=\"");
        if (open == std::string::npos || !starts_word(record, first_word(line))) continue;
        const std::size_t from = open + 13;
        const std::string address = record.substr(from, record.find('"', from) - from);
        return address.empty() ? 0 : std::stoi(address.substr(1));
    }
    return -1;
}

class TextCommands : public InterfaceRun {};

TEST_F(TextCommands, EachCommandSwitchedOnAndOffGivesTheLinksOfTheLinesAfterIt) {
    const fs::path folder = write_one_volume_book(
        books, "tc", false, 20, true,
        text_of({"<h4>Книга</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>"}, kContentsRows, {"// @"}));
    std::vector<std::string> params = utf8_records(folder / "param_tc.txt");
    std::replace(params.begin(), params.end(), std::string(" document_type=1"), std::string(" document_type=2"));
    params.push_back(" file_name_index=index_tc.txt");
    write_text(folder / "param_tc.txt", params);
    write_text(folder / "index_tc.txt", text_of({}, kIndexRows, {}));
    std::vector<std::string> answers = {"1069", "", "", (folder / "param_tc.txt").string(), "content_tc.txt",
                                        "index_tc.txt"};
    answers.resize(answers.size() + 12);
    run(answers);
    ASSERT_EQ(last.status, 0) << report();

    const std::vector<std::string> outline = utf8_records(folder / "bookmarks.htm");
    for (const auto& [rows, page_file] : {std::pair{&kContentsRows, "R_d_content_tc.htm"},
                                          std::pair{&kIndexRows, "R_d_index_tc.htm"}}) {
        const std::vector<std::string> page = utf8_records(folder / page_file);
        for (const Row& r : *rows) {
            SCOPED_TRACE((r.commands.empty() ? std::string("(no command)") : r.commands.back()) + " / " + r.line);
            EXPECT_EQ(page_links_of(page, r.line), r.pages) << utf8_text(folder / page_file);
            EXPECT_EQ(outline_page_of(outline, r.line), r.pages.empty() ? 0 : r.pages.front())
                << utf8_text(folder / "bookmarks.htm");
        }
    }
    // "// [" and "// ]" open and close a list of the outline.
    int nested = -1, outer = -1;
    for (const auto& [depth, title] : bookmark_entries(folder / "bookmarks.htm")) {
        if (title == "Вложенный 12") nested = depth;
        if (title == "Внешний 13") outer = depth;
    }
    EXPECT_EQ(nested, outer + 1) << utf8_text(folder / "bookmarks.htm");
}

}  // namespace
}  // namespace quillary::e2e::job23
