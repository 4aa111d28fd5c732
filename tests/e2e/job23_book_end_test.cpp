// The book's own last page, through the real quillary binary: jobs 2 and 3
// count the pages of every book file their links open (a DjVu book by
// djvused, a PDF by libqpdf, each volume on its own, a book of DjVu page files
// by its page files) before the first page is written. A number that maps
// past them gets no link and is reported as a file page out of range (the
// console, Error_value_of_a_page.txt naming the line, the closing warning),
// with or without the embedding; a run in which no number can be linked keeps
// the outline and the book of the last sound run and ends with status 1; a
// book whose pages cannot be counted is built without the check, and the
// console says so.
#include <functional>
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

const std::vector<std::string> kContents = {"<h4>Итоги года</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Начало 1",
                                            "Глава 2. Середина 10", "Глава 3. Итоги 30", "// @"};

class BookEnd : public InterfaceRun {
protected:
    // The book "itogi" of 20 pages (shift=1: the printed page p is file page
    // p + 1), with `extra` parameter lines.
    void one_book(bool pdf, const std::vector<std::string>& extra = {}) {
        root = "itogi";
        ext = pdf ? ".pdf" : ".djvu";
        write_one_volume_book(books, root, pdf, 20, true, kContents);
        std::vector<std::string> params = utf8_records(param_file());
        params.insert(params.end(), extra.begin(), extra.end());
        write_text(param_file(), params);
        record_for_job2();
    }
    // The book "T1" in two volumes, T1 of 20 pages and T2 of 10, each shifted
    // by 3: II, 9 lies past T2's end, though T1 has a page 12.
    void two_volumes(bool pdf) {
        root = "T1";
        ext = pdf ? ".pdf" : ".djvu";
        for (const auto& [name, pages] : {std::pair{"T1", 20}, std::pair{"T2", 10}}) {
            if (pdf) testing::make_pdf_book(books / (name + ext), pages);
            else testing::make_djvu_book(books / (name + ext), std::vector<testing::PageText>(static_cast<std::size_t>(pages)));
        }
        write_text(param_file(), {" file_name_book_djvu=T1" + ext, "volumes= 2", " volume_name_list=T1" + ext + ",T2" + ext,
                                  " index_charset=rus", " name_base=T1", pdf ? " document=.pdf" : " document=.djvu",
                                  " document_type=1", " bookmarks=1", " Locate_doc=local", " Format_doc=bundled",
                                  "remove_leadering=yes", " shift=I,3", " shift=II,3"});
        write_text(folder() / "content_T1.txt",
                   {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Деревья I, 2",
                    " Глава 2. Кустарники I, 9", " Том II II, 1", " Глава 3. Цветы II, 3", " Глава 4. Травы II, 9",
                    " // @"});
        record_for_job2();
    }
    fs::path folder() const { return books / root; }
    fs::path param_file() const { return folder() / ("param_" + root + ".txt"); }
    fs::path contents_page() const {
        return folder() / ((ext == ".pdf" ? "R_p_content_" : "R_d_content_") + root + ".htm");
    }
    fs::path copy(const std::string& name) const { return books / (name + ".new" + ext); }
    // Job 2 takes the parameter file that Path_to_param.dat of the program folder names.
    void record_for_job2() {
        testing::write_bytes(program / "Path_to_param.dat", " \"" + param_file().string() + "\" end_Path \n");
    }
    void replace_param_line(const std::string& start, const std::vector<std::string>& lines) {
        std::vector<std::string> params = utf8_records(param_file());
        std::vector<std::string> out;
        for (const std::string& l : params)
            if (!l.starts_with(start)) out.push_back(l);
        out.insert(out.end(), lines.begin(), lines.end());
        write_text(param_file(), out);
    }

