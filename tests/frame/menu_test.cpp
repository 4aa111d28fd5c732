#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frame/jobs.hpp"
#include "frame/menu.hpp"
#include "services/tool_records.hpp"
#include "frame_fixture.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/console.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

class MenuTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        services::state().option_block.job = 1;
        testing::write_bytes(dir.path() / "Path_to_djvmcvt.dat", " \"/usr/bin/djvmcvt\" end_Path \n");
    }
    // The console lines (UTF-8, trailing blanks dropped) from the first one
    // that equals `first`.
    std::vector<std::string> lines_from(const std::string& first) const {
        std::vector<std::string> out;
        bool on = false;
        for (const std::string& l : console.lines()) {
            const std::string u = platform::cp866_to_utf8(l);
            if (u == first) on = true;
            if (on) out.push_back(u);
        }
        return out;
    }
    int count(const std::string& utf8_line) const {
        const auto lines = console.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return platform::cp866_to_utf8(l) == utf8_line;
        }));
    }
    int menus_shown() const { return count(" === Quillary. Ф У Н К Ц И И   П Р О Г Р А М М Ы. ==="); }
    // A menu loop that the lines end with a Cancel in the menu.
    void loop_until_cancel(std::vector<std::string> lines) {
        lines.push_back("2");
        const auto status = run(lines, menu_loop);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, platform::ExitStatus::ok);
    }
};

// ---- entry errors of job 1 ---------------------------------------------------

TEST_F(MenuTest, PageErrorsReturnToTheMenu) {
    struct Case {
        std::vector<std::string> dialog;  // lines of dialog 101 before "Выполнить"
        const char* message;
    };
    const Case cases[] = {
        {{"1004", "1023=2001", "1008=1", "1009=2", "1010=3", "1011=4"}, " Страницы для Титул не заданы."},
        {{"1004", "1008=5", "1009=0"}, " Страницы для Титул не заданы."},
        {{"1004", "1023=1", "1008=5", "1009=0"}, " Страницы для Оглавления не заданы"},
        {{"1004", "1023=1", "1008=-5", "1009=7"}, " Страницы для Оглавления не заданы"},
        {{"1004", "1023=1", "1008=2", "1009=3", "1010=4"}, " Страницы для Предметного указателя не заданы"},
        {{"1003", "1004", "1023=1", "1008=2", "1009=3", "1010=4", "1011=2001"},
         " Страницы для Предметного указателя не заданы"},
        {{"1019", "1024=21"}, " Количество томов многотомника должно быть от 1 до 20."},
        {{"1019"}, " Количество томов многотомника должно быть от 1 до 20."},
    };
    for (const Case& c : cases) {
        testing::reset_all_areas();
        services::state().program_dir = dir.str();
        console.clear();
        std::vector<std::string> lines{""};  // menu: job 1
        lines.insert(lines.end(), c.dialog.begin(), c.dialog.end());
        lines.push_back("");  // "Выполнить"
        lines.push_back("");  // the error pause
        loop_until_cancel(lines);
        EXPECT_EQ(count(c.message), 1) << c.message << "\n" << console.utf8();
        EXPECT_EQ(menus_shown(), 2) << c.message;
        for (const auto& r : console.records()) {
            if (platform::cp866_to_utf8(r.text).starts_with(c.message)) { EXPECT_EQ(r.attribute, 124); }
        }
        EXPECT_TRUE(console.contains("-- Error---"));
    }
}

TEST_F(MenuTest, ContentsOnlySkipsTheIndexCheck) {
    run({"1006", "1004", "1023=1", "1008=2", "1009=3", ""}, [] { ASSERT_TRUE(job1_entry()); });
    EXPECT_TRUE(check_page_ranges());
    EXPECT_EQ(services::state().option_block.extract_text, 1);
}

