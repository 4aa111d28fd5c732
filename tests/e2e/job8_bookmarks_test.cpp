// Job 8 through the real quillary binary: the explanation, the bookmark
// extractor (quillary-bookmarks, which reads the book's path from the same
// input) and the editor started on the saved outline; the user's texts kept,
// and every run that saves no text ends with status 1 saying why.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.hpp"
#include "platform/process.hpp"
#include "program_folder.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

class Job8Run : public ::testing::Test {
protected:
    void SetUp() override {
        // The editor record names a script that logs what it was started on
        // and in which folder, and whether that file held the saved text.
        write_editor(dir.path() / "editor.sh");
        const std::string bin = testing::bin_dir();
        testing::write_bytes(dir.path() / "Path_to_ex_pdf_djvu.dat", " \"" + bin + "/quillary-bookmarks\" end_Path \n");
        testing::write_bytes(dir.path() / "Path_to_ed_pdf_djvu.dat", " \"" + (dir.path() / "editor.sh").string() + "\" end_Path \n");
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat", "Path_to_browser_plug_pdf_djvu.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
    }

    void write_editor(const fs::path& editor) {
        fs::create_directories(editor.parent_path());
        testing::write_bytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" \"$(pwd)\" >> \"" + log().string() +
                                         "\"\nif [ -s \"$1\" ]; then echo text >> \"" + log().string() + "\"; fi\n");
        fs::permissions(editor, fs::perms::owner_all);
    }
    fs::path log() const { return dir.path() / "editor.log"; }

    // A DjVu book with a two-level outline whose first title is `first`.
    fs::path djvu_book(const fs::path& path, const std::string& first = "Глава 1") {
        const fs::path book = testing::make_djvu_book(path);
        const fs::path outline = dir.path() / "outline.txt";
        testing::write_bytes(outline, "(bookmarks (\"" + first + "\" \"#1\" (\"Раздел 1.1\" \"#2\")) (\"Глава 2\" \"#3\"))\n");
        EXPECT_EQ(std::system(("djvused -s -e 'set-outline " + outline.string() + "' '" + book.string() + "'").c_str()), 0);
        return book;
    }

    // Job 8 on `book`: the menu, the pauses around the extractor, the book's
    // path for it, and `after` (the pauses before the editor, a prompt's answers).
    testing::BinaryRun run(const std::string& book, const std::string& after = "\n\n",
                           const std::vector<std::string>& env = {}) {
        return testing::run_binary("quillary", {}, dir.path(), "1092\n\n\n\n" + book + "\n" + after, env);
    }

    static std::string w(const std::string& utf8) { return platform::utf8_to_cp1251(utf8); }

    testing::TempDir dir;
};

// Also for the shortest book name: "bookmarks_a.txt" is as much the saved
// text as any other.
TEST_F(Job8Run, SavesTheBooksOutlineAndOpensItInTheEditor) {
    for (const std::string stem : {"war", "a"}) {
        fs::remove(log());
        const fs::path book = djvu_book(dir.path() / (stem + ".djvu"));
        const testing::BinaryRun run = this->run(book.string());
        ASSERT_EQ(run.status, 0) << stem << "\n" << run.describe();

        const fs::path saved = dir.path() / ("bookmarks_" + stem + ".txt");
        ASSERT_TRUE(fs::exists(saved)) << run.out;
        const std::string outline = testing::read_bytes(saved);
        EXPECT_NE(outline.find("\xC3\xEB\xE0\xE2\xE0 1"), std::string::npos) << "titles are saved in windows-1251";
        EXPECT_NE(outline.find("\xD0\xE0\xE7\xE4\xE5\xEB 1.1"), std::string::npos) << stem;
        EXPECT_EQ(testing::read_bytes(log()), saved.string() + "\n" + dir.str() + "\ntext\n")
            << stem << ": the editor opens the saved outline";
    }
}

// The help page tells the user to edit the saved text: a new run keeps the
// edited one as .old, then .old2, each said on the console; a run that saves
// the same text again keeps nothing.
TEST_F(Job8Run, AnEditedTextIsKeptBeforeItIsReplaced) {
    const fs::path book = djvu_book(dir.path() / "war.djvu");
    const fs::path saved = dir.path() / "bookmarks_war.txt";
    ASSERT_EQ(run(book.string()).status, 0);
    const std::string fresh = testing::read_bytes(saved);
    ASSERT_EQ(run(book.string()).status, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "bookmarks_war.txt.old")) << "the same text again";

    for (const char* kept : {"bookmarks_war.txt.old", "bookmarks_war.txt.old2"}) {
        const std::string edited = w(std::string("Оглавление, исправленное для ") + kept + "\n");
        testing::write_bytes(saved, edited);
        const testing::BinaryRun again = run(book.string());
        ASSERT_EQ(again.status, 0) << again.describe();
        EXPECT_EQ(testing::read_bytes(dir.path() / kept), edited) << kept;
        EXPECT_EQ(testing::read_bytes(saved), fresh);
        EXPECT_NE(again.out.find(std::string(" Прежний файл bookmarks_war.txt сохранен как ") + kept), std::string::npos)
            << again.describe();
    }
}