    // Job 3 (dialog 111) or job 2 (dialog 109), with "Внедряем Bookmarks." or
    // without; then Enter at every pause, and "a" (all volumes) for a book of
    // volumes that embeds.
    void build(int job, bool embed) {
        std::vector<std::string> answers;
        if (job == 3) {
            answers = {"1069", ""};
            if (embed) answers.push_back("1037");
            answers.insert(answers.end(), {"", param_file().string(), "content_" + root + ".txt"});
        } else {
            answers = {"1074", ""};
            if (embed) answers.push_back("1036");
            answers.push_back("");
        }
        // The pause at the first number past the end and the closing warning.
        answers.insert(answers.end(), {"", ""});
        if (embed && root == "T1") answers.push_back("a");
        answers.insert(answers.end(), {"", "", "", ""});
        run(answers);
    }

    // The page items of the book with the outline that open a page of it: "#N".
    static std::vector<int> outline_pages(const std::vector<testing::OutlineNode>& nodes) {
        std::vector<int> out;
        std::function<void(const std::vector<testing::OutlineNode>&)> walk = [&](const auto& level) {
            for (const testing::OutlineNode& n : level) {
                if (n.link.starts_with("#")) out.push_back(std::stoi(n.link.substr(1)));
                walk(n.children);
            }
        };
        walk(nodes);
        return out;
    }
    std::vector<int> copy_pages(const std::string& name) const {
        return outline_pages(ext == ".pdf" ? testing::read_pdf_outline(copy(name)) : testing::read_djvu_outline(copy(name)));
    }

    std::string root;
    std::string ext;
};

// "Глава 3. Итоги 30" in a book of 20 pages whose parameter file allows more
// (the maximum number of pages larger, or 0): the number is reported with the
// book's pages and its line, gets no link in the page or the outline, and the
// run builds the rest (and embeds it) with status 0.
TEST_F(BookEnd, APagePastTheBooksEndIsReportedAndNotLinked) {
    for (const bool pdf : {false, true}) {
        for (const int job : {3, 2}) {
            for (const bool embed : {false, true}) {
                const std::string maximum = embed ? " the maximum number of pages=500" : " the maximum number of pages=0";
                SCOPED_TRACE(std::string(pdf ? "PDF" : "DjVu") + ", job " + std::to_string(job) +
                             (embed ? ", embedding" : ", no embedding") + "," + maximum);
                fs::remove_all(books);
                fs::remove(program / "browser.log");
                one_book(pdf, {maximum});
                build(job, embed);
                ASSERT_EQ(last.status, 0) << report();

                const std::string pages_line = "Страниц в книге (файл itogi" + ext + "): 20";
                EXPECT_TRUE(said("Номер страницы файла вне допустимого диапазона значений: 1   - 20")) << report();
                EXPECT_TRUE(said(pages_line)) << report();
                EXPECT_TRUE(said(" Ознакомтесь с одержанием файла \"Error_value_of_a_page.txt\"")) << report();
                const fs::path listed = folder() / "Error_value_of_a_page.txt";
                ASSERT_TRUE(fs::exists(listed)) << report();
                const std::vector<std::string> lines = utf8_records(listed);
                for (const std::string& line : {std::string("Номер страницы=   30"), std::string("Номер страницы файла=31"),
                                                pages_line, std::string("<b>Глава~3.~Итоги~</b>~30")})
                    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << utf8_text(listed);

                // The page links what the book has, 2 and 11, and no more.
                std::vector<std::pair<int, int>> links;
                for (const ScriptLink& l : script_links(testing::read_bytes(contents_page())))
                    links.emplace_back(l.file_page, l.printed);
                EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{2, 1}, {11, 10}}));
                const std::string outline = testing::read_bytes(folder() / "bookmarks.htm");
                EXPECT_NE(outline.find("#0011\""), std::string::npos) << outline;
                EXPECT_EQ(outline.find("#0031\""), std::string::npos) << outline;
                if (embed) {
                    EXPECT_TRUE(said("успешно внедрен")) << report();
                    EXPECT_EQ(copy_pages("itogi"), (std::vector<int>{2, 11}));
                } else {
                    EXPECT_FALSE(fs::exists(copy("itogi")));
                }
            }
        }
    }
}

