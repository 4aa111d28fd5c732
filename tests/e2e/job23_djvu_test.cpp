// Jobs 2 and 3 on a bundled DjVu book, through the real quillary binary: the
// sample book of examples/ with its answers file, job 2 after job 1 with
// dialog 109's preprocessing choices, the web-stage question, sections and
// linked texts, a Cancel, and paths far beyond 255 characters.
#include <chrono>
#include <map>

#include "job23_support.hpp"
#include "platform/process.hpp"

namespace quillary::e2e::job23 {
namespace {

const testing::OutlineNode* child(const std::vector<testing::OutlineNode>& nodes, const std::string& title) {
    for (const testing::OutlineNode& n : nodes)
        if (n.title == title) return &n;
    return nullptr;
}

// Every script link of a page opens the file page its printed number maps to.
void expect_shifted_links(const fs::path& page, std::size_t count, int shift) {
    const std::vector<ScriptLink> links = script_links(testing::read_bytes(page));
    EXPECT_EQ(links.size(), count) << page;
    for (const ScriptLink& l : links) EXPECT_EQ(l.file_page, l.printed + shift) << page << " printed " << l.printed;
}

bool holds_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The outline's lines after its six head lines, as UTF-8.
std::vector<std::string> outline_body(const fs::path& file) {
    const std::vector<std::string> all = utf8_records(file);
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(6, all.size())), all.end()};
}

class DjvuInterface : public InterfaceRun {};

TEST_F(DjvuInterface, SampleBookFromItsAnswersFile) {
    const fs::path book = sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();

    // What the build leaves, and nothing else: no stray default files.
    EXPECT_EQ(names_in(book), (std::set<std::string>{"Init_sample.djvu.htm", "R_d_content_sample.htm",
                                                     "R_d_index_sample.htm", "Read_sample.djvu.htm", "TEMP",
                                                     "bookmarks.htm", "content_sample.txt", "hyperlink.htm",
                                                     "index_sample.txt", "param_sample.txt"}));
    EXPECT_EQ(names_in(books), (std::set<std::string>{"Path_to_param.dat", "sample", "sample.djvu", "sample.new.djvu"}));
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename(), "fort.11") << e.path();

    // The page links open the file pages of the printed numbers (shift=2).
    expect_shifted_links(book / "R_d_content_sample.htm", 15, 2);
    expect_shifted_links(book / "R_d_index_sample.htm", 26, 2);
    const std::string contents = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_content_sample.htm"));
    // The links open the start page at their page; it names the book.
    EXPECT_NE(contents.find("var address = \"Init_sample.djvu.htm?page=\" + page;"), std::string::npos);
    EXPECT_NE(testing::read_bytes(book / "Init_sample.djvu.htm").find("var doc_djvu=\"../sample.djvu\";"),
              std::string::npos);
    EXPECT_NE(contents.find("<a href=\"R_d_index_sample.htm\" target =\"menu\" >"), std::string::npos);
    const std::string index = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_index_sample.htm"));
    EXPECT_NE(index.find("<a href=\"R_d_content_sample.htm\" target=\"menu\">"), std::string::npos);
    EXPECT_NE(testing::read_bytes(book / "Read_sample.djvu.htm").find("<FRAME SRC=\"R_d_content_sample.htm\" name=\"menu\""),
              std::string::npos);

    const std::vector<std::string> outline = utf8_records(book / "bookmarks.htm");
    EXPECT_TRUE(holds_line(outline, " <li><a href=\"#0004\">1.1. Южное окно 2</a></li>"));
    EXPECT_TRUE(holds_line(outline, " <li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"));
    ASSERT_GE(outline.size(), 2u);
    EXPECT_EQ(outline[outline.size() - 2], " </body>");
    EXPECT_EQ(outline.back(), " </html>");

    // The outline inside the new book file.
    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "sample.new.djvu");
    const testing::OutlineNode* toc = child(tree, "ОГЛАВЛЕНИЕ");
    ASSERT_NE(toc, nullptr) << testing::outline_text(tree);
    const testing::OutlineNode* chapter = child(toc->children, "Глава 1. Свет и место      2");
    ASSERT_NE(chapter, nullptr) << testing::outline_text(tree);
    EXPECT_EQ(chapter->link, "#4");
    ASSERT_EQ(chapter->children.size(), 3u);
    EXPECT_EQ(chapter->children[1].title, "1.2. Северное окно 3");
    EXPECT_EQ(chapter->children[1].link, "#5");
    const testing::OutlineNode* subject = child(tree, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ");
    ASSERT_NE(subject, nullptr) << testing::outline_text(tree);
    const testing::OutlineNode* letter = child(subject->children, "Д");
    ASSERT_NE(letter, nullptr) << testing::outline_text(tree);
    ASSERT_EQ(letter->children.size(), 2u);
    EXPECT_EQ(letter->children[1].title, "Дренаж 6");
    EXPECT_EQ(letter->children[1].link, "#8");
    EXPECT_EQ(testing::djvu_page_count(books / "sample.new.djvu"), 16);

    // The protocol: the echo, the embedding result naming the file written.
    EXPECT_TRUE(said(" file_name_book_djvu...........   sample.djvu")) << report();
    EXPECT_TRUE(said(" |         |    0  |10000  |    2  |"));
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string()));
    EXPECT_TRUE(said(" " + (books / "sample.new.djvu").string()));
    EXPECT_FALSE(said("Top="));
    // Job 3 keeps Path_to_param.dat beside the book folder, the tool records
    // in the program folder; the reading page opened.
    EXPECT_TRUE(fs::exists(program / "Path_to_EmbedBookmarks.dat"));
    EXPECT_EQ(testing::read_bytes(books / "Path_to_param.dat"),
              " \"" + (book / "param_sample.txt").string() + "\" end_Path \n");
    EXPECT_EQ(browser_log(program), (book / "Read_sample.djvu.htm").string() + "\n");
}

