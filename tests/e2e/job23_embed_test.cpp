// The embedding step of job 3 through the real quillary binary: a failed
// embedding ends the run with status 1 after its other work and keeps the
// last good book; an outline that a DjVu book cannot hold is refused with
// its reason, and so is one that leads past the last page of a book or
// volume; an encrypted PDF book keeps its encryption; what a killed run left
// is cleared; the programs the run starts leave nothing in TMPDIR.
#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class EmbedStep : public InterfaceRun {
protected:
    // The name of term n, in letters: a number in it would be read as a page.
    static std::string term(int n) {
        std::string name;
        for (; n > 0; n /= 26) name.insert(name.begin(), static_cast<char>('a' + n % 26));
        return "Ящик " + name;
    }
    // The sample book's index with `terms` more terms (every index reference
    // becomes an outline item), each on a page of the book.
    void grow_index(const fs::path& book, int terms) {
        std::vector<std::string> index = utf8_records(book / "index_sample.txt");
        index.push_back(" <h5>Я</h5>");
        index.push_back(" // [");
        for (int n = 1; n <= terms; ++n) index.push_back(" " + term(n) + " " + std::to_string(n % 14 + 1));
        index.push_back(" // ]");
        write_text(book / "index_sample.txt", index);
    }
    bool finished() const { return said("Удачи !") && !browser_log(program).empty(); }
};

// The page links of an outline the run left, read here on their own: for
// bookmarks.htm and bookmarks_NN.htm the "#NNNN" targets with the file before
// them, for the outline texts the page after the last "|" and the file of
// GoToFile. Title (UTF-8), file ("" for the book itself) and page.
struct Link {
    std::string title, file;
    int page;
};
std::vector<Link> links_of(const fs::path& outline) {
    std::vector<Link> out;
    for (const std::string& r : utf8_records(outline)) {
        if (outline.extension() == ".htm") {
            const std::size_t href = r.find("<a href=\"");
            const std::size_t hash = r.find('#', href);
            const std::size_t close = r.find("\">", href);
            if (href == std::string::npos || hash == std::string::npos || close == std::string::npos || hash > close) continue;
            const std::size_t end = r.find("</a>", close);
            std::string title = r.substr(close + 2, end - close - 2);
            title.erase(0, title.find_first_not_of(' '));
            while (!title.empty() && title.back() == ' ') title.pop_back();
            out.push_back({title, r.substr(href + 9, hash - href - 9), std::stoi(r.substr(hash + 1, close - hash - 1))});
        } else {
            const std::size_t bar = r.rfind('|');
            if (bar == std::string::npos || bar + 1 >= r.size() || !std::isdigit(static_cast<unsigned char>(r[bar + 1])))
                continue;
            std::string title = r.substr(r.find_first_not_of('~'), bar - r.find_first_not_of('~'));
            while (!title.empty() && title.back() == ' ') title.pop_back();
            const std::size_t go = r.find(",GoToFile,");
            out.push_back({title, go == std::string::npos ? "" : r.substr(go + 10), std::stoi(r.substr(bar + 1))});
        }
    }
    return out;
}

// How many links lead past the end of their books (`pages` per file, ""
// for `book`, the outline's own; the others lie beside it), and the console
// line that names the first of them.
struct Past {
    std::size_t count = 0;
    std::string first_line;
};
Past past_end(const std::vector<Link>& links, const fs::path& book, const std::map<std::string, int>& pages) {
    Past past;
    for (const Link& l : links) {
        const int n = pages.at(l.file);
        if (l.page <= n) continue;
        if (past.count++ == 0)
            past.first_line = " Первая из них - \"" + l.title + "\", стр. " + std::to_string(l.page) + ", а в файле " +
                              (l.file.empty() ? book : book.parent_path() / l.file).string() + " страниц: " +
                              std::to_string(n) + ".";
    }
    return past;
}