TEST_F(MenuTest, WithoutExtractionThePagesAreNotChecked) {
    // Job 1 without text extraction and with all page fields empty passes
    // straight to the protocol heading.
    std::vector<std::string> lines{"", "", "2"};  // menu, dialog 101, then Cancel in the menu
    run(lines, menu_loop);
    EXPECT_EQ(services::state().option_block.extract_text, 0);
    EXPECT_EQ(count(" Страницы для Титул не заданы."), 0);
    EXPECT_EQ(count("   П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы"), 1);
}

TEST_F(MenuTest, UntouchedRadioGroupsTakeTheirDefaults) {
    run({""}, [] { job1_entry(); });
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(services::state().bookmark_composition, 2);
    EXPECT_EQ(o.djvu_page_size, 1);
    EXPECT_EQ(o.index_language, 2);
    const params::BookParameters& b = params::book();
    EXPECT_EQ(b.document_type, params::DocumentType::index_file);
    EXPECT_EQ(state().file_name_index_len, 1);
    EXPECT_EQ(params::format_word(b.Format_doc), "bundled ");
    EXPECT_EQ(params::place_word(b.Locate_doc), "local  ");
    EXPECT_EQ(b.document.extension(), ".djvu");
    EXPECT_EQ(b.two_page, 0);
    EXPECT_EQ(b.volumes, 0);
    EXPECT_TRUE(console.contains(" wd=T"));
}

TEST_F(MenuTest, DerivedSettingsOfJobOne) {
    run({"1003", "1012", "1080", "1019", "1024=3", "1029", "1051", ""}, [] { job1_entry(); });
    const services::OptionBlock& o = services::state().option_block;
    const params::BookParameters& b = params::book();
    EXPECT_EQ(b.two_page, 1);
    EXPECT_EQ(params::place_word(b.Locate_doc), "remoute");
    EXPECT_EQ(params::format_word(b.Format_doc), "indirect");
    EXPECT_EQ(b.volumes, 3);
    EXPECT_EQ(b.document_type, params::DocumentType::volumes_letter_set);
    EXPECT_EQ(b.index_type, params::IndexType::letter_set);
    EXPECT_EQ(o.embed_request, 0);
    EXPECT_FALSE(state().skip_download_list);
    EXPECT_TRUE(console.contains(" wd=F"));
}

TEST_F(MenuTest, AReturnToTheMenuCarriesNoChoicesIntoTheNextJob) {
    // Job 1 with spreads, extraction and a web page fails its page check;
    // then job 3 is chosen.
    std::vector<std::string> lines{"", "1012", "1080", "1029", "1004", "1019", "1024=2", "", ""};
    lines.insert(lines.end(), {"1069", "", ""});  // menu: job 3; dialog 111
    const auto status = run(lines, menu_loop);
    ASSERT_TRUE(status);
    const params::BookParameters& b = params::book();
    const params::BookParameters fresh;
    EXPECT_EQ(services::state().option_block.job, 3);
    EXPECT_EQ(services::state().option_block.extract_text, 0);
    EXPECT_EQ(services::state().option_block.embed_request, 0);
    EXPECT_EQ(b.two_page, fresh.two_page);
    EXPECT_EQ(b.Locate_doc, fresh.Locate_doc);
    EXPECT_EQ(b.Format_doc, fresh.Format_doc);
    EXPECT_EQ(b.volumes, 0);
    EXPECT_EQ(b.index_type, fresh.index_type);
    EXPECT_EQ(b.document_type, params::DocumentType::unset);
}

// ---- the option echo ----------------------------------------------------------

