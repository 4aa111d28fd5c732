// The file that a DjVu book's start page names for a DjVu viewer, through the
// real quillary binary: the book's copy with its outline (<stem>.new.djvu)
// while that copy holds the book as it is now, else the book file, the
// console then saying that the copy is out of date and how to renew it. A
// copy holds the book as it is now when it was made from the book file as it
// stands: it is no older than the book file and has its pages.
#include <chrono>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

const std::vector<std::string> kContents = {"<h4>Сад</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Деревья 3",
                                            "Цветы 5", "// @"};

// The file named by `var viewer_file="../NAME";` of a start page.
std::string viewer_file(const fs::path& start_page) {
    const std::string page = testing::read_bytes(start_page);
    const std::string head = "var viewer_file=\"../";
    const std::size_t at = page.find(head);
    if (at == std::string::npos) return "(none)";
    const std::size_t from = at + head.size();
    return page.substr(from, page.find('"', from) - from);
}

class ViewerCopy : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        folder = write_one_volume_book(books, "opt", false, 8, true, kContents);
    }
    // Job 3 with the embedding (dialog 111's "Внедряем Bookmarks.") or without it.
    void build(bool embed, const std::vector<std::string>& env = {}) {
        std::vector<std::string> answers = {"1069", ""};
        if (embed) answers.push_back("1037");
        answers.insert(answers.end(), {"", (folder / "param_opt.txt").string(), "content_opt.txt", "", "", ""});
        last = testing::run_binary("quillary", {}, program, joined(answers), env);
    }
    std::string named() const { return viewer_file(folder / "Init_opt.djvu.htm"); }
    // The book replaced by another scan of `pages` pages, written `later`
    // than the copy (or earlier, as a file moved in keeps its own time); the
    // copy made an hour ago, so that neither lies in the future.
    void replace_book(int pages, std::chrono::seconds later) {
        std::vector<testing::PageText> texts(static_cast<std::size_t>(pages));
        for (int p = 0; p < pages; ++p) texts[static_cast<std::size_t>(p)] = {"Новый скан " + std::to_string(p + 1)};
        testing::make_djvu_book(book, texts);
        const fs::file_time_type made = fs::last_write_time(copy) - std::chrono::hours(1);
        fs::last_write_time(copy, made);
        fs::last_write_time(book, made + later);
    }
    bool said_renew() const {
        return said_wrapped(" Стартовая страница называет вместо нее сам файл книги, без оглавления.") &&
               said_wrapped(" Чтобы обновить копию, запустите задание снова с внедрением закладок") &&
               said_wrapped(" (\"Внедряем Bookmarks.\").");
    }

    fs::path folder;
    fs::path book = books / "opt.djvu";
    fs::path copy = books / "opt.new.djvu";
};

// Run without embedding on an unchanged book, the start page keeps naming the
// copy and nothing is said about it.
TEST_F(ViewerCopy, AnUnchangedBookKeepsItsCopyNamed) {
    build(true);
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(copy)) << report();
    EXPECT_EQ(named(), "opt.new.djvu");
    build(false);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(named(), "opt.new.djvu");
    EXPECT_FALSE(said("устарела")) << report();
    EXPECT_FALSE(said("Стартовая страница называет")) << report();
}

// The book replaced by a new scan under the same name, then job 3 without
// embedding, as the dialog advises while the settings are tuned: the start
// page names the book file, the console names the copy with why and how to
// renew it, and the copy stays as it was. Another page count tells even a
// scan whose file time is older than the copy (a file moved in keeps its
// own); a file written after the copy is another book file whatever its
// pages, for the copy is made from the book file as it stands. A run with
// embedding renews the copy, and the page names it again.
TEST_F(ViewerCopy, ABookReplacedByAnotherScanIsNamedInsteadOfTheOldCopy) {
    struct Case {
        const char* what;
        int pages;
        std::chrono::seconds later;
    };
    const Case cases[] = {
        {"more pages, an older file time", 10, std::chrono::seconds(-3600)},
        {"as many pages, written later", 8, std::chrono::seconds(120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::make_djvu_book(book, std::vector<testing::PageText>(8));
        build(true);
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_EQ(named(), "opt.new.djvu");
        replace_book(c.pages, c.later);
        const std::string copy_bytes = testing::read_bytes(copy);

        build(false);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(named(), "opt.djvu") << report();
        const std::string why = c.pages != 8 ? "в ней страниц 8, а в файле книги " + book.string() + " - " +
                                                   std::to_string(c.pages) + "."
                                             : "файл книги " + book.string() + " записан позже нее.";
        EXPECT_TRUE(said_wrapped(" Копия книги с оглавлением " + copy.string() + " устарела: " + why)) << report();
        EXPECT_TRUE(said_renew()) << report();
        EXPECT_EQ(testing::read_bytes(copy), copy_bytes);

        build(true);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(testing::djvu_page_count(copy), c.pages);
        EXPECT_EQ(named(), "opt.new.djvu");
        EXPECT_FALSE(said("устарела")) << report();
        build(false);
        EXPECT_EQ(named(), "opt.new.djvu");
        EXPECT_FALSE(said("устарела")) << report();
        fs::remove(copy);
    }
}

// A new scan, then an embedding that is refused: the earlier copy stays
// beside the book. Refused by the run (every page of the contents lies past
// the new scan's only page, so no number becomes a link), the run builds
// nothing and the start page stays as the sound run wrote it; refused by the
// companion (it does not put a copy that is not whole in place), the new start
// page does not name the copy, and the closing says why.
TEST_F(ViewerCopy, ARefusedEmbeddingLeavesTheOldCopyUnnamed) {
    struct Case {
        const char* what;
        int pages;
        std::vector<std::string> env;
        std::string refusal;
        bool closing;  // the run reaches its closing, which names the copy out of date
    };
    const Case cases[] = {
        {"every page past the scan's end", 1, {},
         " Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе", false},
        {"a copy the companion refuses", 8, {"QUILLARY_FAULT=copy:opt.new.djvu"},
         " Прежний файл " + copy.string() + " оставлен как был.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::make_djvu_book(book, std::vector<testing::PageText>(8));
        build(true);
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_EQ(named(), "opt.new.djvu");
        replace_book(c.pages, std::chrono::seconds(60));
        const std::string copy_bytes = testing::read_bytes(copy);

        build(true, c.env);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(c.refusal)) << report();
        EXPECT_EQ(testing::read_bytes(copy), copy_bytes);
        EXPECT_EQ(named(), c.closing ? "opt.djvu" : "opt.new.djvu") << report();
        if (c.closing) {
            EXPECT_TRUE(said_wrapped(" Копия книги с оглавлением " + copy.string() + " устарела: файл книги " +
                                     book.string() + " записан позже нее."))
                << report();
            EXPECT_TRUE(said_renew()) << report();
        }
        fs::remove(copy);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
