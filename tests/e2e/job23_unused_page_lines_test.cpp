// Lines of the parameter file that move page numbers but that the page
// tables would leave unused (a plain shift= in a book of volumes, a shift
// table of several rows beside missing_pages=, a key given again, a line
// without a volume beside per-volume ones, a value the reader passes over, a
// list of missing or unnumbered pages holding a range that cannot be used as
// written), through the real quillary binary: after a sound run of the book,
// each such file stops jobs 3 and 2 before they write anything (status 1,
// every file as it was), naming the file, the line and its text, and what to
// write instead. The forms that move nothing or are used build with the right
// links.
#include <functional>
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// How many times `part` stands in `text`.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

// The parameter lines of a case: the book's own, some taken out, some added
// at the end.
struct Edit {
    std::vector<std::string> removed;
    std::vector<std::string> added;
    std::vector<std::string> applied(std::vector<std::string> lines) const {
        for (const std::string& r : removed) lines.erase(std::remove(lines.begin(), lines.end(), r), lines.end());
        lines.insert(lines.end(), added.begin(), added.end());
        return lines;
    }
};

class UnusedPageLines : public InterfaceRun {
protected:
    // Two DjVu volumes of twelve pages, T1.djvu and T2.djvu, each shifted by 3
    // (a case's shift of 5 takes II, 6 to file page 11).
    void two_volumes() {
        testing::make_djvu_book(books / "T1.djvu", std::vector<testing::PageText>(12));
        testing::make_djvu_book(books / "T2.djvu", std::vector<testing::PageText>(12));
        root = "T1";
        params = {" file_name_book_djvu=T1.djvu", "volumes= 2", " volume_name_list=T1.djvu,T2.djvu",
                  " index_charset=rus", " name_base=T1", " document_type=1", " bookmarks=1", " Locate_doc=local",
                  " Format_doc=bundled", "remove_leadering=yes", " shift=I,3", " shift=II,3"};
        write_text(folder() / "content_T1.txt",
                   {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Деревья I, 2",
                    " Глава 2. Кустарники I, 5", " Том II II, 1", " Глава 3. Цветы II, 3", " Глава 4. Травы II, 6",
                    " // @"});
        write_params(params);
    }
    // One DjVu volume of 16 pages, shift=1.
    void one_volume() {
        root = "one";
        write_one_volume_book(books, root, false, 16, true,
                              {"<h4>Сад</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Глава 1. Деревья 4",
                               "Глава 2. Травы 6", "// @"});
        params = utf8_records(folder() / "param_one.txt");
    }
    fs::path folder() const { return books / root; }
    fs::path param_file() const { return folder() / ("param_" + root + ".txt"); }
    void write_params(const std::vector<std::string>& lines) { write_text(param_file(), lines); }

    testing::BinaryRun job3() {
        return run({"1069", "", "", param_file().string(), "content_" + root + ".txt", "", "", ""});
    }
    // Job 2 on the book of Path_to_param.dat: the menu's job, its "Выполнить", dialog 109's.
    testing::BinaryRun job2() { return run({"1074", "", "", "", "", ""}); }

    std::string root;
    std::vector<std::string> params;
};

struct RefusedCase {
    const char* what;
    bool volumes;                    // the book of two volumes, else the book of one
    Edit edit;
    std::string line;                // the unused line
    std::vector<std::string> shown;  // what the console says besides the line: what to write instead
};

