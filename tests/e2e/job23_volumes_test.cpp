// A book of three DjVu volumes with a per-letter subject index: job 1
// prepares it, jobs 2 and 3 build its interface through the real quillary
// binary.
#include <chrono>
#include <functional>
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// A page link of a book on the web: the book file it opens, the file page
// and the printed number shown.
struct WebLink {
    std::string file;
    int file_page;
    int printed;
    bool operator==(const WebLink&) const = default;
};
void PrintTo(const WebLink& l, std::ostream* os) { *os << l.file << "#" << l.file_page << " (" << l.printed << ")"; }

std::vector<WebLink> web_links(const std::string& page_text) {
    // <a HREF="../T2.djvu?djvuopts&amp;page=0004" target=main > 3   </a>
    std::vector<WebLink> out;
    const std::string head = "<a HREF=\"../";
    const std::string query = "?djvuopts&amp;page=";
    const std::string tail = "\" target=main >";
    for (std::size_t p = page_text.find(head); p != std::string::npos; p = page_text.find(head, p + 1)) {
        const std::size_t file = p + head.size();
        const std::size_t q = page_text.find(query, file);
        const std::size_t t = page_text.find(tail, file);
        if (q == std::string::npos || t == std::string::npos || q > t) continue;
        out.push_back({page_text.substr(file, q - file), std::stoi(page_text.substr(q + query.size(), 4)),
                       std::stoi(page_text.substr(t + tail.size(), 6))});
    }
    return out;
}

// Every file below `folder` (its path from there) with a hash of its content,
// once the stub browsers started from it have noted their pages.
std::map<std::string, std::size_t> files_below(const fs::path& folder) {
    EXPECT_TRUE(testing::wait_for_scripts_in(folder)) << "a stub started in " << folder << " still runs";
    std::map<std::string, std::size_t> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[fs::relative(e.path(), folder).string()] = std::hash<std::string>{}(testing::read_bytes(e.path()));
    return out;
}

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
        write_garden_contents(book / "content_T1.txt");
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

