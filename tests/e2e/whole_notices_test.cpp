// Console lines longer than the console's 78 columns, through the real
// quillary binary: each reaches the console whole, wrapped over the next
// records, never cut.
#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

class WholeNotices : public InterfaceRun {};

// Job 1's notice before the Open-file prompt of a book of one file and of
// each volume of a book of volumes (80 characters); the page-range report of
// a contents line of 98 characters, its "~" hard blanks shown as blanks.
TEST_F(WholeNotices, ALineLongerThanTheConsoleReachesItWhole) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> prepare;  // the answers
        std::vector<std::string> whole;                      // what the output holds, unwrapped, in order
    };
    const std::string long_line = "1.4. Очень длинное название раздела о лампах досветки, их спектре, мощности и подвесе над окном 0";
    const Case cases[] = {
        {"a book of one file",
         [&] {
             const fs::path book = testing::make_djvu_book(books / "opt.djvu");
             return std::vector<std::string>{"1068", "", "", book.string(), ""};
         },
         {"В н и м а н и е. Открылось окно \"ОТКРЫТЬ\". Выберите файл <ИМЯ_КНИГИ>.DJVU or PDF "}},
        {"a book of two volumes",
         [&] {
             const fs::path first = testing::make_djvu_book(books / "T1.djvu");
             const fs::path second = testing::make_djvu_book(books / "T2.djvu");
             return std::vector<std::string>{"1068", "", "1019", "1024=2", "", first.string(), second.string(), ""};
         },
         {"В н и м а н и е. Открылось окно \"ОТКРЫТЬ\". Выберите файл <ИМЯ_ТОМА>.DJVU or PDF ",
          "В н и м а н и е. Открылось окно \"ОТКРЫТЬ\". Выберите файл <ИМЯ_ТОМА>.DJVU or PDF "}},
        {"a contents line with a page out of range",
         [&] {
             const fs::path book = sample_book();
             const fs::path contents = book / "content_sample.txt";
             std::string text = testing::read_bytes(contents);
             const std::string after = platform::utf8_to_cp1251("1.3. Лампы досветки 4");
             text.insert(text.find(after) + after.size(), "\r\n" + platform::utf8_to_cp1251(long_line));
             testing::write_bytes(contents, text);
             return std::vector<std::string>{"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt",
                                             "index_sample.txt"} +
                    empties(12);
         },
         {long_line + " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(books);
        run(c.prepare());
        EXPECT_NE(last.status, 2) << report();
        const std::string out = unwrapped(last.out);
        std::size_t at = 0;
        for (const std::string& line : c.whole) {
            at = out.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << report();
            at += line.size();
        }
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