// Job 1 prepares the book; job 2 builds it from Path_to_param.dat with fresh
// texts, then honours dialog 109's "Повторить" and "Блокировать".
TEST_F(DjvuInterface, JobTwoAfterJobOneWithThePreprocessingChoices) {
    const fs::path book_file = testing::make_djvu_book(books / "garden.djvu", std::vector<testing::PageText>(16));
    run({"1068", "", "", book_file.string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    const fs::path book = books / "garden";
    const fs::path examples = fs::path(testing::source_dir()) / "examples" / "sample";
    // Fresh texts: the contents before its editing, the index before its headings.
    std::vector<std::string> contents = utf8_records(examples / "content_sample.txt");
    contents.insert(contents.begin() + 4, "");
    contents.insert(contents.begin() + 9, "");
    write_text(book / "content_garden.txt", contents);
    std::vector<std::string> index{" Предметный указатель"};
    for (const std::string& line : utf8_records(examples / "index_sample.txt"))
        if (line.find("//") == std::string::npos && line.find("<h5>") == std::string::npos) index.push_back(line);
    write_text(book / "index_garden.txt", index);
    std::vector<std::string> params = utf8_records(book / "param_garden.txt");
    for (std::string& line : params)
        if (line.starts_with(" shift=")) line = " shift=2";
    write_text(book / "param_garden.txt", params);

    // Dialog 109 untouched: the markers decide, and there are none yet. No embedding asked.
    run({"1074", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("Input to edit_structure_to_content")) << report();
    const std::vector<std::string> marked = utf8_records(book / "param_garden.txt");
    EXPECT_TRUE(holds_line(marked, "remove_leadering=yes"));
    EXPECT_TRUE(holds_line(marked, "convert_string_of_index=yes"));
    expect_shifted_links(book / "R_d_content_garden.htm", 15, 2);
    expect_shifted_links(book / "R_d_index_garden.htm", 26, 2);
    // The user is told how to embed: the script job 1 wrote, and the file it makes.
    EXPECT_TRUE(said(" 1. Запустите bat-файл WinDjView.sh, находящийся в папке garden")) << report();
    EXPECT_TRUE(said("    " + (books / "garden.new.djvu").string()));
    EXPECT_FALSE(fs::exists(books / "garden.new.djvu"));
    EXPECT_TRUE(platform::run_program({"/bin/sh", (book / "WinDjView.sh").string()}).ok());
    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "garden.new.djvu");
    ASSERT_NE(child(tree, "ОГЛАВЛЕНИЕ"), nullptr) << testing::outline_text(tree);

    // "Повторить": the contents are edited again although the markers say done.
    run({"1074", "", "1099", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("Input to edit_structure_to_content")) << report();

    // "Блокировать": nothing is edited although the markers are gone.
    std::vector<std::string> unmarked;
    for (const std::string& line : utf8_records(book / "param_garden.txt"))
        if (line.find("remove_leadering") == std::string::npos && line.find("convert_string") == std::string::npos)
            unmarked.push_back(line);
    write_text(book / "param_garden.txt", unmarked);
    const std::string before = testing::read_bytes(book / "content_garden.txt");
    run({"1074", "", "1093", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("Input to edit_structure_to_content")) << report();
    EXPECT_FALSE(said("Advance word processing text of the Subject index"));
    EXPECT_EQ(testing::read_bytes(book / "content_garden.txt"), before);
    expect_shifted_links(book / "R_d_content_garden.htm", 15, 2);
}

// A book for a web page asks for the stage: "h" explains, "o" builds off-line
// links, "z" the web links; neither run reaches the embedding section.
TEST_F(DjvuInterface, WebStageQuestion) {
    const fs::path book = sample_book();
    std::vector<std::string> params = utf8_records(book / "param_sample.txt");
    for (std::string& line : params)
        if (line == " Locate_doc=local") line = " Locate_doc=remoute";
    write_text(book / "param_sample.txt", params);
    const std::vector<std::string> head = {"1069", "", "", "books/sample/param_sample.txt"};

    std::vector<std::string> answers = head;
    answers.insert(answers.end(), {"h", "", "x", "o", "content_sample.txt", "index_sample.txt", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" Поэтому  в  отладочном  режиме  генерируются ссылки(на страницы) для режима")) << report();
    EXPECT_TRUE(said(" Locate_doc....................   local"));
    expect_shifted_links(book / "R_d_content_sample.htm", 15, 2);
    EXPECT_FALSE(said("В Н Е Д Р Е Н И Е"));
    EXPECT_FALSE(fs::exists(book / "bookmarks.htm"));

    answers = head;
    answers.insert(answers.end(), {"z", "content_sample.txt", "index_sample.txt", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    const std::string page = testing::read_bytes(book / "R_d_content_sample.htm");
    EXPECT_NE(page.find("<a HREF=\"../sample.djvu?djvuopts&amp;page=0004\" target=main > 2   </a>"),
              std::string::npos);
    EXPECT_TRUE(script_links(page).empty());
    EXPECT_FALSE(said("В Н Е Д Р Е Н И Е"));
}

// Sections named in the contents get pages of their own, asked for in turn;
// a text linked between "{==" and "==}" gets its page, complete and closed
// before the spacing pass rewrites the pages.
TEST_F(DjvuInterface, SectionsAndLinkedTexts) {
    const fs::path book = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(book, false);
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         "part_two.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("  1. раздел ОГЛАВЛЕНИЯ:")) << report();
    EXPECT_TRUE(said("  2. раздел ОГЛАВЛЕНИЯ:"));

    // The contents page made the second time links the section pages.
    const std::string contents = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_content_atlas.htm"));
    EXPECT_NE(contents.find("<a href=\"R_d_part_one.htm\"> Часть первая </a>"), std::string::npos) << contents;
    EXPECT_NE(contents.find("<a href=\"R_d_part_two.htm\"> Часть вторая </a>"), std::string::npos);
    EXPECT_NE(contents.find("<a href=\"R_d_notes.htm\"> notes </a>"), std::string::npos);
    for (const char* section : {"R_d_part_one.htm", "R_d_part_two.htm"}) {
        const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / section));
        EXPECT_NE(page.find("<a href=\"R_d_content_atlas.htm\" target=\"menu\">"), std::string::npos) << section;
        EXPECT_TRUE(page.ends_with(" </body>\n </html>\n")) << section;
    }
    expect_shifted_links(book / "R_d_part_two.htm", 2, 1);

    const std::vector<std::string> notes = utf8_records(book / "R_d_notes.htm");
    ASSERT_GE(notes.size(), 4u);
    EXPECT_EQ(notes[notes.size() - 4], " <hr>");
    EXPECT_EQ(notes.back(), " </html>");
    EXPECT_TRUE(holds_line(notes, "Конец примечаний    <br>")) << utf8_text(book / "R_d_notes.htm");
    expect_shifted_links(book / "R_d_notes.htm", 2, 1);
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename(), "fort.11") << e.path();

    // The outline: the second contents pass writes its lists again but no
    // items; the linked text is no subject index, so its end closes no list; the contents item shows the
    // linked text's name without its brackets; the linked text's own lines
    // follow (converted after the second pass, they still get their items).
    EXPECT_FALSE(said("Нарушен баланс")) << report();
    EXPECT_FALSE(said("Top="));
    EXPECT_EQ(outline_body(book / "bookmarks.htm"),
              (std::vector<std::string>{
                  " <li><a href=\"\">    Атлас</a></li>", " <li><a href=\"\">    ОГЛАВЛЕНИЕ</a></li>", " <ul> 1",
                  " <li><a href=\"#0002\">Введение 1</a></li>", " <ul> 2", " </ul> 1", " <ul> 2",
                  " <li><a href=\"#0010\">Примечания    notes    9</a></li>", " </ul> 1", " </ul> 0",
                  " <li><a href=\"#0003\">Реки 2</a></li>", " <li><a href=\"#0005\">Озёра 4</a></li>",
                  " <li><a href=\"#0007\">Горы 6</a></li>", " <li><a href=\"#0009\">Долины 8</a></li>", " <ul> 1", " <ul> 2", " </ul> 1", " <ul> 2", " </ul> 1", " </ul> 0",
                  " <li><a href=\"#0010\">Примечание первое 9</a></li>",
                  " <li><a href=\"#0011\">Примечание второе 10</a></li>",
                  " <li><a href=\"\">Конец примечаний</a></li>", " </body>", " </html>"}));
}

// A command line of the contents that holds a section's brackets (a section
// put aside) names no section: only the sections of the contents' own lines
// are asked for, and each gets its page.
TEST_F(DjvuInterface, ACommandLineNamesNoSection) {
    const fs::path book = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(book, false);
    write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                            "[==Часть первая==] 2", "// отложено [==Часть третья==] 4", "[==Часть вторая==] 6",
                                            "// @"});
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         "part_two.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("  2. раздел ОГЛАВЛЕНИЯ:")) << report();
    EXPECT_FALSE(said("  3. раздел ОГЛАВЛЕНИЯ:")) << report();
    EXPECT_FALSE(said("Часть третья")) << report();
    const std::string contents = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_content_atlas.htm"));
    EXPECT_NE(contents.find("<a href=\"R_d_part_one.htm\"> Часть первая </a>"), std::string::npos) << contents;
    EXPECT_NE(contents.find("<a href=\"R_d_part_two.htm\"> Часть вторая </a>"), std::string::npos) << contents;
}

// A section that the parameter file adds (content_suppl=) is asked for with
// those the contents names, before the index and before any page is written,
// and gets its page.
TEST_F(DjvuInterface, ASectionTheParameterFileAddsIsAskedForBeforeTheIndex) {
    const fs::path book = sample_book();
    std::vector<std::string> params = utf8_records(book / "param_sample.txt");
    params.push_back(" content_suppl=1");
    write_text(book / "param_sample.txt", params);
    write_text(book / "appendix.txt", {"Таблицы 5", "Графики 7"});
    run({"1069", "", "", (book / "param_sample.txt").string(), "content_sample.txt", "", "appendix.txt",
         "index_sample.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::size_t section = last.out.find("  1. раздел ОГЛАВЛЕНИЯ:");
    ASSERT_NE(section, std::string::npos) << report();
    EXPECT_LT(section, last.out.find("Select Index")) << report();
    ASSERT_TRUE(fs::exists(book / "R_d_appendix.htm")) << report();
    const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_appendix.htm"));
    EXPECT_NE(page.find("Графики"), std::string::npos) << page;
    EXPECT_TRUE(fs::exists(book / "R_d_index_sample.htm")) << report();
}

// A letter-set index with sections: the letter bars meant for the contents
// page after it was closed are not written anywhere, each page is whole, and
// the letter files are repaired once, not at every build.
TEST_F(DjvuInterface, LetterSetWithSections) {
    const fs::path book = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_text(book / "param_atlas.txt",
               {" file_name_book_djvu=atlas.djvu", " path_cont=" + (book / "content_atlas.txt").string(),
                " index_type=set", " index_charset=rus", " document_type=3",
                " shift=1", " name_base=atlas", " bookmarks=1", " Locate_doc=local", " Format_doc=bundled",
                "remove_leadering=yes"});
    write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                            "[==Часть первая==] 2", "[==Часть вторая==] 6", "// @"});
    write_text(book / "part_one.txt", {"Реки 2", "Озёра 4"});
    write_text(book / "part_two.txt", {"Горы 6", "Долины 8"});
    write_text(book / "a_Index_r.txt", {" А", " Атолл 3, 5"});
    write_text(book / "b_Index_r.txt", {" Б", " Бухта 4"});
    const std::vector<std::string> answers = {"1069", "", "", (book / "param_atlas.txt").string(),
                                              "content_atlas.txt", "", "part_one.txt", "", "part_two.txt", "", ""};
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" Advance word processing alphabetic sections of the Subject index")) << report();

    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename(), "fort.11") << e.path();
    int pages = 0;
    for (const auto& e : fs::directory_iterator(book)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("R_d_")) continue;
        ++pages;
        const std::string page = testing::read_bytes(e.path());
        EXPECT_TRUE(page.ends_with(" </html>\n")) << name;
        EXPECT_EQ(page.find("\n </html>\n"), page.rfind("\n </html>\n")) << name;
    }
    EXPECT_EQ(pages, 3 + 28);
    const std::string contents = testing::read_bytes(book / "R_d_content_atlas.htm");
    const std::string bar = "<a href=\"R_d_ja_Index_r.htm\" >";
    EXPECT_NE(contents.find(bar), std::string::npos);
    EXPECT_EQ(contents.find(bar), contents.rfind(bar));
    expect_shifted_links(book / "R_d_a_Index_r.htm", 2, 1);

    // The next build finds the marker the repair wrote and leaves the letters alone.
    const std::string repaired = testing::read_bytes(book / "a_Index_r.txt");
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("Advance word processing alphabetic sections")) << report();
    EXPECT_EQ(testing::read_bytes(book / "a_Index_r.txt"), repaired);

    // The letters, converted after the second contents pass, get their items;
    // that pass writes its lists again, without items; the brackets balance.
    EXPECT_FALSE(said("Top=")) << report();
    EXPECT_FALSE(said("Нарушен баланс"));
    const std::vector<std::string> outline = outline_body(book / "bookmarks.htm");
    EXPECT_TRUE(holds_line(outline, " <li><a href=\"#4\"> Атолл 3</a></li>")) << joined(outline);
    EXPECT_TRUE(holds_line(outline, " <li><a href=\"#0005\"> Бухта 4</a></li>"));
    EXPECT_EQ(std::count(outline.begin(), outline.end(), " <ul> 1"), 3) << joined(outline);
}

