// The DjVu outline chunk written and read without djvused: the companions'
// results against djvused's own on real books, the item limit, the books
// that still go through djvused, and the chunk reader as a unit.

#include "tools/companions/djvu_navm.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace fs = std::filesystem;
using namespace quillary;
namespace qt = quillary::testing;

namespace {

// An outline item: depth, UTF-8 title (written into bookmarks.htm with its
// "&" as an entity) and link.
struct Item {
    int depth;
    std::string title;
    std::string link;
};

// bookmarks.htm as the page generator writes it: a "<ul>" record per level
// entered, a "</ul>" per level left.
std::string htm_of(const std::vector<Item>& items) {
    std::string out = " <html>\r\n <body>\r\n";
    int depth = -1;
    for (const Item& item : items) {
        for (; depth < item.depth; ++depth) out += " <ul>\r\n";
        for (; depth > item.depth; --depth) out += " </ul>\r\n";
        std::string title;
        for (char c : item.title) title += c == '&' ? std::string("&amp;") : std::string(1, c);
        out += " <li><a href=\"" + item.link + "\">" + platform::utf8_to_cp1251(title) + "</a></li>\r\n";
    }
    for (; depth >= 0; --depth) out += " </ul>\r\n";
    return out + " </body>\r\n </html>\r\n";
}

std::vector<Item> flat(int count, const std::string& prefix = "Item ") {
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) items.push_back({0, prefix + std::to_string(n), "#" + std::to_string(n % 3 + 1)});
    return items;
}

std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The id of a page of the three-page fixture book, as links may name it.
std::string page_id(int page) {
    qt::TempDir dir;
    const fs::path book = qt::make_djvu_book(dir.path() / "b.djvu");
    platform::RunOptions options;
    options.capture_output = true;
    const auto r = platform::run_program({"djvused", book.string(), "-e", "ls"}, options);
    for (const auto& [name, number] : companions::parse_page_list(r.output))
        if (number == page) return name;
    return "";
}

class DjvuOutlineChunk : public ::testing::Test {
protected:
    // The outline chunk's data as quillary-embed-djvu writes it: the items
    // laid out and compressed by bzz.
    std::string navm_chunk_data(const std::vector<Item>& items) {
        qt::write_bytes(dir.path() / "probe.htm", htm_of(items));
        const auto entries = companions::read_outline_htm(platform::read_lines(platform::from_fs_path(dir.path() / "probe.htm")));
        std::string errors;
        const auto packed = companions::bzz_encode(companions::navm_payload(entries), errors);
        EXPECT_TRUE(packed) << errors;
        return packed.value_or("");
    }
    // A short outline whose chunk has an odd length, so that a pad byte must
    // follow it.
    std::vector<Item> outline_of_odd_length() {
        for (int n = 1; n <= 40; ++n)
            if (navm_chunk_data(flat(n, "Глава ")).size() % 2 == 1) return flat(n, "Глава ");
        ADD_FAILURE() << "no outline of 1 to 40 items gives a chunk of odd length";
        return {};
    }