// A book published on the web: its page links open the volume files
// themselves, each link the file of its own volume, at the file page its
// printed number maps to through that volume's shift.
TEST_F(VolumesInterface, WebLinksNameTheirOwnVolumeFiles) {
    prepare();
    std::vector<std::string> params = utf8_records(book / "param_T1.txt");
    bool found = false;
    for (std::string& line : params)
        if (line.find("Locate_doc=") != std::string::npos) {
            line = " Locate_doc=remoute";
            found = true;
        }
    ASSERT_TRUE(found) << joined(params);
    write_text(book / "param_T1.txt", params);
    // Dialog 109 untouched, the editor's pause, the final web stage, the end.
    run({"1074", "", "", "z", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" Locate_doc....................   remoute")) << report();

    // Worked out by hand: volume v's numbers lie v - 1 pages on in T<v>.djvu.
    const std::vector<WebLink> contents = web_links(testing::read_bytes(book / "R_d_content_T1.htm"));
    EXPECT_EQ(contents, (std::vector<WebLink>{{"T1.djvu", 1, 1},
                                              {"T1.djvu", 2, 2},
                                              {"T1.djvu", 5, 5},
                                              {"T2.djvu", 2, 1},
                                              {"T2.djvu", 4, 3},
                                              {"T2.djvu", 7, 6},
                                              {"T3.djvu", 3, 1},
                                              {"T3.djvu", 4, 2}}));
    EXPECT_EQ(web_links(testing::read_bytes(book / "R_d_a_Index_r.htm")),
              (std::vector<WebLink>{{"T1.djvu", 3, 3}, {"T2.djvu", 5, 4}, {"T2.djvu", 6, 5}}));
    EXPECT_EQ(web_links(testing::read_bytes(book / "R_d_b_Index_r.htm")),
              (std::vector<WebLink>{{"T1.djvu", 2, 2}, {"T3.djvu", 6, 4}, {"T1.djvu", 6, 6}}));
    EXPECT_TRUE(script_links(testing::read_bytes(book / "R_d_content_T1.htm")).empty());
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

// An index line with addresses in two volumes and a note after the last one:
// the item of the last address keeps the note, in the outline and in the
// outline embedded in that volume.
TEST_F(VolumesInterface, TheTextAfterALinesLastVolumeAddressStaysInTheOutline) {
    prepare();
    write_text(book / "b_Index_r.txt", {" Б", " Берёза I, 2; III, 4 (кора)", " Боярышник I, 6"});
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> outline = utf8_records(book / "bookmarks.htm");
    EXPECT_NE(std::find(outline.begin(), outline.end(), " <li><a href=\"T3.djvu#6\"> III, 4 (кора)</a></li>"),
              outline.end())
        << utf8_text(book / "bookmarks.htm");
    const std::string text = testing::outline_text(testing::read_djvu_outline(books / "T3.new.djvu"));
    EXPECT_NE(text.find("III, 4 (кора) -> #6"), std::string::npos) << text;
}

// Each volume's copy with the outline is judged on its own: volume 2's file
// replaced by a new scan after the embedding, job 2 without embedding names
// the copies of volumes 1 and 3 and volume 2's own file, and says that
// volume 2's copy is out of date.
TEST_F(VolumesInterface, EachVolumesCopyWithTheOutlineIsJudgedOnItsOwn) {
    prepare();
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const fs::path second = books / "T2.djvu";
    testing::make_djvu_book(second, std::vector<testing::PageText>(12));
    fs::last_write_time(second, fs::last_write_time(books / "T2.new.djvu") + std::chrono::seconds(60));
    // Dialog 109 untouched, then the contents editor's closing pause.
    run({"1074", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::string start = testing::read_bytes(book / "Init_T1.djvu.htm");
    for (const char* line : {" var viewer_file=\"../T1.new.djvu\";",
                             " if ( vol ==1  ){viewer_file=\"../T1.new.djvu\";volume=\"I\";}",
                             " if ( vol ==2  ){viewer_file=\"../T2.djvu\";volume=\"II\";}",
                             " if ( vol ==3  ){viewer_file=\"../T3.new.djvu\";volume=\"III\";}"})
        EXPECT_NE(start.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << start;
    EXPECT_TRUE(said_wrapped(" Копия тома 2 с оглавлением " + (books / "T2.new.djvu").string() + " устарела: файл тома 2 " +
                             second.string() + " записан позже нее."))
        << report();
    EXPECT_FALSE(said("Копия тома 1")) << report();
    EXPECT_FALSE(said("Копия тома 3")) << report();
    EXPECT_FALSE(said("Копия книги")) << report();
}

// A book of ten volumes: each volume's outline file is named with its two
// digits (bookmarks_01.htm to bookmarks_10.htm), as the embedding looks for
// them, and every volume gets its copy with its own outline.
TEST_F(VolumesInterface, TenVolumesEachGetTheirOutlineAndTheirCopy) {
    constexpr int kVolumes = 10;
    const auto roman = [](int v) {
        static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
        return std::string(kNumerals[v - 1]);
    };
    std::vector<std::string> answers = {"1068", "", "1019", "1024=10", "1003", "1021", "1028=0,0,0,0,0,0,0,0,0,0", ""};
    for (int v = 1; v <= kVolumes; ++v)
        answers.push_back(
            testing::make_djvu_book(books / ("T" + std::to_string(v) + ".djvu"), std::vector<testing::PageText>(6))
                .string());
    answers.push_back("");
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    for (const auto& e : fs::directory_iterator(book))
        if (e.path().filename().string().ends_with("_Index_r.txt")) fs::remove(e.path());
    std::vector<std::string> contents = {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>"};
    for (int v = 1; v <= kVolumes; ++v) {
        const std::string r = roman(v);
        contents.push_back(" Том " + r + " " + r + ", 1");
        contents.push_back(" Глава " + std::to_string(v) + ". Сорта " + r + ", 3");
    }
    contents.push_back(" // @");
    write_text(book / "content_T1.txt", contents);
    write_text(book / "a_Index_r.txt", {" А", " Абрикос I, 4", " Астра X, 5"});

    // Dialog 109 with "Внедряем Bookmarks.", the editor's pause, all volumes.
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    for (int v = 1; v <= kVolumes; ++v) {
        SCOPED_TRACE("volume " + std::to_string(v));
        const std::string n = (v < 10 ? "0" : "") + std::to_string(v);
        EXPECT_TRUE(fs::exists(book / ("bookmarks_" + n + ".htm")));
        const fs::path result = books / ("T" + std::to_string(v) + ".new.djvu");
        EXPECT_TRUE(said_wrapped("  bookmarks_" + n + ".htm  успешно внедрен в " +
                                 (books / ("T" + std::to_string(v) + ".djvu")).string()))
            << report();
        ASSERT_TRUE(fs::exists(result)) << report();
        // The volume's own chapter is a page of the file itself.
        const std::string text = testing::outline_text(testing::read_djvu_outline(result));
        const std::size_t chapter = text.find("Глава " + std::to_string(v) + ". Сорта");
        ASSERT_NE(chapter, std::string::npos) << text;
        const std::string line = text.substr(chapter, text.find('\n', chapter) - chapter);
        EXPECT_TRUE(line.ends_with(" " + roman(v) + ", 3 -> #3")) << line;
    }
    EXPECT_FALSE(fs::exists(book / "bookmarks_010.htm"));
}

// A run whose texts link no page after a sound one: the contents cut to its
// heading and every letter file to its letter. Nothing is embedded, and every
// volume's book with the outline and its outline stay as they were.
TEST_F(VolumesInterface, ARunThatLinksNoPageKeepsEveryVolumesOutline) {
    prepare();
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const auto kept = [&] {
        std::map<std::string, std::size_t> files;
        for (const fs::path& f : {books / "T1.new.djvu", books / "T2.new.djvu", books / "T3.new.djvu",
                                  book / "bookmarks.htm", book / "bookmarks_01.htm", book / "bookmarks_02.htm",
                                  book / "bookmarks_03.htm"})
            files[f.string()] = fs::exists(f) ? std::hash<std::string>{}(testing::read_bytes(f)) : 0;
        return files;
    };
    const std::map<std::string, std::size_t> before = kept();
    for (const auto& [name, digest] : before) ASSERT_NE(digest, 0u) << name;

    // Texts cut short; then texts whose page numbers name no volume, which
    // the message sends to their report.
    struct Shape {
        std::vector<std::string> contents;
        bool untagged;
    };
    const Shape shapes[] = {
        {{" <h4>Энциклопедия сада</h4>"}, false},
        {{" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Глава 1. Деревья 2", " Глава 2. Кустарники 5",
          " // @"},
         true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.untagged ? "untagged" : "cut short");
        write_text(book / "content_T1.txt", shape.contents);
        write_text(book / "a_Index_r.txt", {" А"});
        write_text(book / "b_Index_r.txt", {" Б"});
        // Numbers without a volume are said at a pause, and again before the end.
        if (shape.untagged) run({"1074", "", "1036", "", "", "", "", "a", "", ""});
        else run({"1074", "", "1036", "", "", "a", "", ""});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped(" Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе"))
            << report();
        EXPECT_EQ(said_wrapped(" Номера без указания тома названы выше, в протоколе."), shape.untagged)
            << report();
        EXPECT_FALSE(said("Внедрение в том")) << report();
        EXPECT_EQ(kept(), before);
    }
}

// A chapter heading whose page number names no volume keeps its title in
// bold, and its number, left without a link, is reported with the others
// that name no volume, as a plain entry's is.
TEST_F(VolumesInterface, AHeadingWithoutAVolumeIsBoldAndItsNumberReported) {
    prepare();
    write_text(book / "content_T1.txt", {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1",
                                         " Глава 1. Деревья I, 2", " Глава 2. Кустарники 5", " Цветы 7", " // @"});
    // Numbers without a volume are said at a pause, and again before the end.
    run({"1074", "", "1036", "", "", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> page = utf8_records(book / "R_d_content_T1.htm");
    EXPECT_NE(std::find(page.begin(), page.end(), "<b>Глава 2. Кустарники </b> 5    <br>"), page.end())
        << utf8_text(book / "R_d_content_T1.htm");
    const std::vector<std::string> report_lines = utf8_records(book / "Error_number_volume.txt");
    EXPECT_NE(std::find(report_lines.begin(), report_lines.end(), " <b>Глава 2. Кустарники </b> 5"), report_lines.end())
        << utf8_text(book / "Error_number_volume.txt");
    EXPECT_NE(std::find(report_lines.begin(), report_lines.end(), " Цветы 7"), report_lines.end())
        << utf8_text(book / "Error_number_volume.txt");
}

// A custom range embeds only its volumes; an outline that an earlier run
// left for another volume is not embedded, and nothing is reported failed.
TEST_F(VolumesInterface, OnlyTheChosenVolumesAreEmbedded) {
    prepare();
    testing::write_bytes(book / "bookmarks_01.htm", " <ul>\n <li><a href=\"#1\">old</a></li>\n </ul>\n");
    run({"1074", "", "1036", "", "", "c", "2", "2", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(fs::exists(books / "T1.new.djvu"));
    EXPECT_TRUE(fs::exists(books / "T2.new.djvu")) << report();
    EXPECT_FALSE(fs::exists(books / "T3.new.djvu"));
    EXPECT_TRUE(said_wrapped("  bookmarks_02.htm  успешно внедрен в " + (books / "T2.djvu").string())) << report();
    EXPECT_FALSE(said("Произошла ошибка"));
    EXPECT_FALSE(said("Внедрение в том 01"));
}

// Job 1's parameter file offers " // vol_equal_bookmarks=yes" for the user to
// turn on. So turned on, it is read for what it is, not as bookmarks=: every
// volume gets the whole outline as it stands, its links into a volume's own
// file keeping the file's name.
TEST_F(VolumesInterface, TheTemplatesEqualOutlinesLineTurnedOn) {
    prepare();
    const fs::path param = book / "param_T1.txt";
    std::vector<std::string> params = utf8_records(param);
    const auto line = std::find_if(params.begin(), params.end(), [](const std::string& l) {
        return l.starts_with(" // vol_equal_bookmarks=yes");
    });
    ASSERT_NE(line, params.end()) << joined(params);
    line->erase(1, 3);
    write_text(param, params);
    // Job 3 with "Внедряем Bookmarks.", the editor's closing pause, all volumes.
    run({"1069", "", "1037", "", param.string(), "content_T1.txt", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("Error convert number")) << report();
    const std::string outline = testing::read_bytes(book / "bookmarks.htm");
    EXPECT_NE(outline.find("<a href=\"T2.djvu#0004\">"), std::string::npos) << outline;
    for (const char* v : {"01", "02", "03"})
        EXPECT_EQ(testing::read_bytes(book / ("bookmarks_" + std::string(v) + ".htm")), outline) << v;
    const std::string text = testing::outline_text(testing::read_djvu_outline(books / "T2.new.djvu"));
    EXPECT_NE(text.find("Глава 3. Цветы      II, 3 -> T2.djvu#4"), std::string::npos) << text;
}

// A volume whose file the parameter file does not name would get page links
// and a start-page entry that open no file ("../"): the build stops before any
// page, naming the parameter file, the line to mend and the volume.
struct UnnamedVolumeCase {
    const char* what;
    const char* names;  // the volume_name_list= line, "" for none; "above" moves it above volumes=
    int line;           // the line named with the parameter file: 0 none, -1 the list's own
    std::string said;   // UTF-8
};

TEST_F(VolumesInterface, AVolumeWithoutItsFileNameStopsTheBuild) {
    prepare();
    const fs::path param = book / "param_T1.txt";
    const std::vector<std::string> original = utf8_records(param);
    const auto names_at = std::find_if(original.begin(), original.end(), [](const std::string& l) {
        return l.find("volume_name_list=") != std::string::npos;
    });
    ASSERT_NE(names_at, original.end()) << utf8_text(param);
    const int names_line = static_cast<int>(names_at - original.begin()) + 1;
    const UnnamedVolumeCase cases[] = {
        {"an empty entry", " volume_name_list=T1.djvu,,T3.djvu", -1, " в volume_name_list= нет имени файла тома 2."},
        {"a blank middle entry", " volume_name_list=T1.djvu, ,T3.djvu", -1,
         " в volume_name_list= нет имени файла тома 2."},
        {"an empty last entry", " volume_name_list=T1.djvu,T2.djvu,,", -1,
         " в volume_name_list= нет имени файла тома 3."},
        {"no list", "", 0, " volumes=3, но нет строки volume_name_list= с именами файлов томов."},
        // volumes= blanks the names as the reader's rule has it; the line read
        // for nothing is named first.
        {"the list above volumes=", "above", 1, " в volume_name_list= нет имени файла тома 1."},
    };
    for (const UnnamedVolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = original;
        const auto at = lines.begin() + (names_line - 1);
        if (std::string(c.names) == "above") {
            const std::string moved = *at;
            lines.erase(at);
            lines.insert(lines.begin(), moved);
        } else if (*c.names == '\0') {
            lines.erase(at);
        } else {
            *at = c.names;
        }
        write_text(param, lines);
        const std::map<std::string, std::size_t> before = files_below(dir.path());
        run({"1074", "", "", "", "", ""});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_EQ(files_below(dir.path()), before) << "nothing is written before the refusal";
        const int line = c.line < 0 ? names_line : c.line;
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() +
                                 (line > 0 ? ", строка " + std::to_string(line) : std::string()) + ":"))
            << report();
        EXPECT_TRUE(said_wrapped(c.said)) << report();
        if (std::string(c.names) == "above") {
            EXPECT_TRUE(said_wrapped("Строка 1: volume_name_list= выше volumes= , имена томов стерты.")) << report();
        }
        EXPECT_FALSE(fs::exists(book / "Init_T1.djvu.htm"));
        EXPECT_FALSE(fs::exists(book / "R_d_content_T1.htm"));
    }
}

// A link line of the contents into a volume's file, its address attribute
// written in small letters or in capitals: in that volume's own outline the
// address becomes a page of the file itself, in the other volumes' outlines
// it keeps the file's name, and the outline embedded in volume 1 leads to
// the page there.
TEST_F(VolumesInterface, ALinkIntoAVolumesOwnFileInEitherCaseBecomesALinkWithinIt) {
    prepare();
    write_text(book / "content_T1.txt",
               {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Деревья I, 2",
                " <a href='T1.djvu#0005'>Ссылка малая</a>", " <a HREF='T1.djvu#0006'>Ссылка большая</a>",
                " Том II II, 1", " Глава 3. Цветы II, 3", " // @"});
    // Dialog 109 with "Внедряем Bookmarks.", the editor's pause, all volumes.
    run({"1074", "", "1036", "", "", "a", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const auto holds_item = [](const fs::path& outline, const std::string& start) {
        const std::vector<std::string> records = utf8_records(outline);
        return std::any_of(records.begin(), records.end(), [&](const std::string& r) { return r.starts_with(start); });
    };
    for (const auto& [attribute, page] : {std::pair{"href", "0005"}, std::pair{"HREF", "0006"}}) {
        SCOPED_TRACE(attribute);
        EXPECT_TRUE(holds_item(book / "bookmarks_01.htm", std::string(" <li><a ") + attribute + "=\"#" + page + "\">"))
            << utf8_text(book / "bookmarks_01.htm");
        for (const char* other : {"bookmarks_02.htm", "bookmarks_03.htm"})
            EXPECT_TRUE(holds_item(book / other, std::string(" <li><a ") + attribute + "=\"T1.djvu#" + page + "\">"))
                << utf8_text(book / other);
    }
    const std::string text = testing::outline_text(testing::read_djvu_outline(books / "T1.new.djvu"));
    EXPECT_NE(text.find("-> #5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("-> #6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("T1.djvu#"), std::string::npos) << text;
}

}  // namespace
}  // namespace quillary::e2e::job23
