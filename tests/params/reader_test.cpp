// The parameter file reader: which lines set which values.
#include <sys/stat.h>

#include "params_fixture.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"

namespace quillary::params {
namespace {

using Get = std::function<std::string(const BookParameters&)>;

std::string n(int v) { return std::to_string(v); }
std::string table(const PageTable& t) {
    std::string s;
    for (const PageRow& r : t) s += "(" + n(r.first) + "," + n(r.last) + "," + n(r.value) + ")";
    return s;
}

struct ReaderCase {
    const char* what;
    std::vector<std::string> lines;  // UTF-8
    Get get;
    std::string expected;
};

const Get locate = [](const BookParameters& b) { return std::string(place_word(b.Locate_doc)); };
const Get bookmarks = [](const BookParameters& b) { return n(bookmarks_number(b.bookmarks)); };
const Get charset = [](const BookParameters& b) { return std::string(charset_word(b.index_charset)); };
const Get index_type = [](const BookParameters& b) { return std::string(index_type_word(b.index_type)); };
const Get layout = [](const BookParameters& b) { return n(document_type_number(b.document_type)); };
const Get last_number = [](const BookParameters& b) { return n(b.Last_number); };
const Get hash_number = [](const BookParameters& b) { return n(b.hash_number) + n(b.Last_number); };
const Get shift = [](const BookParameters& b) { return table(b.shift_table); };
const Get convert = [](const BookParameters& b) { return n(b.convert_string_of_index); };
const Get leadering = [](const BookParameters& b) { return n(b.remove_leadering); };
const Get spread = [](const BookParameters& b) { return n(b.spread); };
const Get two_page = [](const BookParameters& b) { return n(b.two_page); };
const Get document = [](const BookParameters& b) { return b.document.extension(); };
const Get names = [](const BookParameters& b) {
    return b.volume_name_list[0] + "|" + b.volume_name_list[1] + "|" + b.volume_name_list[2];
};
const Get path_cont = [](const BookParameters& b) { return b.path_cont + "|" + b.index_page_naming; };

const ReaderCase kCases[] = {
    {"no file lines: defaults", {}, shift, "(0,10000,0)"},
    {"comment lines only", {"// bookmarks=0", " // shift=5"}, bookmarks, "1"},
    {"\"// \" after one character is a comment", {"x// Last_number=yes"}, last_number, "0"},
    {"\"// \" after two characters is a key line", {"xy// Last_number=yes"}, last_number, "1"},
    {"Locate_doc=remoute", {"Locate_doc=remoute"}, locate, "remoute"},
    {"locate_doc=local after remoute", {"Locate_doc=remoute", "locate_doc=local"}, locate, "local  "},
    {"Locate_doc in capitals is no key", {"Locate_doc=remoute", "Locate_doc=LOCAL"}, locate, "remoute"},
    {"Vol_equal_bookmarks leaves bookmarks", {"bookmarks=0", "Vol_equal_bookmarks=yes"},
     [](const BookParameters& b) { return n(b.Vol_equal_bookmarks) + n(bookmarks_number(b.bookmarks)); }, "10"},
    // The spelling of job 1's templates, turned on by deleting its "// ".
    {"vol_equal_bookmarks in lower case leaves bookmarks", {"bookmarks=0", " vol_equal_bookmarks=yes"},
     [](const BookParameters& b) { return n(b.Vol_equal_bookmarks) + n(bookmarks_number(b.bookmarks)); }, "10"},
    {"bookmarks= after vol_equal_bookmarks= on one line", {"vol_equal_bookmarks=yes bookmarks=0"},
     [](const BookParameters& b) { return n(b.Vol_equal_bookmarks) + n(bookmarks_number(b.bookmarks)); }, "10"},
    {"bookmarks= number", {" bookmarks=  0 "}, bookmarks, "0"},
    {"first path_cont wins", {"path_cont=a.txt", "path_cont=b.txt"}, path_cont, "a.txt|Index    "},
    {"no path_cont: name_base naming", {"bookmarks=1"}, path_cont, "|name_base"},
    {"last path_index wins", {"path_index=a.txt", "path_index=b.txt"},
     [](const BookParameters& b) { return b.path_index; }, "b.txt"},
    {"after_number_minus", {"after_number_minus=yes"}, [](const BookParameters& b) { return n(b.after_number_minus); },
     "1"},
    {"image moves one way", {"image=png", "image=gif"}, [](const BookParameters& b) { return b.image; }, "gif"},
    {"Document=pdf", {"Document=pdf"}, document, ".pdf "},
    {"document=.pdf is no key", {"document=.pdf "}, document, ".djvu"},
    {"Format_doc=indirect", {"format_doc=indirect"}, [](const BookParameters& b) { return std::string(format_word(b.Format_doc)); },
     "indirect"},
    {"Format_doc=bundle is no key", {"Format_doc=bundle"}, [](const BookParameters& b) { return std::string(format_word(b.Format_doc)); },
     "        "},
    {"Last_number clears hash_number", {"#_number=yes", "Last_number=yes"}, hash_number, "01"},
    {"#_number in column 1", {"Last_number=yes", "#_number=yes"}, hash_number, "10"},
    {"#_number in column 2 is no key", {" #_number=yes"}, hash_number, "00"},
    {"Write_downlist", {"Write_downlist=yes"}, [](const BookParameters& b) { return n(b.Write_downlist); }, "1"},
    {"one convert marker line", {"convert_string_of_index=yes"}, convert, "1"},
    {"two convert marker lines still mark the step done",
     {"convert_string_of_index=yes", "convert_string_of_index=yes"}, convert, "1"},
    {"three remove_leadering lines", {"remove_leadering=yes", " remove_leadering=yes", "remove_leadering=yes"},
     leadering, "1"},
    {"a marker line without yes", {"remove_leadering=no"}, leadering, "0"},
    {"content_structure=0", {"content_structure=0"}, [](const BookParameters& b) { return n(b.content_structure); },
     "0"},
    {"structure_type=1", {"structure_type=1"}, [](const BookParameters& b) { return n(b.structure_type); }, "1"},
    {"index_charset=RUS", {"index_charset=RUS"}, charset, "rus"},
    {"index_charset=Eng is no key", {"index_charset=Eng"}, charset, "   "},
    {"volumes=0 still sets index_type", {"volumes=0"},
     [](const BookParameters& b) { return n(b.volumes) + index_type(b); }, "0set"},
    {"index_type=SET", {"index_type=SET"}, index_type, "set"},
    {"volume names after volumes=", {"volumes=3", "volume_name_list=a.djvu, b.djvu,c.djvu"}, names,
     "a.djvu| b.djvu|c.djvu"},
    {"volumes= after the names blanks them", {"volumes=2", "volume_name_list=a.djvu,b.djvu", "volumes=2"}, names,
     "||"},
    {"one volume keeps the first name only", {"volumes=1", "volume_name_list=a.djvu,b.djvu"}, names, "a.djvu||"},
    {"volume_name_base= sets name_base", {"volume_name_base=Kniga_1"},
     [](const BookParameters& b) { return b.name_base; }, "Kniga_1"},
    {"call_page=onMouseOver", {"call_page=onMouseOver"}, [](const BookParameters& b) { return n(b.call_page); },
     "2"},
    {"font=Courier New", {"font=Courier New"}, [](const BookParameters& b) { return n(b.font); }, "1"},
    {"font=Courier new", {"font=Courier new"}, [](const BookParameters& b) { return n(b.font); }, "1"},
    {"font=courier new", {"font=courier new"}, [](const BookParameters& b) { return n(b.font); }, "1"},
    {"font=Courier alone is no key", {"font=Courier"}, [](const BookParameters& b) { return n(b.font); }, "0"},
    {"book file .DJVU", {"document=pdf", "file_name_book_djvu=BOOK.DJVU"}, document, ".djvu"},
    {"book file .pdf", {"file_name_book_djvu=my book.pdf"}, document, ".pdf "},
    {"spread=yes", {"spread=yes"}, spread, "1"},
    {"spread=no after YES", {"spread=YES", "spread=no"}, spread, "0"},
    {"two_page=YES", {"two_page=YES"}, two_page, "1"},
    {"two_pages= is no key", {"two_pages=yes"}, two_page, "0"},
    {"displacement", {"displacement= -3"}, [](const BookParameters& b) { return n(b.displacement); }, "-3"},
    {"size_of_bookmark_block", {"size_of_bookmark_block=120"},
     [](const BookParameters& b) { return n(b.size_of_bookmark_block); }, "120"},
    {"the maximum number of pages", {"the maximum number of pages=640"},
     [](const BookParameters& b) { return n(b.maximum_number_of_pages); }, "640"},
    {"document_type", {"document_type=3"}, layout, "3"},
    {"content_suppl", {"content_suppl=2"}, [](const BookParameters& b) { return n(b.content_suppl); }, "2"},
    {"content_supl= is no key", {"content_supl=2"}, [](const BookParameters& b) { return n(b.content_suppl); }, "0"},
    {"shift= in column 2", {" shift=5"}, shift, "(0,10000,5)"},
    {"shift= in column 3 is no key", {"  shift=5"}, shift, "(0,10000,0)"},
    {"empty shift= value", {"shift=5", "shift=   "}, shift, "(0,10000,0)"},
    {"shift_mode with a single word changes nothing", {"shift_mode=spread"},
     [](const BookParameters& b) { return table(b.shift_mode_table); }, ""},
    {"several keys on one line", {"Locate_doc=remoute image=png two_page=yes"},
     [](const BookParameters& b) { return std::string(place_word(b.Locate_doc)) + b.image + n(b.two_page); }, "remoutepng1"},
    {"form_Line_of_Library is no key", {"form_Line_of_Library=yes"}, bookmarks, "1"},
    {"a catalog's padded lines", {"shift=          ", "document_type=1     ", "bookmarks=1    "},
     [](const BookParameters& b) { return table(b.shift_table) + layout(b); }, "(0,10000,0)1"},
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.what; }

class ReaderTable : public ParamsTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderTable, GivesTheValue) {
    const ReaderCase& c = GetParam();
    ASSERT_EQ(stop_of([&] { read(c.lines); }), std::nullopt) << c.what << "\n" << console_text();
    EXPECT_EQ(c.get(book()), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, ReaderTable, ::testing::ValuesIn(kCases));

// The keys read into enums: each line gives the value the program asks by
// name, and the value gives back the word or number the file writes.
TEST_F(ParamsTest, TypedKeysAreReadIntoTheirValuesAndWrittenBack) {
    struct Case {
        std::vector<std::string> lines;
        DocumentType layout;
        IndexCharset charset;
        Bookmarks bookmarks;
        const char* written;  // number, charset word, number
    };
    const Case cases[] = {
        {{"document_type=1", "index_charset=eng", "bookmarks=0"}, DocumentType::contents_only, IndexCharset::eng,
         Bookmarks::none, "1|eng|0"},
        {{"document_type=2", "index_charset=RUS", "bookmarks=1"}, DocumentType::index_file, IndexCharset::rus,
         Bookmarks::outline, "2|rus|1"},
        {{"document_type=3", "index_charset=all", "bookmarks=2"}, DocumentType::letter_set, IndexCharset::all,
         Bookmarks::structure_only, "3|all|2"},
        {{"document_type=4"}, DocumentType::volumes_letter_set, IndexCharset::unset, Bookmarks::outline, "4|   |1"},
        // A number that names no layout or mode is kept as read, and is none of them.
        {{"document_type=7", "bookmarks=5"}, document_type_of(7), IndexCharset::unset, bookmarks_of(5), "7|   |5"},
    };
    for (const Case& c : cases) {
        quillary::testing::reset_all_areas();
        ASSERT_EQ(stop_of([&] { read(c.lines); }), std::nullopt) << c.lines[0] << "\n" << console_text();
        const BookParameters& b = book();
        EXPECT_EQ(b.document_type, c.layout) << c.lines[0];
        EXPECT_EQ(b.index_charset, c.charset) << c.lines[0];
        EXPECT_EQ(b.bookmarks, c.bookmarks) << c.lines[0];
        EXPECT_EQ(b.makes_outline(), c.bookmarks == Bookmarks::outline) << c.lines[0];
        const std::string written = n(document_type_number(b.document_type)) + "|" +
                                    std::string(charset_word(b.index_charset)) + "|" + n(bookmarks_number(b.bookmarks));
        EXPECT_EQ(written, c.written) << c.lines[0];
    }
}

TEST_F(ParamsTest, ReturnsTheLastIndexNameAndTheBookName) {
    const ParameterFileNames got =
        read({"file_name_index=a_index.txt", "file_name_book_djvu=kniga.djvu", "file_name_index= b_index.txt"});
    EXPECT_EQ(got.file_name_index, " b_index.txt");
    EXPECT_EQ(got.file_name_book_djvu, "kniga.djvu");
    const ParameterFileNames none = read({"bookmarks=1"});
    EXPECT_FALSE(none.file_name_index.has_value());
    EXPECT_FALSE(none.file_name_book_djvu.has_value());
}

TEST_F(ParamsTest, TakesThePathWithOrWithoutQuotes) {
    const std::string path = write_param({"Locate_doc=remoute"});
    GET_PARAMETERS("\"" + path + "\"");
    EXPECT_EQ(params::place_word(book().Locate_doc), "remoute");
}

TEST_F(ParamsTest, TheCatalogsOwnParameterFileIsReadAsWritten) {
    auto padded = [](std::string s, std::size_t width) {
        s.resize(std::max(width, s.size()), ' ');
        return s;
    };
    const ParameterFileNames got = read({
        padded("file_name_book_djvu=Catalog_Library.pdf", 99),
        padded("path_cont=/lib/Catalog_Library_p/content_Catalog_Library_p.txt", 255),
        "displacement=0", "Last_number=yes ", "shift= ", "form_Line_of_Library=yes ", "remove_leadering=yes ",
        padded("name_base=Catalog_Library_p", 80), "document_type=1 ", "bookmarks=1 ",
        padded("Link_to_Catalog=Catalog_Library.pdf", 99), "document=.pdf ", "Locate_doc=local ",
        "Format_doc=bundled "});
    const BookParameters& b = book();
    EXPECT_EQ(got.file_name_book_djvu, "Catalog_Library.pdf");
    EXPECT_EQ(b.document.extension(), ".pdf ");
    EXPECT_EQ(b.path_cont, "/lib/Catalog_Library_p/content_Catalog_Library_p.txt");
    EXPECT_EQ(b.displacement, 0);
    EXPECT_EQ(b.Last_number, 1);
    EXPECT_EQ(b.shift_table, rows({{0, 10000, 0}}));
    EXPECT_TRUE(b.remove_leadering);
    EXPECT_EQ(b.name_base, "Catalog_Library_p");
    EXPECT_EQ(b.document_type, DocumentType::contents_only);
    EXPECT_EQ(b.bookmarks, Bookmarks::outline);
    EXPECT_EQ(b.catalog_link_on, 1);
    EXPECT_EQ(b.Link_to_Catalog, "Catalog_Library.pdf");
    EXPECT_EQ(params::place_word(b.Locate_doc), "local  ");
    EXPECT_EQ(params::format_word(b.Format_doc), "bundled ");
}

TEST_F(ParamsTest, ACyrillicPathIsOpenedAsItStands) {
    // The path is windows-1251 already; it must not pass a console-code-page conversion.
    const std::string folder = dir_.str() + "/" + platform::utf8_to_cp1251("Книги");
    std::filesystem::create_directory(platform::fs_path(folder));
    const std::string path = folder + "/param_book.txt";
    platform::write_file(path, "Locate_doc=remoute\n");
    GET_PARAMETERS("\"" + path + "\"");
    EXPECT_EQ(params::place_word(book().Locate_doc), "remoute");
    EXPECT_EQ(GET_SHIFT(path), 0);
}

TEST_F(ParamsTest, MarkersReadOverTheCallersPresetStayDone) {
    book().convert_string_of_index = true;
    read({"convert_string_of_index=yes"});
    EXPECT_TRUE(book().convert_string_of_index);
}

struct StopCase {
    const char* what;
    std::vector<std::string> lines;
    std::string shown;  // UTF-8 text the console shows
};

const StopCase kStops[] = {
    {"a remark behind a number", {"bookmarks=1 // outline"}, "Error convert number in integer function xo_number"},
    {"letters in a number", {"displacement=abc"}, "Error convert number"},
    {"a shift of seven digits", {"shift=1234567"}, "Значение длиннее шести символов: 1234567"},
    {"a block size of seven characters", {"size_of_bookmark_block=  +12345 6"}, "Значение длиннее шести символов: +12345 6"},
    {"an empty book file name", {"file_name_book_djvu=   "}, "Пусто в имени файла книги"},
    {"another extension", {"file_name_book_djvu=kniga.djvu.bak"}, "file extension=.bak"},
    {"lone carriage returns inside the book line", {"file_name_book_djvu=kniga.djvu\r index_charset=rus\r name_base=kniga"},
     "Имя файла книги содержит символ возврата каретки (CR)"},
    {"a volume count above 20", {"volumes=21"}, "число томов должно быть от 0 до 20"},
    {"a single quote in Link_to_Catalog", {"Link_to_Catalog=\"Catalog.djvu"}, "О ш и б о ч н о е задание"},
    {"three names for three volumes missing", {"volumes=3", "volume_name_list=a.djvu,b.djvu"},
     "name_volumes  .lt. volumes"},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class ReaderStops : public ParamsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReaderStops, StopsWithTheMessage) {
    const StopCase& c = GetParam();
    EXPECT_EQ(stop_of([&] { read(c.lines); }), platform::ExitStatus::error) << c.what;
    EXPECT_NE(console_text().find(c.shown), std::string::npos) << c.what << "\n" << console_text();
}

INSTANTIATE_TEST_SUITE_P(Lines, ReaderStops, ::testing::ValuesIn(kStops));

TEST_F(ParamsTest, AMissingFileStopsAndIsNotCreated) {
    const std::string path = dir_.file("param_none.txt");
    EXPECT_EQ(stop_of([&] { GET_PARAMETERS(path); }), platform::ExitStatus::error);
    EXPECT_NE(console_text().find("param_none.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A named pipe or a folder in the parameter file's place is named for what
// it is, never opened (a pipe would wait for a writer), never taken for missing.
TEST_F(ParamsTest, ANamedPipeOrAFolderIsNoParameterFile) {
    const std::string pipe = dir_.file("param_pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = dir_.file("param_folder.txt");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {pipe, folder}) {
        console_.clear();
        EXPECT_EQ(stop_of([&] { GET_PARAMETERS(path); }), platform::ExitStatus::error);
        EXPECT_NE(console_text().find("Файл параметров книги - не обычный файл (папка, канал или устройство):"),
                  std::string::npos)
            << console_text();
        EXPECT_NE(console_text().find(path), std::string::npos);
        EXPECT_EQ(console_text().find("Не найден файл параметров"), std::string::npos);
    }
}

TEST_F(ParamsTest, GetShiftReadsOnlyItsKeys) {
    const std::string path = write_param({"Locate_doc=remoute", "volumes=2", "volume_name_list=a.djvu,b.djvu",
                                          "name_base=kniga", "shift={(0,16,5),(17,791,6)}", "spread=yes"});
    EXPECT_EQ(GET_SHIFT(path), 5);
    EXPECT_EQ(params::place_word(book().Locate_doc), "local  ");
    EXPECT_EQ(book().volumes, 2);
    EXPECT_EQ(book().volume_name_list[1], "b.djvu");
    EXPECT_EQ(book().name_base, "kniga");
    EXPECT_EQ(book().spread, 1);
    EXPECT_EQ(book().shift_table, rows({{0, 16, 5}, {17, 791, 6}}));
}

TEST_F(ParamsTest, GetShiftShowsTheDefaultRowOfAnEmptyShift) {
    const std::string path = write_param({"shift=3", "shift="});
    EXPECT_EQ(GET_SHIFT(path), 0);
    EXPECT_NE(console_text().find("0  10000  0"), std::string::npos);
}

}  // namespace
}  // namespace quillary::params
