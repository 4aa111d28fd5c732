// Outlines that lead past the last page of their books: the page links read
// from both outline forms, their count against the books, and the embedding
// companions refusing such an outline whole. Encrypted PDF books: embedded
// with their encryption kept, or refused when only the user password opens them.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"
#include "tools/companions/exit_status.hpp"
#include "tools/companions/page_links.hpp"

namespace fs = std::filesystem;
using namespace quillary;
namespace qt = quillary::testing;

namespace {

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PageLinks, BothOutlineFormsGiveTheirPagesInReadingOrder) {
    const auto entries = companions::read_outline_htm(
        {" <ul>", w(" <li><a href=\"\">ОГЛАВЛЕНИЕ</a></li>"), " <ul>", " <li><a href=\"#0007\">A</a></li>",
         " <li><a href=\"T2.djvu#0003\">B</a></li>", " <li><a href=\"http://x.org/p#12\">web</a></li>",
         " <li><a href=\"#intro\">named</a></li>", " </ul>", " <li><a href=\"#2\">C</a></li>"});
    const auto htm = companions::page_links(entries);
    ASSERT_EQ(htm.size(), 3u);
    EXPECT_EQ(htm[0].title, "A");
    EXPECT_EQ(htm[0].file, "");
    EXPECT_EQ(htm[0].page, 7);
    EXPECT_EQ(htm[1].file, "T2.djvu");
    EXPECT_EQ(htm[1].page, 3);
    EXPECT_EQ(htm[2].title, "C");

    const auto text = companions::read_outline_text({"~Head|-1,#8000FF,Bold", "~~A |0007", "~~Web |-1,Uri,x.org",
                                                     "~~Far |0009,FitHeight,0,GoToFile,T2.pdf", "~B |2"},
                                                    "~", "|");
    const auto txt = companions::page_links(text.items);
    ASSERT_EQ(txt.size(), 3u);
    EXPECT_EQ(txt[0].page, 7);
    EXPECT_EQ(txt[1].file, "T2.pdf");
    EXPECT_EQ(txt[1].page, 9);
    EXPECT_EQ(txt[2].title, "B");
}

TEST(PageLinks, OnlyLinksPastTheEndOfAKnownBookCount) {
    const std::vector<companions::PageLink> links = {
        {"in", "", 5, ""},       {"past", "", 6, ""},       {"other in", "T2", 3, ""},
        {"unknown", "T9", 900, ""}, {"other past", "T2", 4, ""}, {"late", "", 9, ""}};
    std::map<std::string, int> asked;
    const auto past = companions::pages_past_end(links, [&](const std::string& file) -> std::optional<int> {
        ++asked[file];
        if (file.empty()) return 5;
        if (file == "T2") return 3;
        return std::nullopt;
    });
    EXPECT_EQ(past.count, 3u);
    EXPECT_EQ(past.first.title, "past");
    EXPECT_EQ(past.pages, 5);
    EXPECT_EQ(asked, (std::map<std::string, int>{{"", 1}, {"T2", 1}, {"T9", 1}}));  // each book counted once
    EXPECT_EQ(companions::pages_past_end({{"in", "", 5, ""}}, [](const std::string&) { return 5; }).count, 0u);
}

class PastTheEnd : public ::testing::Test {
protected:
    qt::BinaryRun run(const std::string& program, const std::vector<std::string>& args) {
        return qt::run_binary(program, args, dir.path(), "");
    }
    qt::TempDir dir;
};

