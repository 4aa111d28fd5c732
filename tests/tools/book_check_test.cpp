// The one check of a book file before an outline goes into it, on books made
// by DjVuLibre's tools and libqpdf: a whole book gives its pages; a book cut
// short, one whose directory DjVuLibre cannot open, a PDF libqpdf cannot read
// are damaged; a file of another kind, a PDF locked by its user password
// and a check whose tool cannot start are told apart.

#include "tools/companions/book_check.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace fs = std::filesystem;
using namespace quillary;
namespace qt = quillary::testing;
using companions::BookKind;
using companions::BookVerdict;

namespace {

class BookCheck : public ::testing::Test {
protected:
    companions::BookCheck check(BookKind kind, const std::string& name, const std::string& djvused = "djvused") {
        return companions::check_book(kind, platform::from_fs_path(dir.path() / name), djvused);
    }
    qt::TempDir dir;
};

TEST_F(BookCheck, EachKindOfBookFileIsToldApart) {
    const fs::path d = dir.path();
    qt::make_djvu_book(d / "b.djvu", std::vector<qt::PageText>(5));
    const std::string djvu = qt::read_bytes(d / "b.djvu");
    qt::write_bytes(d / "cut.djvu", djvu.substr(0, djvu.size() - 40));
    std::string flipped = djvu;
    flipped[qt::directory_names(djvu).at + 2] ^= 0x01;
    qt::write_bytes(d / "flipped.djvu", flipped);
    // Two components under one name: the names decode and are all there, but
    // DjVuLibre opens no such book.
    qt::write_bytes(d / "twice.djvu", qt::with_directory_names(djvu, [](std::string names) {
                        // The fixture's page files are named .fixture-<stem>-<page>.djvu.
                        const std::string second(".fixture-b-2.djvu\0", 18);
                        const std::size_t at = names.find(second);
                        if (at != std::string::npos) names.replace(at, second.size(), ".fixture-b-1.djvu", 18);
                        return names;
                    }));
    qt::make_indirect_djvu(d / "b.djvu", d / "ind", "index.djvu");
    qt::make_pdf_book(d / "p.pdf", 4);
    const std::string pdf = qt::read_bytes(d / "p.pdf");
    qt::write_bytes(d / "first300.pdf", pdf.substr(0, 300));
    qt::write_bytes(d / "half.pdf", pdf.substr(0, pdf.size() / 2));
    qt::make_damaged_pdf_book(d / "repaired.pdf", 3);
    ASSERT_EQ(std::system(("cd '" + d.string() + "' && qpdf --encrypt user owner 256 -- p.pdf user.pdf").c_str()), 0);
    qt::write_bytes(d / "empty.djvu", "");

    struct Case {
        BookKind kind;
        const char* name;
        BookVerdict verdict;
        std::string what;  // UTF-8; how it begins
        int pages = 0;
        std::string djvused = "djvused";
    };
    const Case cases[] = {
        {BookKind::djvu, "b.djvu", BookVerdict::whole, "", 5},
        {BookKind::djvu, "ind/index.djvu", BookVerdict::whole, "", 5},
        {BookKind::djvu, "cut.djvu", BookVerdict::damaged, "файл обрезан (длина файла: "},
        {BookKind::djvu, "flipped.djvu", BookVerdict::damaged, "каталог книги (блок DIRM) не распаковывается"},
        {BookKind::djvu, "twice.djvu", BookVerdict::damaged, "DjVuLibre не открывает книгу"},
        {BookKind::djvu, "p.pdf", BookVerdict::not_a_book, "это не книга DjVu, а книга PDF"},
        {BookKind::djvu, "empty.djvu", BookVerdict::not_a_book, "это не книга DjVu, а пустой файл"},
        {BookKind::djvu, "b.djvu", BookVerdict::unchecked, "не удается проверить книгу: не запускается djvused", 0,
         (d / "no-such-djvused").string()},
        {BookKind::pdf, "p.pdf", BookVerdict::whole, "", 4},
        {BookKind::pdf, "repaired.pdf", BookVerdict::whole, "", 3},
        {BookKind::pdf, "first300.pdf", BookVerdict::damaged, "libqpdf не читает книгу"},
        {BookKind::pdf, "half.pdf", BookVerdict::damaged, "libqpdf не читает книгу"},
        {BookKind::pdf, "user.pdf", BookVerdict::locked, "книга открывается только с паролем пользователя"},
        {BookKind::pdf, "b.djvu", BookVerdict::not_a_book, "это не книга PDF, а книга DjVu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.what));
        const companions::BookCheck found = check(c.kind, c.name, c.djvused);
        EXPECT_EQ(found.verdict, c.verdict) << platform::cp1251_to_utf8(found.what) << "\n" << found.words;
        EXPECT_TRUE(platform::cp1251_to_utf8(found.what).starts_with(c.what)) << platform::cp1251_to_utf8(found.what);
        if (c.verdict == BookVerdict::whole) {
            EXPECT_EQ(found.what, "");
            EXPECT_EQ(found.pages, c.pages);
        } else {
            EXPECT_NE(found.what, "");
        }
        // DjVuLibre's and libqpdf's own words come with their verdict.
        if (c.what.starts_with("DjVuLibre") || c.what.starts_with("libqpdf") || c.what.ends_with("не распаковывается")) {
            EXPECT_NE(found.words, "");
        }
    }
}

}  // namespace
