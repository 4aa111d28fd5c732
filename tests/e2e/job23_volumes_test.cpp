// A book of three DjVu volumes with a per-letter subject index: job 1
// prepares it, job 2 builds its interface through the real quillary binary.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class VolumesInterface : public InterfaceRun {
protected:
    // Job 1 for volumes T1 to T3 (Russian letter set, first-page shifts 0, 1
    // and 2), then the texts of the book in place of the templates.
    void prepare() {
        std::vector<std::string> answers = {"1068", "", "1019", "1024=3", "1003", "1021", "1028=0,1,2", ""};
        for (const char* name : {"T1.djvu", "T2.djvu", "T3.djvu"})
            answers.push_back(testing::make_djvu_book(books / name, std::vector<testing::PageText>(10)).string());
        answers.push_back("");
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        for (const auto& e : fs::directory_iterator(book))
            if (e.path().filename().string().ends_with("_Index_r.txt")) fs::remove(e.path());
        write_text(book / "content_T1.txt",
                   {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Деревья I, 2",
                    " Глава 2. Кустарники I, 5", " Том II II, 1", " Глава 3. Цветы II, 3", " Глава 4. Травы II, 6",
                    " Том III III, 1", " Глава 5. Овощи III, 2", " // @"});
        write_text(book / "a_Index_r.txt", {" А", " Абрикос I, 3", " Астра II, 4, 5"});
        write_text(book / "b_Index_r.txt", {" Б", " Берёза I, 2; III, 4", " Боярышник I, 6"});
    }

    fs::path book = books / "T1";
};

TEST_F(VolumesInterface, PageLinksOpenTheirVolumes) {
    prepare();
    // Dialog 109 untouched, then the contents editor's closing pause.
    run({"1074", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();

    // Each volume's numbers map through its own shift (0, 1, 2).
    const std::vector<ScriptLink> contents = script_links(testing::read_bytes(book / "R_d_content_T1.htm"));
    ASSERT_EQ(contents.size(), 8u);
    for (const ScriptLink& l : contents) {
        const int volume = std::stoi(l.volume);
        EXPECT_EQ(l.file_page, l.printed + volume - 1) << l.printed << " in volume " << volume;
    }
    const std::vector<ScriptLink> letter_b = script_links(testing::read_bytes(book / "R_d_b_Index_r.htm"));
    ASSERT_EQ(letter_b.size(), 3u);
    EXPECT_EQ(letter_b[1].volume, "3 ");
    EXPECT_EQ(letter_b[1].file_page, 6);
    const std::string head = testing::read_bytes(book / "R_d_content_T1.htm");
    EXPECT_NE(head.find(" address += \"&vol=\" + parseInt(vol, 10);"), std::string::npos);
    EXPECT_NE(testing::read_bytes(book / "Init_T1.djvu.htm").find(" if ( vol ==2  )doc_djvu=\n \"../T2.djvu\";"),
              std::string::npos);

    // Every letter of the bars has its page; the contents page shows the bars.
    int letter_pages = 0;
    for (const auto& e : fs::directory_iterator(book))
        letter_pages += e.path().filename().string().ends_with("_Index_r.htm");
    EXPECT_EQ(letter_pages, 28);
    EXPECT_NE(head.find("<a href=\"R_d_zh_Index_r.htm\" >"), std::string::npos);

    // The outline links into the volume files and is balanced.
    const std::vector<std::string> outline = utf8_records(book / "bookmarks.htm");
    EXPECT_NE(std::find(outline.begin(), outline.end(), " <li><a href=\"T2.djvu#0004\">   Глава 3. Цветы      II, 3</a></li>"),
              outline.end())
        << utf8_text(book / "bookmarks.htm");
    EXPECT_NE(std::find(outline.begin(), outline.end(), " <li><a href=\"T3.djvu#6\"> III, 4</a></li>"), outline.end());
    EXPECT_FALSE(said("Top="));
    EXPECT_FALSE(said("Нарушен баланс"));
    EXPECT_TRUE(said(" volumes.......................       3")) << report();
    EXPECT_TRUE(said(" | vol  3|    0  |10000  |    2  |"));
    EXPECT_FALSE(said(" file_name_index..............."));
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename(), "fort.11") << e.path();
}

// With the embedding asked for, the outline is cut per volume and each volume
// file gets its own; the protocol names every file written.
TEST_F(VolumesInterface, EveryVolumeGetsItsOutline) {
    prepare();
    // Dialog 109 with "Внедряем Bookmarks.", the editor's pause, all volumes.
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    for (int v = 1; v <= 3; ++v) {
        const std::string n = std::to_string(v);
        const fs::path result = books / ("T" + n + ".new.djvu");
        ASSERT_TRUE(fs::exists(result)) << report();
        EXPECT_TRUE(said_wrapped("  bookmarks_0" + n + ".htm  успешно внедрен в " + (books / ("T" + n + ".djvu")).string()))
            << report();
        EXPECT_TRUE(said_wrapped(" " + result.string()));
        EXPECT_EQ(testing::djvu_page_count(result), 10);
    }
    // In volume 2's outline its own pages are pages of the file itself.
    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "T2.new.djvu");
    const std::string text = testing::outline_text(tree);
    EXPECT_NE(text.find("Глава 3. Цветы      II, 3 -> #4"), std::string::npos) << text;
    EXPECT_NE(text.find("Глава 1. Деревья      I, 2 -> T1.djvu#2"), std::string::npos) << text;
}

}  // namespace
}  // namespace quillary::e2e::job23
