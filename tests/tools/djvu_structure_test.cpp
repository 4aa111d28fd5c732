// Whether a DjVu book is whole, on books made by DjVuLibre's own tools: a
// bundled book of several pages cut short anywhere, chunks and directory
// entries that point past what holds them, a book of one page, and an
// indirect book whose files are missing or cut.

#include "tools/companions/djvu_structure.hpp"

#include <gtest/gtest.h>

#include <cstdint>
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

namespace {

// The fault in UTF-8, for messages and comparisons.
std::string fault_of(std::string_view bytes) { return platform::cp1251_to_utf8(companions::djvu_structure_fault(bytes)); }

std::uint32_t be32(const std::string& data, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(k)]);
    return v;
}
void put_be32(std::string& data, std::size_t at, std::uint32_t v) {
    for (int k = 3; k >= 0; --k, v >>= 8) data[at + static_cast<std::size_t>(k)] = static_cast<char>(v & 0xFF);
}

// The component offsets a bundled book's directory lists (DIRM right after
// the outer FORM's header, as djvm writes it).
std::vector<std::size_t> component_offsets(const std::string& book) {
    EXPECT_EQ(book.substr(16, 4), "DIRM");
    const std::size_t count = (static_cast<unsigned char>(book[25]) << 8) | static_cast<unsigned char>(book[26]);
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < count; ++k) out.push_back(be32(book, 27 + 4 * k));
    return out;
}

class DjvuStructure : public ::testing::Test {
protected:
    // Eight pages, each with a text layer, so that components differ in size.
    fs::path book_of_pages(const std::string& name, int pages = 8) {
        std::vector<qt::PageText> texts;
        for (int n = 1; n <= pages; ++n) texts.push_back({"Страница " + std::to_string(n), "Глава " + std::to_string(n)});
        return qt::make_djvu_book(dir.path() / name, texts);
    }
    qt::TempDir dir;
};

TEST_F(DjvuStructure, ABundledBookCutShortAnywhereIsRefusedAndTheWholeOneTaken) {
    const std::string book = qt::read_bytes(book_of_pages("b.djvu"));
    ASSERT_EQ(be32(book, 8) + 12, book.size());
    EXPECT_EQ(fault_of(book), "");
    // Bytes after the outer FORM are no damage.
    EXPECT_EQ(fault_of(book + std::string(7, '\0')), "");

    std::vector<std::size_t> cuts;
    for (const int percent : {1, 10, 30, 45, 55, 70, 90, 95, 98, 99}) cuts.push_back(book.size() * percent / 100);
    cuts.push_back(book.size() - 1);
    // Right before each component and right after its header: the file ends
    // where a chunk ends, so only the outer FORM's size tells.
    for (const std::size_t at : component_offsets(book)) cuts.insert(cuts.end(), {at, at + 12});
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(book.size()));
        EXPECT_EQ(fault_of(book.substr(0, cut)), cut < 16 ? "в начале файла нет заголовка DjVu (AT&TFORM)"
                                                           : "файл обрезан (длина файла: " + std::to_string(cut) +
                                                                 ", а по его заголовку: " + std::to_string(book.size()) +
                                                                 ")");
    }
}