    qt::BinaryRun run(const std::string& program, const std::vector<std::string>& args) {
        return qt::run_binary(program, args, dir.path(), "");
    }
    // djvused's own result for the same outline: set-outline (or
    // remove-outline) and save-bundled.
    std::string djvused_result(const fs::path& book, const std::string& htm, const std::string& out_name) {
        const auto entries = companions::read_outline_htm(platform::read_lines(platform::from_fs_path(dir.path() / htm)));
        std::string script = "remove-outline; save-bundled " + out_name;
        if (!entries.empty()) {
            qt::write_bytes(dir.path() / "outline.sexp", companions::djvused_outline(entries));
            script = "set-outline outline.sexp; save-bundled " + out_name;
        }
        platform::RunOptions options;
        options.working_dir = dir.str();
        options.capture_errors = true;
        const auto r = platform::run_program({"djvused", book.string(), "-e", script}, options);
        EXPECT_TRUE(r.ok()) << r.errors;
        return qt::read_bytes(dir.path() / out_name);
    }
    // quillary-bookmarks' text for a book; "" for a book without an outline,
    // for which it writes nothing, says so and ends with status 1.
    std::string bookmarks_text(const fs::path& book) {
        fs::remove(dir.path() / "saved.txt");
        const auto r = run("quillary-bookmarks", {book.string(), "saved.txt"});
        if (r.status == 1 && r.err.find(": в книге нет закладок; текст saved.txt не записан") != std::string::npos) {
            EXPECT_FALSE(fs::exists(dir.path() / "saved.txt"));
            return "";
        }
        EXPECT_EQ(r.status, 0) << r.err;
        return qt::read_bytes(dir.path() / "saved.txt");
    }
    // A book that already holds `items` as its outline.
    fs::path book_with_outline(const std::string& name, const std::vector<Item>& items) {
        const fs::path book = qt::make_djvu_book(dir.path() / name);
        qt::write_bytes(dir.path() / "first.htm", htm_of(items));
        EXPECT_EQ(run("quillary-embed-djvu", {"first.htm", book.string()}).status, 0);
        fs::rename(dir.path() / (book.stem().string() + ".new.djvu"), book);
        return book;
    }

    qt::TempDir dir;
};

