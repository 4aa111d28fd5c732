// Job 3 on variants of the sample book, through the real quillary binary: a
// book file named with an upper-case extension, parameter files that leave a
// key out or write keys in an order the reader does not expect, texts whose
// first line is the index heading, and the closing words.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// Every script link of a page opens the file page its printed number maps to.
void expect_links(const std::string& page, std::size_t count, int shift) {
    const std::vector<ScriptLink> links = script_links(page);
    EXPECT_EQ(links.size(), count);
    for (const ScriptLink& l : links) EXPECT_EQ(l.file_page, l.printed + shift) << "printed " << l.printed;
}

class SampleVariant : public InterfaceRun {
protected:
    // The sample book (DjVu or PDF) with the book file renamed to `book_file`
    // and the parameter file edited by `edit` (UTF-8 lines).
    template <class Edit>
    fs::path variant(bool pdf, const std::string& book_file, Edit edit) {
        const fs::path book = sample_book(pdf);
        const std::string original = pdf ? "sample.pdf" : "sample.djvu";
        if (book_file != original) fs::rename(books / original, books / book_file);
        param = book / (pdf ? "param_sample_p.txt" : "param_sample.txt");
        std::vector<std::string> lines = utf8_records(param);
        for (std::string& line : lines)
            if (line.starts_with(" file_name_book_djvu=")) line = " file_name_book_djvu=" + book_file;
        edit(lines);
        write_text(param, lines);
        return book;
    }
    fs::path variant(bool pdf = false) {
        return variant(pdf, pdf ? "sample.pdf" : "sample.djvu", [](std::vector<std::string>&) {});
    }
    // Job 3 without the embedding.
    testing::BinaryRun build() {
        return run({"1069", "", "", param.string(), "content_sample.txt", "index_sample.txt", "", ""});
    }

    fs::path param;
};

// Every page that opens the book names the file as the user wrote it.
TEST_F(SampleVariant, UpperCaseBookExtensionIsKeptAsWritten) {
    struct Case {
        bool pdf;
        std::string file;
        std::string prefix;
    };
    for (const Case& c : {Case{false, "Sample.DJVU", "R_d_"}, Case{false, "Sample.Djvu", "R_d_"},
                          Case{true, "Sample.PDF", "R_p_"}}) {
        SCOPED_TRACE(c.file);
        fs::remove_all(books);
        const fs::path book = variant(c.pdf, c.file, [](std::vector<std::string>&) {});
        build();
        ASSERT_EQ(last.status, 0) << report();
        for (const auto& e : fs::directory_iterator(book)) {
            if (e.path().extension() != ".htm") continue;
            const std::string page = testing::read_bytes(e.path());
            EXPECT_EQ(page.find(c.file + (c.pdf ? ".pdf" : ".djvu")), std::string::npos) << e.path();
        }
        EXPECT_TRUE(fs::exists(book / ("Read_" + c.file + ".htm"))) << report();
        EXPECT_TRUE(fs::exists(book / ("Init_" + c.file + ".htm")));
        EXPECT_NE(testing::read_bytes(book / ("Init_" + c.file + ".htm")).find("src=\"../" + c.file + "\""),
                  std::string::npos);
        const std::string contents = testing::read_bytes(book / (c.prefix + "content_sample.htm"));
        EXPECT_NE(contents.find("var address = \"Init_" + c.file + ".htm?page=\""), std::string::npos);
        EXPECT_EQ(script_links(contents).size(), 15u);
    }
}