TEST_F(MenuTest, OptionEchoOfJobOne) {
    run({"1003", "1020", "1012", "1080", "1028=7", "1029", "1051", "1004", "1023=1", "1008=2", "1009=3", "1010=4",
         "1011=5", ""},
        [] {
            ASSERT_TRUE(job1_entry());
            ASSERT_TRUE(check_page_ranges());
            ASSERT_TRUE(print_protocol_heading());
        });
    const std::vector<std::string> expected = {
        "   П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы",
        "",
        "",
        " --- П Р И Н Я Т Ы  С Л Е Д У Ю Щ И Е  О П Ц И И ---",
        "",
        " СОСТАВ BOOKMARK :",
        " Оглавление + Предметный указатель в виде алфавитного множества файлов.",
        "",
        " ЯЗЫК ПРЕДМЕТНОГО УКАЗАТЕЛЯ:",
        " Английский.",
        "",
        " РАЗМЕР СТРАНИЦЫ DJVU",
        " равен ОСОБОМУ развороту книгы, в котором порядок страниц: нечет - чет.",
        "",
        " СОГЛАСОВАНИЕ НОМЕРОВ КНИГИ И DJVU ФАЙЛА.",
        " Сдвиг нумерации первой страницы  равен 7",
        " ИНТЕРФЕЙС для РАЗМЕЩЕНИЯ файла DJVU на WEB-странице",
        " Генерировать список адресов для загрузки файлов DJVU в формате indirect",
        "",
        " ИЗВЛЕЧЕНИЕ ТЕКСТА из файла DJVU.",
        " в файл 'TITUL.txt'.",
        " в файл 'CONTENT.txt'.",
        " в файл 'INDEX.txt'.",
        "",
    };
    EXPECT_EQ(lines_from(expected.front()), expected) << console.utf8();
    EXPECT_EQ(services::state().tools.djvmcvt_path, " \"/usr/bin/djvmcvt\"") << "a web-page book needs djvmcvt";
}

TEST_F(MenuTest, OptionEchoOfTheDefaults) {
    run({""}, [] {
        job1_entry();
        print_protocol_heading();
    });
    const std::vector<std::string> expected = {
        " --- П Р И Н Я Т Ы  С Л Е Д У Ю Щ И Е  О П Ц И И ---",
        "",
        " СОСТАВ BOOKMARK :",
        " Оглавление + Предметный указатель одним файлом.",
        "",
        " ЯЗЫК ПРЕДМЕТНОГО УКАЗАТЕЛЯ:",
        " Русский.",
        "",
        " РАЗМЕР СТРАНИЦЫ DJVU",
        " равен странице книгы.",
        "",
        " СОГЛАСОВАНИЕ НОМЕРОВ КНИГИ И DJVU ФАЙЛА.",
        " Сдвиг нумерации первой страницы равен 0 (принят  по умолчанию )",
        "",
        " СОЗДАНИЕ ИНТЕРФЕЙСА  и   файла BOOKMARKS.HTM.",
        "",
    };
    EXPECT_EQ(lines_from(expected.front()), expected) << console.utf8();
    for (const auto& r : console.records()) {
        if (platform::cp866_to_utf8(r.text).starts_with(" СОСТАВ")) { EXPECT_EQ(r.attribute, 185); }
    }
}

TEST_F(MenuTest, PerVolumeShiftsInTheEcho) {
    // One value for three volumes: printed after the dialog, then the error.
    run({"1019", "1024=3", "1028=5", "", ""}, [] {
        job1_entry();
        EXPECT_FALSE(print_protocol_heading());
    });
    EXPECT_EQ(count(" 5"), 2) << console.utf8();
    EXPECT_EQ(count(" Количество томов для которых задано значение сдвига: 1"), 1) << console.utf8();
    EXPECT_EQ(count("  Значения начальных сдвигов должны быть заданы для всех томов !"), 1);

    // No value at all: the default for every volume.
    testing::reset_all_areas();
    services::state().option_block.job = 1;
    console.clear();
    run({"1019", "1024=3", ""}, [] {
        job1_entry();
        EXPECT_TRUE(print_protocol_heading());
    });
    // A message line holds 78 characters.
    EXPECT_EQ(count(" Для всех томов сдвиг нумерации первой страницы равен 0   (принят по умолчанию"), 1);

    // One value per volume: listed.
    testing::reset_all_areas();
    services::state().option_block.job = 1;
    console.clear();
    run({"1019", "1024=3", "1028=1,-2,30", ""}, [] {
        job1_entry();
        EXPECT_TRUE(print_protocol_heading());
    });
    const std::vector<std::string> expected = {
        " МНОГОТОМНИК DJVU",
        " Количество томов  3",
        " Сдвиг нумерации первой страницы равен:",
        " Том  1 ..........    1",
        " Том  2 ..........    -2",
        " Том  3 ..........    30",
    };
    const auto got = lines_from(expected.front());
    ASSERT_GE(got.size(), expected.size()) << console.utf8();
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6), expected);
}

