// A page number of five or more digits where a page number stands, in the
// contents and in the subject index, through the real quillary binary (job 3):
// it gets no link on the page nor in bookmarks.htm, it is listed in
// Error_value_of_a_page.txt and said on the console, and no other number of
// its line is linked in its place; with Last_number=yes and without, with the
// contents structured and not (content_structure=0).
#include <regex>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

struct Case {
    const char* what;
    bool structured;               // content_structure left at 1
    bool last_number;              // Last_number=yes
    std::string line;              // the contents line whose page has five or more digits
    std::string number;            // that page as the report shows it
};

// The other numbers of the lines stand where no page does (12 followed by a
// point), or are the line's last number under Last_number=yes (12 before the
// page): none of them may be linked.
const Case kCases[] = {
    {"structured, Last_number", true, true, "Раздел 12, 10000", "10000"},
    {"not structured, Last_number", false, true, "Раздел 12, 10000", "10000"},
    {"structured", true, false, "Глава 12. Итоги 10000", "10000"},
    {"not structured", false, false, "Глава 12. Итоги 10000", "10000"},
    {"six digits, structured, Last_number", true, true, "Раздел 7, 123456", "123456"},
    {"six digits, not structured", false, false, "Глава 7. Итоги 123456", "123456"},
};

class FiveDigitPages : public InterfaceRun {};

// The file pages the outline items open, in order.
std::vector<int> outline_pages(const fs::path& bookmarks) {
    std::vector<int> out;
    const std::regex href("href=\"#([0-9]+)\"");
    const std::string text = testing::read_bytes(bookmarks);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), href); m != std::sregex_iterator(); ++m)
        out.push_back(std::stoi((*m)[1].str()));
    return out;
}

std::vector<std::pair<int, int>> printed_and_file(const fs::path& page) {
    std::vector<std::pair<int, int>> out;
    for (const ScriptLink& l : script_links(testing::read_bytes(page))) out.emplace_back(l.printed, l.file_page);
    return out;
}

TEST_F(FiveDigitPages, GetNoLinkAndTheRangeReport) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        // 16 pages, shift=1: the printed page p is file page p + 1.
        const fs::path folder = write_one_volume_book(
            books, "fd", false, 16, true,
            {"<h4>Сад</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", c.line, "Заключение 9", "// @"});
        std::vector<std::string> params = utf8_records(folder / "param_fd.txt");
        std::replace(params.begin(), params.end(), std::string(" document_type=1"), std::string(" document_type=2"));
        params.insert(params.end(), {" file_name_index=index_fd.txt", "convert_string_of_index=yes"});
        if (c.last_number) params.push_back(" Last_number=yes");
        if (!c.structured) params.push_back(" content_structure=0");
        write_text(folder / "param_fd.txt", params);
        write_text(folder / "index_fd.txt", {"<h4>ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</h4>", "А", "Абрикос, 10000", "Б", "Берёза, 3, 123456"});

        // The index is chosen before the pages; then the structuring's own
        // warning of the number, the range report of the contents page (each
        // pauses) and the index's two range reports.
        std::vector<std::string> answers = {"1069", "", "", (folder / "param_fd.txt").string(), "content_fd.txt",
                                            "index_fd.txt"};
        if (c.structured) answers.push_back("");
        answers.insert(answers.end(), {"", "", "", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();

        // The contents page links the two other lines only; the number stays as text.
        const std::string contents = utf8_text(folder / "R_d_content_fd.htm");
        EXPECT_EQ(printed_and_file(folder / "R_d_content_fd.htm"), (std::vector<std::pair<int, int>>{{1, 2}, {9, 10}}))
            << contents;
        EXPECT_NE(contents.find(c.number), std::string::npos) << contents;
        // The index: Берёза's 3 is its own reference; the long numbers get no link.
        const fs::path index_page = folder / "R_d_index_fd.htm";
        ASSERT_TRUE(fs::exists(index_page)) << report();
        EXPECT_EQ(printed_and_file(index_page), (std::vector<std::pair<int, int>>{{3, 4}}))
            << utf8_text(index_page);

        // The outline opens the same pages and nothing for the long numbers.
        EXPECT_EQ(outline_pages(folder / "bookmarks.htm"), (std::vector<int>{2, 10, 4}))
            << utf8_text(folder / "bookmarks.htm");

        // The report file and the console name each number.
        ASSERT_TRUE(fs::exists(folder / "Error_value_of_a_page.txt")) << report();
        const std::vector<std::string> listed = utf8_records(folder / "Error_value_of_a_page.txt");
        for (const std::string& shown : {c.number, std::string("10000"), std::string("123456")}) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), "Номер страницы=" + shown), listed.end())
                << shown << "\n" << utf8_text(folder / "Error_value_of_a_page.txt");
            EXPECT_TRUE(said("Номер страницы=" + shown)) << shown << "\n" << report();
        }
        EXPECT_TRUE(said("Этот номер вне допустимого диапазона значений")) << report();
        EXPECT_TRUE(said("Для таких номеров страниц гиперссылки не вставляем")) << report();
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