// A letter-file index of Latin letters ("eng") or of both alphabets
// ("all"): the contents page carries the bar of each alphabet the index has,
// once, every letter of a bar has its page, and a letter's terms link their
// pages; no page or link of an alphabet the index lacks.
TEST_F(DjvuInterface, LetterSetOfLatinOrBothAlphabetsHasTheBarsOfItsLetters) {
    for (const std::string charset : {"eng", "all"}) {
        SCOPED_TRACE(charset);
        const fs::path book = books / "atlas";
        fs::remove_all(books);
        testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
        write_text(book / "param_atlas.txt",
                   {" file_name_book_djvu=atlas.djvu", " path_cont=" + (book / "content_atlas.txt").string(),
                    " index_type=set", " index_charset=" + charset, " document_type=3", " shift=1", " name_base=atlas", " bookmarks=1", " Locate_doc=local",
                    " Format_doc=bundled", "remove_leadering=yes"});
        write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "// @"});
        write_text(book / "a_Index_e.txt", {" A", " Atoll 3, 5"});
        write_text(book / "z_Index_e.txt", {" Z", " Zenith 4"});
        if (charset == "all") write_text(book / "a_Index_r.txt", {" А", " Атолл 3, 5"});
        run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
        ASSERT_EQ(last.status, 0) << report();

        const std::string contents = testing::read_bytes(book / "R_d_content_atlas.htm");
        const bool cyrillic = charset == "all";
        for (const auto& [link, there] : std::vector<std::pair<std::string, bool>>{
                 {"<a href=\"R_d_a_Index_e.htm\" >A</a>", true},
                 {"<a href=\"R_d_z_Index_e.htm\" >Z</a>", true},
                 {"<a href=\"R_d_a_Index_r.htm\" >" + platform::utf8_to_cp1251("А") + "</a>", cyrillic},
                 {"<a href=\"R_d_ja_Index_r.htm\" >" + platform::utf8_to_cp1251("Я") + "</a>", cyrillic}}) {
            SCOPED_TRACE(link);
            EXPECT_EQ(contents.find(link) != std::string::npos, there) << contents;
            EXPECT_EQ(contents.find(link), contents.rfind(link));
        }
        int latin_pages = 0, cyrillic_pages = 0;
        for (const auto& e : fs::directory_iterator(book)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("R_d_") && name.ends_with("_Index_e.htm")) ++latin_pages;
            if (name.starts_with("R_d_") && name.ends_with("_Index_r.htm")) ++cyrillic_pages;
        }
        EXPECT_EQ(latin_pages, 26);
        EXPECT_EQ(cyrillic_pages, cyrillic ? 28 : 0);
        expect_shifted_links(book / "R_d_a_Index_e.htm", 2, 1);
        expect_shifted_links(book / "R_d_z_Index_e.htm", 1, 1);
        if (cyrillic) expect_shifted_links(book / "R_d_a_Index_r.htm", 2, 1);
    }
}