// A book of 5 pages and outlines that lead to page 6 and on, into the book or
// into another volume beside it: nothing is written, exit status 4, and the
// Russian line names the outline, how many items and the first of them.
TEST_F(PastTheEnd, TheCompanionsRefuseAnOutlineThatLeadsPastTheEnd) {
    qt::make_djvu_book(dir.path() / "b.djvu", std::vector<qt::PageText>(5));
    qt::make_djvu_book(dir.path() / "T2.djvu", std::vector<qt::PageText>(3));
    qt::make_pdf_book(dir.path() / "p.pdf", 5);
    qt::make_pdf_book(dir.path() / "T2.pdf", 3);
    qt::make_pdf_book(dir.path() / "empty.pdf", 0);
    qt::write_bytes(dir.path() / "over.htm", w(" <ul>\n <li><a href=\"#0005\">Глава 5</a></li>\n"
                                               " <li><a href=\"#0006\">Глава 6</a></li>\n"
                                               " <li><a href=\"#0015\">Глава 15</a></li>\n </ul>\n"));
    qt::write_bytes(dir.path() / "volume.htm", w(" <ul>\n <li><a href=\"#0005\">Глава 5</a></li>\n"
                                                 " <li><a href=\"T2.djvu#0004\">Том 2, глава</a></li>\n </ul>\n"));
    qt::write_bytes(dir.path() / "over.txt", w("~Глава 5 |0005\n~Глава 6 |0006\n~~Глава 15 |0015\n"));
    qt::write_bytes(dir.path() / "volume.txt", w("~Глава 5 |0005\n~Том 2, глава |0004,FitHeight,0,GoToFile,T2.pdf\n"));
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string said;  // after "<program>: "
    } cases[] = {
        {"quillary-embed-djvu", {"over.htm", "b.djvu"},
         "over.htm: закладок, ведущих за конец книги: 2; первая из них - \"Глава 6\", стр. 6, а в b.djvu страниц: 5"},
        {"quillary-embed-djvu", {"volume.htm", "b.djvu"},
         "volume.htm: закладок, ведущих за конец книги: 1; первая из них - \"Том 2, глава\", стр. 4, а в T2.djvu страниц: 3"},
        {"quillary-embed-pdf", {"--apply", "over.txt", "--out", "p.new.pdf", "p.pdf"},
         "over.txt: закладок, ведущих за конец книги: 2; первая из них - \"Глава 6\", стр. 6, а в p.pdf страниц: 5"},
        {"quillary-embed-pdf", {"--apply", "volume.txt", "--out", "p.new.pdf", "p.pdf"},
         "volume.txt: закладок, ведущих за конец книги: 1; первая из них - \"Том 2, глава\", стр. 4, а в T2.pdf страниц: 3"},
        {"quillary-embed-pdf", {"--apply", "over.txt", "--out", "e.new.pdf", "empty.pdf"},
         "over.txt: закладок, ведущих за конец книги: 3; первая из них - \"Глава 5\", стр. 5, а в empty.pdf страниц: 0"},
    };
    const std::vector<std::string> before = files_in(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto r = run(c.program, c.args);
        EXPECT_EQ(r.status, companions::kPagesPastEnd) << r.describe();
        EXPECT_NE(r.err.find(c.program + ": " + c.said + "; ничего не записано"), std::string::npos) << r.err;
    }
    EXPECT_EQ(files_in(dir.path()), before);

    // Links into a file that is not there are not counted; pages within the book embed.
    qt::write_bytes(dir.path() / "fits.htm", w(" <ul>\n <li><a href=\"#0005\">Глава 5</a></li>\n"
                                               " <li><a href=\"T9.djvu#0040\">Том 9</a></li>\n </ul>\n"));
    const auto fits = run("quillary-embed-djvu", {"fits.htm", "b.djvu"});
    ASSERT_EQ(fits.status, 0) << fits.describe();
    EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(dir.path() / "b.new.djvu")), "Глава 5 -> #5\nТом 9 -> T9.djvu#40\n");
}

