// The embedding step of job 3 through the real quillary binary: a failed
// embedding ends the run with status 1 after its other work and keeps the
// last good book; an outline that a DjVu book cannot hold is refused with
// its reason; no page past the last page of a book or volume is linked, the
// rest embedded; an encrypted PDF book keeps its encryption; what a killed run left
// is cleared; the programs the run starts leave nothing in TMPDIR.
#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <functional>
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
    // Console records as they end, without the printer's padding.
    bool said_lines(const std::string& utf8) const { return without_padding(last.out).find(utf8) != std::string::npos; }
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
    // The companion finds no room on the disk for the new book; the result
    // of an earlier run is there.
    testing::write_bytes(books / "sample.new.djvu", "last good");
    last = testing::run_binary("quillary", {}, program, sample_answers() + "\n\n", {"QUILLARY_FAULT=write:sample.new.djvu"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said("Произошла ошибка при внедрении bookmark.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_FALSE(said("65535"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), "last good");
}

// A book file that is no book of its kind (empty, a PDF under the DjVu
// book's name, a DjVu book under the PDF's): the run names it with what it
// is and what to do, and ends with status 1 before it writes anything; the
// companion is not started.
TEST_F(EmbedStep, ABookFileThatIsNoBookOfItsKindIsNamed) {
    struct Case {
        bool pdf;
        std::string bytes;
        std::string said;  // UTF-8: what the file is
    };
    testing::make_pdf_book(dir.path() / "other.pdf");
    testing::make_djvu_book(dir.path() / "other.djvu");
    const Case cases[] = {
        {false, "", " это не книга DjVu, а пустой файл (так говорят его первые байты)."},
        {false, testing::read_bytes(dir.path() / "other.pdf"), " это не книга DjVu, а книга PDF (так говорят его первые байты)."},
        {true, testing::read_bytes(dir.path() / "other.djvu"), " это не книга PDF, а книга DjVu (так говорят его первые байты)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const fs::path book = sample_book(c.pdf);
        const fs::path file = books / (c.pdf ? "sample.pdf" : "sample.djvu");
        testing::write_bytes(file, c.bytes);
        const std::set<std::string> texts = names_in(book);
        run_text(sample_answers(c.pdf) + "\n\n");
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_EQ(last.err, "") << report();
        EXPECT_TRUE(said_lines(std::string("  Файл книги - не книга ") + (c.pdf ? "PDF:" : "DjVu:") + "\n " +
                               file.string() + "\n " + c.said + "\n  Внедрить в него закладки нельзя.\n"
                               "  Положите на его место саму книгу и запустите задание снова\n"
                               "  или запустите его без внедрения закладок.\n"
                               "  Ничего не изменено. Работа программы завершена.\n"))
            << report();
        EXPECT_FALSE(said("Ждите ... Запущена программа"));
        EXPECT_EQ(names_in(book), texts) << "no page written";
        EXPECT_EQ(names_in(books), (std::set<std::string>{c.pdf ? "sample_p" : "sample", file.filename().string()}));
        EXPECT_EQ(testing::read_bytes(file), c.bytes);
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
// to (5, or none at all): no number past the book's last page gets a link.
// Each is reported as a file page out of range, with the book's pages, on
// the console and in Error_value_of_a_page.txt; the outline leads to none of
// them and goes into the book, the run ending with status 0. A book of no
// pages links nothing: nothing is embedded, and the run ends with status 1.
TEST_F(EmbedStep, PagesPastTheBooksEndGetNoLinkAndTheRestIsEmbedded) {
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
        // One more Enter for the pause at the first number past the end.
        run_text(sample_answers(c.pdf) + "\n\n\n");

        const std::string pages_line = "Страниц в книге (файл " + name + "): " + std::to_string(c.pages);
        EXPECT_TRUE(said("Номер страницы файла вне допустимого диапазона значений: 1   - " + std::to_string(c.pages)))
            << report();
        EXPECT_TRUE(said(pages_line)) << report();
        EXPECT_FALSE(said("закладок, ведущих за конец книги")) << report();
        EXPECT_EQ(testing::read_bytes(books / name), before);
        const fs::path copy = books / (c.pdf ? "sample.new.pdf" : "sample.new.djvu");
        if (c.pages == 0) {
            // A run that links nothing builds nothing, its report included.
            EXPECT_FALSE(fs::exists(book / "Error_value_of_a_page.txt"));
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_TRUE(said_wrapped(" Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе"))
                << report();
            EXPECT_FALSE(said("Ждите ... Запущена программа"));
            EXPECT_FALSE(fs::exists(copy));
        } else {
            const std::vector<std::string> listed = utf8_records(book / "Error_value_of_a_page.txt");
            EXPECT_NE(std::find(listed.begin(), listed.end(), pages_line), listed.end())
                << utf8_text(book / "Error_value_of_a_page.txt");
            EXPECT_EQ(last.status, 0) << report();
            EXPECT_TRUE(said("успешно внедрен")) << report();
            EXPECT_TRUE(finished()) << report();
            const std::string outline = c.pdf ? "bookmarks.txt" : "bookmarks.htm";
            const std::vector<Link> links = links_of(book / outline);
            EXPECT_GT(links.size(), 3u);
            EXPECT_EQ(past_end(links, books / name, {{"", c.pages}}).count, 0u) << utf8_text(book / outline);
            // The book with the outline: every item that opens a page opens one of its five.
            ASSERT_TRUE(fs::exists(copy)) << report();
            const std::vector<testing::OutlineNode> tree = c.pdf ? testing::read_pdf_outline(copy) : testing::read_djvu_outline(copy);
            std::size_t pages_linked = 0;
            std::function<void(const std::vector<testing::OutlineNode>&)> walk = [&](const auto& nodes) {
                for (const testing::OutlineNode& n : nodes) {
                    if (n.link.starts_with("#")) {
                        ++pages_linked;
                        EXPECT_LE(std::stoi(n.link.substr(1)), c.pages) << testing::outline_text(tree);
                    }
                    walk(n.children);
                }
            };
            walk(tree);
            EXPECT_GT(pages_linked, 3u) << testing::outline_text(tree);
            // The pages link only what the book has.
            for (const ScriptLink& l : script_links(testing::read_bytes(book / (c.pdf ? "R_p_content_sample_p.htm" : "R_d_content_sample.htm"))))
                EXPECT_LE(l.file_page, c.pages) << l.printed;
        }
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
        const std::set<std::string> texts = names_in(books / "sample_p");
        run_text(sample_answers(true) + "\n\n");
        if (user) {
            // Said before anything is written: the companion could not read the book.
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_TRUE(said_lines("  Файл книги открывается только с паролем пользователя:\n " + pdf.string() +
                                   "\n  Внедрить в него закладки нельзя.\n"
                                   "  Сохраните книгу без пароля и запустите задание снова\n"
                                   "  или запустите его без внедрения закладок.\n"
                                   "  Ничего не изменено. Работа программы завершена.\n"))
                << report();
            EXPECT_EQ(last.err, "") << report();
            EXPECT_EQ(names_in(books / "sample_p"), texts);
            EXPECT_FALSE(fs::exists(books / "sample.new.pdf"));
        } else {
            EXPECT_TRUE(finished()) << report();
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

// Every file below a folder with its bytes.
std::map<fs::path, std::string> files_below(const fs::path& folder) {
    std::map<fs::path, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path()] = testing::read_bytes(e.path());
    return out;
}

// A sound run embeds the outline; then the book file is damaged (cut short as
// a broken download or copy leaves it, a byte of a DjVu book's directory
// flipped where its names are kept) and job 3 runs again: the book is named
// as damaged, with why and what to do, before anything is written. Status 1;
// every interface file, TEMP, Path_to_param.dat and the good new book stay
// byte for byte, and the companion is not started.
TEST_F(EmbedStep, ADamagedBookEndsTheRunBeforeAnythingIsWritten) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "DjVu");
        sample_book(pdf);
        const fs::path file = books / (pdf ? "sample.pdf" : "sample.djvu");
        const fs::path result = books / (pdf ? "sample.new.pdf" : "sample.new.djvu");
        run_text(sample_answers(pdf) + "\n\n");
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(said("успешно внедрен")) << report();
        ASSERT_TRUE(fs::is_directory(books / (pdf ? "sample_p" : "sample") / "TEMP"));
        const std::string whole = testing::read_bytes(file);

        struct Damage {
            const char* what;
            std::string bytes;
            std::string said;  // UTF-8: why, as the console says it
        };
        std::vector<Damage> damages;
        const std::string cut = whole.substr(0, whole.size() * 9 / 10);
        if (pdf) {
            damages.push_back({"cut short", cut, "  libqpdf не читает книгу."});
        } else {
            damages.push_back({"cut short", cut,
                               "  файл обрезан (длина файла: " + std::to_string(cut.size()) +
                                   ", а по его заголовку: " + std::to_string(whole.size()) + ")."});
            std::string flipped = whole;
            flipped[testing::directory_names(whole).at + 3] ^= 0x01;
            damages.push_back({"a directory byte flipped", flipped, "  каталог книги (блок DIRM) не распаковывается."});
        }
        for (const Damage& d : damages) {
            SCOPED_TRACE(d.what);
            testing::write_bytes(file, d.bytes);
            fs::remove(program / "browser.log");
            const std::map<fs::path, std::string> before = files_below(books);
            run_text(sample_answers(pdf) + "\n\n");
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_TRUE(said_lines("  Файл книги поврежден (обрезан или испорчен):\n " + file.string() + "\n" + d.said +
                                   "\n"))
                << report();
            EXPECT_TRUE(said_lines("  Внедрить в него закладки нельзя.\n"
                                   "  Замените его целым (скопируйте книгу снова) и запустите задание снова\n"
                                   "  или запустите его без внедрения закладок.\n"
                                   "  Ничего не изменено. Работа программы завершена.\n"))
                << report();
            EXPECT_FALSE(said("Ждите ... Запущена программа"));
            EXPECT_EQ(last.err, "") << report();
            EXPECT_TRUE(files_below(books) == before) << "a file was written or changed\n" << report();
        }
        EXPECT_FALSE(testing::read_bytes(result).empty());
        fs::remove_all(books);
    }
}

// The console's words for each refusal of the book by its companion (a book
// that changed after the run checked it, or a companion of its own): the
// companion's record names a stand-in that ends with the refusal's status.
TEST_F(EmbedStep, ACompanionsRefusalOfTheBookIsSaidInRussian) {
    struct Case {
        bool pdf;
        int status;
        std::vector<std::string> said;  // UTF-8
    };
    const fs::path djvu = books / "sample.djvu", pdf = books / "sample.pdf";
    const Case cases[] = {
        {false, 6, {" Файл " + djvu.string() + " - не книга DjVu:", " внедрить в него оглавление нельзя. Новый файл книги не записан."}},
        {false, 8,
         {" Файл книги " + djvu.string() + " поврежден (обрезан или испорчен):",
          " оглавление не внедрено. Новый файл книги не записан.", " Замените файл книги целым и внедрите оглавление снова.",
          " Прежний файл " + (books / "sample.new.djvu").string() + " оставлен как был."}},
        {true, 6, {" Файл " + pdf.string() + " - не книга PDF:", " внедрить в него оглавление нельзя. Новый файл книги не записан."}},
        {true, 5,
         {" Книга " + pdf.string() + " открывается только с паролем пользователя:",
          " внедрить в нее оглавление нельзя. Новый файл книги не записан."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pdf ? "PDF " : "DjVu ") + std::to_string(c.status));
        fs::remove(program / "browser.log");
        sample_book(c.pdf);
        const fs::path stand_in = dir.path() / "companion.sh";
        testing::write_bytes(stand_in, "#!/bin/sh\nexit " + std::to_string(c.status) + "\n");
        fs::permissions(stand_in, fs::perms::owner_all);
        testing::write_bytes(program / (c.pdf ? "Path_to_jpdfbookmarkse.dat" : "Path_to_EmbedBookmarks.dat"),
                             " \"" + stand_in.string() + "\" end_Path \n");
        const fs::path result = books / (c.pdf ? "sample.new.pdf" : "sample.new.djvu");
        testing::write_bytes(result, "last good");
        run_text(sample_answers(c.pdf) + "\n\n");
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said(" Произошла ошибка при внедрении bookmark.")) << report();
        for (const std::string& line : c.said) EXPECT_TRUE(said_wrapped(line)) << line << "\n" << report();
        EXPECT_TRUE(said_wrapped(" Код завершения программы: " + std::to_string(c.status))) << report();
        EXPECT_FALSE(said("успешно внедрен"));
        EXPECT_TRUE(finished()) << report();
        EXPECT_EQ(testing::read_bytes(result), "last good");
        fs::remove(program / (c.pdf ? "Path_to_jpdfbookmarkse.dat" : "Path_to_EmbedBookmarks.dat"));
        fs::remove_all(books);
    }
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

// Job 2 embedding into a book of volumes: every volume's file is checked
// before anything is written, the last one too. One cut short ends the run
// naming that volume; the books and interface files stay as they were.
TEST_F(VolumeEmbedding, ADamagedVolumeEndsTheRunBeforeAnythingIsWritten) {
    prepare(false);
    const fs::path third = books / "T3.djvu";
    const std::string whole = testing::read_bytes(third);
    testing::write_bytes(third, whole.substr(0, whole.size() / 2));
    std::map<fs::path, std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(books))
        if (e.is_regular_file()) before[e.path()] = testing::read_bytes(e.path());
    run({"1074", "", "1036", "", "", "a", "", ""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE(without_padding(last.out).find("  Файл тома 3 поврежден (обрезан или испорчен):\n " + third.string() + "\n"),
              std::string::npos)
        << report();
    EXPECT_TRUE(said_wrapped(" файл обрезан (длина файла: " + std::to_string(whole.size() / 2) + ", а по его заголовку: " +
                             std::to_string(whole.size()) + ")."))
        << report();
    EXPECT_TRUE(said(" Ничего не изменено. Работа программы завершена.")) << report();
    std::map<fs::path, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(books))
        if (e.is_regular_file()) after[e.path()] = testing::read_bytes(e.path());
    EXPECT_TRUE(after == before) << "a file was written or changed\n" << report();
}

// Volume 2's file has four pages: the numbers of the contents and the index
// that lead past its end (II, 6; II, 4 and 5: its first-page shift is 1) get
// no link and are reported naming volume 2's file, with its pages; every
// volume gets its outline, none leading past a book's end, and the run ends
// with status 0.
TEST_F(VolumeEmbedding, NumbersPastAVolumesEndGetNoLinkAndEveryVolumeIsEmbedded) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "DjVu");
        const std::string ext = pdf ? ".pdf" : ".djvu";
        const fs::path book = prepare(pdf);
        fs::remove(program / "browser.log");
        // Dialog 109 with "Внедряем Bookmarks.", the editor's pause, the pause at
        // the first number past the end and the warning that names its report,
        // all volumes.
        run({"1074", "", "1036", "", "", "", "", "a", "", "", ""});
        EXPECT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said("Номер страницы файла вне допустимого диапазона значений: 1   - 4")) << report();
        EXPECT_TRUE(said("Страниц в книге (файл тома 2 T2" + ext + "): 4")) << report();
        const std::string listed = utf8_text(book / "Error_value_of_a_page.txt");
        for (const char* number : {"Номер страницы=    6", "Номер страницы=    4", "Номер страницы=    5"})
            EXPECT_NE(listed.find(number), std::string::npos) << number << "\n" << listed;
        EXPECT_FALSE(said("закладок, ведущих за конец книги")) << report();
        for (int v = 1; v <= 3; ++v) {
            const std::string outline = "bookmarks_0" + std::to_string(v) + (pdf ? ".txt" : ".htm");
            SCOPED_TRACE(outline);
            const std::map<std::string, int> pages = {
                {"", v == 2 ? 4 : 10}, {"T1" + ext, 10}, {"T2" + ext, 4}, {"T3" + ext, 10}};
            EXPECT_EQ(past_end(links_of(book / outline), books / ("T" + std::to_string(v) + ext), pages).count, 0u);
            EXPECT_TRUE(said("Внедрение в том 0" + std::to_string(v))) << report();
            EXPECT_TRUE(fs::exists(books / ("T" + std::to_string(v) + ".new" + ext)));
        }
        // Volume 2's own links that fit stay: II, 1 and II, 3 open its pages 2 and 4.
        std::vector<int> into_two;
        for (const ScriptLink& l : script_links(testing::read_bytes(book / (pdf ? "R_p_content_T1_p.htm" : "R_d_content_T1.htm"))))
            if (l.volume == "2 ") into_two.push_back(l.file_page);
        EXPECT_EQ(into_two, (std::vector<int>{2, 4}));
        EXPECT_TRUE(finished()) << report();
        fs::remove_all(books);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
