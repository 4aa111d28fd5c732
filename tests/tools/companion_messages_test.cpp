// What the companion programs say when they fail (or repair what they read):
// one Russian line in the program's voice naming the file, and the outside
// tool's own words, when there are any, indented on the lines below it.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "tools/companions/exit_status.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace fs = std::filesystem;
using namespace quillary;
namespace qt = quillary::testing;

namespace {

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

bool has_cyrillic(const std::string& utf8) {
    for (unsigned char c : utf8)
        if (c == 0xD0 || c == 0xD1) return true;
    return false;
}

class CompanionMessages : public ::testing::Test {
protected:
    // A companion's arguments that name `book`: the DjVu and PDF embedders
    // with the outline text of SetUp (the PDF one writing x.new.pdf), the
    // extractor writing x.txt.
    static std::vector<std::string> book_arguments(const std::string& program, const std::string& book) {
        if (program == "quillary-embed-djvu") return {"bookmarks.htm", book};
        if (program == "quillary-embed-pdf") return {"--apply", "bookmarks.txt", "--out", "x.new.pdf", book};
        return {book, "x.txt"};
    }
    void SetUp() override {
        const fs::path d = dir.path();
        const std::string outline = (d / "outline.dsed").string();
        qt::write_bytes(outline, "(bookmarks (\"Глава 1\" \"#1\" (\"Раздел\" \"#2\")))\n");
        for (const char* book : {"d.djvu", "e.djvu"}) {
            qt::make_djvu_book(d / book);
            ASSERT_EQ(std::system(("djvused -s -e 'set-outline " + outline + "' '" + (d / book).string() + "'").c_str()), 0);
        }
        qt::make_indirect_djvu(d / "d.djvu", d / "ind");
        const std::string whole = qt::read_bytes(d / "d.djvu");
        qt::write_bytes(d / "cut.djvu", whole.substr(0, whole.size() * 9 / 10));
        qt::write_bytes(d / "bookmarks.htm", w(" <ul>\n <li><a href=\"#0001\">Глава 1</a></li>\n </ul>\n"));
        qt::write_bytes(d / "bookmarks.txt", w("~Глава 1 |0001\n"));
        // A title longer than a DjVu title holds (70,000 bytes in UTF-8), and
        // titles holding control bytes, of items past the last page.
        std::string letters;
        for (int k = 0; k < 35'000; ++k) letters += "\xC0";
        qt::write_bytes(d / "long.htm", " <ul>\n <li><a href=\"#0001\">" + letters + "</a></li>\n </ul>\n");
        const std::string title = std::string("a") + '\0' + "b\rc";
        qt::write_bytes(d / "nul.htm", " <ul>\n <li><a href=\"#0099\">" + title + "</a></li>\n </ul>\n");
        qt::write_bytes(d / "nul.txt", "~" + title + " |0099\n");

        qt::make_pdf_book(d / "plain.pdf");
        ASSERT_EQ(qt::run_binary("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "o.pdf", "plain.pdf"}, d, "")
                      .status,
                  0);
        // A cross-reference table that cannot be found: libqpdf rebuilds it.
        std::string damaged = qt::read_bytes(d / "o.pdf");
        damaged.replace(damaged.rfind("startxref"), 9, "startxreX");
        qt::write_bytes(d / "damaged.pdf", damaged);
        qt::write_bytes(d / "broken.pdf", "%PDF-1.4 broken");
        qt::make_damaged_pdf_book(d / "size.pdf");
        ASSERT_EQ(std::system(("cd '" + dir.str() + "' && qpdf --encrypt user owner 256 -- o.pdf user.pdf").c_str()), 0);
        star_pdf(d / "star.pdf");
        fs::create_directories(d / "fake_none");  // a PATH without DjVuLibre
        fs::create_directories(d / "fake_bzz_only");
        fs::create_symlink(platform::find_on_path("bzz"), d / "fake_bzz_only" / "bzz");
        fs::create_directories(d / "dir.txt");
        fs::create_directories(d / "e.new.djvu");
        fs::create_directories(d / "q.new.pdf");

        // The directory's names: a byte flipped, and two components under one name.
        const std::string book = qt::read_bytes(d / "d.djvu");
        std::string flipped = book;
        flipped[qt::directory_names(book).at + 1] ^= 0x01;
        qt::write_bytes(d / "flipped.djvu", flipped);
        qt::write_bytes(d / "twice.djvu", qt::with_directory_names(book, [](std::string names) {
                            const std::string second(".fixture-d-2.djvu\0", 18);
                            if (const std::size_t at = names.find(second); at != std::string::npos)
                                names.replace(at, second.size(), ".fixture-d-1.djvu", 18);
                            return names;
                        }));

        // Outside tools that fail, each first on a PATH of its own; djvused
        // counts a book's pages (the check before anything is written) and
        // fails at the rest.
        const std::string djvused = platform::find_on_path("djvused");
        for (const char* tool : {"djvused", "bzz"}) {
            const std::string pages =
                tool == std::string("djvused") ? "[ \"$3\" = n ] && exec '" + djvused + "' \"$@\"\n" : "";
            fake(std::string("fake_") + tool, tool,
                 pages + "echo '" + tool + ": no such luck' >&2\nexit 10\n");
        }
        // A djvused whose outline is not one.
        fake("fake_garbled", "djvused", "echo '(bookmarks (\"a\" \"#1\"'\nexit 0\n");
        // A bzz that decompresses (the directory's names) and fails to compress.
        fake("fake_packing", "bzz",
             "[ \"$1\" = -d ] && exec '" + platform::find_on_path("bzz") + "' \"$@\"\necho 'bzz: no such luck' >&2\nexit 10\n");
        // A djvused that reads every book but the new copy (a file of the
        // companion's own, ".quillary-..."), or reads it with other pages.
        for (const auto& [folder, copy] : {std::pair<std::string, std::string>{"fake_copy", "echo '*** Failed to open document' >&2; exit 10"},
                                           std::pair<std::string, std::string>{"fake_pages", "echo 2; exit 0"}})
            fake(folder, "djvused",
                 "case \"$1\" in .quillary-*|*/.quillary-*) [ \"$3\" = n ] && { " + copy + "; } ;; esac\nexec '" +
                     djvused + "' \"$@\"\n");
    }

    void fake(const std::string& folder, const std::string& tool, const std::string& body) {
        const fs::path path = dir.path() / folder / tool;
        qt::write_bytes(path, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }

    // A PDF whose outline title holds a character windows-1251 lacks.
    static void star_pdf(const fs::path& path) {
        QPDF pdf;
        pdf.processFile((path.parent_path() / "plain.pdf").c_str());
        QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("Звезда ★"));
        item.replaceKey("/Parent", outlines);
        outlines.replaceKey("/First", item);
        outlines.replaceKey("/Last", item);
        outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(1));
        pdf.getRoot().replaceKey("/Outlines", outlines);
        const std::string name = path.string();
        QPDFWriter writer(pdf, name.c_str());
        writer.write();
    }

    std::string path_with(const char* tool) const {
        return "PATH=" + (dir.path() / (std::string("fake_") + tool)).string() + ":" + std::getenv("PATH");
    }

    qt::TempDir dir;
};

TEST_F(CompanionMessages, EachFailureIsOneRussianLineNamingTheFile) {
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int status;
        std::string said;  // how the line after "<program>: " begins
        bool tool_words;   // the outside tool's own words follow
    };
    const std::string bookmarks = "quillary-bookmarks", djvu = "quillary-embed-djvu", pdf = "quillary-embed-pdf";
    std::string forty_letters;
    for (int k = 0; k < 40; ++k) forty_letters += "А";
    const Case cases[] = {
        {"text: full disk", bookmarks, {"d.djvu", "out.txt"}, {"QUILLARY_FAULT=write:out.txt"}, 1,
         "out.txt: не удается записать новый текст: нет места на диске; файл оставлен прежним", false},
        {"text: a folder where it goes", bookmarks, {"d.djvu", "dir.txt"}, {}, 1, "dir.txt: это папка, а не файл", false},
        {"text: a damaged PDF", bookmarks, {"damaged.pdf", "damaged.txt"}, {}, 0,
         "damaged.pdf: книга повреждена; взято то, что удалось восстановить:", true},
        {"text: a PDF beyond repair", bookmarks, {"broken.pdf", "broken.txt"}, {}, 1,
         "broken.pdf: не удается прочитать книгу PDF:", true},
        {"text: a user password", bookmarks, {"user.pdf", "user.txt"}, {}, 1,
         "user.pdf: книга открывается только с паролем пользователя; закладки не прочитаны", false},
        {"text: djvused failing", bookmarks, {"ind/directory.djvu", "ind.txt"}, {path_with("djvused")}, 1,
         "ind/directory.djvu: djvused не смог прочитать закладки книги (код завершения 10):", true},
        {"text: bzz failing", bookmarks, {"d.djvu", "bzz.txt"}, {path_with("bzz")}, 0,
         "d.djvu: bzz не распаковал оглавление книги; оно читается через djvused:", true},
        {"text: a title windows-1251 cannot hold", bookmarks, {"star.pdf", "star.txt"}, {}, 0,
         "star.txt: знаки без формы в windows-1251 записаны как \"?\": ★", false},
        {"text: no djvused to start", bookmarks, {"ind/directory.djvu", "nodjvused.txt"}, {"PATH=" + (dir.path() / "fake_none").string()}, 1,
         "ind/directory.djvu: не удается запустить djvused", false},
        {"DjVu: no bzz to read the book's directory", djvu, {"bookmarks.htm", "d.djvu"},
         {"PATH=" + (dir.path() / "fake_none").string()}, 1,
         "d.djvu: не удается прочитать каталог книги: не запускается bzz; ничего не записано", false},
        {"DjVu: no djvused to open the book", djvu, {"bookmarks.htm", "d.djvu"},
         {"PATH=" + (dir.path() / "fake_bzz_only").string()}, 1,
         "d.djvu: не удается проверить книгу: не запускается djvused; ничего не записано", false},
        {"DjVu: a name outside windows-1251", djvu, {"bookmarks.htm", "Книга★.djvu"}, {}, 2,
         "Книга★.djvu: в имени есть знаки вне кодировки windows-1251", false},
        {"PDF: a name outside windows-1251", pdf, {"--apply", "bookmarks.txt", "--out", "★.pdf", "o.pdf"}, {}, 2,
         "★.pdf: в имени есть знаки вне кодировки windows-1251", false},
        {"DjVu: no outline to read", djvu, {"none.htm", "d.djvu"}, {}, 1,
         "none.htm: не удается прочитать оглавление; ничего не записано", false},
        {"PDF: no outline to read", pdf, {"--apply", "none.txt", "--out", "x.new.pdf", "o.pdf"}, {}, 1,
         "none.txt: не удается прочитать оглавление; ничего не записано", false},
        {"PDF: the new file in place of the book", pdf, {"--apply", "bookmarks.txt", "--out", "./o.pdf", "o.pdf"}, {}, 1,
         "./o.pdf: новый файл занял бы место самой книги; ничего не записано", false},
        {"text: an outline djvused gives that is none", bookmarks, {"ind/directory.djvu", "garbled.txt"},
         {path_with("garbled")}, 1,
         "ind/directory.djvu: оглавление книги, выданное djvused, не читается; закладки не сохранены", false},
        {"DjVu: a title longer than a DjVu title holds", djvu, {"long.htm", "d.djvu"}, {}, 1,
         "long.htm: заголовок закладки \"" + forty_letters +
             "...\" занимает 70000 байт, а заголовок закладки DjVu вмещает не более 65535 байт; ничего не записано",
         false},
        {"DjVu: a title holding control bytes", djvu, {"nul.htm", "d.djvu"}, {}, companions::kPagesPastEnd,
         "nul.htm: закладок, ведущих за конец книги: 1; первая из них - \"a\\x00b\\x0Dc\", стр. 99, а в d.djvu "
         "страниц: 3; ничего не записано",
         false},
        {"PDF: a title holding control bytes", pdf, {"--apply", "nul.txt", "--out", "n.new.pdf", "o.pdf"}, {},
         companions::kPagesPastEnd,
         "nul.txt: закладок, ведущих за конец книги: 1; первая из них - \"a\\x00b\\x0Dc\", стр. 99, а в o.pdf "
         "страниц: 3; ничего не записано",
         false},
        {"DjVu: full disk", djvu, {"bookmarks.htm", "d.djvu"}, {"QUILLARY_FAULT=write:d.new.djvu"}, 1,
         "d.new.djvu: новый файл книги не записан: нет места на диске; прежний файл оставлен как был", false},
        {"DjVu: a folder where it goes", djvu, {"bookmarks.htm", "e.djvu"}, {}, 1,
         "e.new.djvu: новый файл книги не записан: это папка; прежний файл оставлен как был", false},
        {"DjVu: djvused failing", djvu, {"bookmarks.htm", "ind/directory.djvu"}, {path_with("djvused")}, 1,
         "ind/directory.new.djvu: новый файл книги не записан: djvused не смог записать оглавление в "
         "ind/directory.djvu (код завершения 10):",
         true},
        {"DjVu: bzz failing", djvu, {"bookmarks.htm", "d.djvu"}, {path_with("packing")}, 1,
         "d.new.djvu: новый файл книги не записан: bzz не сжал оглавление:", true},
        {"DjVu: a book cut short", djvu, {"bookmarks.htm", "cut.djvu"}, {}, companions::kBookDamaged,
         "cut.djvu: файл книги поврежден: файл обрезан (длина файла: ", false},
        {"DjVu: a copy that would not be whole", djvu, {"bookmarks.htm", "d.djvu"}, {"QUILLARY_FAULT=copy:d.new.djvu"},
         companions::kCopyReadsOtherwise, "d.djvu: копия книги с оглавлением повреждена: файл обрезан (длина файла: ", false},
        {"DjVu: directory names that do not decode", djvu, {"bookmarks.htm", "flipped.djvu"}, {},
         companions::kBookDamaged,
         "flipped.djvu: файл книги поврежден: каталог книги (блок DIRM) не распаковывается; ничего не записано", true},
        {"DjVu: a book DjVuLibre cannot open", djvu, {"bookmarks.htm", "twice.djvu"}, {}, companions::kBookDamaged,
         "twice.djvu: файл книги поврежден: DjVuLibre не открывает книгу; ничего не записано", true},
        {"DjVu: a copy DjVuLibre cannot open", djvu, {"bookmarks.htm", "d.djvu"}, {path_with("copy")},
         companions::kCopyReadsOtherwise,
         "d.djvu: копия книги с оглавлением повреждена: DjVuLibre не открывает книгу; новый файл книги не записан", true},
        {"DjVu: a copy DjVuLibre cannot open, through djvused", djvu, {"bookmarks.htm", "ind/directory.djvu"},
         {path_with("copy")}, companions::kCopyReadsOtherwise,
         "ind/directory.djvu: копия книги с оглавлением повреждена: DjVuLibre не открывает книгу; новый файл книги не "
         "записан",
         true},
        {"DjVu: a copy of other pages", djvu, {"bookmarks.htm", "d.djvu"}, {path_with("pages")},
         companions::kCopyReadsOtherwise,
         "d.djvu: копия книги с оглавлением открывается с другим числом страниц (2, а в книге 3); новый файл книги не "
         "записан",
         false},
        {"PDF: full disk", pdf, {"--apply", "bookmarks.txt", "--out", "o.new.pdf", "o.pdf"}, {"QUILLARY_FAULT=write:o.new.pdf"}, 1,
         "o.new.pdf: новый файл книги не записан: нет места на диске; прежний файл оставлен как был", false},
        {"PDF: a folder where it goes", pdf, {"--apply", "bookmarks.txt", "--out", "q.new.pdf", "o.pdf"}, {}, 1,
         "q.new.pdf: новый файл книги не записан: это папка; прежний файл оставлен как был", false},
        {"PDF: a damaged book", pdf, {"--apply", "bookmarks.txt", "--out", "dmg.new.pdf", "damaged.pdf"}, {}, 0,
         "damaged.pdf: книга повреждена; взято то, что удалось восстановить:", true},
        {"PDF: a book beyond repair", pdf, {"--apply", "bookmarks.txt", "--out", "b.new.pdf", "broken.pdf"}, {}, 1,
         "broken.pdf: не удается прочитать книгу PDF; ничего не записано:", true},
        {"PDF: a copy that would not read back", pdf, {"--apply", "bookmarks.txt", "--out", "c.new.pdf", "size.pdf"},
         {"QUILLARY_FAULT=copy:c.new.pdf"}, companions::kCopyReadsOtherwise,
         "size.pdf: копия книги с оглавлением читается иначе, чем сама книга (копия не читается); новый файл книги не "
         "записан",
         true},
        {"PDF: a user password", pdf, {"--apply", "bookmarks.txt", "--out", "u.new.pdf", "user.pdf"}, {}, 5,
         "user.pdf: книга открывается только с паролем пользователя; оглавление не внедрено", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = qt::run_binary(c.program, c.args, dir.path(), "", c.env);
        EXPECT_EQ(r.status, c.status) << r.describe();
        const std::vector<std::string> lines = lines_of(r.err);
        const std::string head = c.program + ": " + c.said;
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(head); });
        // Each case is looked at, whichever failed before it.
        EXPECT_NE(at, lines.end()) << r.err;
        if (at != lines.end() && c.tool_words) {
            EXPECT_NE(at + 1, lines.end()) << r.err;
            EXPECT_TRUE(at + 1 != lines.end() && at[1].starts_with("  ") && at[1].size() > 2) << r.err;
        }
        // Only the outside tools' own words are not Russian; no line is cut
        // (a NUL would end what the terminal shows).
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.starts_with("  ") || has_cyrillic(line)) << line;
            EXPECT_EQ(line.find('\0'), std::string::npos) << line;
            for (const char* english : {"  bzz failed", "  cannot start", "  an outline", "  the outline"})
                EXPECT_FALSE(line.starts_with(english)) << line;
        }
        EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    }
    // What failed left nothing behind.
    for (const char* name : {"out.txt", "broken.txt", "user.txt", "ind.txt", "d.new.djvu", "cut.new.djvu", "o.new.pdf",
                             "b.new.pdf", "u.new.pdf", "c.new.pdf", "n.new.pdf", "x.new.pdf", "nodjvused.txt", "garbled.txt", "flipped.new.djvu", "twice.new.djvu",
                             "ind/directory.new.djvu"})
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const fs::path& folder : {dir.path(), dir.path() / "ind"})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_FALSE(e.path().filename().string().starts_with(".quillary-")) << e.path();
    EXPECT_TRUE(fs::is_directory(dir.path() / "e.new.djvu"));
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "o.pdf")), "Глава 1 -> #1\n") << "the book as it was";
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "dmg.new.pdf")), "Глава 1 -> #1\n");
    EXPECT_EQ(qt::read_bytes(dir.path() / "star.txt"), w("Звезда ?\n"));
}

