// The texts the user gives an interface build (jobs 2 and 3) as they are
// typed or pasted: saved as UTF-8 by a modern editor, or with a letter line
// that a tab begins.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class UserTexts : public InterfaceRun {
protected:
    void build(const fs::path& book) {
        run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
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

}  // namespace
}  // namespace quillary::e2e::job23