// A full disk at the new text (its write or its rename) after the edited one
// was kept: nothing was replaced, so no ".old" stays and none is said, and the
// next good run keeps the edited text as ".old", not ".old2".
TEST_F(Job8Run, AFailedSaveKeepsNoOldText) {
    const fs::path book = djvu_book(dir.path() / "war.djvu");
    const fs::path saved = dir.path() / "bookmarks_war.txt";
    ASSERT_EQ(run(book.string()).status, 0);
    const std::string fresh = testing::read_bytes(saved);
    for (const char* fault : {"QUILLARY_FAULT=write:bookmarks_war.txt", "QUILLARY_FAULT=rename:bookmarks_war.txt",
                              "QUILLARY_FAULT=link:*"}) {
        SCOPED_TRACE(fault);
        const bool no_links = std::string(fault).ends_with("*");
        for (const fs::path& old : {fs::path(saved.string() + ".old"), fs::path(saved.string() + ".old2")})
            fs::remove(old);
        const std::string edited = w("Оглавление, исправленное вручную\n");
        testing::write_bytes(saved, edited);
        const testing::BinaryRun failed = run(book.string(), "\n\n", {fault});
        if (!no_links) {
            EXPECT_NE(failed.status, 0) << failed.describe();
            EXPECT_EQ(testing::read_bytes(saved), edited);
            EXPECT_FALSE(fs::exists(saved.string() + ".old")) << failed.describe();
            EXPECT_EQ(failed.out.find("сохранен как"), std::string::npos) << failed.describe();
            const testing::BinaryRun again = run(book.string());
            ASSERT_EQ(again.status, 0) << again.describe();
        } else {
            // Where no hard link can be made the edited text is copied.
            ASSERT_EQ(failed.status, 0) << failed.describe();
        }
        EXPECT_EQ(testing::read_bytes(saved.string() + ".old"), edited);
        EXPECT_FALSE(fs::exists(saved.string() + ".old2"));
        EXPECT_EQ(testing::read_bytes(saved), fresh);
    }
}

// Each run that saves no text: the extractor names the case, job 8 says that
// nothing was saved, starts no editor, ends with status 1, and an earlier
// (edited) text of that name stays as it was. A name of no file is asked
// again; an empty line then is Cancel.
TEST_F(Job8Run, NoTextSavedEndsWithStatusOneAndNamesTheCase) {
    testing::make_djvu_book(dir.path() / "plain.djvu");  // a book without an outline
    fs::create_directories(dir.path() / "folder.djvu");
    testing::write_bytes(dir.path() / "notes.txt", "not a book\n");
    testing::write_bytes(dir.path() / "fake.pdf", "neither a DjVu nor a PDF\n");
    struct Case {
        std::string book, said;
        std::string cancel = "";  // the Cancel of a name asked again
    };
    const Case cases[] = {
        {"missing.djvu", "missing.djvu: нет такого файла книги", "\n"},
        {"folder.djvu", "folder.djvu: это папка, а не файл книги"},
        {"notes.txt", "notes.txt: это не файл книги DjVu или PDF"},
        {"fake.pdf", "fake.pdf: это не файл книги DjVu или PDF"},
        {"plain.djvu", "plain.djvu: в книге нет закладок; текст bookmarks_plain.txt не записан"},
    };
    const std::string edited = w("Мое оглавление\n");
    for (const Case& c : cases) {
        const fs::path text = dir.path() / ("bookmarks_" + fs::path(c.book).stem().string() + ".txt");
        testing::write_bytes(text, edited);
        const testing::BinaryRun run = this->run(c.book, c.cancel + "\n");
        EXPECT_EQ(run.status, 1) << c.book << "\n" << run.describe();
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.book << "\n" << run.describe();
        EXPECT_NE(run.out.find(" Файл закладок не сохранен, редактор не запускается."), std::string::npos) << c.book;
        EXPECT_EQ(testing::read_bytes(text), edited) << c.book;
        EXPECT_FALSE(fs::exists(text.string() + ".old")) << c.book;
        EXPECT_FALSE(fs::exists(log())) << c.book;
    }
}

