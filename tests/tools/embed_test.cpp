// Embedding the outline into DjVu and PDF books.

#include "tools/embed.hpp"

#include <algorithm>
#include <chrono>

#include "services/tool_records.hpp"
#include "support/book_fixtures.hpp"
#include "tools/commands.hpp"
#include "tools_fixture.hpp"
#include "services/state.hpp"

namespace quillary::tools_test {
namespace {

namespace qt = quillary::testing;
namespace fs = std::filesystem;

const char* kHtm =
    " <ul> 1\r\n"
    " <li><a href=\"\">\xce\xc3\xcb\xc0\xc2\xcb\xc5\xcd\xc8\xc5</a></li>\r\n"  // ОГЛАВЛЕНИЕ
    " <ul> 2\r\n"
    " <li><a href=\"#0002\">\xc3\xeb\xe0\xe2\xe0 1</a></li>\r\n"  // Глава 1
    " </ul> 1\r\n"
    " </ul> 0\r\n";

// A book's folder: the book files, the interface folder "Книга" with the
// parameter file (current), and the parameter record in the program folder.
class Embed : public ToolRun {
protected:
    void SetUp() override {
        fs::create_directories(interface());
        quillary::testing::write_bytes(interface() / "param_Книга.txt", " name_base=Книга\n");
        quillary::testing::write_bytes(dir.path() / "Path_to_param.dat",
                                       " \"" + path("Книга/param_Книга.txt") + "\" end_Path \n");
        fs::current_path(interface());
        params::book().name_base = w("Книга");
    }
    void TearDown() override { fs::current_path(dir.path()); }
    fs::path interface() const { return dir.path() / "Книга"; }
    void outline(std::string_view name, std::string_view text) { qt::write_bytes(interface() / std::string(name), text); }
};

TEST_F(Embed, ADjvuBookGetsItsNewFileBesideIt) {
    qt::make_djvu_book(dir.path() / "Книга.djvu");
    outline("bookmarks.htm", kHtm);
    // The book path may name another folder: the parameter file's place decides.
    tools::book_path() = w("\"/somewhere/else/Книга.djvu");
    EXPECT_TRUE(tools::EMBED_UNIVERSAL());
    const fs::path result = dir.path() / "Книга.new.djvu";
    EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(result)), "ОГЛАВЛЕНИЕ -> \n  Глава 1 -> #2\n");
    EXPECT_EQ(tools::book_path(), "\"" + path("Книга.djvu"));
    EXPECT_TRUE(console_has("Ждите ... Запущена программа  EmbedBookmarks 1.0. "));
    EXPECT_TRUE(console_has(" Время работы  EmbedBookmarks 1.0:"));
    EXPECT_TRUE(console_has(" сек."));
    EXPECT_TRUE(console_has(" bookmarks.htm  успешно внедрен в " + dir.file("Книга.djvu"))) << console.utf8();
    EXPECT_TRUE(console_has("  Результат внедрения в файле: "));
    EXPECT_TRUE(console_has(dir.file("Книга.new.djvu")));
}

// The last guard before a book is written: an outline with an item past the
// book's last page (the page links of jobs 2 and 3 make none, but the file
// may have changed since) is embedded into no book, DjVu or PDF.
TEST_F(Embed, AnOutlinePastTheBooksEndIsEmbeddedNowhere) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "DjVu");
        params::book().document = params::BookDocument(pdf ? ".pdf" : ".djvu");
        const fs::path book = dir.path() / (pdf ? "Книга.pdf" : "Книга.djvu");
        if (pdf) qt::make_pdf_book(book, 1);
        else qt::make_djvu_book(book, std::vector<qt::PageText>(1));
        outline("bookmarks.htm", kHtm);
        outline("bookmarks.txt", w("~ОГЛАВЛЕНИЕ|-1,#8000FF,Bold,notitalic,close,FitWidth,96\r\n~~Глава 1 |0002\r\n"));
        params::book().volume_name_list[0] = w(pdf ? "Книга.pdf" : "Книга.djvu");
        services::state().option_block.job = 2;
        tools::book_path() = "\"" + path(pdf ? "Книга.pdf" : "Книга.djvu");
        EXPECT_FALSE(pdf ? tools::EMBED_P_UNIVERSAL() : tools::EMBED_UNIVERSAL());
        EXPECT_TRUE(console_has(" закладок, ведущих за конец книги: 1.")) << console.utf8();
        EXPECT_TRUE(console_has(" Оглавление не внедрено: новый файл книги не записан.")) << console.utf8();
        EXPECT_FALSE(fs::exists(dir.path() / (pdf ? "Книга.new.pdf" : "Книга.new.djvu")));
    }
}