// However a page is spelt, the companions take its number: one past the last
// page of a 5-page book, of any number of digits (more than an int holds
// too), refuses the outline (status 4, nothing written, the page named as
// written); the last page, zero-led to any length, embeds.
TEST_F(PastTheEnd, APageOfAnyLengthPastTheEndIsRefused) {
    qt::make_djvu_book(dir.path() / "b.djvu", std::vector<qt::PageText>(5));
    qt::make_pdf_book(dir.path() / "p.pdf", 5);
    struct Case {
        std::string page;  // as the link and the outline text write it
        std::string said;  // the page the refusal names, "" when the outline embeds
    };
    const Case cases[] = {
        {"5", ""},
        {"0005", ""},
        {"000000000005", ""},
        {"6", "6"},
        {"0006", "6"},
        {"9999", "9999"},
        {"123456789", "123456789"},
        {"1234567890", "1234567890"},
        {"4294967301", "4294967301"},  // 2^32 + 5: page 5 if cut to 32 bits
        {"9999999999", "9999999999"},
        {"12345678901", "12345678901"},
        {"00000000000000000006", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        qt::write_bytes(dir.path() / "o.htm", w(" <ul>\n <li><a href=\"#0001\">Глава 1</a></li>\n <li><a href=\"#" + c.page +
                                                "\">Глава</a></li>\n </ul>\n"));
        qt::write_bytes(dir.path() / "o.txt", w("~Глава 1 |0001\n~Глава |" + c.page + "\n"));
        const std::vector<std::string> before = files_in(dir.path());
        const auto djvu = run("quillary-embed-djvu", {"o.htm", "b.djvu"});
        const auto pdf = run("quillary-embed-pdf", {"--apply", "o.txt", "--out", "p.new.pdf", "p.pdf"});
        if (c.said.empty()) {
            ASSERT_EQ(djvu.status, 0) << djvu.describe();
            ASSERT_EQ(pdf.status, 0) << pdf.describe();
            EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "p.new.pdf")), "Глава 1 -> #1\nГлава -> #5\n");
            EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(dir.path() / "b.new.djvu")), "Глава 1 -> #1\nГлава -> #5\n");
            fs::remove(dir.path() / "b.new.djvu");
            fs::remove(dir.path() / "p.new.pdf");
            continue;
        }
        EXPECT_EQ(djvu.status, companions::kPagesPastEnd) << djvu.describe();
        EXPECT_NE(djvu.err.find("quillary-embed-djvu: o.htm: закладок, ведущих за конец книги: 1; первая из них - "
                                "\"Глава\", стр. " + c.said + ", а в b.djvu страниц: 5; ничего не записано"),
                  std::string::npos)
            << djvu.err;
        EXPECT_EQ(pdf.status, companions::kPagesPastEnd) << pdf.describe();
        EXPECT_NE(pdf.err.find("quillary-embed-pdf: o.txt: закладок, ведущих за конец книги: 1; первая из них - "
                               "\"Глава\", стр. " + c.said + ", а в p.pdf страниц: 5; ничего не записано"),
                  std::string::npos)
            << pdf.err;
        EXPECT_EQ(files_in(dir.path()), before);
    }
}

// An owner password alone (every reader opens the book): the outline goes in
// and the new book keeps the encryption. A user password: exit status 5, the
// Russian line, nothing written. quillary-bookmarks reads the first and names
// the second.
TEST_F(PastTheEnd, EncryptedPdfBooksKeepTheirEncryptionOrAreNamed) {
    qt::make_pdf_book(dir.path() / "plain.pdf", 5);
    ASSERT_EQ(std::system(("cd '" + dir.str() + "' && qpdf --encrypt '' owner 256 -- plain.pdf owner.pdf && "
                           "qpdf --encrypt user owner 256 -- plain.pdf user.pdf && "
                           "qpdf --allow-weak-crypto --encrypt '' owner 128 --use-aes=n -- plain.pdf rc4.pdf").c_str()),
              0);
    qt::write_bytes(dir.path() / "bookmarks.txt", w("~Глава 1 |0001\n~~Раздел |0003\n"));
    for (const char* book : {"owner", "rc4"}) {
        SCOPED_TRACE(book);
        const std::string result = std::string(book) + ".new.pdf";
        const auto r = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", result, std::string(book) + ".pdf"});
        ASSERT_EQ(r.status, 0) << r.describe();
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / result)), "Глава 1 -> #1\n  Раздел -> #3\n");
        QPDF pdf;
        pdf.processFile((dir.path() / result).c_str());
        EXPECT_TRUE(pdf.isEncrypted());
        EXPECT_EQ(qt::pdf_page_count(dir.path() / result), 5);

        const auto saved = run("quillary-bookmarks", {result, std::string(book) + ".txt"});
        ASSERT_EQ(saved.status, 0) << saved.describe();
        EXPECT_EQ(qt::read_bytes(dir.path() / (std::string(book) + ".txt")), w("Глава 1 1\n  Раздел 3\n"));
    }

    const std::string user = qt::read_bytes(dir.path() / "user.pdf");
    const auto refused = run("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "user.new.pdf", "user.pdf"});
    EXPECT_EQ(refused.status, companions::kPasswordNeeded) << refused.describe();
    EXPECT_NE(refused.err.find("quillary-embed-pdf: user.pdf: книга открывается только с паролем пользователя; "
                               "оглавление не внедрено"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir.path() / "user.new.pdf"));
    EXPECT_EQ(qt::read_bytes(dir.path() / "user.pdf"), user);
    const auto unread = run("quillary-bookmarks", {"user.pdf", "user.txt"});
    EXPECT_EQ(unread.status, 1);
    EXPECT_NE(unread.err.find("quillary-bookmarks: user.pdf: книга открывается только с паролем пользователя"),
              std::string::npos)
        << unread.err;
    EXPECT_FALSE(fs::exists(dir.path() / "user.txt"));
}

}  // namespace
