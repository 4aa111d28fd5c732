// The texts the user gives an interface build (jobs 2 and 3) as they are
// typed or pasted: saved as UTF-8 by a modern editor, or with a letter line
// that a tab begins.
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class UserTexts : public InterfaceRun {
protected:
    void build(const fs::path& book) {
        run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    }
    // Job 3 without embedding on the sample book in `book`.
    void build_sample(const fs::path& book) {
        run({"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt", "index_sample.txt", "", ""});
    }
};

// A contents text in UTF-8 and a letter file with a byte-order mark are each
// named once, although the build reads them several times; the windows-1251
// letter file is not named. The build goes on as before.
TEST_F(UserTexts, AUtf8TextIsNamedOnceAndTheBuildGoesOn) {
    const fs::path book = atlas_book();
    testing::write_bytes(book / "content_atlas.txt", "<h4>Атлас</h4>\n<h4>ОГЛАВЛЕНИЕ</h4>\nВведение 1\n// @\n");
    testing::write_bytes(book / "a_Index_r.txt", "\xEF\xBB\xBF" + platform::utf8_to_cp1251(" А\n Атолл 3, 5\n"));
    write_text(book / "b_Index_r.txt", {" Б", " Бухта 4"});
    build(book);
    ASSERT_EQ(last.status, 0) << report();
    const std::string out = unwrapped(last.out);
    const std::string named = " записан в кодировке UTF-8, а не windows-1251:";
    std::size_t count = 0;
    for (std::size_t at = out.find(named); at != std::string::npos; at = out.find(named, at + 1)) ++count;
    EXPECT_EQ(count, 2u) << report();
    for (const char* name : {"content_atlas.txt", "a_Index_r.txt"})
        EXPECT_NE(out.find(" Файл " + (book / name).string() + named), std::string::npos) << name << report();
    EXPECT_EQ(out.find("b_Index_r.txt" + named), std::string::npos);
    EXPECT_TRUE(fs::exists(book / "R_d_b_Index_r.htm"));
}

// A parameter file saved as UTF-8, with or without a byte-order mark: its
// book name reads as other letters, so the run names the file's encoding
// once, before anything is built, and the user knows why the book is missing.
TEST_F(UserTexts, AUtf8ParameterFileIsNamed) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        const fs::path book = atlas_book();
        fs::rename(books / "atlas.djvu", books / "Кн.djvu");
        std::string param = mark;
        for (const std::string& line : utf8_records(book / "param_atlas.txt"))
            param += (line.find("file_name_book_djvu=") != std::string::npos ? " file_name_book_djvu=Кн.djvu" : line) +
                     "\n";
        testing::write_bytes(book / "param_atlas.txt", param);
        build(book);
        const std::string out = unwrapped(last.out);
        const std::string named = " Файл " + (book / "param_atlas.txt").string() +
                                  " записан в кодировке UTF-8, а не windows-1251:";
        const std::size_t at = out.find(named);
        EXPECT_NE(at, std::string::npos) << "mark " << mark.size() << "\n" << report();
        EXPECT_EQ(out.find(named, at + 1), std::string::npos) << "named once\n" << report();
        fs::remove_all(book);
        fs::remove(books / "Кн.djvu");
    }
}

// A letter line that a tab begins is a letter line as one that blanks begin:
// the repair never joins it to the first term.
TEST_F(UserTexts, ALetterLineAfterATabNeverJoinsTheFirstTerm) {
    const fs::path book = atlas_book();
    write_text(book / "a_Index_r.txt", {"\tА", " Атолл", " 3, 5"});
    write_text(book / "b_Index_r.txt", {" \tБ\t", " Бухта 4"});
    build(book);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(utf8_records(book / "a_Index_r.txt"), (std::vector<std::string>{" \tА", " Атолл 3, 5"}));
    EXPECT_EQ(utf8_records(book / "b_Index_r.txt"), (std::vector<std::string>{" \tБ\t", " Бухта 4"}));
    const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_a_Index_r.htm"));
    EXPECT_NE(page.find("&nbsp; Атолл <a HREF="), std::string::npos) << page;
}