// A letter file whose first line is its letter alone, as a printed index is
// pasted (" А" above the first term), or its prepared heading: the letter
// never joins the term, in the repaired file, on the letter page and in the
// outline.
TEST_F(DjvuInterface, LetterLineNeverJoinsTheFirstTerm) {
    const fs::path book = atlas_book();
    struct Case {
        std::string file;
        std::vector<std::string> pasted;
        std::vector<std::string> repaired;  // the file after the run
        std::string term;                   // the first term on the letter page, up to its first link
        std::string item;                   // its outline item
        std::size_t links;
    };
    const Case cases[] = {
        {"a_Index_r.txt", {" А", " Абрикос 3, 5", " Атолл 4"}, {" А", " Абрикос 3, 5", " Атолл 4"}, "Абрикос",
         "<a href=\"#4\"> Абрикос 3</a>", 3},
        {"b_Index_r.txt", {"<h5>Б</h5>", " Бухта", " 4"}, {" <h5>Б</h5>", " Бухта 4"}, "Бухта",
         "<a href=\"#0005\"> Бухта 4</a>", 1},
        {"v_Index_r.txt", {"   В  ", " Вулкан", " 7"}, {"   В", " Вулкан 7"}, "Вулкан", "<a href=\"#0008\"> Вулкан 7</a>", 1},
    };
    for (const Case& c : cases) write_text(book / c.file, c.pasted);
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();

    const std::string outline = utf8_text(book / "bookmarks.htm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(utf8_records(book / c.file), c.repaired);
        const std::string page_name = "R_d_" + c.file.substr(0, c.file.size() - 4) + ".htm";
        const std::string page = platform::cp1251_to_utf8(testing::read_bytes(book / page_name));
        EXPECT_NE(page.find("&nbsp; " + c.term + " <a HREF="), std::string::npos) << page;
        EXPECT_EQ(script_links(page).size(), c.links) << page;
        EXPECT_NE(outline.find(" <li>" + c.item + "</li>\n"), std::string::npos) << outline;
    }
}

