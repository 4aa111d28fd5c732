// Job 3 on books whose one-file subject index is pasted raw, through the real
// quillary binary: the repair of the index text keeps every term line of the
// user's text (or stops the run, naming the lines it would lose, the index as
// it was), and the index page links each term's own pages.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// A page link of the index page: the printed number and its volume (0 for a
// book of one volume).
struct Link {
    int printed;
    int volume;
    bool operator==(const Link&) const = default;
};
void PrintTo(const Link& l, std::ostream* os) { *os << l.printed << " (volume " << l.volume << ")"; }

// The page links of each line of a page that holds `term`, in order.
std::vector<Link> links_of(const fs::path& page, const std::string& term) {
    std::vector<Link> out;
    for (const std::string& r : utf8_records(page)) {
        if (r.find(term) == std::string::npos) continue;
        for (const ScriptLink& l : script_links(platform::utf8_to_cp1251(r)))
            out.push_back({l.printed, l.volume.empty() ? 0 : std::stoi(l.volume)});
    }
    return out;
}

// The lines of a text without leading and trailing blanks, the empty ones left out.
std::vector<std::string> trimmed_lines(const fs::path& file) {
    std::vector<std::string> out;
    for (const std::string& r : utf8_records(file)) {
        const std::size_t first = r.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        out.push_back(r.substr(first, r.find_last_not_of(' ') - first + 1));
    }
    return out;
}

bool holds_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class IndexRepairRun : public InterfaceRun {
protected:
    // The book "T1" of two DjVu volumes of twelve pages, each shifted by 3
    // (the highest page its texts link, I, 8, is file page 11), whose index,
    // not yet repaired, is `index`.
    void two_volumes(const std::vector<std::string>& index) {
        root = "T1";
        testing::make_djvu_book(books / "T1.djvu", std::vector<testing::PageText>(12));
        testing::make_djvu_book(books / "T2.djvu", std::vector<testing::PageText>(12));
        write_text(param_file(), {" file_name_book_djvu=T1.djvu", "volumes= 2", " volume_name_list=T1.djvu,T2.djvu",
                                  " file_name_index=index_T1.txt", " index_charset=rus", " name_base=T1",
                                  " document_type=2", " bookmarks=1", " Locate_doc=local", " Format_doc=bundled",
                                  "remove_leadering=yes", " shift=I,3", " shift=II,3"});
        write_text(folder() / "content_T1.txt",
                   {" <h4>Алгебра и геометрия</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Числа I, 2",
                    " Том II II, 1", " Глава 2. Фигуры II, 3", " // @"});
        write_text(index_file(), index);
    }
    // The book "one" of one DjVu volume of 20 pages (shift=1), whose index, not
    // yet repaired, is `index`. The contents still goes through the editor,
    // which finds there the page where the index begins: 16.
    void one_volume(const std::vector<std::string>& index) {
        root = "one";
        write_one_volume_book(books, root, false, 20, false,
                              {"<h4>Справочник</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Глава 1. Операторы 4",
                               "Предметный указатель 16", "// @"});
        std::vector<std::string> params = utf8_records(param_file());
        std::replace(params.begin(), params.end(), std::string(" document_type=1"), std::string(" document_type=2"));
        params.push_back(" file_name_index=index_one.txt");
        write_text(param_file(), params);
        write_text(index_file(), index);
    }
    fs::path folder() const { return books / root; }
    fs::path param_file() const { return folder() / ("param_" + root + ".txt"); }
    fs::path index_file() const { return folder() / ("index_" + root + ".txt"); }
    fs::path index_page() const { return folder() / ("R_d_index_" + root + ".htm"); }

    // Job 3: the parameter file, the contents (and the editor's closing pause,
    // for the book of one volume) and the index chosen by name, then Enter at
    // every pause.
    testing::BinaryRun job3() {
        std::vector<std::string> answers = {"1069", "", "", param_file().string(), "content_" + root + ".txt"};
        if (root == "one") answers.emplace_back("");
        answers.push_back("index_" + root + ".txt");
        answers.resize(answers.size() + 12);
        return run(answers);
    }

    std::string root;
};

