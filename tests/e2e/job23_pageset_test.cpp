// A local book kept as one DjVu file per page: job 3 builds its interface and
// offers to give the page files their four-digit names, which the page links
// address.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class PageSetInterface : public InterfaceRun {
protected:
    // The book "atlas" with its page-file folder holding `pages`, and a few
    // files that are no pages.
    void make_book(const std::vector<std::string>& pages) {
        write_text(book / "param_atlas.txt",
                   {" file_name_book_djvu=atlas.djvu", " index_charset=rus", " shift=0", " name_base=atlas",
                    " document_type=1", " bookmarks=1", " Locate_doc=local", " Format_doc=indirect",
                    "remove_leadering=yes"});
        write_text(book / "content_atlas.txt",
                   {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Реки 2", "Горы 3", "// @"});
        const fs::path one = testing::make_djvu_book(dir.path() / "one.djvu", std::vector<testing::PageText>(1));
        fs::create_directories(folder / "sub");
        for (const std::string& name : pages) fs::copy_file(one, folder / name);
        for (const char* other : {"directory.djvu", "cover.djvu", "notes.txt.djvu", "sub/p3.djvu"})
            fs::copy_file(one, folder / other);
        testing::write_bytes(folder / "readme.txt", "pages\n");
    }

    // Job 3 up to the renaming question, then the given answers and the end.
    void run_job(const std::vector<std::string>& renaming) {
        std::vector<std::string> answers = {"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt"};
        answers.insert(answers.end(), renaming.begin(), renaming.end());
        answers.insert(answers.end(), {"", ""});
        run(answers);
    }

    fs::path book = books / "atlas";
    fs::path folder = book / "d_atlas";
};

TEST_F(PageSetInterface, PageFilesAreNumberedByTheNumbersInTheirNames) {
    make_book({"p1.djvu", "p2.djvu", "p10.djvu"});
    // "q" is no answer; "n": not renamed yet. Then the folder's file, the
    // table, and the confirmation.
    run_job({"q", "n", "", (folder / "p2.djvu").string(), "", "y", ""});
    ASSERT_EQ(last.status, 0) << report();

    EXPECT_TRUE(said_wrapped("  Выберите любой файл в папке" + folder.string())) << report();
    EXPECT_TRUE(said(" p1.djvu --> 0001.djvu\n p2.djvu --> 0002.djvu\n p10.djvu --> 0003.djvu\n")) << report();
    EXPECT_TRUE(said("  Файлы без номера в имени (остаются с прежними именами):"));
    EXPECT_TRUE(said("\n cover.djvu\n"));
    EXPECT_TRUE(said(" Raname 3 files"));
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"0001.djvu", "0002.djvu", "0003.djvu", "cover.djvu",
                                                       "directory.djvu", "notes.txt.djvu", "readme.txt", "sub"}));
    EXPECT_EQ(names_in(folder / "sub"), std::set<std::string>{"p3.djvu"});

    // The page links name the page files, which exist now.
    const std::string page = testing::read_bytes(book / "R_d_content_atlas.htm");
    for (const char* target : {"d_atlas/0001.djvu", "d_atlas/0002.djvu", "d_atlas/0003.djvu"}) {
        EXPECT_NE(page.find(std::string("<a HREF=\"") + target + "\""), std::string::npos) << target;
        EXPECT_TRUE(fs::exists(book / target)) << target;
    }
    // The job went on in the book folder: its reading page is there.
    EXPECT_EQ(browser_log(program), (book / "Read_atlas.djvu.htm").string() + "\n");
}