const RefusedCase kRefused[] = {
    {"a plain shift in a book of volumes", true, {{" shift=I,3", " shift=II,3"}, {" shift=5"}}, " shift=5",
     {"сдвиг страниц берется только из строк", "  shift=I,5", "  shift=II,5"}},
    {"a volume's rows beside missing pages of another volume", true,
     {{" shift=I,3"}, {" shift=I,{(0,5,3),(6,100,4)}", " missing_pages=II,{5}"}}, " shift=I,{(0,5,3),(6,100,4)}",
     {"таблицы сдвигов всех томов, и таблица тома I", "остальные строки этой таблицы не учитываются",
      "или оставьте рядом с missing_pages= один сдвиг:", "  shift=I,3"}},
    {"a volume's shift given again", true, {{}, {" shift=II,4"}}, " shift=II,3",
     {"тот же параметр тома II задан снова:", " shift=II,4", "Оставьте одну из двух строк."}},
    {"unnumbered pages without a volume beside a volume's", true,
     {{}, {" not_numbered_pages=(4,1)", " not_numbered_pages=II,{(2,1)}"}}, " not_numbered_pages=(4,1)",
     {"не учитывается. Напишите ее список в строке того тома,", "  not_numbered_pages=I,{(4,1)}"}},
    {"unnumbered pages without a volume beside a volume's, out of order", true,
     {{}, {" not_numbered_pages=(12,1),(4,1)", " not_numbered_pages=II,{(2,1)}"}}, " not_numbered_pages=(12,1),(4,1)",
     {"не учитывается. Напишите ее список в строке того тома,"}},
    {"a volume's unnumbered pages without braces", true, {{}, {" not_numbered_pages=II,(2,1)"}},
     " not_numbered_pages=II,(2,1)", {"Список ненумерованных страниц тома II не прочитан", "  not_numbered_pages=II,{(2,1)}"}},
    {"a spread mode without a list or a volume", true, {{}, {" shift_mode=spread"}}, " shift_mode=spread",
     {"Для всей книги напишите spread=yes или two_page=yes,", "  shift_mode={(1,120,norm),(121,400,spread)}"}},
    {"rows beside missing pages", false, {{" shift=1"}, {" shift={(0,10,2),(11,300,4)}", " missing_pages=5"}},
     " shift={(0,10,2),(11,300,4)}",
     {"Рядом со строкой missing_pages= (строка ", "строится заново от сдвига ее первой строки (2):",
      "Впишите пропущенные страницы в строки таблицы shift= и уберите", "  shift=2"}},
    {"shift given again", false, {{}, {" shift=5"}}, " shift=1", {"тот же параметр задан снова:", " shift=5"}},
    // A list of missing or unnumbered pages holding a range that cannot be used as written.
    {"a volume's missing pages written backwards", true, {{}, {" missing_pages=II,{9-7}"}}, " missing_pages=II,{9-7}",
     {" \"9-7\": первая страница диапазона больше последней:", "Напишите вместо нее:", "  missing_pages=II,{7-9}\n"}},
    {"missing pages written backwards", false, {{}, {" missing_pages=9-7"}}, " missing_pages=9-7",
     {" \"9-7\": первая страница диапазона больше последней:", "  missing_pages=7-9\n"}},
    // Two backward ranges in one list, the first of which is shorter turned:
    // the line to write instead has each turned where it stood.
    {"two ranges of missing pages written backwards", false, {{}, {" missing_pages=9 - 7, 30-25"}},
     " missing_pages=9 - 7, 30-25", {"Напишите вместо нее:", "  missing_pages=7-9, 25-30\n"}},
    {"a missing page past 9999", false, {{}, {" missing_pages=4, 12345"}}, " missing_pages=4, 12345",
     {" \"12345\": номер страницы больше 9999, наибольшего номера:",
      "Напишите номера страниц так, как они напечатаны в книге (от 1 до 9999)."}},
    // Zeros are page 0, whatever their count: the refusal says so.
    {"a missing page written as five zeros", false, {{}, {" missing_pages=00000"}}, " missing_pages=00000",
     {" \"00000\": страницы 0 нет: страницы книги нумеруются с 1.",
      "Напишите номера страниц так, как они напечатаны в книге (от 1 до 9999)."}},
    {"unnumbered pages out of the order of their pages", false, {{}, {" not_numbered_pages=(12,1),(4,1)"}},
     " not_numbered_pages=(12,1),(4,1)",
     {" \"(12,1),(4,1)\": пары идут не по возрастанию номеров страниц:", "  not_numbered_pages=(4,1),(12,1)\n"}},
};

TEST_F(UnusedPageLines, StopJobsThreeAndTwoBeforeTheyWrite) {
    for (const bool volumes : {true, false}) {
        fs::remove_all(books);
        if (volumes) two_volumes();
        else one_volume();
        // A sound run first: it builds the pages and records the parameter file for job 2.
        job3();
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(folder() / ("R_d_content_" + root + ".htm"))) << report();
        const std::vector<std::string> sound = params;
        // Job 2 takes the parameter file that job 1 recorded in the program folder.
        testing::write_bytes(program / "Path_to_param.dat", " \"" + param_file().string() + "\" end_Path \n");

        for (const RefusedCase& c : kRefused) {
            if (c.volumes != volumes) continue;
            SCOPED_TRACE(c.what);
            const std::vector<std::string> lines = c.edit.applied(sound);
            write_params(lines);
            const std::size_t at = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), c.line) - lines.begin());
            ASSERT_LT(at, lines.size());
            const std::map<std::string, std::string> before = snapshot(dir.path());
            for (const auto& job : {std::function<testing::BinaryRun()>([&] { return job3(); }),
                                    std::function<testing::BinaryRun()>([&] { return job2(); })}) {
                job();
                EXPECT_EQ(last.status, 1) << report();
                // Named once, whatever else is wrong with it.
                EXPECT_EQ(count_of(last.out, "Файл параметров " + param_file().string() + ", строка " +
                                                 std::to_string(at + 1) + ":"),
                          1u)
                    << report();
                EXPECT_TRUE(said(" " + c.line + "\n")) << report();
                for (const std::string& s : c.shown) EXPECT_TRUE(said(s)) << s << "\n" << report();
                EXPECT_TRUE(said("Ничего не изменено. Работа программы завершена.")) << report();
                EXPECT_TRUE(snapshot(dir.path()) == before) << "a refused run changed a file\n" << report();
            }
        }
    }
}