TEST_F(MenuTest, AShiftCountErrorReturnsToTheMenu) {
    loop_until_cancel({"", "1019", "1024=3", "1028=5,6", "", ""});
    EXPECT_EQ(menus_shown(), 2);
    EXPECT_EQ(count(" 5,6"), 2) << "after the dialog and in the report";
}

// ---- jobs 2 and 3 ---------------------------------------------------------------

class InterfaceJobTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        book_ = dir.path() / "books" / "opt";
        fs::create_directories(book_);
        testing::write_bytes(book_ / "param_opt.txt", " shift=5\n");
        testing::write_bytes(dir.path() / "Path_to_param.dat",
                             " \"" + (book_ / "param_opt.txt").string() + "\" end_Path \n");
    }
    fs::path book_;
};

TEST_F(InterfaceJobTest, JobTwoEntersTheBookFolder) {
    ASSERT_FALSE(run({""}, job2_entry));
    EXPECT_EQ(fs::current_path(), book_) << "the folder of the recorded path, without its quotes";
    EXPECT_EQ(state().message_text, "\"" + (book_ / "param_opt.txt").string() + "\"");
    EXPECT_EQ(services::state().option_block.first_page_shift, 5);
    EXPECT_EQ(state().job2_subtask, 2);
    EXPECT_EQ(services::state().option_block.embed_request, 0);
    EXPECT_EQ(state().preprocessing, Preprocessing::from_markers);
}

TEST_F(InterfaceJobTest, PreprocessingChoiceOfDialog109) {
    struct Case {
        std::vector<std::string> boxes;
        Preprocessing expected;
        bool both_message;
    };
    const Case cases[] = {
        {{}, Preprocessing::from_markers, false},
        {{"1093"}, Preprocessing::block, false},
        {{"1099"}, Preprocessing::repeat, false},
        {{"1093", "1099"}, Preprocessing::block, true},
    };
    for (const Case& c : cases) {
        testing::reset_all_areas();
        services::state().program_dir = dir.str();
        console.clear();
        fs::current_path(dir.path());
        std::vector<std::string> lines = c.boxes;
        lines.push_back("");
        ASSERT_FALSE(run(lines, job2_entry));
        EXPECT_EQ(state().preprocessing, c.expected) << c.boxes.size();
        EXPECT_EQ(count("  предварительная обработка оглавления и указателя блокирована."), c.both_message ? 1 : 0);
        EXPECT_FALSE(params::book().convert_string_of_index) << "the markers are left to the parameter file";
        EXPECT_FALSE(params::book().remove_leadering);
    }
}

TEST_F(InterfaceJobTest, JobTwoEchoWithEmbedding) {
    ASSERT_FALSE(run({"1036", ""}, [] {
        job2_entry();
        services::state().option_block.job = 2;
        print_protocol_heading();
    }));
    const std::vector<std::string> expected = {
        " Формирование файла Interface на основе данных, сгенерированных",
        " программой при ее последнем запуске с опцией 'Подготовка данных'",
        " и   в н е д р е н и е   файла  BOOKMARKS.HTM.",
        "",
    };
    EXPECT_EQ(lines_from(expected.front()), expected) << console.utf8();
    EXPECT_EQ(services::state().option_block.embed_request, 1);
}