// A book of page files embeds into the book file that file_name_book_djvu=
// names, here an indirect book whose page files lie beside it: one of them
// cut short ends a run that embeds before it writes anything.
TEST_F(PageSetInterface, APageFileOfTheBookEmbeddedIntoCutShortEndsTheRunBeforeAnythingIsWritten) {
    make_book({"p1.djvu", "p2.djvu"});
    const fs::path bundled = testing::make_djvu_book(dir.path() / "atlas.djvu", std::vector<testing::PageText>(2));
    const fs::path index = testing::make_indirect_djvu(bundled, books, "atlas.djvu");
    fs::path page;
    for (const auto& e : fs::directory_iterator(books))
        if (e.path().extension() == ".djvu" && e.path() != index) page = e.path();
    const std::string whole = testing::read_bytes(page);
    testing::write_bytes(page, whole.substr(0, whole.size() - 10));
    const std::set<std::string> before = names_in(book);
    run({"1069", "", "1037", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE(without_padding(last.out).find("  Файл книги поврежден (обрезан или испорчен):\n " + index.string() + "\n"),
              std::string::npos)
        << report();
    EXPECT_TRUE(said_wrapped(" файл " + page.filename().string() + " из ее каталога поврежден: файл обрезан")) << report();
    EXPECT_TRUE(said(" Ничего не изменено. Работа программы завершена.")) << report();
    EXPECT_EQ(names_in(book), before);
    EXPECT_FALSE(fs::exists(books / "Path_to_param.dat"));
}

TEST_F(PageSetInterface, NoFileIsRenamedOntoAnotherAndEveryRefusalIsReported) {
    make_book({"p1.djvu", "p2.djvu", "x2.djvu", "0003.djvu"});
    run_job({"n", "", (folder / "p1.djvu").string(), "", "y", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" 0003.djvu --> 0004.djvu\n")) << report();
    EXPECT_TRUE(said("  Не переименован: x2.djvu --> 0003.djvu (файл с таким именем уже есть)")) << report();
    EXPECT_TRUE(said(" Raname 3 files"));
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"0001.djvu", "0002.djvu", "0004.djvu", "cover.djvu",
                                                       "directory.djvu", "notes.txt.djvu", "readme.txt", "sub",
                                                       "x2.djvu"}));
}

// The prompt for any file of the page-file folder asks again for a name that
// names nothing; the folder itself answered is that folder, not the book's
// folder that holds it (whose files are no pages).
TEST_F(PageSetInterface, AMistypedNameIsAskedAgainAndTheFolderAnsweredIsTheFolder) {
    make_book({"p1.djvu", "p2.djvu", "p10.djvu"});
    const std::set<std::string> book_files = names_in(book);
    run_job({"n", "", (folder / "p20.djvu").string(), folder.string(), "", "y", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" Файл не найден: " + (folder / "p20.djvu").string() + "\n")) << report();
    EXPECT_TRUE(said(" Выберите существующий файл; пустая строка - отмена.")) << report();
    EXPECT_TRUE(said(" p1.djvu --> 0001.djvu\n p2.djvu --> 0002.djvu\n p10.djvu --> 0003.djvu\n")) << report();
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"0001.djvu", "0002.djvu", "0003.djvu", "cover.djvu",
                                                       "directory.djvu", "notes.txt.djvu", "readme.txt", "sub"}));
    EXPECT_FALSE(fs::exists(folder / "p20.djvu"));
    for (const std::string& name : book_files) EXPECT_TRUE(fs::exists(book / name)) << name;
}

TEST_F(PageSetInterface, NothingIsRenamedWithoutConsent) {
    const std::vector<std::string> pages = {"p1.djvu", "p2.djvu", "p10.djvu"};
    struct Case {
        const char* what;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"already renamed", {"y"}},
        {"table refused", {"n", "", (folder / "p1.djvu").string(), "", "n", ""}},
        {"no file chosen", {"n", "", ""}},
    };
    for (const Case& c : cases) {
        fs::remove_all(book);
        make_book(pages);
        run_job(c.answers);
        ASSERT_EQ(last.status, 0) << c.what << "\n" << report();
        for (const std::string& name : pages) EXPECT_TRUE(fs::exists(folder / name)) << c.what << " " << name;
        EXPECT_FALSE(fs::exists(folder / "0001.djvu")) << c.what;
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