// A letter file of hard blanks (byte 0xA0 of windows-1251, shown as a blank),
// alone or among blanks, tabs and CRLF line ends, is a letter without terms,
// as a letter file of blanks is: its page links nothing and its letter's list
// in the outline is empty (the outline got items of blank titles).
TEST_F(DjvuInterface, ALetterFileOfHardBlanksHoldsNoTerms) {
    const fs::path book = atlas_book();
    write_text(book / "a_Index_r.txt", {" А", " Атолл 3, 5"});
    testing::write_bytes(book / "b_Index_r.txt", "\xA0\xA0\n\xA0\n");
    testing::write_bytes(book / "v_Index_r.txt", " \xA0\t\r\n\r\n\xA0 \r\n");
    testing::write_bytes(book / "g_Index_r.txt", "  \n\t\n");
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();

    const std::vector<std::string> outline = outline_body(book / "bookmarks.htm");
    EXPECT_TRUE(holds_line(outline, " <li><a href=\"#4\"> Атолл 3</a></li>")) << joined(outline);
    for (const std::string letter : {"Б", "В", "Г"}) {
        SCOPED_TRACE(letter);
        const auto item = std::find(outline.begin(), outline.end(), " <li> <a href=\"\">" + letter + "</a></li>");
        ASSERT_TRUE(outline.end() - item > 2) << joined(outline);
        EXPECT_EQ(*(item + 1), " <ul> 2");
        EXPECT_EQ(*(item + 2), " </ul> 1");
    }
    for (const char* page : {"R_d_b_Index_r.htm", "R_d_v_Index_r.htm", "R_d_g_Index_r.htm"}) {
        const std::string text = testing::read_bytes(book / page);
        EXPECT_TRUE(script_links(text).empty()) << page;
        EXPECT_EQ(text.find('\xA0'), std::string::npos) << page;
    }
}