// A page list that runs on to the next line with a volume tag joins its term,
// and each page links into its own volume; a term that begins with a number
// keeps that number as its own, not as a page of the line before's volume.
TEST_F(IndexRepairRun, APageListContinuedWithAVolumeTagJoinsItsTerm) {
    two_volumes({" Алгебра I, 5, 7", "   II, 2, 4", " Базис II, 3", " 1812 год I, 8", " Вектор I,", " 6; II, 7"});
    job3();
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> index = trimmed_lines(index_file());
    EXPECT_TRUE(holds_line(index, "Алгебра I, 5, 7 II, 2, 4")) << utf8_text(index_file());
    EXPECT_TRUE(holds_line(index, "Базис II, 3")) << utf8_text(index_file());
    EXPECT_TRUE(holds_line(index, "Вектор I, 6; II, 7")) << utf8_text(index_file());
    EXPECT_NE(utf8_text(param_file()).find("convert_string_of_index=yes"), std::string::npos);
    EXPECT_EQ(links_of(index_page(), "Алгебра"), (std::vector<Link>{{5, 1}, {7, 1}, {2, 2}, {4, 2}}));
    EXPECT_EQ(links_of(index_page(), "Базис"), (std::vector<Link>{{3, 2}}));
    EXPECT_EQ(links_of(index_page(), "Вектор"), (std::vector<Link>{{6, 1}, {7, 2}}));
    EXPECT_EQ(links_of(index_page(), " год"), (std::vector<Link>{{8, 1}}));
}

// A page list continued with its volume tags after a blank (the form in which
// a tag stands before the pages of its volume) joins its term as one after a
// comma does, the line's first pages in the volume of the line before; a term
// that begins with a numeral keeps its line.
TEST_F(IndexRepairRun, APageListContinuedWithVolumeTagsAfterABlankJoinsItsTerm) {
    two_volumes({" Алгебра I, 5", "   II, 2 I, 6", " Базис II, 3", " 4 I, 7", " 1941 год", " II, 1 I, 2",
                 " Вектор I, 1", " II, 5 II, 6", " II съезд I, 4"});
    job3();
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> index = trimmed_lines(index_file());
    for (const char* line : {"Алгебра I, 5 II, 2 I, 6", "Базис II, 3 4 I, 7", "1941 год II, 1 I, 2",
                             "Вектор I, 1 II, 5 II, 6", "II съезд I, 4"})
        EXPECT_TRUE(holds_line(index, line)) << line << "\n" << utf8_text(index_file());
    EXPECT_EQ(links_of(index_page(), "Алгебра"), (std::vector<Link>{{5, 1}, {2, 2}, {6, 1}}));
    EXPECT_EQ(links_of(index_page(), "Базис"), (std::vector<Link>{{3, 2}, {4, 2}, {7, 1}}));
    EXPECT_EQ(links_of(index_page(), " год"), (std::vector<Link>{{1, 2}, {2, 1}}));
    EXPECT_EQ(links_of(index_page(), "Вектор"), (std::vector<Link>{{1, 1}, {5, 2}, {6, 2}}));
    EXPECT_EQ(links_of(index_page(), "съезд"), (std::vector<Link>{{4, 1}}));
}

// A volume tag after a blank heads the pages after a comma ("12 II, 15");
// before a semicolon it heads nothing, and such a line is no page list that
// continues the term above: it keeps its line.
TEST_F(IndexRepairRun, ATagBeforeASemicolonIsNoContinuation) {
    two_volumes({" Алгебра I, 5", " 12 II; 15", " Базис II, 3"});
    job3();
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> index = trimmed_lines(index_file());
    EXPECT_TRUE(holds_line(index, "Алгебра I, 5")) << utf8_text(index_file());
    EXPECT_TRUE(holds_line(index, "Базис II, 3")) << utf8_text(index_file());
    EXPECT_EQ(links_of(index_page(), "Алгебра"), (std::vector<Link>{{5, 1}}));
}