TEST_F(Embed, LongPathsReachTheToolWhole) {
    // A book folder deeper than any command field the Windows tools had (400 characters).
    const fs::path deep = dir.path() / std::string(120, 'a') / std::string(120, 'b') / std::string(140, 'c');
    fs::create_directories(deep / "Книга");
    qt::make_djvu_book(deep / "Книга.djvu");
    qt::write_bytes(deep / "Книга" / "bookmarks.htm", kHtm);
    qt::write_bytes(dir.path() / "Path_to_param.dat", " \"" + w((deep / "Книга" / "param_Книга.txt").string()) + "\" end_Path \n");
    fs::current_path(deep / "Книга");
    tools::book_path() = "\"" + w((deep / "Книга.djvu").string());
    ASSERT_GT(tools::book_path().size(), 400u);
    EXPECT_TRUE(tools::EMBED_UNIVERSAL());
    EXPECT_EQ(qt::read_djvu_outline(deep / "Книга.new.djvu").size(), 1u);
}

TEST_F(Embed, AFailingToolIsReportedAndTheLastResultStays) {
    qt::make_djvu_book(dir.path() / "Книга.djvu");
    outline("bookmarks.htm", kHtm);
    tools::book_path() = "\"" + path("Книга.djvu");
    // The result of an earlier run, and a tool that exits 1 without writing.
    qt::write_bytes(dir.path() / "Книга.new.djvu", "last good");
    record("Path_to_EmbedBookmarks.dat", script("embed.sh", 1));
    EXPECT_FALSE(tools::EMBED_UNIVERSAL());
    EXPECT_EQ(qt::read_bytes(dir.path() / "Книга.new.djvu"), "last good");
    EXPECT_TRUE(console_has(" Произошла ошибка при внедрении bookmark."));
    EXPECT_TRUE(console_has(" Выполнялась следующая команда:"));
    // The command (its console line wraps at 78 columns).
    EXPECT_TRUE(console.utf8().find("embed.sh bookmarks.htm /") != std::string::npos) << console.utf8();
    EXPECT_FALSE(console_has("успешно внедрен"));
    EXPECT_FALSE(console_has("65535"));
    EXPECT_EQ(log_of("embed.sh"), "bookmarks.htm\n" + dir.file("Книга.djvu") + "\n");
}

TEST_F(Embed, AnOutlineTooLargeForDjvuIsReportedAsSuch) {
    qt::make_djvu_book(dir.path() / "Книга.djvu");
    outline("bookmarks.htm", kHtm);
    tools::book_path() = "\"" + path("Книга.djvu");
    record("Path_to_EmbedBookmarks.dat", script("embed.sh", 3));
    EXPECT_FALSE(tools::EMBED_UNIVERSAL());
    EXPECT_TRUE(console_has(" Оглавление DjVu вмещает не более 65535 закладок; в этом оглавлении их больше."))
        << console.utf8();
    EXPECT_FALSE(console_has("успешно внедрен"));
}

TEST_F(Embed, AMissingBookIsAFailure) {
    outline("bookmarks.htm", kHtm);
    tools::book_path() = "\"" + path("Книга.djvu");
    EXPECT_FALSE(tools::EMBED_UNIVERSAL());
    EXPECT_TRUE(console_has(" Произошла ошибка при внедрении bookmark."));
    EXPECT_FALSE(fs::exists(dir.path() / "Книга.new.djvu"));
}