TEST_F(EmbedStep, AFailedEmbeddingEndsTheRunWithAnErrorAndKeepsTheLastGoodBook) {
    sample_book();
    // A book file the companion cannot read, and the result of an earlier run.
    testing::write_bytes(books / "sample.djvu", "not a DjVu book");
    testing::write_bytes(books / "sample.new.djvu", "last good");
    run_text(sample_answers() + "\n\n");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said("Произошла ошибка при внедрении bookmark.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_FALSE(said("65535"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), "last good");
}

// A book file that is no book of its kind (empty, a PDF under the DjVu
// book's name, a DjVu book under the PDF's): the companion names it in one
// Russian line, without an outside tool's internal lines, the console says
// so too, and the run ends with status 1 after its other work.
TEST_F(EmbedStep, ABookFileThatIsNoBookOfItsKindIsNamed) {
    struct Case {
        bool pdf;
        std::string bytes;
        std::string companion_line;  // UTF-8, after "<companion>: <book>: "
    };
    testing::make_pdf_book(dir.path() / "other.pdf");
    testing::make_djvu_book(dir.path() / "other.djvu");
    const Case cases[] = {
        {false, "", "это не книга DjVu, а пустой файл; ничего не записано"},
        {false, testing::read_bytes(dir.path() / "other.pdf"), "это не книга DjVu, а книга PDF; ничего не записано"},
        {true, testing::read_bytes(dir.path() / "other.djvu"), "это не книга PDF, а книга DjVu; ничего не записано"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.companion_line);
        fs::remove(program / "browser.log");
        sample_book(c.pdf);
        const fs::path file = books / (c.pdf ? "sample.pdf" : "sample.djvu");
        testing::write_bytes(file, c.bytes);
        run_text(sample_answers(c.pdf) + "\n\n");
        EXPECT_EQ(last.status, 1) << report();
        const std::string companion = c.pdf ? "quillary-embed-pdf" : "quillary-embed-djvu";
        EXPECT_EQ(last.err, companion + ": " + file.string() + ": " + c.companion_line + "\n") << report();
        EXPECT_TRUE(said_wrapped(" Файл " + file.string() + (c.pdf ? " - не книга PDF:" : " - не книга DjVu:"))) << report();
        EXPECT_TRUE(said(" внедрить в него оглавление нельзя. Новый файл книги не записан.")) << report();
        EXPECT_FALSE(said("успешно внедрен"));
        EXPECT_TRUE(finished()) << report();
        EXPECT_EQ(testing::read_bytes(file), c.bytes);
        EXPECT_FALSE(fs::exists(books / (c.pdf ? "sample.new.pdf" : "sample.new.djvu")));
        fs::remove_all(books);
    }
}

TEST_F(EmbedStep, AnOutlineOfMoreThan65535ItemsIsRefusedWithItsReason) {
    const fs::path book = sample_book();
    grow_index(book, 65600);
    run_text(sample_answers() + "\n\n");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" Оглавление DjVu вмещает не более 65535 закладок; в этом оглавлении их больше."))
        << report();
    EXPECT_NE(last.err.find("а оглавление DjVu вмещает не более 65535"), std::string::npos) << last.err;
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_FALSE(fs::exists(books / "sample.new.djvu"));
}

// The sample book in a file of fewer pages than its contents and index lead
// to (5, or none at all): nothing is embedded, the console says how many
// items lead past the end and the first of them, and the run ends with
// status 1 after its other work.
TEST_F(EmbedStep, AnOutlineLeadingPastTheBooksEndIsNotEmbedded) {
    struct Case {
        bool pdf;
        int pages;
    } cases[] = {{false, 5}, {true, 5}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pdf ? "PDF " : "DjVu ") + std::to_string(c.pages));
        fs::remove(program / "browser.log");
        const fs::path book = sample_book(c.pdf);
        const std::string name = c.pdf ? "sample.pdf" : "sample.djvu";
        if (c.pdf) testing::make_pdf_book(books / name, c.pages);
        else testing::make_djvu_book(books / name, std::vector<testing::PageText>(static_cast<std::size_t>(c.pages)));
        const std::string before = testing::read_bytes(books / name);
        run_text(sample_answers(c.pdf) + "\n\n");
        EXPECT_EQ(last.status, 1) << report();

        const std::string outline = c.pdf ? "bookmarks.txt" : "bookmarks.htm";
        const Past past = past_end(links_of(book / outline), books / name, {{"", c.pages}});
        ASSERT_GT(past.count, 0u);
        EXPECT_TRUE(said_wrapped(" В оглавлении " + outline + " закладок, ведущих за конец книги: " +
                                 std::to_string(past.count) + "."))
            << report();
        EXPECT_TRUE(said_wrapped(past.first_line)) << past.first_line << "\n" << report();
        EXPECT_TRUE(said(" Оглавление не внедрено: новый файл книги не записан.")) << report();
        EXPECT_FALSE(said("успешно внедрен"));
        EXPECT_FALSE(said("Ждите ... Запущена программа"));
        EXPECT_TRUE(finished()) << report();
        EXPECT_EQ(testing::read_bytes(books / name), before);
        EXPECT_FALSE(fs::exists(books / (c.pdf ? "sample.new.pdf" : "sample.new.djvu")));
        fs::remove_all(books);
    }
}

