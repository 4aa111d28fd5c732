// Job 3 on a PDF book through the real quillary binary: the PDF form of the
// sample book, with the outline embedded, and with the user told how.
#include "job23_support.hpp"
#include "platform/process.hpp"

namespace quillary::e2e::job23 {
namespace {

class PdfInterface : public InterfaceRun {};

const testing::OutlineNode* child(const std::vector<testing::OutlineNode>& nodes, const std::string& title) {
    for (const testing::OutlineNode& n : nodes)
        if (n.title == title) return &n;
    return nullptr;
}

TEST_F(PdfInterface, SampleBookWithItsOutlineEmbedded) {
    const fs::path book = sample_book(true);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();

    EXPECT_EQ(names_in(book), (std::set<std::string>{"Init_sample.pdf.htm", "R_p_content_sample.htm",
                                                     "R_p_index_sample.htm", "Read_sample.pdf.htm", "TEMP",
                                                     "bookmarks.htm", "bookmarks.txt", "content_sample.txt",
                                                     "hyperlink.htm", "index_sample.txt", "param_sample_p.txt"}));
    EXPECT_EQ(names_in(books), (std::set<std::string>{"Path_to_param.dat", "sample.new.pdf", "sample.pdf", "sample_p"}));

    // The page-opening script of a PDF book opens the start page at the page;
    // the start page embeds the book file with "#page=".
    const std::string contents = testing::read_bytes(book / "R_p_content_sample.htm");
    EXPECT_NE(contents.find(" var address = \"Init_sample.pdf.htm?page=\" + page;"), std::string::npos);
    const std::string start = testing::read_bytes(book / "Init_sample.pdf.htm");
    EXPECT_NE(start.find(" var doc_djvu=\"../sample.pdf\";"), std::string::npos);
    EXPECT_NE(start.find("<embed type=\"application/pdf\" src=\"' + doc_djvu + (page ? \"#page=\" + page : \"\")"),
              std::string::npos);
    const std::vector<ScriptLink> links = script_links(contents);
    ASSERT_EQ(links.size(), 15u);
    for (const ScriptLink& l : links) EXPECT_EQ(l.file_page, l.printed + 2);

    // The outline text for the PDF companion, and the outline in the new file.
    const std::vector<std::string> text = utf8_records(book / "bookmarks.txt");
    EXPECT_NE(std::find(text.begin(), text.end(), "~~1.2. Северное окно 3 |0005"), text.end())
        << utf8_text(book / "bookmarks.txt");
    const std::vector<testing::OutlineNode> tree = testing::read_pdf_outline(books / "sample.new.pdf");
    const testing::OutlineNode* toc = child(tree, "ОГЛАВЛЕНИЕ");
    ASSERT_NE(toc, nullptr) << testing::outline_text(tree);
    const testing::OutlineNode* chapter = child(toc->children, "Глава 2. Почва и горшки      5");
    ASSERT_NE(chapter, nullptr) << testing::outline_text(tree);
    EXPECT_EQ(chapter->link, "#7");
    ASSERT_EQ(chapter->children.size(), 3u);
    EXPECT_EQ(chapter->children[2].title, "2.3. Пересадка 7");
    EXPECT_EQ(chapter->children[2].link, "#9");
    EXPECT_EQ(testing::pdf_page_count(books / "sample.new.pdf"), 16);

    // The result lines name the book and the file the companion wrote.
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в sample.pdf")) << report();
    EXPECT_TRUE(said_wrapped(" " + (books / "sample.new.pdf").string()));
    EXPECT_EQ(browser_log(program), (book / "Read_sample.pdf.htm").string() + "\n");
}

// Without the embedding asked for, bookmarks.txt is written all the same and
// the protocol says how to embed it: the script job 1 left in the interface
// folder and the file it makes, only when the script is there, else the job
// to run with the embedding; a copy with the outline made earlier is said to
// hold the earlier outline. No line names a file that is not there.
TEST_F(PdfInterface, ManualEmbeddingNamesOnlyWhatIsThere) {
    struct Case {
        const char* what;
        bool script;   // jpdf.sh in the interface folder
        bool earlier;  // sample.new.pdf of an earlier embedding beside the book
    };
    for (const Case& c : {Case{"nothing", false, false}, Case{"the script", true, false},
                          Case{"an earlier copy", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        const fs::path book = sample_book(true);
        if (c.script) testing::write_bytes(book / "jpdf.sh", "#!/bin/sh\n");
        if (c.earlier) testing::write_bytes(books / "sample.new.pdf", "the earlier outline");
        run({"1069", "", "", "books/sample_p/param_sample_p.txt", "content_sample.txt", "index_sample.txt", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(fs::exists(book / "bookmarks.txt"));
        EXPECT_EQ(said(" 1. Запустите bat-файл jpdf.sh, находящийся в папке sample_p"), c.script) << report();
        EXPECT_EQ(said_wrapped("    " + (books / "sample.new.pdf").string()), c.script || c.earlier) << report();
        EXPECT_EQ(said(" Чтобы внедрить его, запустите задание \"Создание Interface из архивных"), !c.script)
            << report();
        EXPECT_EQ(said(" хранит прежнее оглавление, а не созданное сейчас."), c.earlier) << report();
        EXPECT_EQ(fs::exists(books / "sample.new.pdf"), c.earlier);
        EXPECT_FALSE(said("WinDjView")) << report();
        EXPECT_FALSE(said("Ждите ... Запущена программа"));
    }
}

// A parameter file that asks for an English index in capitals
// ("index_charset=ENG"): the embedded outline heads the index "SUBJECT INDEX",
// bold, as the Russian heading is.
TEST_F(PdfInterface, AnEnglishIndexIsHeadedBoldInTheEmbeddedOutline) {
    const fs::path book = sample_book(true);
    std::string param = testing::read_bytes(book / "param_sample_p.txt");
    const std::size_t at = param.find("index_charset=rus");
    ASSERT_NE(at, std::string::npos);
    param.replace(at, 17, "index_charset=ENG");
    testing::write_bytes(book / "param_sample_p.txt", param);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();

    const std::vector<testing::OutlineNode> tree = testing::read_pdf_outline(books / "sample.new.pdf");
    EXPECT_EQ(child(tree, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"), nullptr) << testing::outline_text(tree);
    const testing::OutlineNode* index = child(tree, "SUBJECT INDEX");
    ASSERT_NE(index, nullptr) << testing::outline_text(tree);
    EXPECT_EQ(index->style, 2) << "bold, not italic";
    EXPECT_EQ(index->color, "0.502 0.000 1.000");
    const testing::OutlineNode* letter = child(index->children, "Д");
    ASSERT_NE(letter, nullptr) << testing::outline_text(tree);
    ASSERT_EQ(letter->children.size(), 2u);
    EXPECT_EQ(letter->children[1].link, "#8");
}

}  // namespace
}  // namespace quillary::e2e::job23