struct AllowedCase {
    const char* what;
    bool volumes;
    Edit edit;
    std::vector<ScriptLink> links;  // the contents page's links
};

const AllowedCase kAllowed[] = {
    // shift=0 beside the volumes' own shifts moves nothing.
    {"shift=0 beside the volumes' shifts", true, {{}, {" shift=0"}},
     {{4, 1, "1 "}, {5, 2, "1 "}, {8, 5, "1 "}, {4, 1, "2 "}, {6, 3, "2 "}, {9, 6, "2 "}}},
    {"shift=0 alone in a book of volumes", true, {{" shift=I,3", " shift=II,3"}, {" shift=0"}},
     {{1, 1, "1 "}, {2, 2, "1 "}, {5, 5, "1 "}, {1, 1, "2 "}, {3, 3, "2 "}, {6, 6, "2 "}}},
    // The per-volume form the refusal asks for.
    {"a shift per volume", true, {{" shift=I,3", " shift=II,3"}, {" shift=I,5", " shift=II,5"}},
     {{6, 1, "1 "}, {7, 2, "1 "}, {10, 5, "1 "}, {6, 1, "2 "}, {8, 3, "2 "}, {11, 6, "2 "}}},
    // Page 5 missing from the scan: (1,5,2), (6,9999,1).
    {"one shift beside missing pages", false, {{" shift=1"}, {" shift=2", " missing_pages=5"}},
     {{3, 1, ""}, {6, 4, ""}, {7, 6, ""}}},
    {"the missing pages folded into the rows", false, {{" shift=1"}, {" shift={(0,5,2),(6,300,1)}"}},
     {{3, 1, ""}, {6, 4, ""}, {7, 6, ""}}},
    // A range written with the en or em dash of a word processor is the
    // range: pages 2 to 4 missing, (1,4,3), (5,9999,0), not pages 2 and 4.
    {"missing pages with an en dash", false, {{" shift=1"}, {" shift=3", " missing_pages=2–4"}},
     {{4, 1, ""}, {7, 4, ""}, {6, 6, ""}}},
    {"missing pages with an em dash and blanks", false, {{" shift=1"}, {" shift=3", " missing_pages=2 — 4"}},
     {{4, 1, ""}, {7, 4, ""}, {6, 6, ""}}},
    {"a volume's missing pages with an en dash", true, {{}, {" missing_pages=II,{2–4}"}},
     {{4, 1, "1 "}, {5, 2, "1 "}, {8, 5, "1 "}, {4, 1, "2 "}, {6, 3, "2 "}, {6, 6, "2 "}}},
};

TEST_F(UnusedPageLines, TheFormsThatAreUsedBuildWithTheirLinks) {
    for (const AllowedCase& c : kAllowed) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        if (c.volumes) two_volumes();
        else one_volume();
        write_params(c.edit.applied(params));
        job3();
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("не действуют")) << report();
        const std::vector<ScriptLink> links = script_links(testing::read_bytes(folder() / ("R_d_content_" + root + ".htm")));
        ASSERT_EQ(links.size(), c.links.size()) << report();
        for (std::size_t k = 0; k < links.size(); ++k) {
            EXPECT_EQ(links[k].file_page, c.links[k].file_page) << k;
            EXPECT_EQ(links[k].printed, c.links[k].printed) << k;
            EXPECT_EQ(links[k].volume, c.links[k].volume) << k;
        }
    }
}

// "not_numbered_pages=" with nothing after it, before or after a volume's
// list: jobs 3 and 2 stop naming the file and the line of the empty key
// (status 1, every file as it was).
TEST_F(UnusedPageLines, AnUnnumberedPagesKeyWithoutAValueStopsJobsThreeAndTwo) {
    two_volumes();
    job3();
    ASSERT_EQ(last.status, 0) << report();
    testing::write_bytes(program / "Path_to_param.dat", " \"" + param_file().string() + "\" end_Path \n");
    const std::string volume_list = " not_numbered_pages=II,{(10,2)}";
    const std::string empty_key = " not_numbered_pages=";
    for (const bool empty_first : {false, true}) {
        SCOPED_TRACE(empty_first ? "the empty key first" : "the volume's list first");
        std::vector<std::string> lines = params;
        lines.push_back(empty_first ? empty_key : volume_list);
        lines.push_back(empty_first ? volume_list : empty_key);
        write_params(lines);
        const std::size_t at = empty_first ? lines.size() - 1 : lines.size();
        const std::map<std::string, std::string> before = snapshot(dir.path());
        for (const auto& job : {std::function<testing::BinaryRun()>([&] { return job3(); }),
                                std::function<testing::BinaryRun()>([&] { return job2(); })}) {
            job();
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_TRUE(said(" shift_insert_not_numbered_pages \n")) << report();
            EXPECT_TRUE(said("Файл параметров " + param_file().string() + ", строка " + std::to_string(at) + "\n"))
                << report();
            EXPECT_TRUE(snapshot(dir.path()) == before) << "a refused run changed a file\n" << report();
        }
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