// An owner password alone: the outline goes in and the new book keeps the
// encryption. A user password: the console says so in Russian, the book
// stays as it was and the run ends with status 1.
TEST_F(EmbedStep, AnEncryptedPdfBookKeepsItsEncryptionOrIsNamed) {
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "user password" : "owner password");
        fs::remove(program / "browser.log");
        sample_book(true);
        const fs::path pdf = books / "sample.pdf";
        ASSERT_EQ(std::system(("qpdf --encrypt " + std::string(user ? "user" : "''") + " owner 256 -- '" + pdf.string() +
                               "' '" + (books / "locked.pdf").string() + "'").c_str()),
                  0);
        fs::rename(books / "locked.pdf", pdf);
        const std::string before = testing::read_bytes(pdf);
        run_text(sample_answers(true) + "\n\n");
        EXPECT_TRUE(finished()) << report();
        if (user) {
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_TRUE(said_wrapped(" Книга " + pdf.string() + " открывается только с паролем пользователя:")) << report();
            EXPECT_TRUE(said(" внедрить в нее оглавление нельзя. Новый файл книги не записан.")) << report();
            EXPECT_NE(last.err.find("sample.pdf: книга открывается только с паролем пользователя"), std::string::npos)
                << last.err;
            EXPECT_FALSE(fs::exists(books / "sample.new.pdf"));
        } else {
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_TRUE(said("успешно внедрен")) << report();
            QPDF result;
            result.processFile((books / "sample.new.pdf").c_str());
            EXPECT_TRUE(result.isEncrypted());
            EXPECT_FALSE(testing::read_pdf_outline(books / "sample.new.pdf").empty());
        }
        EXPECT_EQ(testing::read_bytes(pdf), before);
        fs::remove_all(books);
    }
}

// The sample book in a damaged PDF (its trailer without /Size, its metadata
// holding the text of a catalog and an empty page tree): the new book reads
// back with the book's 16 pages and, entry by entry, the outline the same
// text gives a sound book, and the run says it was embedded.
TEST_F(EmbedStep, ADamagedPdfBookGetsANewFileThatReadsBackWhole) {
    const fs::path book = sample_book(true);
    const fs::path pdf = testing::make_damaged_pdf_book(books / "sample.pdf", 16);
    const std::string before = testing::read_bytes(pdf);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в sample.pdf")) << report();
    EXPECT_NE(last.err.find("sample.pdf: книга повреждена; взято то, что удалось восстановить:"), std::string::npos)
        << last.err;
    EXPECT_EQ(testing::pdf_page_count(books / "sample.new.pdf"), 16);
    EXPECT_EQ(testing::read_bytes(pdf), before);

    // What quillary-bookmarks reads from it, against the same outline text in a sound book.
    testing::make_pdf_book(dir.path() / "sound.pdf", 16);
    const auto sound = testing::run_binary(
        "quillary-embed-pdf", {"--apply", (book / "bookmarks.txt").string(), "--out", "sound.new.pdf", "sound.pdf"},
        dir.path(), "");
    ASSERT_EQ(sound.status, 0) << sound.describe();
    auto saved_outline = [](const fs::path& file) {
        const auto saved = testing::run_binary("quillary-bookmarks", {file.string(), "saved.txt"}, file.parent_path(), "");
        EXPECT_EQ(saved.status, 0) << saved.describe();
        EXPECT_EQ(saved.err, "") << file;
        return testing::read_bytes(file.parent_path() / "saved.txt");
    };
    const std::string expected = saved_outline(dir.path() / "sound.new.pdf");
    EXPECT_NE(expected.find(platform::utf8_to_cp1251("2.3. Пересадка 7 9\n")), std::string::npos) << expected;
    EXPECT_EQ(saved_outline(books / "sample.new.pdf"), expected);
}

