// Job 8: contents from existing bookmarks.

#include "tools/bookmarks_job.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "platform/stop.hpp"
#include "support/book_fixtures.hpp"
#include "tools_fixture.hpp"

namespace quillary::tools_test {
namespace {

namespace qt = quillary::testing;
namespace fs = std::filesystem;

// Standard input of this process (which the started programs inherit) read
// from a file while it lives.
class StandardInputFrom {
public:
    explicit StandardInputFrom(const fs::path& file) {
        saved_ = ::dup(0);
        const int fd = ::open(file.c_str(), O_RDONLY);
        ::dup2(fd, 0);
        ::close(fd);
    }
    ~StandardInputFrom() {
        ::dup2(saved_, 0);
        ::close(saved_);
    }

private:
    int saved_;
};

class BookmarksJob : public ToolRun {
protected:
    // The pauses of the job, in order: the extractor's record, before the
    // extractor, after it, before the editor.
    std::vector<std::string> pauses{"", "", "", ""};
};

TEST_F(BookmarksJob, TheExtractorSavesTheOutlineAndTheEditorOpensIt) {
    // A book with an outline, made by the DjVu companion.
    qt::make_djvu_book(dir.path() / "book.djvu");
    qt::write_bytes(dir.path() / "bookmarks.htm",
                    w(" <ul>\r\n <li><a href=\"#0001\">Глава 1</a></li>\r\n <ul>\r\n <li><a href=\"#0002\">Раздел</a></li>\r\n"));
    ASSERT_EQ(qt::run_binary("quillary-embed-djvu", {"bookmarks.htm", "book.djvu"}, dir.path(), "").status, 0);
    // An older outline file of another book stays as it was.
    qt::write_bytes(dir.path() / "bookmarks_other.txt", "old\n");

    record("Path_to_ed_pdf_djvu.dat", script("editor.sh", 0));
    qt::write_bytes(dir.path() / "answer.txt", "book.new.djvu\n");
    {
        StandardInputFrom input(dir.path() / "answer.txt");
        qt::ScriptedAnswers answers(pauses);
        tools::EXTRACT_AND_EDIT_BOOKMARKS();
        EXPECT_EQ(answers.consumed(), 4u);
    }
    EXPECT_EQ(qt::read_bytes(dir.path() / "bookmarks_book.new.txt"), w("Глава 1 1\n  Раздел 2\n"));
    EXPECT_EQ(log_of("editor.sh"), (dir.path() / "bookmarks_book.new.txt").string() + "\n");
    EXPECT_TRUE(console_has("Когда в обрабатываемой книге нет оглавления, или оно краткое, но в файле книги"));
    EXPECT_TRUE(console_has("Path_to PdfDjvuBookmarker.exe="));
    EXPECT_FALSE(console_has("Error Path_to PdfDjvuBookmarker.exe"));
}

TEST_F(BookmarksJob, TheSameOutlineSavedAgainIsOpenedAgain) {
    // The second run saves a file with the same contents as the first.
    qt::make_djvu_book(dir.path() / "book.djvu");
    qt::write_bytes(dir.path() / "bookmarks.htm", w(" <ul>\r\n <li><a href=\"#0001\">Глава 1</a></li>\r\n"));
    ASSERT_EQ(qt::run_binary("quillary-embed-djvu", {"bookmarks.htm", "book.djvu"}, dir.path(), "").status, 0);
    record("Path_to_ed_pdf_djvu.dat", script("editor.sh", 0));
    qt::write_bytes(dir.path() / "answer.txt", "book.new.djvu\n");
    for (int run = 1; run <= 2; ++run) {
        StandardInputFrom input(dir.path() / "answer.txt");
        qt::ScriptedAnswers answers(pauses);
        tools::EXTRACT_AND_EDIT_BOOKMARKS();
        EXPECT_EQ(answers.consumed(), 4u) << "run " << run;
    }
    EXPECT_EQ(qt::read_bytes(dir.path() / "bookmarks_book.new.txt"), w("Глава 1 1\n"));
    const std::string saved = (dir.path() / "bookmarks_book.new.txt").string() + "\n";
    EXPECT_EQ(log_of("editor.sh"), saved + saved);
    EXPECT_FALSE(console_has(" Файл закладок не сохранен"));
}

TEST_F(BookmarksJob, NothingSavedMeansNoEditor) {
    record("Path_to_ex_pdf_djvu.dat", script("extractor.sh", 1));
    record("Path_to_ed_pdf_djvu.dat", script("editor.sh", 0));
    qt::ScriptedAnswers answers({"", "", ""});
    try {
        tools::EXTRACT_AND_EDIT_BOOKMARKS();
        ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "editor.sh.log"));
    EXPECT_TRUE(console_has(" Файл закладок не сохранен, редактор не запускается."));
}

TEST_F(BookmarksJob, AnExtractorThatCannotRunStopsTheRunWithAdvice) {
    // A record too short to name the extractor (a program that is there:
    // one that is not is refused before the job begins).
    qt::write_bytes(dir.path() / "Path_to_ex_pdf_djvu.dat", " \"/bin/true\" end_Path \n");
    qt::ScriptedAnswers answers({"", "", ""});
    try {
        tools::EXTRACT_AND_EDIT_BOOKMARKS();
        ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_TRUE(console_has("Error Path_to PdfDjvuBookmarker.exe"));
    EXPECT_TRUE(console_has("где установлена  Quillary, и удалите файл Path_to_ex_pdf_djvu.dat"));
    EXPECT_TRUE(console_has("------next STOP---------------------"));
}

TEST(OutlineFiles, TheSavedFileIsTheNewOrChangedOne) {
    const tools::OutlineFiles before{{"bookmarks_a.txt", "1"}, {"bookmarks_b.txt", "2"}};
    EXPECT_EQ(tools::saved_outline(before, {{"bookmarks_a.txt", "1"}, {"bookmarks_b.txt", "3"}}), "bookmarks_b.txt");
    EXPECT_EQ(tools::saved_outline(before, {{"bookmarks_a.txt", "1"}, {"bookmarks_b.txt", "2"}, {"bookmarks_c.txt", ""}}),
              "bookmarks_c.txt");
    EXPECT_EQ(tools::saved_outline(before, before), "");
}

}  // namespace
}  // namespace quillary::tools_test