// Without a Format_doc= line the book is one bundled file: the page links
// open the book file itself, and the console says so once.
TEST_F(SampleVariant, MissingFormatDocMeansBundled) {
    const fs::path book = variant(false, "sample.djvu", [](std::vector<std::string>& lines) {
        std::erase_if(lines, [](const std::string& l) { return l.find("Format_doc=") != std::string::npos; });
    });
    build();
    ASSERT_EQ(last.status, 0) << report();
    const std::string contents = testing::read_bytes(book / "R_d_content_sample.htm");
    EXPECT_NE(contents.find("var address = \"Init_sample.djvu.htm?page=\""), std::string::npos);
    EXPECT_NE(testing::read_bytes(book / "Init_sample.djvu.htm").find("src=\"../sample.djvu\""), std::string::npos);
    EXPECT_EQ(contents.find("/0004.djvu"), std::string::npos);
    expect_links(contents, 15, 2);
    const std::string notice = "Нет строки Format_doc= : книга считается одним файлом (Format_doc=bundled)";
    const std::size_t first = last.out.find(notice);
    ASSERT_NE(first, std::string::npos) << report();
    EXPECT_EQ(last.out.find(notice, first + 1), std::string::npos);
    EXPECT_TRUE(said("Format_doc....................   bundled"));
}

// The index's own heading above the first term of a fresh index stays a line
// of its own: the first term keeps its words in the pages and the outline.
TEST_F(SampleVariant, IndexHeadingNeverJoinsTheFirstTerm) {
    for (const std::string heading : {"ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ", "Index"}) {
        SCOPED_TRACE(heading);
        fs::remove_all(books);
        const fs::path book = variant(false, "sample.djvu", [](std::vector<std::string>& lines) {
            std::erase_if(lines, [](const std::string& l) { return l.find("convert_string_of_index") != std::string::npos; });
        });
        std::vector<std::string> index{" " + heading};
        for (const std::string& line : utf8_records(book / "index_sample.txt"))
            if (line.find("//") == std::string::npos && line.find("<h5>") == std::string::npos) index.push_back(line);
        write_text(book / "index_sample.txt", index);
        build();
        ASSERT_EQ(last.status, 0) << report();
        const std::string outline = utf8_text(book / "bookmarks.htm");
        EXPECT_NE(outline.find("<a href=\"#11\"> Базилик 9</a>"), std::string::npos) << outline;
        EXPECT_EQ(outline.find(heading + " Базилик"), std::string::npos) << outline;
        const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_index_sample.htm"));
        EXPECT_EQ(page.find(heading + " Базилик"), std::string::npos);
        EXPECT_EQ(script_links(page).size(), 26u) << page;
    }
}

// A block shorter than the index writers can cut is taken at three lines, and
// the echo shows the size the run uses, not the one written.
TEST_F(SampleVariant, TooShortBookmarkBlockIsEchoedAsUsed) {
    struct Case {
        std::string written;
        std::string echoed;
        bool warned;
    };
    for (const Case& c : {Case{"2", "    3", true}, Case{"0", "    3", true}, Case{"3", "    3", false},
                          Case{"40", "   40", false}}) {
        SCOPED_TRACE(c.written);
        fs::remove_all(books);
        variant(false, "sample.djvu",
                [&](std::vector<std::string>& lines) { lines.push_back(" size_of_bookmark_block=" + c.written); });
        build();
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said("LENGTH_BLOCK_OF_structure ....   " + c.echoed)) << report();
        EXPECT_EQ(said_wrapped("size_of_bookmark_block=" + c.written + " : блок не может быть короче 3 строк, взято 3"),
                  c.warned);
    }
}

// The closing words name the shelf script job 1 writes.
TEST_F(SampleVariant, ClosingWordsNameTheShelfScript) {
    variant();
    build();
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("выполнить bookshelf.sh, который находится в папке htm-интерфейса")) << report();
    EXPECT_FALSE(said("bookshelf.bat"));
}

// The browser runs on its own: the run goes on and ends while the reading
// page is still open (the stub browser stays open for half a minute).
TEST_F(SampleVariant, TheRunEndsWhileTheBrowserStaysOpen) {
    const fs::path book = variant();
    const auto start = std::chrono::steady_clock::now();
    build();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_LT(seconds.count(), kBrowserSeconds / 3);
    EXPECT_EQ(browser_log(program), (book / "Read_sample.djvu.htm").string() + "\n");
    EXPECT_TRUE(said("\n T\n")) << report();
}

}  // namespace
}  // namespace quillary::e2e::job23