// A book its user may not read, job 8 run as an ordinary user: the
// extractor names the book with the system's reason, as the other jobs name
// a file they cannot open, and job 8 ends with status 1, no editor started.
// The book's permissions taken away, or the folder that holds it closed.
TEST_F(Job8Run, ABookItsUserMayNotReadIsNamedWithTheSystemsReason) {
    if (!testing::permissions_can_bind()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path closed = djvu_book(dir.path() / "Book.djvu");
    const fs::path shut = dir.path() / "shut";
    const fs::path inside = djvu_book(shut / "Book2.djvu");
    fs::permissions(closed, fs::perms::none);
    fs::permissions(shut, fs::perms::none);
    struct Restore {
        fs::path shut;
        ~Restore() { fs::permissions(shut, fs::perms::owner_all); }
    } restore{shut};
    for (const fs::path& book : {closed, inside}) {
        SCOPED_TRACE(book.string());
        const testing::BinaryRun run =
            testing::run_as_ordinary_user("quillary", {}, dir.path(), "1092\n\n\n\n" + book.string() + "\n\n");
        EXPECT_EQ(run.status, 1) << run.describe();
        EXPECT_EQ(run.err, "quillary-bookmarks: " + book.string() + ": не удается открыть: нет прав доступа\n")
            << run.describe();
        EXPECT_NE(run.out.find(" Файл закладок не сохранен, редактор не запускается."), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(log()));
    }
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("bookmarks_")) << e.path();
}

// Two runs at once in one folder: each opens the text its own extraction
// saved. The extractor (quillary-bookmarks behind a script) makes the worst
// order certain: the second run extracts only once the first has saved its
// text, and the first run's extractor ends only once the second has saved
// its own, so both texts are new to the first run when its extractor ends.
TEST_F(Job8Run, TwoRunsAtOnceInOneFolderEachOpenTheirOwnText) {
    const fs::path alpha = djvu_book(dir.path() / "alpha.djvu", "Альфа");
    const fs::path beta = djvu_book(dir.path() / "beta.djvu", "Бета");
    const fs::path script = dir.path() / "extract.sh";
    const std::string wait_for =
        "i=0; while [ ! -e \"$f\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n";
    testing::write_bytes(script, "#!/bin/sh\n"
                                 "IFS= read -r book\n"
                                 "case \"$book\" in *beta.djvu) f='" + dir.str() + "/bookmarks_alpha.txt'; " + wait_for +
                                 ";; esac\n"
                                 "printf '%s\\n' \"$book\" | '" + testing::bin_dir() + "/quillary-bookmarks' || exit $?\n"
                                 "case \"$book\" in *alpha.djvu) f='" + dir.str() + "/bookmarks_beta.txt'; " + wait_for +
                                 ";; esac\n");
    fs::permissions(script, fs::perms::owner_all);
    testing::write_bytes(dir.path() / "Path_to_ex_pdf_djvu.dat", " \"" + script.string() + "\" end_Path \n");

    const testing::StartedRun first =
        testing::start_binary("quillary", {}, dir.path(), "1092\n\n\n\n" + alpha.string() + "\n\n\n");
    const testing::BinaryRun second = run(beta.string());
    const testing::BinaryRun first_run = testing::finish_binary(first);
    ASSERT_EQ(first_run.status, 0) << first_run.describe();
    ASSERT_EQ(second.status, 0) << second.describe();
    const std::string log_text = testing::read_bytes(log());
    for (const char* text : {"bookmarks_alpha.txt", "bookmarks_beta.txt"}) {
        const std::string line = (dir.path() / text).string() + "\n";
        std::size_t times = 0;
        for (std::size_t p = log_text.find(line); p != std::string::npos; p = log_text.find(line, p + 1)) ++times;
        EXPECT_EQ(times, 1u) << text << " is opened once\n" << log_text;
    }
    // No word from an extractor is left in the folder.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".quillary-")) << e.path();
}

// war.djvu and war.pdf in one folder: each keeps a text of its own, named
// after the whole book file name; a book alone keeps bookmarks_<root>.txt.
TEST_F(Job8Run, TwoBooksOfOneRootKeepTheirOwnTexts) {
    const fs::path shelf = dir.path() / "shelf";
    fs::create_directories(shelf);
    const fs::path djvu = djvu_book(shelf / "war.djvu", "Глава DjVu");
    const fs::path plain_pdf = testing::make_pdf_book(dir.path() / "plain.pdf");
    testing::write_bytes(dir.path() / "outline.txt", w("~Глава PDF |0001\n~~Раздел |2\n"));
    const testing::BinaryRun embed = testing::run_binary(
        "quillary-embed-pdf", {"--apply", "outline.txt", "--out", (shelf / "war.pdf").string(), plain_pdf.string()},
        dir.path(), "");
    ASSERT_EQ(embed.status, 0) << embed.describe();

    ASSERT_EQ(run(djvu.string()).status, 0);
    ASSERT_EQ(run((shelf / "war.pdf").string()).status, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "bookmarks_war.txt"));
    EXPECT_NE(testing::read_bytes(dir.path() / "bookmarks_war.djvu.txt").find(w("Глава DjVu 1")), std::string::npos);
    EXPECT_NE(testing::read_bytes(dir.path() / "bookmarks_war.pdf.txt").find(w("Глава PDF 1")), std::string::npos);

    // Each run again replaces its own text only.
    ASSERT_EQ(run(djvu.string()).status, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "bookmarks_war.djvu.txt.old"));
    EXPECT_FALSE(fs::exists(dir.path() / "bookmarks_war.pdf.txt.old"));
}