// In a book of volumes each volume has its own last page: II, 9 (file page 12)
// lies past the end of T2 (10 pages) though T1 has 20; it is reported naming
// T2 and gets no link, and I, 9 keeps its link into T1.
TEST_F(BookEnd, EachVolumeHasItsOwnLastPage) {
    for (const bool pdf : {false, true}) {
        for (const int job : {3, 2}) {
            for (const bool embed : {false, true}) {
                SCOPED_TRACE(std::string(pdf ? "PDF" : "DjVu") + ", job " + std::to_string(job) +
                             (embed ? ", embedding" : ", no embedding"));
                fs::remove_all(books);
                fs::remove(program / "browser.log");
                two_volumes(pdf);
                build(job, embed);
                ASSERT_EQ(last.status, 0) << report();
                EXPECT_TRUE(said("Номер страницы файла вне допустимого диапазона значений: 1   - 10")) << report();
                EXPECT_TRUE(said("Страниц в книге (файл тома 2 T2" + ext + "): 10")) << report();
                const std::string listed = utf8_text(folder() / "Error_value_of_a_page.txt");
                EXPECT_NE(listed.find("Номер страницы файла=12\n"), std::string::npos) << listed;
                EXPECT_NE(listed.find("proceed_curr_vol=   2\n"), std::string::npos) << listed;
                EXPECT_EQ(listed.find("proceed_curr_vol=   1\n"), std::string::npos) << listed;

                std::vector<std::string> links;
                for (const ScriptLink& l : script_links(testing::read_bytes(contents_page())))
                    links.push_back(l.volume + ":" + std::to_string(l.file_page));
                EXPECT_EQ(links, (std::vector<std::string>{"1 :4", "1 :5", "1 :12", "2 :4", "2 :6"}));
                if (embed) {
                    EXPECT_TRUE(said("Внедрение в том 02")) << report();
                    EXPECT_EQ(copy_pages("T2"), (std::vector<int>{4, 6}));
                    EXPECT_EQ(copy_pages("T1"), (std::vector<int>{4, 5, 12}));
                }
            }
        }
    }
}

// A shift mistyped (shift=100 for shift=1) moves every page past the book's
// end: after a sound run, jobs 3 and 2, with the embedding or without, link
// nothing, say what to check and end with status 1; the pages, the outline and
// the book with the outline of the sound run stay byte for byte.
TEST_F(BookEnd, ARunThatCanLinkNoPageKeepsTheSoundRunsOutline) {
    for (const bool volumes : {false, true}) {
        for (const bool pdf : {false, true}) {
            SCOPED_TRACE(std::string(volumes ? "volumes, " : "one book, ") + (pdf ? "PDF" : "DjVu"));
            fs::remove_all(books);
            if (volumes) two_volumes(pdf);
            else one_book(pdf);
            // The sound run embeds; the page past the end is reported.
            build(3, true);
            ASSERT_EQ(last.status, 0) << report();
            std::map<std::string, std::string> before;
            for (const auto& e : fs::recursive_directory_iterator(books)) {
                const std::string name = e.path().filename().string();
                if (e.is_regular_file() && (name.starts_with("bookmarks") || name.find(".new.") != std::string::npos))
                    before[e.path().string()] = testing::read_bytes(e.path());
            }
            before[contents_page().string()] = testing::read_bytes(contents_page());
            ASSERT_TRUE(fs::exists(copy(volumes ? "T2" : "itogi"))) << report();
            ASSERT_GE(before.size(), volumes ? 5u : 3u) << report();
            if (volumes) replace_param_line(" shift=", {" shift=I,100", " shift=II,100"});
            else replace_param_line(" shift=", {" shift=100"});

            for (const int job : {3, 2}) {
                for (const bool embed : {true, false}) {
                    SCOPED_TRACE("job " + std::to_string(job) + (embed ? ", embedding" : ", no embedding"));
                    build(job, embed);
                    EXPECT_EQ(last.status, 1) << report();
                    EXPECT_TRUE(said_wrapped(" Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе"))
                        << report();
                    EXPECT_TRUE(said(" Номера без страницы книги названы выше, в протоколе.")) << report();
                    EXPECT_FALSE(said("успешно внедрен")) << report();
                    for (const auto& [path, bytes] : before) EXPECT_EQ(testing::read_bytes(path), bytes) << path;
                }
            }
        }
    }
}