// Lines that show nothing (blanks, tabs, hard blanks 0xA0, alone or mixed)
// are blank lines of the index: 1,700 of them pasted before it, or one among
// its terms, make no block of their own, no label, no page link and no
// outline item; the index page and the outline are those of the index
// without them.
TEST_F(UserTexts, LinesThatShowNothingMakeNothingOfTheIndex) {
    const fs::path book = sample_book();
    build_sample(book);
    ASSERT_EQ(last.status, 0) << report();
    const std::string page = testing::read_bytes(book / "R_d_index_sample.htm");
    const std::string outline = testing::read_bytes(book / "bookmarks.htm");
    ASSERT_EQ(script_links(page).size(), 26u);
    const std::string index = testing::read_bytes(book / "index_sample.txt");

    // Between terms of the letter Г: the index's sixth and seventh lines.
    std::size_t inside = 0;
    for (int line = 0; line < 6; ++line) inside = index.find('\n', inside) + 1;
    struct Case {
        const char* what;
        std::string text;
    };
    const auto repeated = [](const std::string& line, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += line;
        return out;
    };
    const Case cases[] = {
        {"tabs before", repeated("\t\r\n", 1700) + index},
        {"hard blanks before", repeated("\xA0\xA0\r\n", 1700) + index},
        {"mixed before", repeated(" \t\xA0 \r\n", 1700) + index},
        {"one hard blank inside", index.substr(0, inside) + "\xA0\r\n" + index.substr(inside)},
        {"hard blanks inside", index.substr(0, inside) + "\xA0\xA0\xA0\r\n \t\xA0\r\n" + index.substr(inside)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::write_bytes(book / "index_sample.txt", c.text);
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(script_links(testing::read_bytes(book / "R_d_index_sample.htm")).size(), 26u);
        EXPECT_TRUE(testing::read_bytes(book / "R_d_index_sample.htm") == page) << utf8_text(book / "R_d_index_sample.htm");
        EXPECT_TRUE(testing::read_bytes(book / "bookmarks.htm") == outline) << utf8_text(book / "bookmarks.htm");
    }
}

// An index whose repair is still to come: a lone hard blank among its lines
// is no letter heading (no outline item with a blank title), and the index
// is rewritten as it would be without it.
TEST_F(UserTexts, ALoneHardBlankOfAnIndexToRepairIsNoLetterHeading) {
    std::map<std::string, std::string> built;
    for (const bool hard_blank : {false, true}) {
        fs::remove_all(books);
        const fs::path book = sample_book();
        std::vector<std::string> param;
        for (const std::string& line : utf8_records(book / "param_sample.txt"))
            if (line.find("convert_string_of_index") == std::string::npos) param.push_back(line);
        write_text(book / "param_sample.txt", param);
        std::string index = platform::utf8_to_cp1251("ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ\n Б\nБазилик 9, 10\n");
        if (hard_blank) index += "\xA0\n";
        index += platform::utf8_to_cp1251("Г\nГоршок 5, 7\nГоршок глиняный\n5\n");
        testing::write_bytes(book / "index_sample.txt", index);
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        for (const char* name : {"index_sample.txt", "R_d_index_sample.htm", "bookmarks.htm"}) {
            const std::string bytes = testing::read_bytes(book / name);
            if (!hard_blank) built[name] = bytes;
            else EXPECT_TRUE(bytes == built[name]) << name << "\n" << utf8_text(book / name);
        }
    }
    EXPECT_EQ(script_links(built["R_d_index_sample.htm"]).size(), 5u);
}

// A block of the index before its first letter heading is labelled by the
// first character of its first term; a label such as "32" or ", 2" names its
// block in the outline, an item without a link, and is no page link: the
// page links are the terms' own.
TEST_F(UserTexts, ABlockLabelIsNoPageLink) {
    struct Case {
        std::string first;  // what every term of the long start begins with
        std::string label;  // its block's label as the outline shows it
    };
    for (const Case& c : {Case{"3D", "32"}, Case{",", ", 2"}}) {
        SCOPED_TRACE(c.first);
        fs::remove_all(books);
        const fs::path book = sample_book();
        std::string start;
        for (int i = 0; i < 300; ++i) start += c.first + " term" + std::to_string(1000 + i) + " 5\r\n";
        testing::write_bytes(book / "index_sample.txt", start + testing::read_bytes(book / "index_sample.txt"));
        build_sample(book);
        ASSERT_EQ(last.status, 0) << report();
        const std::vector<ScriptLink> links = script_links(testing::read_bytes(book / "R_d_index_sample.htm"));
        EXPECT_EQ(links.size(), 300u + 26u);
        // The label's one item, without a link.
        int items = 0;
        for (const std::string& item : utf8_records(book / "bookmarks.htm")) {
            if (item.find(">" + c.label + "</a>") == std::string::npos) continue;
            ++items;
            EXPECT_EQ(item, " <li><a href=\"\">" + c.label + "</a></li>");
        }
        EXPECT_EQ(items, 1) << utf8_text(book / "bookmarks.htm");
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