// The first run with no editor record and no editor to be found: the editor
// chosen in the Open-file prompt (which makes its own folder current) opens
// the saved text by its full path, in the job's folder.
TEST_F(Job8Run, TheEditorChosenInThePromptOpensTheSavedText) {
    const fs::path book = djvu_book(dir.path() / "war.djvu");
    fs::remove(dir.path() / "Path_to_ed_pdf_djvu.dat");
    const fs::path editor = dir.path() / "bin" / "myeditor";
    write_editor(editor);
    // A PATH with DjVuLibre's tools, which the extractor uses, and no editor.
    const fs::path tools = dir.path() / "djvulibre";
    fs::create_directories(tools);
    for (const char* tool : {"bzz", "djvused"}) fs::create_symlink(platform::find_on_path(tool), tools / tool);
    const testing::BinaryRun run =
        this->run(book.string(), "\n\n\n" + editor.string() + "\n", {"VISUAL=", "EDITOR=", "PATH=" + tools.string()});
    ASSERT_EQ(run.status, 0) << run.describe();
    const fs::path saved = dir.path() / "bookmarks_war.txt";
    EXPECT_EQ(testing::read_bytes(log()), saved.string() + "\n" + dir.str() + "\ntext\n") << run.describe();
    EXPECT_FALSE(fs::exists(editor.parent_path() / "bookmarks_war.txt"));
    EXPECT_NE(testing::read_bytes(dir.path() / "Path_to_ed_pdf_djvu.dat").find(editor.string()), std::string::npos);
}

// A title is one line of blanks and words: a tab, a line break or a carriage
// return inside a book's outline title becomes a blank in the saved text, so
// that every title keeps its line and its page.
TEST_F(Job8Run, BreaksAndTabsInsideATitleBecomeBlanks) {
    const fs::path book = testing::make_djvu_book(dir.path() / "war.djvu");
    const fs::path outline = dir.path() / "outline.txt";
    testing::write_bytes(outline, "(bookmarks (\"Глава\\t1\" \"#1\") (\"Раздел\\n2\" \"#2\") (\"Часть\\r3\" \"#3\")"
                                  " (\"Конец\\t\\tглав\" \"#3\"))\n");
    ASSERT_EQ(std::system(("djvused -s -e 'set-outline " + outline.string() + "' '" + book.string() + "'").c_str()), 0);
    const testing::BinaryRun run = this->run(book.string());
    ASSERT_EQ(run.status, 0) << run.describe();
    EXPECT_EQ(testing::read_bytes(dir.path() / "bookmarks_war.txt"),
              w("Глава 1 1\nРаздел 2 2\nЧасть 3 3\nКонец  глав 3\n"));
}

// A link of the first keeping name (<name>.old) that leads nowhere is a name
// taken like a file: the edited text goes to the next free name, ".old2", the
// link stays as it was, and the run ends soundly.
TEST_F(Job8Run, ADanglingLinkOfTheKeepingNameIsPassedOver) {
    const fs::path book = djvu_book(dir.path() / "war.djvu");
    const fs::path saved = dir.path() / "bookmarks_war.txt";
    ASSERT_EQ(run(book.string()).status, 0);
    const std::string fresh = testing::read_bytes(saved);
    const std::string edited = w("Мое оглавление\n");
    testing::write_bytes(saved, edited);
    const fs::path link = dir.path() / "bookmarks_war.txt.old";
    fs::create_symlink("gone.txt", link);

    const testing::BinaryRun again = run(book.string());
    ASSERT_EQ(again.status, 0) << again.describe();
    EXPECT_EQ(testing::read_bytes(dir.path() / "bookmarks_war.txt.old2"), edited);
    EXPECT_EQ(testing::read_bytes(saved), fresh);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "gone.txt");
    EXPECT_FALSE(fs::exists(dir.path() / "gone.txt"));
    EXPECT_NE(again.out.find(" Прежний файл bookmarks_war.txt сохранен как bookmarks_war.txt.old2"), std::string::npos)
        << again.describe();
}

}  // namespace
}  // namespace quillary::e2e