TEST_F(Embed, EveryVolumeIsTriedEvenAfterAFailure) {
    auto& b = params::book();
    b.volumes = 3;
    b.volume_name_list[0] = "t1.djvu";
    b.volume_name_list[1] = "t2.djvu";  // missing
    b.volume_name_list[2] = "t3.djvu";
    qt::make_djvu_book(dir.path() / "t1.djvu");
    qt::make_djvu_book(dir.path() / "t3.djvu");
    for (const char* name : {"bookmarks_01.htm", "bookmarks_02.htm", "bookmarks_03.htm"}) outline(name, kHtm);
    EXPECT_FALSE(tools::EMBED_UNIVERSAL());
    EXPECT_TRUE(fs::exists(dir.path() / "t1.new.djvu"));
    EXPECT_FALSE(fs::exists(dir.path() / "t2.new.djvu"));
    EXPECT_TRUE(fs::exists(dir.path() / "t3.new.djvu"));
    for (const char* heading : {" Внедрение в том 01 .", " Внедрение в том 02 .", " Внедрение в том 03 ."})
        EXPECT_TRUE(console_has(heading)) << heading;
    EXPECT_TRUE(console_has(" bookmarks_03.htm  успешно внедрен в " + dir.file("t3.djvu")));
}

TEST_F(Embed, APdfBookGetsItsOutlineText) {
    qt::make_pdf_book(dir.path() / "Книга.pdf");
    outline("bookmarks.txt", w("~ОГЛАВЛЕНИЕ|-1,#8000FF,Bold,notitalic,close,FitWidth,96\r\n~~Глава 1 |0002\r\n"));
    params::book().volume_name_list[0] = w("Книга.pdf");
    tools::book_path() = "\"" + path("Книга.pdf");
    services::state().option_block.job = 2;
    EXPECT_TRUE(tools::EMBED_P_UNIVERSAL());
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "Книга.new.pdf")), "ОГЛАВЛЕНИЕ -> \n  Глава 1 -> #2\n");
    EXPECT_TRUE(console_has("Ждите ... Запущена программа  jpdfbookmarks. "));
    EXPECT_TRUE(console_has(" Время работы jpdfbookmarks:"));
    EXPECT_TRUE(console_has(" bookmarks.htm  успешно внедрен в Книга.pdf")) << console.utf8();
    EXPECT_TRUE(console_has(dir.file("Книга.new.pdf")));
}

TEST_F(Embed, TheSameCommandServesJobsTwoAndThree) {
    qt::make_pdf_book(dir.path() / "Книга.pdf");
    outline("bookmarks.txt", "~A |0001\r\n");
    params::book().volume_name_list[0] = w("Книга.pdf");
    record("Path_to_jpdfbookmarkse.dat", script("pdf.sh", 0, "echo x > \"$8\""));
    tools::book_path() = "\"" + path("Книга.pdf");
    services::state().option_block.job = 2;
    EXPECT_TRUE(tools::EMBED_P_UNIVERSAL()) << console.utf8();
    const std::string job2 = log_of("pdf.sh");

    // Job 3: the path read at start-up; the current folder is anywhere.
    fs::remove(dir.path() / "pdf.sh.log");
    services::state().option_block.job = 3;
    services::state().tools.jpdfbookmarks_path = " \"" + dir.file("pdf.sh") + "\"";
    fs::current_path("/");
    EXPECT_TRUE(tools::EMBED_P_UNIVERSAL());
    EXPECT_EQ(log_of("pdf.sh"), job2);
    EXPECT_EQ(job2, "-i\n~\n-p\n|\n--apply\nbookmarks.txt\n--out\n" + dir.file("Книга.new.pdf") + "\n" +
                        dir.file("Книга.pdf") + "\n");
    EXPECT_EQ(fs::current_path(), interface());
}

