// Paths on the console through the real quillary binary: a book in a folder
// named "Учёба" is shown as the user typed it on every line of an interface
// build, never in the letters its windows-1251 bytes make in code page 866.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class CyrillicConsole : public InterfaceRun {
protected:
    fs::path study = program / "Учёба";
};

// "Учёба" as windows-1251 bytes read in code page 866.
const std::string kGarbled = "╙ў╕ср";

TEST_F(CyrillicConsole, AnInterfaceBuildShowsTheFolderAsTyped) {
    const fs::path book = study / "atlas";
    write_atlas(book, false);
    testing::make_djvu_book(study / "atlas.djvu", std::vector<testing::PageText>(12));
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("\n Previous choice: " + (book / "param_atlas.txt").string() + "\n")) << report();
    EXPECT_EQ(last.out.find(kGarbled), std::string::npos) << report();
}

// The end of input at the contents prompt: the prompt has shown the
// parameter file as typed, and the message on standard error is Russian.
TEST_F(CyrillicConsole, TheEndOfInputAtAPromptIsToldInRussian) {
    const fs::path book = study / "atlas";
    write_atlas(book, false);
    testing::make_djvu_book(study / "atlas.djvu", std::vector<testing::PageText>(12));
    run({"1069", "", "", (book / "param_atlas.txt").string()});
    EXPECT_EQ(last.status, 2) << report();
    EXPECT_TRUE(said("\n Previous choice: " + (book / "param_atlas.txt").string() + "\n")) << report();
    EXPECT_NE(last.err.find("quillary: ввод кончился, а программа ждала: имя файла при выборе файла"), std::string::npos)
        << report();
}

// A folder named with quotes, dashes, a number sign and an apostrophe, which
// code page 866 lacks (but №): on a console whose locale names another
// charset than UTF-8, the refusal of its parameter file names the folder and
// the file it expects, every sign as a plain look-alike, never as another
// letter or a box sign; a UTF-8 terminal shows every sign as it is.
TEST_F(CyrillicConsole, SignsThatTheConsoleLacksAreShownAsLookAlikes) {
    const std::string name = "Сборник «Кратко» — выпуск № 5, 7–9, д’Артаньян";
    const fs::path book = program / name;
    write_atlas(book, false);
    testing::make_djvu_book(program / "atlas.djvu", std::vector<testing::PageText>(12));
    struct Case {
        const char* locale;
        std::string shown;
    };
    const Case cases[] = {
        {"LANG=ru_RU.KOI8-R", "Сборник \"Кратко\" - выпуск № 5, 7-9, д'Артаньян"},
        {"LANG=ru_RU.UTF-8", name},
        {"LANG=C", name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        env = {"LC_ALL=", "LC_CTYPE=", c.locale};
        run({"1069", "", "", (book / "param_atlas.txt").string(), "", ""});
        EXPECT_TRUE(said_wrapped("param_" + c.shown + ".txt")) << report();
        EXPECT_TRUE(said(c.shown + "/param_atlas.txt")) << report();
        for (const char* garbled : {"лКратко", "╗", "╣", "?Кратко"})
            EXPECT_EQ(last.out.find(garbled), std::string::npos) << garbled << "\n" << report();
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
