// Job 8 through the real quillary binary: the explanation, the bookmark
// extractor (quillary-bookmarks, which reads the book's path from the same
// input) and the editor started on the saved outline.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Job8Run, SavesTheBooksOutlineAndOpensItInTheEditor) {
    testing::TempDir dir;
    const fs::path book = testing::make_djvu_book(dir.path() / "war.djvu");
    testing::write_bytes(dir.path() / "outline.txt", "(bookmarks (\"Глава 1\" \"#1\" (\"Раздел 1.1\" \"#2\")) (\"Глава 2\" \"#3\"))\n");
    ASSERT_EQ(std::system(("djvused -s -e 'set-outline " + (dir.path() / "outline.txt").string() + "' '" + book.string() + "'").c_str()), 0);

    // The editor record names a script that logs what it was started on.
    const fs::path editor = dir.path() / "editor.sh";
    testing::write_bytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir.path() / "editor.log").string() + "\"\n");
    fs::permissions(editor, fs::perms::owner_all);
    const std::string bin = testing::bin_dir();
    testing::write_bytes(dir.path() / "Path_to_ex_pdf_djvu.dat", " \"" + bin + "/quillary-bookmarks\" end_Path \n");
    testing::write_bytes(dir.path() / "Path_to_ed_pdf_djvu.dat", " \"" + editor.string() + "\" end_Path \n");
    for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                               "Path_to_jpdfbookmarkse.dat", "Path_to_browser_plug_pdf_djvu.dat"})
        testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");

    const std::string answers = "1092\n\n\n\n" + book.string() + "\n\n\n";
    const testing::BinaryRun run = testing::run_binary("quillary", {}, dir.path(), answers);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const fs::path saved = dir.path() / "bookmarks_war.txt";
    ASSERT_TRUE(fs::exists(saved)) << run.out;
    const std::string outline = testing::read_bytes(saved);
    EXPECT_NE(outline.find("\xC3\xEB\xE0\xE2\xE0 1"), std::string::npos) << "titles are saved in windows-1251";
    EXPECT_NE(outline.find("\xD0\xE0\xE7\xE4\xE5\xEB 1.1"), std::string::npos);
    EXPECT_EQ(testing::read_bytes(dir.path() / "editor.log"), "bookmarks_war.txt\n") << "the editor opens the saved outline";
}

}  // namespace
}  // namespace quillary::e2e