// A new book that would not read back as the book (the test hook cuts the
// copy before it is checked, as a writer that stopped halfway would): the
// companion names the book, the console says that nothing was embedded, the
// last good new book stays and the run ends with status 1 after its other work.
TEST_F(EmbedStep, ANewPdfBookThatWouldNotReadBackIsRefusedAndTheLastGoodOneKept) {
    sample_book(true);
    const fs::path pdf = books / "sample.pdf";
    testing::write_bytes(books / "sample.new.pdf", "last good");
    last = testing::run_binary("quillary", {}, program, sample_answers(true) + "\n\n", {"QUILLARY_FAULT=copy:sample.new.pdf"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE(last.err.find("quillary-embed-pdf: " + pdf.string() +
                            ": копия книги с оглавлением читается иначе, чем сама книга (копия не читается); "
                            "новый файл книги не записан; прежний файл оставлен как был\n"),
              std::string::npos)
        << last.err;
    EXPECT_TRUE(said(" Произошла ошибка при внедрении bookmark.")) << report();
    EXPECT_TRUE(said_wrapped(" Копия книги " + pdf.string() + " с оглавлением читается иначе, чем сама книга:"))
        << report();
    EXPECT_TRUE(said(" оглавление не внедрено. Новый файл книги не записан.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.pdf"), "last good");
    EXPECT_EQ(names_in(books), (std::set<std::string>{"Path_to_param.dat", "sample.new.pdf", "sample.pdf", "sample_p"}));
}

// A sound run embeds the outline; then the book file loses its last tenth
// (a broken download or copy) and job 3 runs again: the companion names the
// book as damaged, the console says so in Russian, the good new book stays
// byte for byte and the run ends with status 1 after its other work.
TEST_F(EmbedStep, ADjvuBookCutShortIsNotEmbeddedAndTheLastGoodNewBookStays) {
    sample_book();
    const fs::path djvu = books / "sample.djvu";
    run_text(sample_answers() + "\n\n");
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + djvu.string())) << report();
    const std::string good = testing::read_bytes(books / "sample.new.djvu");
    ASSERT_FALSE(testing::read_djvu_outline(books / "sample.new.djvu").empty());

    const std::string whole = testing::read_bytes(djvu);
    const std::string cut = whole.substr(0, whole.size() * 9 / 10);
    testing::write_bytes(djvu, cut);
    fs::remove(program / "browser.log");
    const std::set<std::string> before = names_in(books);
    run_text(sample_answers() + "\n\n");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_EQ(last.err, "quillary-embed-djvu: " + djvu.string() + ": файл книги поврежден: файл обрезан (длина файла: " +
                            std::to_string(cut.size()) + ", а по его заголовку: " + std::to_string(whole.size()) +
                            "); ничего не записано\n")
        << report();
    EXPECT_TRUE(said(" Произошла ошибка при внедрении bookmark.")) << report();
    EXPECT_TRUE(said_wrapped(" Файл книги " + djvu.string() + " поврежден (обрезан или испорчен):")) << report();
    EXPECT_TRUE(said(" оглавление не внедрено. Новый файл книги не записан.")) << report();
    EXPECT_TRUE(said(" Замените файл книги целым и внедрите оглавление снова.")) << report();
    EXPECT_TRUE(said_wrapped(" Прежний файл " + (books / "sample.new.djvu").string() + " оставлен как был.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), good);
    EXPECT_EQ(testing::read_bytes(djvu), cut);
    EXPECT_EQ(names_in(books), before);
}

// The same for a DjVu book: a new book that would not be whole (the hook
// cuts the copy before it is checked) is refused, the last good one stays.
TEST_F(EmbedStep, ANewDjvuBookThatWouldNotBeWholeIsRefusedAndTheLastGoodOneKept) {
    sample_book();
    const fs::path djvu = books / "sample.djvu";
    testing::write_bytes(books / "sample.new.djvu", "last good");
    last = testing::run_binary("quillary", {}, program, sample_answers() + "\n\n", {"QUILLARY_FAULT=copy:sample.new.djvu"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(last.err.starts_with("quillary-embed-djvu: " + djvu.string() +
                                     ": копия книги с оглавлением повреждена: файл обрезан (длина файла: "))
        << last.err;
    EXPECT_TRUE(said_wrapped(" Копия книги " + djvu.string() + " с оглавлением читается иначе, чем сама книга:"))
        << report();
    EXPECT_TRUE(said(" оглавление не внедрено. Новый файл книги не записан.")) << report();
    EXPECT_TRUE(said_wrapped(" Прежний файл " + (books / "sample.new.djvu").string() + " оставлен как был.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), "last good");
    EXPECT_EQ(names_in(books), (std::set<std::string>{"Path_to_param.dat", "sample", "sample.djvu", "sample.new.djvu"}));
}

TEST_F(EmbedStep, ALargeOutlineEmbedsAndWhatAKilledRunLeftIsCleared) {
    const fs::path book = sample_book();
    grow_index(book, 50000);
    const std::string dead = ".quillary-2147483646.part";
    testing::write_bytes(books / dead, "x");
    testing::write_bytes(books / (dead + ".outline"), "x");
    run_text(sample_answers() + "\n\n");
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string())) << report();
    EXPECT_FALSE(fs::exists(books / dead));
    EXPECT_FALSE(fs::exists(books / (dead + ".outline")));
    // Every index reference is in the new book's outline.
    const auto saved = testing::run_binary("quillary-bookmarks", {(books / "sample.new.djvu").string(), "saved.txt"},
                                           dir.path(), "");
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string text = testing::read_bytes(dir.path() / "saved.txt");
    EXPECT_NE(text.find(platform::utf8_to_cp1251(term(50000) + " ")), std::string::npos);
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 50000);
}

// Every program a run starts (the companion, which starts DjVuLibre's tools
// in turn; the outline extractor; the editor) has its input and output in
// temporary files whose names go at once: job 3 embedding the outline and job 8
// saving it again leave nothing in TMPDIR (the book's outline among it).
TEST_F(EmbedStep, TheProgramsOfARunLeaveNothingInTheTemporaryFolder) {
    sample_book();
    const fs::path tmp = dir.path() / "tmp";
    fs::create_directories(tmp);
    const std::vector<std::string> env = {"TMPDIR=" + tmp.string()};
    last = testing::run_binary("quillary", {}, program, sample_answers() + "\n\n", env);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string())) << report();
    EXPECT_TRUE(fs::is_empty(tmp)) << "job 3 left " << fs::directory_iterator(tmp)->path();
    for (const auto& left : fs::directory_iterator(tmp)) fs::remove(left.path());  // job 8 on its own

    testing::write_bytes(program / "Path_to_ex_pdf_djvu.dat", " \"" + testing::bin_dir() + "/quillary-bookmarks\" end_Path \n");
    testing::write_bytes(program / "Path_to_ed_pdf_djvu.dat", " \"/usr/bin/true\" end_Path \n");
    last = testing::run_binary("quillary", {}, program, "1092\n\n\n\n" + (books / "sample.new.djvu").string() + "\n\n\n", env);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(testing::read_bytes(program / "bookmarks_sample.new.txt").find(platform::utf8_to_cp1251("ОГЛАВЛЕНИЕ")),
              std::string::npos)
        << "the saved outline holds its contents item\n" << report();
    EXPECT_TRUE(fs::is_empty(tmp)) << "job 8 left " << fs::directory_iterator(tmp)->path();
}

// The garden book in volumes T1 to T3 (first-page shifts 0, 1 and 2; job 1
// prepares it, its texts replace the templates), with volume 2's file cut to
// four pages: its own chapter on page II, 6 and the index's II, 4 and 5 lead
// past its end, and so do the links of the other volumes' outlines into it.
class VolumeEmbedding : public InterfaceRun {
protected:
    bool finished() const { return said("Удачи !") && !browser_log(program).empty(); }

    fs::path prepare(bool pdf) {
        const std::string ext = pdf ? ".pdf" : ".djvu";
        std::vector<std::string> answers = {"1068", "", "1019", "1024=3", "1003", "1021", "1028=0,1,2", ""};
        for (int v = 1; v <= 3; ++v) {
            const fs::path file = books / ("T" + std::to_string(v) + ext);
            answers.push_back((pdf ? testing::make_pdf_book(file, 10)
                                   : testing::make_djvu_book(file, std::vector<testing::PageText>(10)))
                                  .string());
        }
        answers.push_back("");
        run(answers);
        EXPECT_EQ(last.status, 0) << report();
        const fs::path book = books / (pdf ? "T1_p" : "T1");
        for (const auto& e : fs::directory_iterator(book))
            if (e.path().filename().string().ends_with("_Index_r.txt")) fs::remove(e.path());
        write_garden_contents(book / (pdf ? "content_T1_p.txt" : "content_T1.txt"));
        write_text(book / "a_Index_r.txt", {" А", " Абрикос I, 3", " Астра II, 4, 5"});
        write_text(book / "b_Index_r.txt", {" Б", " Берёза I, 2; III, 4", " Боярышник I, 6"});
        if (pdf) testing::make_pdf_book(books / "T2.pdf", 4);
        else testing::make_djvu_book(books / "T2.djvu", std::vector<testing::PageText>(4));
        return book;
    }
};

TEST_F(VolumeEmbedding, AVolumeShorterThanItsLinksStopsTheEmbeddingOfEveryVolume) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "DjVu");
        const std::string ext = pdf ? ".pdf" : ".djvu";
        const fs::path book = prepare(pdf);
        fs::remove(program / "browser.log");
        std::map<std::string, std::string> before;
        for (int v = 1; v <= 3; ++v) {
            const std::string name = "T" + std::to_string(v) + ext;
            before[name] = testing::read_bytes(books / name);
        }
        // Dialog 109 with "Внедряем Bookmarks.", the editor's pause, all volumes.
        run({"1074", "", "1036", "", "", "a", "", ""});
        EXPECT_EQ(last.status, 1) << report();
        std::size_t volumes_past = 0;
        for (int v = 1; v <= 3; ++v) {
            const std::string outline = "bookmarks_0" + std::to_string(v) + (pdf ? ".txt" : ".htm");
            SCOPED_TRACE(outline);
            const std::map<std::string, int> pages = {
                {"", v == 2 ? 4 : 10}, {"T1" + ext, 10}, {"T2" + ext, 4}, {"T3" + ext, 10}};
            const Past past = past_end(links_of(book / outline), books / ("T" + std::to_string(v) + ext), pages);
            if (past.count == 0) continue;
            ++volumes_past;
            EXPECT_TRUE(said_wrapped(" В оглавлении " + outline + " закладок, ведущих за конец книги: " +
                                     std::to_string(past.count) + "."))
                << report();
            EXPECT_TRUE(said_wrapped(past.first_line)) << past.first_line << "\n" << report();
        }
        EXPECT_EQ(volumes_past, 3u) << "every volume's outline leads into volume 2";
        EXPECT_TRUE(said(" Оглавление не внедрено ни в один том: новые файлы книги не записаны.")) << report();
        EXPECT_FALSE(said("Внедрение в том"));
        EXPECT_FALSE(said("успешно внедрен"));
        EXPECT_TRUE(finished()) << report();
        for (const auto& [name, bytes] : before) {
            EXPECT_EQ(testing::read_bytes(books / name), bytes) << name;
            EXPECT_FALSE(fs::exists(books / (fs::path(name).stem().string() + ".new" + ext))) << name;
        }
        fs::remove_all(books);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