// Terms of operators are terms, and a year with a word is a term, not a
// running head of the index (whose pages begin at 16): each keeps its line
// and its own pages.
TEST_F(IndexRepairRun, TermsWithoutLettersAndAYearWithAWordKeepTheirLines) {
    one_volume({"+-+, 1", "-, 2", "--, 3", "Алгебра, 5", "1812 год", "7, 9", "Предметный указатель 17", "Базис, 11"});
    job3();
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> index = trimmed_lines(index_file());
    for (const char* line : {"+-+, 1", "-, 2", "--, 3", "Алгебра, 5", "Базис, 11"})
        EXPECT_TRUE(holds_line(index, line)) << line << "\n" << utf8_text(index_file());
    // The year, beyond the index's first page, is marked as no page number.
    EXPECT_TRUE(holds_line(index, "1812' год 7, 9")) << utf8_text(index_file());
    EXPECT_EQ(utf8_text(index_file()).find("Предметный указатель 17"), std::string::npos)
        << "the running head is deleted\n" << utf8_text(index_file());
    EXPECT_EQ(links_of(index_page(), "+-+"), (std::vector<Link>{{1, 0}}));
    EXPECT_EQ(links_of(index_page(), "Алгебра"), (std::vector<Link>{{5, 0}}));
    EXPECT_EQ(links_of(index_page(), "--"), (std::vector<Link>{{3, 0}}));
    EXPECT_EQ(links_of(index_page(), " год"), (std::vector<Link>{{7, 0}, {9, 0}}));
}

// A repair that would leave a term line of the user's text in no line of its
// own stops the run with status 1, the index and the parameter file as they
// were, naming the line, even when a wrapped term joined to its pages would
// have made up the count.
TEST_F(IndexRepairRun, ALostTermLineStopsTheRunAndLeavesTheIndex) {
    std::string long_line = "Алгебра";
    for (int k = 0; k < 45; ++k) long_line += " слово";
    long_line += " я";
    for (int page = 1; page < 100; ++page) long_line += " " + std::to_string(page) + ",";
    one_volume({"Базис", "12, 15", long_line});
    const std::string index_before = testing::read_bytes(index_file());
    job3();
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped("после обработки в нем осталось бы 0 строк с терминами из 1.")) << report();
    EXPECT_TRUE(said_wrapped("Строка 3 \"Алгебра слово слово")) << report();
    EXPECT_TRUE(said_wrapped("она длиннее 300 знаков")) << report();
    EXPECT_EQ(testing::read_bytes(index_file()), index_before);
    EXPECT_EQ(utf8_text(param_file()).find("convert_string_of_index"), std::string::npos);
}

// A term line that the letter headings would drop ("// " in its first two
// columns) stops the run after the repair has passed: status 1, the index
// as it was, byte for byte, no repair marker in the parameter file, and no
// index page.
TEST_F(IndexRepairRun, ALaterRefusalLeavesTheIndexAsItWas) {
    for (const std::string& line : {std::string("Б// 7"), std::string(" Б// 7, 8")}) {
        SCOPED_TRACE(line);
        fs::remove_all(books);
        one_volume({"Алгебра", "5, 6", line, "Вектор, 9"});
        const std::string index_before = testing::read_bytes(index_file());
        job3();
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(said_wrapped("после обработки в нем осталось бы 2 строк с терминами из 3.")) << report();
        EXPECT_TRUE(said_wrapped("Файл оставлен без изменений")) << report();
        EXPECT_EQ(testing::read_bytes(index_file()), index_before) << utf8_text(index_file());
        EXPECT_EQ(utf8_text(param_file()).find("convert_string_of_index"), std::string::npos);
        EXPECT_FALSE(fs::exists(index_page())) << report();
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