// A new copy DjVuLibre does not open (the splice's and djvused's alike) is
// not put in place: the last good result stays byte for byte, and nothing of
// the companion's own is left beside it.
TEST_F(CompanionMessages, ACopyDjvuLibreDoesNotOpenLeavesTheLastGoodResult) {
    for (const std::string book : {"d.djvu", "ind/directory.djvu"}) {
        SCOPED_TRACE(book);
        const fs::path result = dir.path() / (book.substr(0, book.size() - 5) + ".new.djvu");
        qt::write_bytes(result, "last good");
        const auto r = qt::run_binary("quillary-embed-djvu", {"bookmarks.htm", book}, dir.path(), "", {path_with("copy")});
        EXPECT_EQ(r.status, companions::kCopyReadsOtherwise) << r.describe();
        EXPECT_NE(r.err.find("; новый файл книги не записан; прежний файл оставлен как был\n"), std::string::npos) << r.err;
        EXPECT_EQ(qt::read_bytes(result), "last good");
        for (const auto& e : fs::directory_iterator(result.parent_path()))
            EXPECT_FALSE(e.path().filename().string().starts_with(".quillary-")) << e.path();
    }
}

// A book file of another kind than the companion takes (empty, a book of the
// other kind under this one's name, a text): one Russian line naming it and
// no outside tool's internal lines, status 6; the extractor, which takes
// both kinds, names such a file in its own line with status 1. Nothing is
// written.
TEST_F(CompanionMessages, AFileThatIsNoBookOfItsKindIsNamedInOneLine) {
    const fs::path d = dir.path();
    qt::write_bytes(d / "пусто.djvu", "");
    fs::copy_file(d / "plain.pdf", d / "pdf.djvu");
    qt::write_bytes(d / "текст.djvu", w("Глава 1 5\n"));
    qt::write_bytes(d / "пусто.pdf", "");
    fs::copy_file(d / "d.djvu", d / "djvu.pdf");
    qt::write_bytes(d / "текст.pdf", w("Глава 1 5\n"));
    // A named pipe is no file to read a book from (reading it would wait for a writer).
    ASSERT_EQ(::mkfifo((d / "pipe.djvu").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((d / "pipe.pdf").c_str(), 0600), 0);
    struct Case {
        std::string program;
        std::string book;
        int status;
        std::string said;  // the whole of standard error after "<program>: "
    };
    const std::string bookmarks = "quillary-bookmarks", djvu = "quillary-embed-djvu", pdf = "quillary-embed-pdf";
    const int not_a_book = companions::kNotABook;
    const Case cases[] = {
        {djvu, "пусто.djvu", not_a_book, "пусто.djvu: это не книга DjVu, а пустой файл; ничего не записано"},
        {djvu, "pdf.djvu", not_a_book, "pdf.djvu: это не книга DjVu, а книга PDF; ничего не записано"},
        {djvu, "текст.djvu", not_a_book, "текст.djvu: это не книга DjVu; ничего не записано"},
        {pdf, "пусто.pdf", not_a_book, "пусто.pdf: это не книга PDF, а пустой файл; ничего не записано"},
        {pdf, "djvu.pdf", not_a_book, "djvu.pdf: это не книга PDF, а книга DjVu; ничего не записано"},
        {pdf, "текст.pdf", not_a_book, "текст.pdf: это не книга PDF; ничего не записано"},
        {bookmarks, "пусто.djvu", 1, "пусто.djvu: это не файл книги DjVu или PDF"},
        {bookmarks, "текст.pdf", 1, "текст.pdf: это не файл книги DjVu или PDF"},
        {djvu, "pipe.djvu", not_a_book, "pipe.djvu: это не книга DjVu; ничего не записано"},
        {pdf, "pipe.pdf", not_a_book, "pipe.pdf: это не книга PDF; ничего не записано"},
        {bookmarks, "pipe.djvu", 1, "pipe.djvu: это не файл книги DjVu или PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.book);
        const std::vector<std::string> args = book_arguments(c.program, c.book);
        const auto r = qt::run_binary(c.program, args, d, "");
        EXPECT_EQ(r.status, c.status) << r.describe();
        EXPECT_EQ(r.err, c.program + ": " + c.said + "\n");
    }
    for (const char* name : {"x.new.pdf", "x.txt", "пусто.new.djvu", "pdf.new.djvu", "текст.new.djvu"})
        EXPECT_FALSE(fs::exists(d / name)) << name;
    for (const auto& e : fs::directory_iterator(d)) EXPECT_NE(e.path().extension(), ".part") << e.path();
}

// A book its user may not read (its permissions taken away, or the folder
// that holds it closed), run as an ordinary user: one line naming the book
// with the system's reason, as the program's own jobs give it; status 1,
// nothing written.
TEST_F(CompanionMessages, ABookItsUserMayNotReadIsNamedWithTheSystemsReason) {
    if (!qt::permissions_can_bind()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path d = dir.path();
    fs::copy_file(d / "d.djvu", d / "closed.djvu");
    fs::copy_file(d / "plain.pdf", d / "closed.pdf");
    qt::make_djvu_book(d / "shut" / "in.djvu");
    qt::make_pdf_book(d / "shut" / "in.pdf");
    fs::permissions(d / "closed.djvu", fs::perms::none);
    fs::permissions(d / "closed.pdf", fs::perms::none);
    fs::permissions(d / "shut", fs::perms::none);
    struct Restore {
        fs::path shut;
        ~Restore() { fs::permissions(shut, fs::perms::owner_all); }
    } restore{d / "shut"};
    struct Case {
        std::string program;
        std::string book;
        std::string tail;  // what follows the reason
    };
    const std::string bookmarks = "quillary-bookmarks", djvu = "quillary-embed-djvu", pdf = "quillary-embed-pdf";
    const Case cases[] = {
        {bookmarks, "closed.djvu", ""},
        {bookmarks, "closed.pdf", ""},
        {bookmarks, "shut/in.djvu", ""},
        {djvu, "closed.djvu", "; ничего не записано"},
        {djvu, "shut/in.djvu", "; ничего не записано"},
        {pdf, "closed.pdf", "; ничего не записано"},
        {pdf, "shut/in.pdf", "; ничего не записано"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.book);
        const std::vector<std::string> args = book_arguments(c.program, c.book);
        const auto r = qt::run_as_ordinary_user(c.program, args, d, "");
        EXPECT_EQ(r.status, 1) << r.describe();
        EXPECT_EQ(r.err, c.program + ": " + c.book + ": не удается открыть: нет прав доступа" + c.tail + "\n");
    }
    for (const char* name : {"x.new.pdf", "x.txt", "closed.new.djvu"}) EXPECT_FALSE(fs::exists(d / name)) << name;
    for (const auto& e : fs::directory_iterator(d)) EXPECT_NE(e.path().extension(), ".part") << e.path();
}

// A PDF may hold a few bytes before its "%PDF-" line (a mail or download
// header left in front): the readers of PDF take it, and so do the
// companions, as a PDF book.
TEST_F(CompanionMessages, APdfWhoseHeaderFollowsOtherBytesIsAPdfBook) {
    const fs::path d = dir.path();
    const std::string lead = "Content-Type: application/pdf\r\n\r\n";
    qt::write_bytes(d / "late.pdf", lead + qt::read_bytes(d / "plain.pdf"));
    qt::write_bytes(d / "late_o.pdf", lead + qt::read_bytes(d / "o.pdf"));
    const auto embedded =
        qt::run_binary("quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "late.new.pdf", "late.pdf"}, d, "");
    EXPECT_EQ(embedded.status, 0) << embedded.describe();
    EXPECT_EQ(embedded.err, "");
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(d / "late.new.pdf")), "Глава 1 -> #1\n");
    const auto read = qt::run_binary("quillary-bookmarks", {"late_o.pdf", "late.txt"}, d, "");
    EXPECT_EQ(read.status, 0) << read.describe();
    EXPECT_EQ(read.err, "");
    EXPECT_NE(qt::read_bytes(d / "late.txt").find(w("Глава 1")), std::string::npos);
}

}  // namespace