TEST_F(Embed, JobThreeMakesAnUnknownPdfToolKnownFirst) {
    qt::make_pdf_book(dir.path() / "Книга.pdf");
    outline("bookmarks.txt", "~A |0001\r\n");
    params::book().volume_name_list[0] = w("Книга.pdf");
    tools::book_path() = "\"" + path("Книга.pdf");
    services::state().option_block.job = 3;  // nothing read at start-up
    EXPECT_TRUE(tools::EMBED_P_UNIVERSAL());
    EXPECT_TRUE(fs::exists(dir.path() / "Книга.new.pdf"));
}

TEST_F(Embed, OnlyTheChosenVolumesAreEmbedded) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        const std::string kind = pdf ? ".pdf" : ".djvu";
        auto& b = params::book();
        b.volumes = 3;
        for (int v = 1; v <= 3; ++v) {
            const std::string n = std::to_string(v);
            b.volume_name_list[static_cast<std::size_t>(v - 1)] = "t" + n + kind;
            fs::remove(dir.path() / ("t" + n + ".new" + kind));
            if (pdf) qt::make_pdf_book(dir.path() / ("t" + n + kind));
            else qt::make_djvu_book(dir.path() / ("t" + n + kind));
            // Volume 1's outline is left from an earlier run.
            outline("bookmarks_0" + n + (pdf ? ".txt" : ".htm"), pdf ? "~A |0001\r\n" : kHtm);
        }
        tools::book_path() = "\"" + path("t1" + kind);
        tools::state().first_volume = 2;
        tools::state().last_volume = 3;
        console.clear();
        EXPECT_TRUE(pdf ? tools::EMBED_P_UNIVERSAL() : tools::EMBED_UNIVERSAL()) << console.utf8();
        EXPECT_FALSE(fs::exists(dir.path() / ("t1.new" + kind)));
        EXPECT_TRUE(fs::exists(dir.path() / ("t2.new" + kind)));
        EXPECT_TRUE(fs::exists(dir.path() / ("t3.new" + kind)));
        EXPECT_FALSE(console_has(" Внедрение в том 01 ."));
        EXPECT_FALSE(console_has("Произошла ошибка"));
        const std::string second = pdf ? " bookmarks_02.txt  успешно внедрен в t2.pdf"
                                       : " bookmarks_02.htm  успешно внедрен в " + dir.file("t2.djvu");
        EXPECT_TRUE(console_has(second)) << console.utf8();
    }
}

// The copy with the outline beside a DjVu book, judged against the book file
// as it is now: made from the book file as it stands, it is no older than the
// book file and opens with the book's pages.
class JudgedCopy : public ToolRun {
protected:
    JudgedCopy() {
        // djvused through a script that notes each run.
        services::state().tools.djvused_path =
            w(script("djvused", 0, "exec djvused \"$@\"").insert(0, "\"").append("\""));
    }
    // A book file of `pages` pages and a copy of `copy_pages` (-1: no DjVu),
    // the copy written `later` than the book.
    tools::DjvuCopy judge(int pages, int copy_pages, std::chrono::seconds later) {
        qt::make_djvu_book(book, std::vector<qt::PageText>(static_cast<std::size_t>(pages)));
        if (copy_pages < 0) qt::write_bytes(copy, "AT&T");
        else qt::make_djvu_book(copy, std::vector<qt::PageText>(static_cast<std::size_t>(copy_pages)));
        fs::last_write_time(copy, fs::last_write_time(book) + later);
        return tools::judge_djvu_copy(w(book.string()));
    }
    std::size_t djvused_runs() {
        const std::string log = fs::exists(dir.path() / "djvused.log") ? log_of("djvused") : "";
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')) / 3;
    }
    fs::path book = dir.path() / "Книга.djvu";
    fs::path copy = dir.path() / "Книга.new.djvu";
};