TEST_F(InterfaceJobTest, AMissingBookFolderStopsJobTwo) {
    testing::write_bytes(dir.path() / "Path_to_param.dat", " \"/nonexistent/q/param_q.txt\" end_Path \n");
    const auto status = run({}, job2_entry);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, platform::ExitStatus::error);
    EXPECT_TRUE(console.contains(" /nonexistent/q")) << console.utf8();
}

TEST_F(MenuTest, JobThreeWithEmbeddingSaysSoTwice) {
    run({"1037", ""}, [] {
        job3_entry();
        print_protocol_heading();
    });
    EXPECT_EQ(count(" Задание на внедрение Вookmarks."), 2);
    EXPECT_EQ(services::state().option_block.embed_request, 1);
    EXPECT_EQ(services::state().option_block.job, 3);
}

// ---- defaults and dispatch --------------------------------------------------------

TEST_F(MenuTest, GenerationDefaults) {
    params::BookParameters& b = params::book();
    b.bookmarks = params::Bookmarks::none;
    b.size_of_bookmark_block = 7;
    b.image = "png";
    b.document = params::BookDocument(".pdf ");
    html::GeneratorState& g = html::state();
    g.html_file_prefix = "R_p_";
    g.linked_file_names = {"a.txt"};
    g.outline_depth = 3;
    g.bracket_stack.top = 4;
    g.url_count_total = 9;
    g.content_pass = 2;
    services::state().bookmark_composition = 3;
    state().message_text = "x";
    store_generation_defaults();
    EXPECT_EQ(b.bookmarks, params::Bookmarks::outline);
    EXPECT_EQ(b.size_of_bookmark_block, 240);
    EXPECT_EQ(b.image, "jpg");
    EXPECT_EQ(b.document.extension(), ".djvu");
    EXPECT_EQ(g.html_file_prefix, "R_d_");
    EXPECT_TRUE(g.linked_file_names.empty());
    EXPECT_EQ(g.outline_depth, 0);
    EXPECT_EQ(g.bracket_stack.top, 0);
    EXPECT_EQ(g.bracket_stack.size, 25);
    EXPECT_EQ(g.url_count_total, 0);
    EXPECT_EQ(g.content_pass, 1);
    EXPECT_EQ(state().composition_snapshot, 3);
    EXPECT_TRUE(state().message_text.empty());
}

TEST_F(MenuTest, EveryMenuEntryHasItsJob) {
    const char* entries[] = {"Подготовка данных",
                             "Создание Interface из текущих данных",
                             "Создание Interface из архивных данных",
                             "Замена систем адресации",
                             "Вставка номера тома",
                             "Формирование каталога библиотеки",
                             "Классификация строк каталога",
                             "Извлечение текста оглавления из закладок",
                             "Разделение книг каталога по годам издания",
                             "Список книг библиотеки"};
    for (int job = 1; job <= 10; ++job) {
        const JobEntry* e = job_entry(job);
        ASSERT_NE(e, nullptr) << job;
        EXPECT_EQ(platform::cp1251_to_utf8(e->menu_entry), entries[job - 1]);
    }
    EXPECT_EQ(job_entry(0), nullptr);
    EXPECT_EQ(job_entry(11), nullptr);
}

TEST_F(MenuTest, AJobNotInThisBuildEndsTheRunSayingSo) {
    for (int job = 1; job <= 10; ++job) {
        if (job_entry(job)->routine) continue;
        console.clear();
        const auto status = run({}, [job] { run_job(job); });
        ASSERT_TRUE(status) << job;
        EXPECT_EQ(*status, platform::ExitStatus::error);
        EXPECT_EQ(count("  Функция \"" + platform::cp1251_to_utf8(job_entry(job)->menu_entry) + "\""), 1);
        EXPECT_EQ(count("  пока недоступна: в этой версии программы ее нет."), 1);
    }
}

}  // namespace
}  // namespace quillary::frame::test