// The outer FORM's size kept, so that only the walk finds the damage.
TEST_F(DjvuStructure, AChunkOrComponentPastWhatHoldsItIsRefused) {
    const std::string book = qt::read_bytes(book_of_pages("b.djvu"));
    const std::vector<std::size_t> offsets = component_offsets(book);
    ASSERT_EQ(offsets.size(), 8u);
    const std::size_t page = offsets[3];       // the fourth page's FORM:DJVU
    const std::size_t info = page + 12;        // its first chunk
    ASSERT_EQ(book.substr(page, 4), "FORM");
    ASSERT_EQ(book.substr(page + 8, 4), "DJVU");
    ASSERT_EQ(book.substr(info, 4), "INFO");
    const std::uint32_t page_size = be32(book, page + 4);
    const std::size_t last = offsets.back();
    const std::string at = std::to_string(page), inner = std::to_string(info), last_at = std::to_string(last);

    struct Case {
        std::string what;
        std::string bytes;
        std::string fault;  // UTF-8
    };
    std::vector<Case> cases;
    std::string b = book;
    put_be32(b, info + 4, page_size);
    cases.push_back({"a page's chunk past its page", b,
                     "блок INFO по смещению " + inner + " (его размер " + std::to_string(page_size) +
                         ") выходит за конец блока FORM:DJVU по смещению " + at});
    b = book;
    put_be32(b, last + 4, be32(book, last + 4) + 2);
    cases.push_back({"the last page past the book", b,
                     "блок FORM по смещению " + last_at + " (его размер " + std::to_string(be32(book, last + 4) + 2) +
                         ") выходит за конец блока FORM:DJVM по смещению 4"});
    b = book;
    put_be32(b, 27 + 4 * 5, static_cast<std::uint32_t>(book.size() + 100));
    cases.push_back({"a component listed past the end", b,
                     "компонент 6 из каталога книги (DIRM) указан по смещению " + std::to_string(book.size() + 100) +
                         ", а это за концом файла (длина файла: " + std::to_string(book.size()) + ")"});
    b = book;
    put_be32(b, 27 + 4 * 3, static_cast<std::uint32_t>(info));
    cases.push_back({"a component listed inside another", b,
                     "компонент 4 из каталога книги (DIRM) указан по смещению " + inner + ", а там его нет"});
    b = book;
    b.replace(info, 4, std::string("\x01\x02\x03\x04", 4));
    cases.push_back({"no chunk where one begins", b,
                     "по смещению " + inner + " нет заголовка блока (внутри блока FORM:DJVU по смещению " + at + ")"});
    b = book;
    b.replace(16, 4, "DIRX");
    cases.push_back({"no directory", b, "в начале книги нет ее каталога (блока DIRM)"});
    b = book;
    b.replace(12, 4, std::string("\x01\x02\x03\x04", 4));
    cases.push_back({"no type in the file's header", b, "заголовок файла поврежден"});
    b = book;
    b.replace(page + 8, 4, std::string("\x01\x02\x03\x04", 4));
    cases.push_back({"a page's FORM without its type", b, "у блока FORM по смещению " + at + " нет типа"});
    b = book;
    b[25] = '\x03';  // 776 components listed where 8 are
    b[26] = '\x08';
    cases.push_back({"a directory shorter than its list", b,
                     "каталог книги (блок DIRM по смещению 16) короче своего списка из 776 компонентов"});
    {
        // A directory of two bytes, the rest of the book as it was.
        const std::size_t dirm_end = 24 + be32(book, 20) + (be32(book, 20) & 1);
        b = book.substr(0, 20) + std::string("\0\0\0\x02\x81\0", 6) + book.substr(dirm_end);
        put_be32(b, 8, static_cast<std::uint32_t>(b.size() - 12));
        cases.push_back({"a directory too short for its head", b, "каталог книги (блок DIRM по смещению 16) слишком короток"});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.what.starts_with("a directory too short")) {
            ASSERT_EQ(c.bytes.size(), book.size());
        }
        EXPECT_EQ(fault_of(c.bytes), c.fault);
    }
}

// A book of one page is one FORM:DJVU, without a directory: the same walk.
TEST_F(DjvuStructure, ABookOfOnePageIsCheckedAlike) {
    const fs::path bundled = book_of_pages("b.djvu", 2);
    const fs::path index = qt::make_indirect_djvu(bundled, dir.path() / "ind");
    std::string page;
    for (const auto& e : fs::directory_iterator(dir.path() / "ind"))
        if (e.path() != index) page = qt::read_bytes(e.path());
    ASSERT_EQ(page.substr(0, 16), std::string("AT&TFORM") + page.substr(8, 4) + "DJVU");
    EXPECT_EQ(fault_of(page), "");
    for (const int percent : {30, 55, 90, 98}) {
        const std::size_t cut = page.size() * percent / 100;
        SCOPED_TRACE(cut);
        EXPECT_EQ(fault_of(page.substr(0, cut)), "файл обрезан (длина файла: " + std::to_string(cut) +
                                                     ", а по его заголовку: " + std::to_string(page.size()) + ")");
    }
    std::string b = page;
    put_be32(b, 16 + 4, static_cast<std::uint32_t>(page.size()));
    EXPECT_EQ(fault_of(b), "блок INFO по смещению 16 (его размер " + std::to_string(page.size()) +
                               ") выходит за конец блока FORM:DJVU по смещению 4");
}

