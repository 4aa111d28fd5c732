// Job 5: volume tags before page numbers, dialog 119 and the table check.
#include "text_jobs/volume_numbers.hpp"
#include "text_jobs_support.hpp"

namespace quillary::text_jobs::test {
namespace {

using VolumeTest = TextJobsTest;

void set_volumes(std::vector<VolumeRange> ranges, bool check = true) {
    TextJobsState& st = state();
    st.split_volume_count = static_cast<int>(ranges.size());
    st.split_range_table = std::move(ranges);
    st.number_check_on = check;
}

struct LineCase {
    const char* name;
    std::vector<VolumeRange> volumes;
    bool check;
    bool contents;  // the file is in contents mode before the line
    std::string line;
    std::string expected;
};

const std::vector<VolumeRange> kThree = {{1, 400}, {401, 800}, {801, 1200}};
const std::vector<VolumeRange> kLarge = {{1, 9000}, {9001, 15000}};
// Twenty volumes of ten pages: 1-10, 11-20, ..., 191-200.
const std::vector<VolumeRange> kTwenty = [] {
    std::vector<VolumeRange> v;
    for (long long k = 0; k < 20; ++k) v.push_back({10 * k + 1, 10 * k + 10});
    return v;
}();

const LineCase kLines[] = {
    {"a tag at the start of each stretch", kThree, true, false, "Термодинамика, 12, 45, 420, 430", " Термодинамика,  I,12, 45,  II,420, 430"},
    {"ranges", kThree, true, false, "Энтропия 5-7, 398-405", " Энтропия  I,5-7, 398- II,405"},
    {"a range across volumes", kThree, true, false, "Term, 399-402", " Term,  I,399- II,402"},
    {"a number near the start: four blanks", kThree, true, false, "12 Введение", "      I,12 Введение"},
    {"a number in no volume", kThree, true, false, "Раздел, 1200, 1201", " Раздел,  III,1200, 1201"},
    {"the full stop is no neighbour", kThree, true, false, "См. 7, 12.", " См.  I,7, 12."},
    {"a semicolon is a neighbour", kThree, true, false, "Term; 12; 450", " Term;  I,12;  II,450"},
    {"the first ,, loses its second comma", kThree, true, false, "Term, 12,, 45", " Term,  I,12,  45"},
    {"index mode tags every number", kThree, true, false, "Глава 2 .......... 415", " Глава  I,2 ..........  II,415"},
    {"contents mode tags the last number", kThree, true, true, "Глава 2 .......... 415", " Глава 2 ..........  II,415"},
    {"a line with < is copied", kThree, true, false, "a <b> 5-7 % 12", " a <b> 5-7 % 12"},
    {"a comment line is copied with its length in contents mode", kThree, true, true, "// *content*  ", " // *content*  "},
    {"a % of the text stays", kThree, true, false, "Term, 5 % 7-9", " Term,  I,5 % 7-9"},
    {"the first group's tag before its first taken number", kThree, true, false, "Глава 2.3, 450", " Глава 2.3,  II,450"},
    {"checked: a number after a point is not taken", kThree, true, false, "Стр.12, 450", " Стр.12,  II,450"},
    {"unchecked: it is", kThree, false, false, "Стр.12, 450", " Стр. I,12,  II,450"},
    {"a last number that is no page number: no tags", kThree, true, false, "Term, 12, abc5", " Term, 12, abc5"},
    {"renumbered in a volume reaching 10000", kLarge, true, false, "Term, 8999, 9001", " Term,  I,8999,  II,1"},
    {"a renumbered number keeps the old width", kLarge, true, false, "Term, 9500, 10000", " Term,  II,500 , 1000"},
    {"a volume from page 0 lengthens the line", {{0, 10005}}, true, false, "Term, 9, 10", " Term,  I,10, 11"},
    {"and keeps the line's end in contents mode", {{0, 10005}}, true, true, "Глава, 9", " Глава,  I,10"},
    {"no volumes: copied without tags", {}, true, false, "Term, 12", " Term, 12"},
    {"control characters become blanks", kThree, true, false, "Term,\t12", " Term,  I,12"},
    {"a number at position 2: four blanks too", kThree, true, false, " 12 Введение", "       I,12 Введение"},
    {"a ,, that ends the line", kThree, true, false, "Term, 12,,", " Term,  I,12,"},
    {"a volume ending on page 10000 is renumbered", {{1, 9000}, {9001, 10000}}, true, false, "Term, 9500",
     " Term,  II,500"},
    {"one ending on page 9999 is not", {{1, 9000}, {9001, 9999}}, true, false, "Term, 9500", " Term,  II,9500"},
    {"volume XX", kTwenty, true, false, "Term, 5, 195", " Term,  I,5,  XX,195"},
};

TEST_F(VolumeTest, LinesGetTheirVolumeTags) {
    for (const LineCase& c : kLines) {
        set_volumes(c.volumes, c.check);
        bool contents = c.contents;
        EXPECT_EQ(u(insert_volume_numbers(w(c.line), contents)), c.expected) << c.name;
    }
}

// No table cuts a line short: more digit runs and page records than the
// old tables held (25 and 100), every number tagged by its stretch.
TEST_F(VolumeTest, ALineOfManyNumbersIsTaggedWhole) {
    set_volumes(kThree);
    std::string line = "Term", expected = " Term";
    int stretch = 0;
    for (int k = 0; k < 120; ++k) {
        // Stretches of ten numbers in volumes I, II, III, I, ...
        const int volume = k / 10 % 3;
        const std::string number = std::to_string(volume * 400 + k + 1);
        line += ", " + number;
        expected += ", ";
        if (k / 10 != stretch || k == 0) expected += std::string(volume_tag(volume + 1));
        stretch = k / 10;
        expected += number;
    }
    bool contents = false;
    EXPECT_EQ(insert_volume_numbers(line, contents), expected);
}

TEST_F(VolumeTest, TheStochasticsLinePausesAndEveryExaminedRunIsTraced) {
    set_volumes(kThree);
    answers({""});
    bool contents = false;
    EXPECT_EQ(insert_volume_numbers("Term in classical stochastics 5-7", contents),
              " Term in classical stochastics  I,5-7");
    EXPECT_EQ(consumed(), 1u) << "the ------rang----- pause";
    EXPECT_EQ(shown("Term in classical stochastics 5 % 7"), 1) << "shown with its hyphen replaced";
    EXPECT_EQ(shown("31 31"), 1);
    EXPECT_EQ(shown("35 35"), 1);
}

TEST_F(VolumeTest, ContentsModeStartsAtALineNamingTheContentsAndLasts) {
    set_volumes(kThree);
    bool contents = false;
    insert_volume_numbers("Contents", contents);
    EXPECT_FALSE(contents) << "case-sensitive";
    EXPECT_EQ(u(insert_volume_numbers(w("ОГЛАВЛЕНИЕ"), contents)), " ОГЛАВЛЕНИЕ");
    EXPECT_TRUE(contents);
    EXPECT_EQ(u(insert_volume_numbers(w("Глава 2, 415"), contents)), " Глава 2,  II,415");
}

TEST_F(VolumeTest, HyphensComeBackOnlyWhereTheyWereReplaced) {
    std::string line = "5-7 and 1 % 2";
    REPLACE_MINUS(line);
    EXPECT_NE(line.find(" % 2"), std::string::npos);
    RECOVERY_MINUS(line);
    EXPECT_EQ(line, "5-7 and 1 % 2");
}

// A written line keeps the room of a text line (6192 characters after its
// written blank): a line whose blanks in front, widened numbers or tags would
// take it past is said, with the line and the pause, and written as it was
// read. Each hyphen is three characters while the line is worked on and one
// when it is written: it takes no room.
TEST_F(VolumeTest, ALineKeepsItsRoomOrIsWrittenAsItWasRead) {
    struct Case {
        const char* name;
        std::vector<VolumeRange> volumes;
        std::string line;
        std::string tagged;  // the written line when it fits; "" when left as read
    };
    const auto filled = [](std::string head, std::size_t length, char fill = 'x') {
        head.resize(length, fill);
        return head;
    };
    const Case cases[] = {
        {"a tag that fills the room", kThree, filled("Term, 12, ", 6189),
         " Term,  I,12, " + std::string(6189 - 10, 'x')},
        {"a tag one past it", kThree, filled("Term, 12, ", 6190), ""},
        {"a line read at the room takes no tag", kThree, filled("Term, 12, ", 6192), ""},
        {"blanks in front and a tag that fill it", kThree, filled("12 ", 6185), "      I,12 " + std::string(6185 - 3, 'x')},
        {"one past it", kThree, filled("12 ", 6186), ""},
        {"tags of two stretches, one past it", kThree, filled("Term, 12, 420, ", 6187), ""},
        {"hyphens take no room", kThree, filled("Term, 12, ", 6189, '-'),
         " Term,  I,12, " + std::string(6189 - 10, '-')},
        {"hyphens, one past it", kThree, filled("Term, 12, ", 6190, '-'), ""},
        {"a hyphen that ends the line and a tag that fill it", kThree, filled("Term, 12, ", 6188) + "-",
         " Term,  I,12, " + std::string(6188 - 10, 'x') + "-"},
        {"one past it", kThree, filled("Term, 12, ", 6189) + "-", ""},
        {"a range inside and a tag that fill it", kThree, filled("Term, 12, 5-7 ", 6189),
         " Term,  I,12, 5-7 " + std::string(6189 - 14, 'x')},
        {"one past it", kThree, filled("Term, 12, 5-7 ", 6190), ""},
        {"a widened number and a tag that fill it", {{0, 10005}}, filled("Term, 9, ", 6188),
         " Term,  I,10, " + std::string(6188 - 9, 'x')},
        {"one past it", {{0, 10005}}, filled("Term, 9, ", 6189), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_volumes(c.volumes);
        console_.clear();
        answers({""});
        bool contents = false;
        const std::string written = insert_volume_numbers(c.line, contents);
        if (!c.tagged.empty()) {
            EXPECT_EQ(written, c.tagged);
            EXPECT_LE(written.size(), 6193u);
            EXPECT_EQ(consumed(), 0u);
            continue;
        }
        EXPECT_EQ(written, " " + c.line) << "written as read";
        EXPECT_EQ(consumed(), 1u) << "the pause";
        EXPECT_TRUE(said("--there is no room for substitution, Increase the length of the string --"));
    }
}

TEST_F(VolumeTest, TheRangesTextGivesOnePairPerVolume) {
    std::vector<VolumeRange> table;
    EXPECT_EQ(READ_LIST_RANGE("1,400; 401-800 7", table, 2), 0) << "a fifth number is ignored";
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].first, 401);
    EXPECT_EQ(table[1].last, 800);
    EXPECT_EQ(READ_LIST_RANGE("1 150000", table, 1), 0);
    EXPECT_EQ(table[0].last, 150000) << "read whole";
    answers({""});
    EXPECT_EQ(READ_LIST_RANGE("1 400 401", table, 2), 1);
    EXPECT_EQ(shown(" Несоответствие между числом томов и числом номеров страниц,"), 1);
    EXPECT_EQ(consumed(), 1u);
    EXPECT_EQ(READ_LIST_RANGE("", table, 0), 0) << "no volumes, no numbers";
}

TEST_F(VolumeTest, TheDialogStartsCheckedAndEmptyAtEveryShowing) {
    answers({"1086", "1001=3", "1052=1 2 3 4 5 6", ""});
    DODIALOG6();
    const TextJobsState& st = state();
    EXPECT_FALSE(st.number_check_on) << "unchecked is false";
    EXPECT_EQ(st.split_volume_count, 3);
    EXPECT_EQ(st.split_ranges_text, "1 2 3 4 5 6");
    answers({""});
    DODIALOG6();
    EXPECT_TRUE(state().number_check_on);
    EXPECT_EQ(state().split_ranges_text, "");
    answers({"1085"});
    EXPECT_EQ(stop_of(DODIALOG6), platform::ExitStatus::ok);
}

TEST_F(VolumeTest, TheDialogShowsItsTitleControlsAndTextsInOrder) {
    answers({""});
    DODIALOG6();
    const std::string out = console_.utf8();
    const char* const shown_lines[] = {
        "=== Формирование адресов страниц при разрезании большого DJVU файла на отдельные тома ===",
        "-  label      \"ВЫЧИСЛЕНИЕ НОМЕРА ТОМА И ВСТАВКА В ТЕКСТ ПЕРЕД НОМЕРАМИ СТРАНИЦ ОГЛАВЛЕНИЯ И ИНДЕКСА.\"",
        "1001  edit   [] \"Число томов N\"",
        "1052  edit   [] \"Диапазоны страниц для каждого тома: начало1,конец1, ...,начало N,конец N\"",
        "1086  check  [x] \"Проверка условий использования числа как номера страницы:  перед числом и после "
        "числа только <,>,<.>,<;>,<space>.\"",
        "-  label      \"ЗАМЕЧАНИЯ:\"",
        "-  label      \"Обрабатываются все текстовые файлы, находящиеся в папке, указанной пользователем.\"",
        "-  label      \"В этой папке создается папка VOL, в которую помещаются обработанные файлы.\"",
        "-  label      \"Чтобы при обработке оглавления вставлять номера томов для последних чисел в строке,\"",
        "-  label      \"в текст этого файла включите строку комментарий '// *content*'\"",
        "1072  button     \"Выполнить\"",
        "1084  button     \"Справка\"",
        "1085  button     \"Отмена\"",
    };
    std::size_t at = 0;
    for (const char* l : shown_lines) {
        const std::size_t found = out.find(l, at);
        ASSERT_NE(found, std::string::npos) << l << "\n" << out;
        at = found + 1;
    }
}

// ---- the table check ----------------------------------------------------------

TEST_F(VolumeTest, RetypedBoundsAreReadWholeAndAVolumeOfMoreThan9999PagesStops) {
    answers({"1001=2", "1052=1,400,401,800", "",  // dialog
             "V",                                 // not v: the i/t question
             "x", "i",                            // x asks again
             "1", "15000",                        // volume 1
             "abc", "15001", "16000",             // volume 2 (abc asks again)
             "v",                                 // the table accepted
             "", ""});                            // the two stop pauses
    EXPECT_EQ(stop_of(INSERT_NUMBER_VOLUME), platform::ExitStatus::error);
    const std::vector<VolumeRange>& t = state().split_range_table;
    EXPECT_EQ(t[0].last, 15000);
    EXPECT_EQ(t[1].first, 15001);
    EXPECT_EQ(shown("Таблицу вводим или воспользуемся тестовой  ? - i/t,"), 2);
    EXPECT_EQ(shown(" Внимание . Обнаружен том, на котором расположено более 9999 страниц."), 1);
    EXPECT_EQ(shown(" программа завершает работу."), 1);
    EXPECT_EQ(consumed(), 14u);
}

TEST_F(VolumeTest, ErrorsShowTheDialogAgainWithEmptyFields) {
    answers({"1001=21", "1052=", "",                 // 21 volumes: refused
             "",                                     // its pause
             "1001=2x", "1052=", "",                 // not a whole number: refused
             "",
             "1001=1", "1052=1 10", "",              // accepted
             "e",                                    // errors: the dialog again
             "1001=1", "1052=5 20", "",
             "x", "t",                               // not v or e: the i/t question; t shows it again
             "v",
             "", "", ""});                           // the group prompt: two Cancels end the run
    EXPECT_EQ(stop_of(INSERT_NUMBER_VOLUME), platform::ExitStatus::ok);
    EXPECT_EQ(shown(" Число томов \""), 2);
    EXPECT_EQ(shown("2x"), 2) << "the dialog's field and the message name the text";
    EXPECT_EQ(shown(" должно быть целым числом от 0 до 20."), 2);
    EXPECT_EQ(shown("   1              5      20"), 2) << "shown again after t";
    EXPECT_EQ(shown("   1              1      10"), 1);
    EXPECT_EQ(state().split_range_table[0].last, 20);
}

// ---- files ------------------------------------------------------------------------

TEST_F(VolumeTest, AnOverlongLineStopsBeforeItsOutputIsTouched) {
    fs::create_directories(dir_.path() / "vol");
    quillary::testing::write_bytes(dir_.path() / "vol" / "index.txt", "old\n");
    quillary::testing::write_bytes(dir_.path() / "index.txt", "Term, 12\n" + std::string(6193, 'x') + "\n");
    answers({"", "v", "", dir_.file("index.txt"), "", ""});
    EXPECT_EQ(stop_of(INSERT_NUMBER_VOLUME), platform::ExitStatus::error);
    EXPECT_EQ(shown("max Length records .GT. 6192 bytes. Stop"), 1);
    EXPECT_EQ(quillary::testing::read_bytes(dir_.path() / "vol" / "index.txt"), "old\n");
}

// The limits of the volume table and of a line, each tried on the side that
// must pass: twenty volumes (one tag each), a volume of 10000 pages (it ends on
// page 10000, so its pages are counted from its start, with the warning), one
// ending on page 9999 (no warning), and a line that its tag fills to its room.
TEST_F(VolumeTest, VolumeLimitsAtTheirBoundaries) {
    struct Case {
        const char* name;
        std::string count, ranges, line, expected;
        bool warned;
    };
    std::string twenty;
    for (int k = 0; k < 20; ++k) twenty += std::to_string(10 * k + 1) + " " + std::to_string(10 * k + 10) + " ";
    const std::string longest = "Term, 12, " + std::string(6189 - 10, 'x');
    const Case cases[] = {
        {"twenty volumes", "20", twenty, "Term, 5, 195", " Term,  I,5,  XX,195", false},
        {"a volume of 10000 pages", "1", "1 10000", "Term, 9500", " Term,  I,9500", true},
        {"a volume ending on page 9999", "1", "1 9999", "Term, 9500", " Term,  I,9500", false},
        {"a line that its tag fills to 6192 characters", "1", "1 400", longest,
         " Term,  I,12, " + std::string(6189 - 10, 'x'), false},
    };
    const char* warning = "    Внимание . Обнаружен том, где номер страницы больше 9999";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quillary::testing::reset_all_areas();
        console_.clear();
        fs::remove_all(dir_.path() / "vol");
        write_lines("a.txt", {c.line});
        answers({"1001=" + c.count, "1052=" + c.ranges, "", "v", "", dir_.file("a.txt"), "", ""});
        EXPECT_EQ(stop_of(INSERT_NUMBER_VOLUME), std::nullopt) << console_.utf8();
        EXPECT_EQ(lines_of(dir_.path() / "vol" / "a.txt"), std::vector<std::string>{c.expected});
        EXPECT_EQ(shown(warning), c.warned ? 1 : 0);
    }
}

TEST_F(VolumeTest, AFolderIsWrittenIntoVolWithoutTheSkippedNames) {
    for (const char* name : {"a.txt", "param_b.txt", "dir.txt", "Log_Replace.txt", "R_c.txt", "d.htm"})
        write_lines(name, {"Term, 12, 420"});
    answers({"1001=2", "1052=1 400 401 800", "", "v", "", dir_.file("a.txt"), "", ""});
    EXPECT_EQ(stop_of(INSERT_NUMBER_VOLUME), std::nullopt);
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir_.path() / "vol")) written.push_back(e.path().filename().string());
    EXPECT_EQ(written, (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(lines_of(dir_.path() / "vol" / "a.txt"), (std::vector<std::string>{" Term,  I,12,  II,420"}));
    EXPECT_EQ(shown(dir_.file("vol")), 1);
}

}  // namespace
}  // namespace quillary::text_jobs::test
