// Bad parameter files: unknown forms of the page-table keys, unbalanced
// brackets, volume tags beyond "volumes=", 10,000-character lines, binary
// bytes, an empty file, a missing one. Each is refused with a message that
// shows the file and the line at fault, with exit status 1 and every file of
// the book as it was; or, where the file only looks odd, the book is built.
#include "bad_input_support.hpp"
#include "job23_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

// The sample's parameter file with some of its lines replaced and others added.
std::string sample_param(const std::vector<std::string>& added, const std::string& dropped_key = "") {
    return example_edited("param_sample.txt",
                          [&](const std::string& line) -> std::optional<std::string> {
                              if (!dropped_key.empty() && line.find(dropped_key) != std::string::npos) return {};
                              return line;
                          }) +
           text_file(added);
}

std::string long_run(char c, std::size_t n) { return std::string(n, c); }

std::string binary_bytes() {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>((state >> 16) & 0xFF);
    }
    return bytes;
}

struct Case {
    const char* name;
    std::string param;               // the file's bytes
    std::vector<std::string> shown;  // UTF-8 texts the protocol shows (wrapped lines joined)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RefusedParameterFile : public BadInput, public ::testing::WithParamInterface<Case> {};

TEST_P(RefusedParameterFile, StopsWithItsMessageAndChangesNothing) {
    const Case& c = GetParam();
    const fs::path folder = book("sample", c.param);
    const auto before = snapshot(books / "sample");
    const std::string book_bytes = testing::read_bytes(books / "sample.djvu");
    const std::string param = (folder / "param_sample.txt").string();
    run(job3() + std::vector<std::string>{param} + empties(3));
    expect_refused();
    for (const std::string& text : c.shown) EXPECT_TRUE(said_wrapped(text)) << text << "\n" << report();
    EXPECT_TRUE(said_wrapped(param)) << "the message names the parameter file\n" << report();
    EXPECT_EQ(snapshot(books / "sample"), before);
    EXPECT_EQ(testing::read_bytes(books / "sample.djvu"), book_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedParameterFile,
    ::testing::Values(
        // The line at fault is shown (as the reader has it), and the file.
        Case{"ShiftOfLetters", sample_param({" shift=abc"}, "shift="), {"shift=abc", "XO_NUMBER"}},
        Case{"ShiftListWithALetter", sample_param({" shift={(0,16,5),(17,79a,6)}"}, "shift="),
             {"shift={(0,16,5),(17,79a", "XO_NUMBER"}},
        Case{"ShiftListOfOneNumber", sample_param({" shift={5}"}, "shift="), {"shift={5}"}},
        Case{"UnbalancedShiftList", sample_param({" shift={(1,10,2),(11,900,3)"}, "shift="),
             {"shift={(1,10,2),(11,900,3)", "Нeт  пары скобок\")}\""}},
        Case{"UnbalancedUnnumberedPages", sample_param({" not_numbered_pages=(120,4),(300,2"}),
             {"(120,4),(300,2", "неравенство числа скобок"}},
        Case{"UnbalancedSpreadModes", sample_param({" shift_mode={(1,10,norm),(11,20,spread)"}),
             {"shift_mode={(1,10,0),(11,20,1)", "Нeт  пары скобок\")}\""}},
        Case{"VolumeTagBeyondVolumes", sample_param({" volumes=2", " volume_name_list=a.djvu,b.djvu", " shift=IV,5"}),
             {"shift=IV,5", "строка называет том, которого в книге нет"}},
        Case{"VolumesBeyondTwenty", sample_param({" volumes=25"}), {"volumes=25", "число томов должно быть от 0 до 20"}},
        // Binary data is no text: refused as such before it is read.
        Case{"BinaryBytes", binary_bytes(),
             {"это не текст: в нем есть нулевые байты", "Ожидался файл параметров: текст в кодировке windows-1251."}},
        Case{"EmptyFile", "", {"В файле параметров нет имени файла книги"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A missing parameter file is said by name and asked again; nothing is created.
TEST_F(BadInput, MissingParameterFile) {
    fs::create_directories(books / "sample");
    const std::string param = (books / "sample" / "param_sample.txt").string();
    run(job3() + std::vector<std::string>{param} + empties(3));
    expect_sound();
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("Файл не найден: " + param)) << report();
    EXPECT_TRUE(said_wrapped(" Не выбран файл параметров. Работа программы завершена.")) << report();
    EXPECT_FALSE(fs::exists(param));
    EXPECT_FALSE(fs::exists(books / "Path_to_param.dat"));
}

// A folder where the parameter file should be: it cannot be read as one.
TEST_F(BadInput, FolderInPlaceOfTheParameterFile) {
    fs::create_directories(books / "sample" / "param_sample.txt");
    const std::string param = (books / "sample" / "param_sample.txt").string();
    run(job3() + std::vector<std::string>{param} + empties(3));
    expect_refused();
    EXPECT_TRUE(said_wrapped(param)) << report();
}

// A parameter file without read permission is reported, never taken as missing.
TEST_F(BadInput, UnreadableParameterFile) {
    if (!meet_file_permissions()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const fs::path folder = book("sample", example("param_sample.txt"));
    fs::permissions(folder / "param_sample.txt", fs::perms::none);
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string()} + empties(3));
    expect_refused();
    EXPECT_TRUE(said_wrapped((folder / "param_sample.txt").string())) << report();
}

// Lines that only look odd: a 10,000-character comment, blanks and a
// carriage return around the values, an unknown key; and the same file with
// old Macintosh line ends (a lone carriage return ends each line). The book is
// built, and its links follow the values.
TEST_F(BadInput, OddButValidParameterLinesBuildTheBook) {
    const std::string param = sample_param({"// " + long_run('x', 10000), " unknown_key=value", ""});
    for (const std::string line_end : {"\r\n", "\r"}) {
        SCOPED_TRACE(line_end == "\r" ? "lone CR" : "CR LF");
        std::string ended;
        for (char ch : param) ended += ch == '\n' ? line_end : std::string(1, ch);
        fs::remove_all(books / "sample");
        const fs::path folder = book("sample", ended);
        run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt",
                                             "index_sample.txt"} + empties(3));
        expect_sound();
        EXPECT_EQ(last.status, 0) << report();
        // The values before the carriage returns hold: the bundled local book
        // gets its script links, every one at the printed number plus shift=2.
        for (const auto& [page, count] :
             {std::pair{"R_d_content_sample.htm", 15u}, std::pair{"R_d_index_sample.htm", 26u}}) {
            const std::vector<job23::ScriptLink> links = job23::script_links(testing::read_bytes(folder / page));
            EXPECT_EQ(links.size(), count) << page;
            for (const job23::ScriptLink& l : links)
                EXPECT_EQ(l.file_page, l.printed + 2) << page << " printed " << l.printed;
        }
    }
}

// A shift of seven digits, or of 10,000, does not fit the six-character
// number field: it is refused naming its line (read from its first six,
// shift=1234567 would map with 123456 and every link would miss).
TEST_F(BadInput, OverlongShiftIsRefusedWithItsLine) {
    for (const std::string& shift : {std::string("1234567"), long_run('7', 10000)}) {
        SCOPED_TRACE(shift.size());
        fs::remove_all(books / "sample");
        const fs::path folder = book("sample", sample_param({" shift=" + shift}, "shift="));
        const std::string param = testing::read_bytes(folder / "param_sample.txt");
        run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string()} + empties(5));
        expect_refused();
        EXPECT_TRUE(said_wrapped("Значение длиннее шести символов: " + shift.substr(0, 7))) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + (folder / "param_sample.txt").string() + ", строка "))
            << report();
        EXPECT_FALSE(fs::exists(folder / "R_d_content_sample.htm"));
        EXPECT_EQ(testing::read_bytes(folder / "param_sample.txt"), param);
    }
}

// A book file name of 10,000 characters: no file of that name can be beside
// the interface folder (nor the pages named after it be made); the run stops
// naming it, and the book file stays as it was.
TEST_F(BadInput, TenThousandCharacterBookName) {
    const std::string name = long_run('y', 10000) + ".djvu";
    const fs::path folder = book("sample", sample_param({" file_name_book_djvu=" + name}, "file_name_book_djvu="));
    const std::string book_bytes = testing::read_bytes(books / "sample.djvu");
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt",
                                         "index_sample.txt"} + empties(3));
    expect_refused();
    EXPECT_NE((last.out + last.err).find("yyyyyyyy"), std::string::npos) << "the message names the file\n" << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.djvu"), book_bytes);
}

}  // namespace
}  // namespace quillary::e2e::bad_input