// An indirect book: its index file names the page files beside it; each must
// be there and whole.
TEST_F(DjvuStructure, AnIndirectBooksFilesMustBeThereAndWhole) {
    const fs::path folder = dir.path() / "Книга в файлах";
    const fs::path index = qt::make_indirect_djvu(book_of_pages("b.djvu", 4), folder, "index.djvu");
    auto check = [&]() {
        const std::string path = platform::from_fs_path(index);
        const companions::DjvuFault fault = companions::djvu_book_fault(path, platform::read_file(path));
        EXPECT_EQ(fault.damaged, !fault.what.empty()) << fault.words;
        return platform::cp1251_to_utf8(fault.what);
    };
    EXPECT_EQ(check(), "");

    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path() != index) pages.push_back(e.path());
    ASSERT_EQ(pages.size(), 4u);
    std::sort(pages.begin(), pages.end());
    const std::string page = qt::read_bytes(pages[2]);
    const std::string name = pages[2].filename().string();

    qt::write_bytes(pages[2], page.substr(0, page.size() * 9 / 10));
    EXPECT_EQ(check(), "файл " + name + " из ее каталога поврежден: файл обрезан (длина файла: " +
                           std::to_string(page.size() * 9 / 10) + ", а по его заголовку: " + std::to_string(page.size()) +
                           ")");
    fs::remove(pages[2]);
    EXPECT_EQ(check(), "нет файла " + name + ", который назван в ее каталоге");
    qt::write_bytes(pages[2], page);
    EXPECT_EQ(check(), "");

    // The index file itself cut short.
    const std::string whole = qt::read_bytes(index);
    qt::write_bytes(index, whole.substr(0, whole.size() - 3));
    EXPECT_EQ(check(), "файл обрезан (длина файла: " + std::to_string(whole.size() - 3) + ", а по его заголовку: " +
                           std::to_string(whole.size()) + ")");
}

// An indirect book's files lie beside its index file: a directory name that
// leads out of that folder is refused, even where a file of that name is.
TEST_F(DjvuStructure, AnIndirectBookNamingAFileOutsideItsFolderIsRefused) {
    const fs::path folder = dir.path() / "pages";
    const fs::path index = qt::make_indirect_djvu(book_of_pages("b.djvu", 3), folder, "index.djvu");
    const std::string whole = qt::read_bytes(index);
    const std::string path = platform::from_fs_path(index);
    // The first id stands after 3 size bytes and 1 flag byte per file.
    const std::size_t files = 3;
    const std::string outside = platform::from_fs_path(dir.path() / "b.djvu");
    for (const std::string& id : {std::string("../b.djvu"), outside, std::string("sub/../../b.djvu")}) {
        SCOPED_TRACE(id);
        const std::string bytes = qt::with_directory_names(whole, [&](std::string names) {
            const std::size_t first = 4 * files;
            return names.replace(first, names.find('\0', first) - first, id);
        });
        qt::write_bytes(index, bytes);
        const companions::DjvuFault fault = companions::djvu_book_fault(path, bytes);
        EXPECT_TRUE(fault.damaged);
        EXPECT_EQ(platform::cp1251_to_utf8(fault.what), "ее каталог называет файл " + id + " вне ее папки");
    }
    qt::write_bytes(index, whole);
    EXPECT_FALSE(companions::djvu_book_fault(path, whole).damaged);
}

// A bundled book's directory names its components in its compressed part;
// DjVuLibre opens no book whose names do not decode. A byte flipped there
// (the sizes and offsets sound, so the walk alone finds nothing) and names
// fewer than the components are damage; the same names compressed anew are not.
TEST_F(DjvuStructure, ABundledBooksDirectoryNamesMustDecodeAndNameEveryComponent) {
    const std::string book = qt::read_bytes(book_of_pages("b.djvu", 4));
    const qt::DirectoryNames names = qt::directory_names(book);
    const std::size_t components = component_offsets(book).size();
    struct Case {
        const char* what;
        std::string bytes;
        std::string fault;  // UTF-8
    };
    std::vector<Case> cases;
    cases.push_back({"the same names compressed anew", qt::with_directory_names(book, [](std::string n) { return n; }), ""});
    for (const std::size_t at : {names.at, names.at + names.size / 2, names.at + names.size - 1}) {
        std::string b = book;
        b[at] = static_cast<char>(b[at] ^ 0x01);
        cases.push_back({"a byte flipped in the names", b, "каталог книги (блок DIRM) не распаковывается"});
    }
    cases.push_back({"the last name lost", qt::with_directory_names(book, [](std::string n) {
                         n.pop_back();
                         return n.substr(0, n.rfind('\0') + 1);
                     }),
                     "каталог книги (блок DIRM) поврежден: в нем нет имен всех его " + std::to_string(components) +
                         " компонентов"});
    const std::string path = platform::from_fs_path(dir.path() / "b.djvu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fault_of(c.bytes), "") << "the walk reads no names";
        const companions::DjvuFault fault = companions::djvu_book_fault(path, c.bytes);
        EXPECT_EQ(platform::cp1251_to_utf8(fault.what), c.fault);
        EXPECT_EQ(fault.damaged, !c.fault.empty());
        if (c.fault.ends_with("не распаковывается")) {
            EXPECT_NE(fault.words, "");
        }
    }
}

}  // namespace