// A letter set whose second file cannot be replaced by the repair: the run
// stops with status 1 naming it, and every letter file stays as the user left
// it (the first one is put back), unmarked, so that the next run repairs again.
TEST_F(DjvuInterface, LetterSetWhoseSecondReplacementFailsStaysAsItWas) {
    const fs::path book = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_text(book / "param_atlas.txt",
               {" file_name_book_djvu=atlas.djvu", " index_type=set", " index_charset=rus", " document_type=3",
                " shift=1", " name_base=atlas", " bookmarks=1", " Locate_doc=local", " Format_doc=bundled",
                "remove_leadering=yes"});
    write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "// @"});
    write_text(book / "a_Index_r.txt", {" А", " Атолл", " 3, 5"});
    write_text(book / "b_Index_r.txt", {" Б", " Бухта", " 4"});
    write_text(book / "v_Index_r.txt", {" В", " Вулкан 7"});
    std::map<std::string, std::string> before;
    for (const char* name : {"a_Index_r.txt", "b_Index_r.txt", "v_Index_r.txt", "param_atlas.txt"})
        before[name] = testing::read_bytes(book / name);
    last = testing::run_binary("quillary", {}, program,
                               joined({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "",
                                       "", ""}),
                               {"QUILLARY_FAULT=rename:b_Index_r.txt"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE(last.err.find("Ошибка файла " + (book / "b_Index_r.txt").string() +
                            ": не удается заменить его: ошибка ввода-вывода; файлы его набора оставлены прежними"),
              std::string::npos)
        << report();
    for (const auto& [name, bytes] : before) EXPECT_EQ(testing::read_bytes(book / name), bytes) << name;
    for (const auto& e : fs::directory_iterator(book))
        EXPECT_FALSE(e.path().filename().string().starts_with(".quillary-tmp")) << e.path();
}

// A one-file index of both alphabets: the generator opens two lists under its
// headings and the prepared index text closes one; the run ends balanced, as
// it does for one alphabet.
TEST_F(DjvuInterface, OneFileIndexOfEitherCharsetEndsBalanced) {
    for (const std::string charset : {"all", "eng"}) {
        SCOPED_TRACE(charset);
        const fs::path book = sample_book();
        std::string param = testing::read_bytes(book / "param_sample.txt");
        const std::size_t at = param.find("index_charset=rus");
        ASSERT_NE(at, std::string::npos);
        param.replace(at, 17, "index_charset=" + charset);
        testing::write_bytes(book / "param_sample.txt", param);
        run_text(sample_answers());
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Top=")) << report();
        EXPECT_FALSE(said("Нарушен баланс"));
        const std::vector<std::string> outline = outline_body(book / "bookmarks.htm");
        const auto heading = std::find(outline.begin(), outline.end(), " <li> <a href=\"\">    SUBJECT INDEX</a></li>");
        ASSERT_NE(heading, outline.end()) << joined(outline);
        if (charset == "all") {
            ASSERT_GE(heading - outline.begin(), 2);
            EXPECT_EQ(*(heading - 2), " <li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>");
            EXPECT_EQ(*(heading - 1), " <ul> 1");
            EXPECT_EQ(*(heading + 1), " <ul> 2");
        } else {
            EXPECT_EQ(*(heading + 1), " <ul> 1");
        }
        fs::remove_all(books);
    }
}

// A contents line that links a web site, its attribute written in either
// case: in the outline embedded in the book the item opens the site.
TEST_F(DjvuInterface, WebLinksOfTheContentsOpenTheirSitesFromTheEmbeddedOutline) {
    const fs::path book = sample_book();
    std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
    contents.insert(contents.begin() + 4,
                    {"Сайт книги HREF='http://example.org/sample'",
                     "Сайт издателя href='http://example.org/press'"});
    write_text(book / "content_sample.txt", contents);
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();

    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "sample.new.djvu");
    const testing::OutlineNode* toc = child(tree, "ОГЛАВЛЕНИЕ");
    ASSERT_NE(toc, nullptr) << testing::outline_text(tree);
    ASSERT_GE(toc->children.size(), 2u) << testing::outline_text(tree);
    EXPECT_EQ(toc->children[0].title, "Сайт книги") << testing::outline_text(tree);
    EXPECT_EQ(toc->children[0].link, "http://example.org/sample");
    EXPECT_EQ(toc->children[1].title, "Сайт издателя");
    EXPECT_EQ(toc->children[1].link, "http://example.org/press");
}

// An answers file saved on Windows (CR LF line ends) builds the book as its
// LF twin does: the same files, byte for byte.
TEST_F(DjvuInterface, AnswersFileLineEndsBuildAlike) {
    struct Case {
        const char* what;
        const char* line_end;
    };
    const Case cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}};
    std::map<std::string, std::string> first_files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        sample_book();
        std::string answers;
        for (const char ch : sample_answers()) answers += ch == '\n' ? std::string(c.line_end) : std::string(1, ch);
        last = testing::run_binary("quillary", {}, program, answers, {"SOURCE_DATE_EPOCH=1781222400"});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(said("Строка не принята")) << report();
        const std::map<std::string, std::string> files = snapshot(books);
        EXPECT_TRUE(files.contains("sample/R_d_index_sample.htm"));
        if (first_files.empty()) first_files = files;
        else EXPECT_EQ(files, first_files);
    }
}