TEST_F(DjvuOutlineChunk, TheSpliceGivesDjvusedsBytesAndReadsBackTheSame) {
    std::vector<Item> deep;
    for (int d = 0; d < 60; ++d) deep.push_back({d, "Level " + std::to_string(d), "#" + std::to_string(d % 3 + 1)});
    deep.push_back({0, "After", "#1"});
    std::vector<Item> wide{{0, "Wide", "#1"}};
    for (int n = 0; n < 300; ++n) wide.push_back({1, "Child " + std::to_string(n), "#2"});
    wide.push_back({0, "Next", "#3"});
    // 8,000 titles of 160 bytes and more: the payload passes 1 MB, where the
    // block size shows.
    std::string cyrillic;
    for (int n = 0; n < 80; ++n) cyrillic += "Ж";
    const std::vector<Item> large = flat(8000, cyrillic);

    struct Case {
        const char* name;
        std::vector<Item> existing;  // the book's outline before
        std::vector<Item> items;
    } cases[] = {
        {"titles",
         {},
         {{0, "ОГЛАВЛЕНИЕ", ""},
          {1, "Глава 1. «Ёлки» & \"палки\"", "#0002"},
          {1, "C:\\путь\\к\\файлу", "#3"},
          {2, "Tab\tinside", "other.djvu#0014"},
          {0, "By page id", "#" + page_id(2)},
          {0, "Site", "http://example.org/a b"}}},
        {"deep nesting", {}, deep},
        {"more than 255 children", {}, wide},
        {"empty outline", {}, {}},
        {"empty outline removes the old one", {{0, "Old", "#1"}}, {}},
        {"an existing outline replaced", {{0, "Old", "#1"}, {1, "Old child", "#2"}}, {{0, "New", "#3"}}},
        {"payload past 1 MB", {}, large},
        {"a chunk of odd length and its pad byte", {}, outline_of_odd_length()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path book = c.existing.empty() ? qt::make_djvu_book(dir.path() / "b.djvu")
                                                 : book_with_outline("b.djvu", c.existing);
        qt::write_bytes(dir.path() / "bookmarks.htm", htm_of(c.items));
        const auto r = run("quillary-embed-djvu", {"bookmarks.htm", "b.djvu"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string spliced = qt::read_bytes(dir.path() / "b.new.djvu");
        EXPECT_TRUE(spliced == djvused_result(book, "bookmarks.htm", "ref.djvu")) << "the bytes differ";
        if (!c.items.empty()) {
            // The chunk and its length as written, padded or not.
            const auto layout = companions::find_bundled_layout(spliced);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->navm, navm_chunk_data(c.items));
            EXPECT_EQ(layout->navm_end - layout->navm_begin, 8 + layout->navm.size() + layout->navm.size() % 2);
        }
        EXPECT_EQ(qt::djvu_page_count(dir.path() / "b.new.djvu"), 3);

        // djvused reads every item back; quillary-bookmarks gives the same text
        // from the chunk as through djvused (on the book's indirect form).
        std::size_t read_back = 0;
        std::vector<const std::vector<qt::OutlineNode>*> lists{nullptr};
        const auto tree = qt::read_djvu_outline(dir.path() / "b.new.djvu");
        lists.back() = &tree;
        while (!lists.empty()) {
            const auto* list = lists.back();
            lists.pop_back();
            read_back += list->size();
            for (const auto& node : *list) lists.push_back(&node.children);
        }
        EXPECT_EQ(read_back, c.items.size());
        const std::string direct = bookmarks_text(dir.path() / "b.new.djvu");
        fs::remove_all(dir.path() / "indirect");
        const fs::path index = qt::make_indirect_djvu(dir.path() / "b.new.djvu", dir.path() / "indirect");
        EXPECT_EQ(direct, bookmarks_text(index));
        EXPECT_EQ(std::count(direct.begin(), direct.end(), '\n'), static_cast<std::ptrdiff_t>(c.items.size()));
        if (std::string(c.name) == "titles") {
            EXPECT_EQ(direct, platform::utf8_to_cp1251("ОГЛАВЛЕНИЕ\n  Глава 1. «Ёлки» & \"палки\" 2\n  C:\\путь\\к\\файлу 3\n"
                                                       "    Tab inside\nBy page id 2\nSite\n"));
        }
        for (const char* name : {"b.djvu", "b.new.djvu", "ref.djvu"}) fs::remove(dir.path() / name);
    }
}

TEST_F(DjvuOutlineChunk, TheItemLimitHoldsBeforeAnythingIsWritten) {
    qt::make_djvu_book(dir.path() / "b.djvu");
    qt::write_bytes(dir.path() / "full.htm", htm_of(flat(65535)));
    const auto r = run("quillary-embed-djvu", {"full.htm", "b.djvu"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = bookmarks_text(dir.path() / "b.new.djvu");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 65535);
    EXPECT_TRUE(text.starts_with("Item 1 2\nItem 2 3\n"));
    EXPECT_TRUE(text.ends_with("Item 65535 1\n"));

    // One more is refused, for a bundled book and for one that djvused would
    // write; the earlier result stays as it was.
    const std::string earlier = qt::read_bytes(dir.path() / "b.new.djvu");
    qt::write_bytes(dir.path() / "over.htm", htm_of(flat(65536)));
    qt::make_indirect_djvu(dir.path() / "b.djvu", dir.path() / "ind");
    const std::vector<std::string> before = files_in(dir.path());
    for (const std::string book : {"b.djvu", "ind/directory.djvu"}) {
        SCOPED_TRACE(book);
        const auto refused = run("quillary-embed-djvu", {"over.htm", book});
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.err.find("over.htm: в оглавлении закладок: 65536, а оглавление DjVu вмещает не более 65535; ничего не записано"),
                  std::string::npos)
            << refused.err;
    }
    EXPECT_EQ(files_in(dir.path()), before);
    EXPECT_EQ(files_in(dir.path() / "ind").size(), 4u);
    EXPECT_EQ(qt::read_bytes(dir.path() / "b.new.djvu"), earlier);
}

TEST_F(DjvuOutlineChunk, BooksTheSpliceDoesNotKnowGoThroughDjvused) {
    // Page 1 only: a page file is a book of one page.
    const std::vector<Item> items{{0, "Начало", "#1"}, {1, "Часть", "#0001"}};
    qt::write_bytes(dir.path() / "bookmarks.htm", htm_of(items));
    qt::make_djvu_book(dir.path() / "b.djvu");
    const fs::path index = qt::make_indirect_djvu(dir.path() / "b.djvu", dir.path() / "ind", "index.djvu");
    // The page files of an indirect book are one-page files.
    fs::path page;
    for (const auto& e : fs::directory_iterator(dir.path() / "ind"))
        if (e.path() != index) page = e.path();
    for (const fs::path& book : {index, page}) {
        SCOPED_TRACE(book.string());
        ASSERT_FALSE(companions::find_bundled_layout(qt::read_bytes(book)));
        const auto r = run("quillary-embed-djvu", {"bookmarks.htm", book.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const fs::path result = book.parent_path() / (book.stem().string() + ".new.djvu");
        EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(result)), "Начало -> #1\n  Часть -> #1\n");
        EXPECT_EQ(bookmarks_text(result), platform::utf8_to_cp1251("Начало 1\n  Часть 1\n"));
    }
}

TEST_F(DjvuOutlineChunk, AResultIsReplacedWholeAndKilledRunsLeaveNothing) {
    qt::make_djvu_book(dir.path() / "b.djvu");
    qt::make_pdf_book(dir.path() / "p.pdf");
    qt::write_bytes(dir.path() / "bookmarks.htm", htm_of({{0, "A", "#1"}}));
    qt::write_bytes(dir.path() / "bookmarks.txt", "~A |0001\r\n");
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* result;
    } cases[] = {
        {"quillary-embed-djvu", {"bookmarks.htm", "b.djvu"}, "b.new.djvu"},
        {"quillary-embed-pdf", {"--apply", "bookmarks.txt", "--out", "p.new.pdf", "p.pdf"}, "p.new.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        qt::write_bytes(dir.path() / c.result, "last good");
        // What a killed run left (a process id that runs no more), and a
        // running process's own file, which stays.
        const std::string dead = ".quillary-2147483646.part";
        const std::string alive = ".quillary-" + std::to_string(::getpid()) + ".part";
        for (const std::string& name : {dead, dead + ".outline", alive, std::string(".quillary-12x.part")})
            qt::write_bytes(dir.path() / name, "x");
        const std::vector<std::string> before = files_in(dir.path());
        ASSERT_EQ(run(c.program, c.args).status, 0);
        EXPECT_NE(qt::read_bytes(dir.path() / c.result), "last good");
        std::vector<std::string> left;
        for (const std::string& name : before)
            if (!name.starts_with(dead)) left.push_back(name);
        EXPECT_EQ(files_in(dir.path()), left);
    }
    EXPECT_EQ(qt::outline_text(qt::read_djvu_outline(dir.path() / "b.new.djvu")), "A -> #1\n");
    EXPECT_EQ(qt::outline_text(qt::read_pdf_outline(dir.path() / "p.new.pdf")), "A -> #1\n");
}

// The books djvused writes (an indirect book's index file, a page file) with
// an empty outline: the companion writes no file of its own before djvused
// does, so it clears what a killed run left beside the result itself. A
// running process's file stays.
TEST_F(DjvuOutlineChunk, ABookDjvusedWritesWithAnEmptyOutlineClearsWhatAKilledRunLeft) {
    qt::make_djvu_book(dir.path() / "b.djvu");
    const fs::path index = qt::make_indirect_djvu(dir.path() / "b.djvu", dir.path() / "ind", "index.djvu");
    fs::path page;
    for (const auto& e : fs::directory_iterator(dir.path() / "ind"))
        if (e.path() != index) page = e.path();
    qt::write_bytes(dir.path() / "bookmarks.htm", htm_of({}));
    const std::string dead = ".quillary-2147483646.part";
    const std::string dead_write = ".quillary-tmp-2147483646-AbC123";
    const std::string alive = ".quillary-" + std::to_string(::getpid()) + ".part";
    for (const fs::path& book : {index, page}) {
        SCOPED_TRACE(book.filename().string());
        const fs::path folder = book.parent_path();
        for (const std::string& name : {dead, dead + ".outline", dead_write, alive}) qt::write_bytes(folder / name, "x");
        std::vector<std::string> expected = files_in(folder);
        std::erase_if(expected, [&](const std::string& n) { return n.starts_with(dead) || n == dead_write; });
        const fs::path result = folder / (book.stem().string() + ".new.djvu");
        expected.push_back(result.filename().string());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        const auto r = run("quillary-embed-djvu", {"bookmarks.htm", book.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(qt::read_djvu_outline(result).empty());
        EXPECT_EQ(files_in(folder), expected);
    }
}

// ---- the chunk reader --------------------------------------------------------

std::string be(std::size_t value, int bytes) {
    std::string out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}
std::string item(std::size_t children, const std::string& title, const std::string& link) {
    return std::string{static_cast<char>(children & 0xFF), static_cast<char>(children >> 8)} + be(title.size(), 2) +
           title + be(link.size(), 3) + link;
}

TEST(NavmPayload, WrittenAndReadInOnePass) {
    const std::vector<companions::OutlineEntry> entries{
        {platform::utf8_to_cp1251("Ё"), "#1", {{"b", "#2", {}}, {"c", "", {}}}}, {"d", "x.djvu#3", {}}};
    const std::string payload = companions::navm_payload(entries);
    EXPECT_EQ(payload, be(4, 2) + item(2, "\xd0\x81", "#1") + item(0, "b", "#2") + item(0, "c", "") +
                           item(0, "d", "x.djvu#3"));
    const auto items = companions::read_navm_payload(payload);
    ASSERT_EQ(items.size(), 4u);
    const int depths[] = {0, 1, 1, 0};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(items[k].depth, depths[k]) << k;
    EXPECT_EQ(items[0].title, "\xd0\x81");
    EXPECT_EQ(items[3].link, "x.djvu#3");
}

TEST(NavmPayload, DamagedChunksAreRefused) {
    struct Case {
        const char* name;
        std::string payload;
    } cases[] = {
        {"no count", "\x01"},
        {"fewer items than counted", be(2, 2) + item(0, "a", "")},
        {"a title past the end", be(1, 2) + item(0, "abc", "").substr(0, 5)},
        {"a link past the end", be(1, 2) + item(0, "a", "#12").substr(0, 9)},
        {"children that never come", be(2, 2) + item(3, "a", "") + item(0, "b", "")},
    };
    for (const Case& c : cases) EXPECT_THROW(companions::read_navm_payload(c.payload), std::runtime_error) << c.name;
    // Nesting deeper than the shown limit is shown at the limit.
    std::string deep = be(300, 2);
    for (int d = 0; d < 299; ++d) deep += item(1, "x", "");
    deep += item(0, "last", "");
    const auto items = companions::read_navm_payload(deep);
    EXPECT_EQ(items.back().depth, companions::kMaxShownDepth);
}

// A title is measured in UTF-8, as the chunk holds it: 32,768 Russian letters
// do not fit where 65,535 Latin ones do. What does not fit is said in
// Russian, the long title by its start.
TEST(NavmPayload, TitlesThatDoNotFitAreRefused) {
    const std::string letters(32768, '\xC0');  // "А" in windows-1251, two bytes in UTF-8
    const std::vector<companions::OutlineEntry> nested{
        {"short", "#1", {{"child", "#2", {}}, {letters, "#3", {}}}}, {std::string(70000, 'b'), "#4", {}}};
    const companions::OutlineEntry* found = companions::first_title_too_long(nested);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->link, "#3");
    const std::string said = platform::utf8_to_cp1251(
        "заголовок закладки \"" + platform::cp1251_to_utf8(std::string(40, '\xC0')) +
        "...\" занимает 65536 байт, а заголовок закладки DjVu вмещает не более 65535 байт");
    EXPECT_EQ(companions::title_too_long_text(*found), said);
    try {
        companions::navm_payload(nested);
        ADD_FAILURE() << "a title of 65,536 bytes went in";
    } catch (const companions::DoesNotFit& e) {
        EXPECT_EQ(e.what(), said);
    }
    EXPECT_EQ(companions::first_title_too_long({{std::string(65535, 'a'), "", {}}, {std::string(32767, '\xC0'), "", {}}}),
              nullptr);
    EXPECT_NO_THROW(companions::navm_payload({{std::string(65535, 'a'), "", {}}}));
    try {
        companions::navm_payload({{"long link", std::string(16777216, 'c'), {}}});
        ADD_FAILURE() << "a link of 16,777,216 bytes went in";
    } catch (const companions::DoesNotFit& e) {
        EXPECT_EQ(e.what(), platform::utf8_to_cp1251("ссылка закладки занимает 16777216 байт, а ссылка закладки DjVu "
                                                      "вмещает не более 16777215 байт"));
    }
}

}  // namespace