TEST_F(JudgedCopy, ByItsTimeAndItsPages) {
    using Verdict = tools::DjvuCopy::Verdict;
    struct Case {
        const char* what;
        int pages, copy_pages;
        int later;  // seconds
        Verdict verdict;
        std::size_t runs;  // of djvused
    };
    const Case cases[] = {
        {"made from the book", 3, 3, 5, Verdict::current, 2},
        {"written in the same instant", 3, 3, 0, Verdict::current, 2},
        {"older than the book", 3, 3, -5, Verdict::older, 0},
        {"of other pages", 4, 3, 5, Verdict::other_pages, 2},
        {"no DjVu", 3, -1, 5, Verdict::unreadable, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path() / "djvused.log");
        const tools::DjvuCopy judged = judge(c.pages, c.copy_pages, std::chrono::seconds(c.later));
        EXPECT_EQ(judged.verdict, c.verdict);
        EXPECT_EQ(judged.path, w(copy.string()));
        EXPECT_EQ(djvused_runs(), c.runs);
        if (c.verdict == Verdict::other_pages) {
            EXPECT_EQ(judged.copy_pages, 3);
            EXPECT_EQ(judged.book_pages, 4);
        }
    }
    fs::remove(copy);
    EXPECT_EQ(tools::judge_djvu_copy(w(book.string())).verdict, Verdict::none);
}

// Each file's pages are counted once while it stays as it was written; the
// book's, counted by the check before an embedding, are not counted again.
TEST_F(JudgedCopy, PagesAreCountedOnceForEachWriting) {
    using Verdict = tools::DjvuCopy::Verdict;
    EXPECT_EQ(judge(3, 3, std::chrono::seconds(5)).verdict, Verdict::current);
    EXPECT_EQ(djvused_runs(), 2u);
    EXPECT_EQ(tools::judge_djvu_copy(w(book.string())).verdict, Verdict::current);
    EXPECT_EQ(djvused_runs(), 2u);
    qt::make_djvu_book(copy, std::vector<qt::PageText>(5));
    fs::last_write_time(copy, fs::last_write_time(book) + std::chrono::seconds(9));
    EXPECT_EQ(tools::judge_djvu_copy(w(book.string())).verdict, Verdict::other_pages);
    EXPECT_EQ(djvused_runs(), 3u);

    // The check before an embedding counts the book's pages.
    tools::refuse_books_not_whole(w(dir.str()), w("Книга.djvu"));
    const std::size_t checked = djvused_runs();
    qt::make_djvu_book(copy, std::vector<qt::PageText>(3));
    fs::last_write_time(copy, fs::last_write_time(book) + std::chrono::seconds(12));
    EXPECT_EQ(tools::judge_djvu_copy(w(book.string())).verdict, Verdict::current);
    EXPECT_EQ(djvused_runs(), checked + 1);
}

// Where djvused cannot be started, the times alone decide.
TEST_F(JudgedCopy, WithoutDjvusedTheTimesDecide) {
    using Verdict = tools::DjvuCopy::Verdict;
    services::state().tools.djvused_path = w("\"" + dir.file("no-djvused") + "\"");
    EXPECT_EQ(judge(4, 3, std::chrono::seconds(5)).verdict, Verdict::current);
    EXPECT_EQ(judge(3, 3, std::chrono::seconds(-5)).verdict, Verdict::older);
}

TEST(EmbeddedResultName, TheBooksOwnStemInItsOwnFolder) {
    struct Case {
        const char* book;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/b/x.djvu/Name.djvu", ".djvu", "/b/x.djvu/Name.new.djvu"},
        {"/b/Name.DJVU", ".djvu", "/b/Name.new.djvu"},
        {"/b/Name", ".djvu", "/b/Name.new.djvu"},
        {"/b/a.b.pdf", ".pdf", "/b/a.b.new.pdf"},
        {"Name.pdf", ".pdf", "Name.new.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::embedded_result_name(c.book, c.extension), c.expected) << c.book;
}

}  // namespace
}  // namespace quillary::tools_test