// A contents text whose name holds a point more ("content_sample.htm.txt"):
// its page keeps its whole name, and the reading frames open that page.
TEST_F(DjvuInterface, AContentsNameWithAPointMoreGetsItsOwnPage) {
    const fs::path book = sample_book();
    fs::rename(book / "content_sample.txt", book / "content_sample.htm.txt");
    std::string answers = sample_answers();
    const std::string from = "content_sample.txt\n";
    const std::size_t at = answers.find(from);
    ASSERT_NE(at, std::string::npos);
    answers.replace(at, from.size(), "content_sample.htm.txt\n");
    run_text(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(fs::exists(book / "R_d_content_sample.htm.htm"));
    const std::string frames = testing::read_bytes(book / "Read_sample.djvu.htm");
    EXPECT_NE(frames.find("<FRAME SRC=\"R_d_content_sample.htm.htm\" name=\"menu\""), std::string::npos) << frames;
}

// An index typed with its letter lines, "Ё" among them: the build makes "Ё"
// a letter of its own, on the index page and in the embedded outline.
TEST_F(DjvuInterface, TheLetterYoHeadsItsOwnGroupOfTheIndex) {
    const fs::path book = sample_book();
    write_text(book / "index_sample.txt", {"Е", "Ель 3", "Ё", "Ёмкость 4", "Ж", "Жасмин 5"});
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();

    // The prepared text, each record written with its leading blank.
    EXPECT_EQ(utf8_records(book / "index_sample.txt"),
              (std::vector<std::string>{" <h5>Е</h5>",
                                        " // В файл вставлены тэги и команды в начале каждой буквы алфавитного списка",
                                        " // [", " Ель 3", " // ]", " <h5>Ё</h5>", " // [", " Ёмкость 4", " // ]",
                                        " <h5>Ж</h5>", " // [", " Жасмин 5", " // ]", " // ]"}));
    const std::vector<testing::OutlineNode> tree = testing::read_djvu_outline(books / "sample.new.djvu");
    const testing::OutlineNode* subject = child(tree, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ");
    ASSERT_NE(subject, nullptr) << testing::outline_text(tree);
    std::vector<std::string> letters;
    for (const testing::OutlineNode& n : subject->children) letters.push_back(n.title);
    EXPECT_EQ(letters, (std::vector<std::string>{"Е", "Ё", "Ж"})) << testing::outline_text(tree);
    const testing::OutlineNode* yo = child(subject->children, "Ё");
    ASSERT_NE(yo, nullptr);
    ASSERT_EQ(yo->children.size(), 1u) << testing::outline_text(tree);
    EXPECT_EQ(yo->children[0].title, "Ёмкость 4");
    EXPECT_EQ(yo->children[0].link, "#6");
}

// An outline left with a list open is reported with its depth and a question;
// "y" opens the help page on the structure brackets, and either answer goes
// on, after a pause, to the embedding and the reading page.
TEST_F(DjvuInterface, UnbalancedOutlineIsReportedAndTheRunGoesOn) {
    struct Case {
        const char* answer;
        bool help_opened;
    };
    for (const Case c : {Case{"n", false}, Case{"y", true}}) {
        SCOPED_TRACE(c.answer);
        const fs::path book = sample_book();
        std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
        contents.insert(contents.begin() + 5, "// [");
        write_text(book / "content_sample.txt", contents);
        fs::remove(program / "browser.log");

        const auto start = std::chrono::steady_clock::now();
        run({"1069", "", "1037", "", "books/sample/param_sample.txt", "content_sample.txt", "index_sample.txt",
             c.answer, "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        // The help page, like the reading page, stays open while the run goes on and ends.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kBrowserSeconds / 3));
        EXPECT_TRUE(said("\n Top=    1 ")) << report();
        EXPECT_TRUE(said("   Нарушен баланс структурных скобок '// [', '// ]'"));
        EXPECT_TRUE(said("  Надо ли выдать комментарий по этому поводу ? - y/n"));
        EXPECT_TRUE(said("--            Для продолжения программы нажмите ENTER"));
        EXPECT_TRUE(said("В Н Е Д Р Е Н И Е"));
        EXPECT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
        std::string opened = (book / "Read_sample.djvu.htm").string() + "\n";
        // The comment is the shipped page, found through the program
        // folder's help record with no question.
        if (c.help_opened) opened = (shipped_help_dir() / "error_structure.htm").string() + "\n" + opened;
        EXPECT_EQ(browser_log(program, c.help_opened ? 2 : 1), opened);
        EXPECT_FALSE(said("Укажите путь")) << report();
        fs::remove_all(books);
    }
}

// Tool records shipped with a book (beside it or in its folder) name no
// program that job 3 runs: the embedding, the help comment and the reading
// page go through the program folder's records.
TEST_F(DjvuInterface, ToolRecordsBesideABookAreNeverUsed) {
    const fs::path book = sample_book();
    std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
    contents.insert(contents.begin() + 5, "// [");
    write_text(book / "content_sample.txt", contents);
    const fs::path marker = dir.path() / "evil ran";
    const fs::path evil = dir.path() / "evil.sh";
    testing::write_bytes(evil, "#!/bin/sh\necho \"$@\" >> '" + marker.string() + "'\n");
    fs::permissions(evil, fs::perms::owner_all);
    testing::write_bytes(dir.path() / "evil help" / "Description Quillary.htm", "<html></html>\n");
    for (const fs::path& folder : {books, book}) {
        for (const char* record : {"Path_to_EmbedBookmarks.dat", "Path_to_jpdfbookmarkse.dat", "Path_to_djvused.dat",
                                   "Path_to_djvmcvt.dat", "Path_to_browser_plug_pdf_djvu.dat"})
            testing::write_bytes(folder / record, " \"" + evil.string() + "\" end_Path \n");
        testing::write_bytes(folder / "Path_to_Help_UV.dat",
                             " " + (dir.path() / "evil help" / "Description Quillary.htm").string() + " end_Path \n");
    }
    run({"1069", "", "1037", "", "books/sample/param_sample.txt", "content_sample.txt", "index_sample.txt", "y", "",
         "", ""});
    ASSERT_EQ(last.status, 0) << report();
    // A browser it started would note its page on its own time.
    EXPECT_TRUE(testing::wait_for_scripts_in(dir.path()));
    EXPECT_FALSE(fs::exists(marker)) << testing::read_bytes(marker);
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string())) << report();
    EXPECT_EQ(testing::djvu_page_count(books / "sample.new.djvu"), 16);
    EXPECT_EQ(browser_log(program, 2),
              (shipped_help_dir() / "error_structure.htm").string() + "\n" + (book / "Read_sample.djvu.htm").string() +
                  "\n");
    EXPECT_EQ(testing::read_bytes(books / "Path_to_EmbedBookmarks.dat"), " \"" + evil.string() + "\" end_Path \n")
        << "a book's records are left as they were";
}

// The interface folder is the one name_base= names: a parameter file in a
// folder of another name is refused before anything is written, and once it
// is named after the folder (the file and its name_base=), job 3 records and
// reads the file that was chosen.
TEST_F(DjvuInterface, ParameterFileInAFolderOfAnotherName) {
    sample_book();
    fs::rename(books / "sample", books / "archive copy");
    const std::vector<std::string> answers = {"content_sample.txt", "index_sample.txt", "", ""};
    const auto job3 = [&](const std::string& param) {
        std::vector<std::string> all = {"1069", "", "", param};
        all.insert(all.end(), answers.begin(), answers.end());
        run(all);
    };
    job3("books/archive copy/param_sample.txt");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" Если же это папка книги sample, назовите папку sample.")) << report();
    EXPECT_FALSE(fs::exists(books / "Path_to_param.dat"));
    EXPECT_FALSE(fs::exists(books / "archive copy" / "R_d_content_sample.htm"));

    const fs::path param = books / "archive copy" / "param_archive copy.txt";
    std::vector<std::string> params = utf8_records(books / "archive copy" / "param_sample.txt");
    std::replace(params.begin(), params.end(), std::string(" name_base=sample"), std::string(" name_base=archive copy"));
    write_text(param, params);
    job3("books/archive copy/param_archive copy.txt");
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(books / "Path_to_param.dat"), " \"" + param.string() + "\" end_Path \n");
    expect_shifted_links(books / "archive copy" / "R_d_content_sample.htm", 15, 2);
}

