// Refusals that name what is at fault: a bad parameter file by its path and
// the number of the offending line (jobs 2 and 3), before the pause that ends
// the run; a damaged record of the parameter file's path by the record's own
// path.
#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

// The sample's parameter file without the lines holding `dropped_key`, with
// `added` (UTF-8) put before its line `at` (0-based, after the drop).
std::string edited_param(const std::string& dropped_key, std::size_t at, const std::vector<std::string>& added) {
    const std::string kept =
        example_edited("param_sample.txt", [&](const std::string& line) -> std::optional<std::string> {
            if (!dropped_key.empty() && line.find(dropped_key) != std::string::npos) return {};
            return line;
        });
    return inserted(kept, at, text_file(added));
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

struct PlaceCase {
    const char* name;
    std::string param;  // the file's bytes
    int line;           // the line the refusal names
    std::string shown;  // a UTF-8 text of the refusal's own messages
    std::string pause;  // the refusal's pause prompt
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const std::string kDefaultPause = "Пауза: Enter - продолжить, или введите команду";

class NamedParameterLine : public BadInput {
protected:
    // The refusal names the file and the line once, before its pause.
    void expect_named(const std::string& param, const PlaceCase& c) const {
        const std::string where = " Файл параметров " + param + ", строка " + std::to_string(c.line) + "\n";
        EXPECT_EQ(occurrences(last.out, where), 1u) << where << report();
        EXPECT_LT(last.out.find(where), last.out.rfind(c.pause)) << "named before the pause\n" << report();
        EXPECT_TRUE(said_wrapped(c.shown)) << c.shown << "\n" << report();
    }
};

class JobThreeRefusal : public NamedParameterLine, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(JobThreeRefusal, NamesTheFileAndTheLine) {
    const PlaceCase& c = GetParam();
    const fs::path folder = book("sample", c.param);
    const auto before = snapshot(books / "sample");
    const std::string param = (folder / "param_sample.txt").string();
    run(job3() + std::vector<std::string>{param} + empties(3));
    expect_refused();
    expect_named(param, c);
    EXPECT_EQ(snapshot(books / "sample"), before);
}

// Job 2 re-reads the shift and volume keys of the file its record names.
class JobTwoRefusal : public NamedParameterLine, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(JobTwoRefusal, NamesTheFileAndTheLine) {
    const PlaceCase& c = GetParam();
    const fs::path folder = book("sample", c.param);
    const auto before = snapshot(books / "sample");
    const std::string param = (folder / "param_sample.txt").string();
    testing::write_bytes(program / "Path_to_param.dat", " \"" + param + "\" end_Path \n");
    run(std::vector<std::string>{"1074", "", ""} + empties(3));
    expect_refused();
    expect_named(param, c);
    EXPECT_EQ(snapshot(books / "sample"), before);
}

const PlaceCase kShiftOfLetters{"ShiftOfLetters", edited_param("shift=", 6, {" shift=abc"}), 7, "shift=abc",
                                "Error convert number in FUNCTION XO_NUMBER"};
const PlaceCase kUnclosedShiftList{"UnclosedShiftList", edited_param("shift=", 6, {" shift={(1,10,2),(11,900,3)"}), 7,
                                   "Нeт  пары скобок\")}\"", kDefaultPause};
const PlaceCase kVolumeTagBeyondVolumes{
    "VolumeTagBeyondVolumes",
    edited_param("shift=", 9, {" volumes=2", " volume_name_list=a.djvu,b.djvu", " shift=IV,5"}), 12,
    "строка называет том, которого в книге нет", kDefaultPause};
const PlaceCase kVolumesBeyondTwenty{"VolumesBeyondTwenty", edited_param("", 14, {" volumes=25"}), 15,
                                     "число томов должно быть от 0 до 20", kDefaultPause};

std::string case_name(const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    BadInput, JobThreeRefusal,
    ::testing::Values(
        kShiftOfLetters, kUnclosedShiftList, kVolumeTagBeyondVolumes, kVolumesBeyondTwenty,
        PlaceCase{"UnbalancedUnnumberedPages", edited_param("", 3, {" not_numbered_pages=(120,4),(300,2"}), 4,
                  "неравенство числа скобок", "1. Error in \"List not numbered pages:\""},
        // Read again after the whole file, the list still names its own line.
        PlaceCase{"MissingPagesRangeWithoutItsEnd", edited_param("", 1, {" missing_pages=5-"}), 2,
                  "not found near number2", "error in construction of range"},
        PlaceCase{"CatalogNameWithOneQuote", edited_param("", 14, {"Link_to_Catalog=\"Catalog.djvu"}), 15,
                  "О ш и б о ч н о е задание параметра Link_to_Catalog", "Press E N T E R   to continue"}),
    case_name);

INSTANTIATE_TEST_SUITE_P(BadInput, JobTwoRefusal,
                         ::testing::Values(kShiftOfLetters, kUnclosedShiftList, kVolumeTagBeyondVolumes,
                                           kVolumesBeyondTwenty),
                         case_name);

// A damaged record of the parameter file's path is named by its full path
// right after the notice; the path-length advice follows as before.
TEST_F(BadInput, ADamagedParameterRecordIsNamed) {
    struct Case {
        const char* name;
        std::string record;
    };
    const Case cases[] = {
        {"binary bytes", std::string("\x01\xff\x00\x9c\"\"\n\x80\x81", 10)},
        {"an empty record", ""},
        {"a marker too early", " \"/a\" end_Path \n"},
        {"no marker", " \"" + (books / "sample" / "param_sample.txt").string() + "\"\n"},
    };
    const std::string record = (program / "Path_to_param.dat").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::write_bytes(program / "Path_to_param.dat", c.record);
        run(std::vector<std::string>{"1074", "", ""} + empties(3));
        expect_refused();
        const std::size_t notice = last.out.find("Запись пути к файлу параметров затерта  !!!!");
        ASSERT_NE(notice, std::string::npos) << report();
        const std::string named = " " + record + "\n";
        EXPECT_EQ(last.out.find(named, notice), last.out.find('\n', notice) + 1) << "on the next line\n" << report();
        EXPECT_TRUE(said_wrapped("больше 245 символов")) << report();
        EXPECT_EQ(testing::read_bytes(program / "Path_to_param.dat"), c.record);
    }
}

}  // namespace
}  // namespace quillary::e2e::bad_input