// A book kept as one DjVu file per page has as many pages as its page-set
// folder has page files (the folder's index file and texts are none).
TEST_F(BookEnd, ABookOfPageFilesHasThePagesOfItsPageFiles) {
    root = "atlas";
    ext = ".djvu";
    const fs::path pages = folder() / "d_atlas";
    write_text(param_file(), {" file_name_book_djvu=atlas.djvu", " index_charset=rus", " shift=0", " name_base=atlas",
                              " document_type=1", " bookmarks=1", " Locate_doc=local", " Format_doc=indirect",
                              "remove_leadering=yes"});
    write_text(folder() / "content_atlas.txt",
               {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Реки 2", "Горы 3", "Итоги 4", "// @"});
    const fs::path one = testing::make_djvu_book(dir.path() / "one.djvu", std::vector<testing::PageText>(1));
    fs::create_directories(pages);
    for (const char* name : {"0001.djvu", "0002.djvu", "0003.djvu", "directory.djvu", "notes.txt.djvu"})
        fs::copy_file(one, pages / name);
    // The pause at the number past the end, the warning, "y": the page files
    // have their names, the pause before the reading page.
    run({"1069", "", "", param_file().string(), "content_atlas.txt", "", "", "y", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("Страниц в книге (папка файлов-страниц d_atlas): 3")) << report();
    const std::string page = testing::read_bytes(folder() / "R_d_content_atlas.htm");
    for (const char* target : {"d_atlas/0001.djvu", "d_atlas/0002.djvu", "d_atlas/0003.djvu"})
        EXPECT_NE(page.find(std::string("<a HREF=\"") + target + "\""), std::string::npos) << target;
    EXPECT_EQ(page.find("d_atlas/0004.djvu"), std::string::npos);
}

// A book whose pages cannot be counted, without the embedding (which refuses
// such a book before it writes anything): a DjVu file cut short (whose
// directory still gives its pages), a PDF that libqpdf does not read, a book
// on a web site whose file is not beside the
// interface folder. The console names it, says why and that its page numbers
// are not checked against its end; the interface is built with every link.
TEST_F(BookEnd, ABookWhosePagesCannotBeCountedIsBuiltWithoutTheCheckAndSaysSo) {
    struct Case {
        const char* what;
        bool pdf;
        bool remote;
        std::string why;
    };
    const Case cases[] = {
        {"a DjVu file cut short", false, false, " файл обрезан (длина файла: "},
        {"a PDF file libqpdf does not read", true, false, " libqpdf не читает книгу."},
        {"a book on a web site", false, true, " книга размещена в сети, а ее файла нет рядом с папкой интерфейса."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        one_book(c.pdf);
        const fs::path file = books / ("itogi" + ext);
        if (c.remote) {
            fs::remove(file);
            replace_param_line(" Locate_doc=", {" Locate_doc=remoute"});
        } else {
            testing::write_bytes(file, c.pdf ? std::string("%PDF-1.4\nnothing more\n") : testing::read_bytes(file).substr(0, fs::file_size(file) / 2));
        }
        std::vector<std::string> answers = {"1069", "", "", param_file().string()};
        if (c.remote) answers.push_back("z");  // the final stage of a web interface
        answers.insert(answers.end(), {"content_itogi.txt", "", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_NE(without_padding(last.out).find("  Файл книги:\n   " + file.string() + "\n"), std::string::npos) << report();
        EXPECT_TRUE(said(c.why)) << report();
        EXPECT_TRUE(said(" Число страниц книги неизвестно: номера страниц не сверяются")) << report();
        EXPECT_FALSE(said("Страниц в книге")) << report();
        const std::string page = testing::read_bytes(contents_page());
        EXPECT_NE(page.find(c.remote ? "page=0031" : "openDJVU('0031')"), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