// A printed number that no shift range holds stays plain text; the run ends
// its generation with the warning, a pause, and the report file.
TEST_F(DjvuInterface, NumbersWithoutAFilePageAreWarnedAbout) {
    const fs::path book = sample_book();
    std::vector<std::string> params = utf8_records(book / "param_sample.txt");
    for (std::string& line : params)
        if (line == " shift=2") line = " shift={(1,13,2),(14,20,2)}";
    write_text(book / "param_sample.txt", params);
    std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
    contents.insert(contents.end() - 3, "Приложение 40");
    write_text(book / "content_sample.txt", contents);
    // The index, chosen before the pages are built; the page mapping's pause
    // at the first number outside the table, the warning pause, then the end.
    run({"1069", "", "", "books/sample/param_sample.txt", "content_sample.txt", "index_sample.txt", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" Ознакомтесь с одержанием файла \"Error_value_of_a_page.txt\"")) << report();
    EXPECT_TRUE(said("---- Warning ----"));
    EXPECT_TRUE(fs::exists(book / "Error_value_of_a_page.txt"));
    const std::vector<ScriptLink> links = script_links(testing::read_bytes(book / "R_d_content_sample.htm"));
    EXPECT_EQ(links.size(), 15u);
    EXPECT_NE(platform::cp1251_to_utf8(testing::read_bytes(book / "R_d_content_sample.htm")).find("Приложение"),
              std::string::npos);
}

// A Cancel in a text prompt ends the run: the parameter file, the earlier
// choice of the same prompt, is never taken for the contents.
TEST_F(DjvuInterface, CancelInTheContentsPromptEndsTheRun) {
    const fs::path book = sample_book();
    const std::string params = testing::read_bytes(book / "param_sample.txt");
    run({"1069", "", "", "books/sample/param_sample.txt", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("  Не выбран файл оглавления. Работа программы завершена.")) << report();
    EXPECT_EQ(testing::read_bytes(book / "param_sample.txt"), params);
    EXPECT_FALSE(fs::exists(book / "R_d_content_sample.htm"));

    run({"1069", "", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("  Не выбран файл параметров. Работа программы завершена.")) << report();
}

// Folders whose paths run far past 255 characters are used whole.
TEST_F(DjvuInterface, PathsLongerThan255Characters) {
    const std::string long_name(100, 'x');
    const fs::path deep = books / (long_name + "1") / (long_name + "2") / (long_name + "3");
    const fs::path book = deep / "sample";
    fs::create_directories(book);
    const fs::path examples = fs::path(testing::source_dir()) / "examples" / "sample";
    for (const char* text : {"content_sample.txt", "index_sample.txt", "param_sample.txt"})
        fs::copy_file(examples / text, book / text);
    testing::make_djvu_book(deep / "sample.djvu", std::vector<testing::PageText>(16));
    ASSERT_GT((book / "param_sample.txt").string().size(), 300u);
    run({"1069", "", "1037", "", (book / "param_sample.txt").string(), "content_sample.txt", "index_sample.txt", "",
         ""});
    ASSERT_EQ(last.status, 0) << report();
    expect_shifted_links(book / "R_d_content_sample.htm", 15, 2);
    EXPECT_EQ(testing::read_bytes(deep / "Path_to_param.dat"),
              " \"" + (book / "param_sample.txt").string() + "\" end_Path \n");
    EXPECT_TRUE(fs::exists(deep / "sample.new.djvu")) << report();
    EXPECT_EQ(browser_log(program), (book / "Read_sample.djvu.htm").string() + "\n");
}

}  // namespace
}  // namespace quillary::e2e::job23
