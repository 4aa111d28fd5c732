#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/routines.hpp"
#include "dialogs/fields.hpp"
#include "frame/jobs.hpp"
#include "services/help_pages.hpp"
#include "services/tool_records.hpp"
#include "text_jobs/volume_numbers.hpp"
#include "frame/frame_fixture.hpp"
#include "platform/console.hpp"
#include "html/state.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

using namespace quillary::dialogs;
using DialogTest = FrameTest;

// ---- polarity of every check box ------------------------------------------

struct BoxCase {
    const char* name;
    void (*routine)();
    std::vector<std::string> to_check;    // lines that leave the box checked
    std::vector<std::string> to_uncheck;  // lines that leave it unchecked
    bool services::OptionBlock::*field;
    bool checked_value;
};

const BoxCase kBoxes[] = {
    {"101 create_bookmarks", DODIALOG, {}, {"1027"}, &services::OptionBlock::create_bookmarks, true},
    {"101 catalog_book", DODIALOG, {"1081"}, {}, &services::OptionBlock::no_catalog_link, false},
    {"101 extract_text", DODIALOG, {"1004"}, {}, &services::OptionBlock::skip_text_extraction, false},
    {"101 multi_volume", DODIALOG, {"1019"}, {}, &services::OptionBlock::multi_volume, true},
    {"101 web_page", DODIALOG, {"1029"}, {}, &services::OptionBlock::web_page, true},
    {"101 Write_downlist", DODIALOG, {"1029", "1051"}, {"1029"}, &services::OptionBlock::skip_download_list, false},
    {"101 odd_even", DODIALOG, {"1012", "1080"}, {"1012"}, &services::OptionBlock::no_odd_even_order, false},
    {"101 print_parameter_list", DODIALOG, {}, {"1083"}, &services::OptionBlock::print_parameter_list, true},
    {"109 embed_now", DODIALOG1, {"1036"}, {}, &services::OptionBlock::skip_embedding, false},
    {"109 block_preprocessing", DODIALOG1, {"1093"}, {}, &services::OptionBlock::preprocessing_not_blocked, false},
    {"109 repeat_preprocessing", DODIALOG1, {"1099"}, {}, &services::OptionBlock::preprocessing_not_repeated, false},
    {"111 embed_now", DODIALOG2, {"1037"}, {}, &services::OptionBlock::skip_embedding, false},
};

TEST_F(DialogTest, CheckBoxPolarity) {
    for (const BoxCase& c : kBoxes) {
        for (const bool checked : {true, false}) {
            testing::reset_all_areas();
            std::vector<std::string> lines = checked ? c.to_check : c.to_uncheck;
            lines.push_back("");
            EXPECT_FALSE(run(lines, c.routine)) << c.name;
            const bool expected = checked ? c.checked_value : !c.checked_value;
            EXPECT_EQ(services::state().option_block.*c.field, expected) << c.name << (checked ? " checked" : " unchecked");
        }
    }
}

TEST_F(DialogTest, BoxesThatStartDisabledRefuseAClick) {
    // The download list needs the web page; the odd-even order needs spreads.
    run({"1051", "1080", ""}, DODIALOG);
    EXPECT_TRUE(services::state().option_block.skip_download_list);
    EXPECT_TRUE(services::state().option_block.no_odd_even_order);
    EXPECT_TRUE(console.contains(" Строка не принята: \"1051\" - элемент 1051 недоступен"_oem)) << console.utf8();
}

TEST_F(DialogTest, DataPreparationWithoutTouchingAnything) {
    ASSERT_FALSE(run({""}, DODIALOG));
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_TRUE(o.create_bookmarks);
    EXPECT_FALSE(o.multi_volume);
    EXPECT_FALSE(o.web_page);
    EXPECT_TRUE(o.print_parameter_list);
    EXPECT_TRUE(o.skip_text_extraction);
    EXPECT_TRUE(o.no_catalog_link);
    EXPECT_TRUE(o.skip_download_list);
    EXPECT_TRUE(o.no_odd_even_order);
    EXPECT_TRUE(o.skip_embedding) << "dialog 101 has no embedding box";
    EXPECT_EQ(services::state().bookmark_composition, 0);
    EXPECT_EQ(o.djvu_page_size, 0);
    EXPECT_EQ(o.index_language, 0);
    EXPECT_EQ(o.title_page_text, "");
    EXPECT_EQ(o.catalog_file_text, "");
    EXPECT_EQ(o.bookshelf_path_text, "");
}

TEST_F(DialogTest, ShownStateOfDataPreparation) {
    run({""}, DODIALOG);
    struct Shown {
        const char* line;  // the control's line as displayed (UTF-8)
    };
    const Shown shown[] = {
        {" 1027  check  [x] \"создание Bookmarks.\""},
        {" 1019  check  [ ] \"Многотомник\""},
        {" 1029  check  [ ] \"на Web-странице\""},
        {" 1051  check  [ ] \"Check2\"  (недоступен)"},
        {" 1004  check  [ ] \"извлечь из DJVU.\""},
        {" 1023  edit   [] \"Титул\"  (недоступен)"},
        {" 1011  edit   [] \"Указатель - конец\"  (недоступен)"},
        {" 1001  edit   [] \"Возврат к   \"../catalog_handbook.djvu\"\"  (недоступен)"},
        {" 1080  check  [ ] \"Порядок страниц нечет - чет\"  (недоступен)"},
        {" 1052  edit   []   (недоступен)"},
        {" 1083  check  [x] \"Печать списка параметров в файле 'param_...txt'\""},
        {" 1024  edit   [] \"Количество томов\""},
        {" 1007  radio  (*) \"Оглавл.+ Указатель одним файлом.\""},
        {" 1005  radio  (*) \"странице книги\""},
        {" 1021  radio  (*) \"Русский\""},
    };
    const std::string out = console.utf8();
    for (const Shown& s : shown) EXPECT_NE(out.find(s.line), std::string::npos) << s.line << "\n" << out;
}

TEST_F(DialogTest, RadioButtonsAndTheIndexPageFields) {
    // Extraction enables the page fields; "contents only" disables the index
    // pages again, the letter set enables them and sets composition 3.
    run({"1004", "1010=5", "1006", "1010=7", "1011=9", "1003", "1011=8", ""}, DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(o.index_first_page, 5) << "refused while contents only";
    EXPECT_EQ(o.index_last_page, 8);
    EXPECT_EQ(services::state().bookmark_composition, 3);

    // Contents only first: extraction then enables only title and contents.
    testing::reset_all_areas();
    run({"1006", "1004", "1023=2", "1008=3", "1010=4", ""}, DODIALOG);
    EXPECT_EQ(services::state().option_block.title_page, 2);
    EXPECT_EQ(services::state().option_block.contents_first_page, 3);
    EXPECT_EQ(services::state().option_block.index_first_page, 0);
    EXPECT_EQ(services::state().bookmark_composition, 1);
}

TEST_F(DialogTest, RadioGroupsOfDataPreparation) {
    run({"1022", "1012", "1006", ""}, DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(o.index_language, 3);
    EXPECT_EQ(o.djvu_page_size, 2);
    EXPECT_EQ(services::state().bookmark_composition, 1);
}

TEST_F(DialogTest, LinkedBoxesOfDataPreparation) {
    // Web page unchecks "создание Bookmarks." and enables the download list;
    // "создание Bookmarks." checked again unchecks web page and volumes.
    run({"1029", "1019", "1027", ""}, DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_TRUE(o.create_bookmarks);
    EXPECT_FALSE(o.web_page);
    EXPECT_FALSE(o.multi_volume);
    EXPECT_NE(console.utf8().find(" 1051  check  [ ] \"Check2\"\n"), std::string::npos) << "enabled by the web page";

    // Volumes leave "создание Bookmarks." shown checked with its field false.
    testing::reset_all_areas();
    console.clear();
    run({"1003", "1019", "1019", ""}, DODIALOG);
    EXPECT_FALSE(services::state().option_block.create_bookmarks);
    EXPECT_EQ(services::state().bookmark_composition, 3) << "the display shows 1007; the field stays";
    EXPECT_NE(console.utf8().find(" 1007  radio  (*)"), std::string::npos);
}

TEST_F(DialogTest, CatalogAndBookshelfFields) {
    run({"1052=A/B", "1001=x.djvu", "1081", "1001=cat.djvu", "1097", "1052=OPTICS/LASERS", ""}, DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(o.catalog_file_text, "cat.djvu");
    EXPECT_EQ(o.bookshelf_path_text, "OPTICS/LASERS");
    EXPECT_FALSE(o.no_catalog_link);
}

TEST_F(DialogTest, NumberFieldsReadTheirFirstNumber) {
    run({"1004", "1023=3", "1023=35", "1008=5,7", "1009=x5", "1024=12345678", "1028=-4 2 3", "1095=400", ""},
        DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(o.title_page, 35);
    EXPECT_TRUE(console.contains(" jtitul=3"));
    EXPECT_TRUE(console.contains(" jtitul=35"));
    EXPECT_EQ(o.contents_first_page, 5);
    EXPECT_EQ(o.contents_last_page, 0) << "'x5' reads no number";
    EXPECT_EQ(o.volume_count_text, "12345") << "a five-character field";
    EXPECT_EQ(o.volume_count, 12345);
    EXPECT_EQ(o.first_page_shift, -4);
    EXPECT_EQ(o.first_page_shift_text, "-4 2 3");
    EXPECT_EQ(o.max_page_number, 400);
}

TEST_F(DialogTest, AnEmptiedFieldReadsZero) {
    run({"1004", "1023=12", "1023=", ""}, DODIALOG);
    EXPECT_EQ(services::state().option_block.title_page, 0);
    EXPECT_EQ(services::state().option_block.title_page_text, "");
}

TEST_F(DialogTest, ASecondShowingKeepsWhatWasEntered) {
    run({"1004", "1023=7", "1008=3", "1009=4", "1024=2", "1028=1,2", "1003", ""}, DODIALOG);
    console.clear();
    run({""}, DODIALOG);
    const services::OptionBlock& o = services::state().option_block;
    EXPECT_EQ(o.title_page, 7);
    EXPECT_EQ(o.contents_first_page, 3);
    EXPECT_EQ(o.contents_last_page, 4);
    EXPECT_EQ(o.volume_count, 2);
    EXPECT_EQ(o.first_page_shift_text, "1,2");
    EXPECT_EQ(services::state().bookmark_composition, 3) << "radio fields carry over";
    EXPECT_TRUE(o.skip_text_extraction) << "boxes start afresh";
    const std::string out = console.utf8();
    EXPECT_NE(out.find(" 1023  edit   [7] \"Титул\"  (недоступен)"), std::string::npos) << out;
    EXPECT_NE(out.find(" 1028  edit   [1,2]"), std::string::npos) << out;
}

TEST(FieldNumber, FreeFormReading) {
    struct Case {
        std::string text;
        int expected;  // starting from 99
        bool read;
    };
    const Case cases[] = {
        {"5,7", 5, true},   {"12", 12, true},  {" 12 ", 12, true}, {"12/3", 12, true}, {"-4", -4, true},
        {"+4", 4, true},    {"x5", 99, false}, {"4x", 99, false},  {"/", 99, false},   {"", 0, false},
        {"   ", 0, false},  {"-", 99, false},  {"1.5", 99, false}, {"99999999999", 99, false},
    };
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(read_field_number(c.text, value), c.read) << "'" << c.text << "'";
        EXPECT_EQ(value, c.expected) << "'" << c.text << "'";
    }
}

// ---- dialogs 116, 109, 111, 118 ------------------------------------------------

TEST_F(DialogTest, MenuWithoutTouchingAnythingIsJobOne) {
    services::state().option_block.job = 7;
    run({""}, DODIALOG4);
    EXPECT_EQ(services::state().option_block.job, 1);
}

TEST_F(DialogTest, MenuRadioButtonsChooseTheJob) {
    const std::pair<const char*, int> cases[] = {{"1068", 1}, {"1074", 2}, {"1069", 3}, {"1070", 4},
                                                 {"1089", 5}, {"1064", 6}, {"1090", 7}, {"1092", 8},
                                                 {"1094", 9}, {"1065", 10}};
    for (const auto& [line, job] : cases) {
        run({"1070", line, ""}, DODIALOG4);
        EXPECT_EQ(services::state().option_block.job, job) << line;
    }
}

TEST_F(DialogTest, ArchivedDataSetsJobThree) {
    services::state().option_block.job = 1;
    run({""}, DODIALOG2);
    EXPECT_EQ(services::state().option_block.job, 3);
    EXPECT_TRUE(services::state().option_block.skip_embedding);
}

TEST_F(DialogTest, AddressReplacementDialog) {
    run({"1077=tab.txt", "1060", "1077=tab.txt", "1054=300", "1055=3", "1059=1 101 201", "1078=~", "1048", ""},
        DODIALOG5);
    const services::ReplaceAddressing& r = services::state().replace_addressing;
    EXPECT_FALSE(r.from_file);
    EXPECT_TRUE(r.one_file) << "1048 is disabled once the table is formed here";
    EXPECT_TRUE(r.in_words);
    EXPECT_EQ(r.table_file_name, "tab.txt");
    EXPECT_EQ(r.pages_in_book, 300);
    EXPECT_EQ(r.section_count, 3);
    EXPECT_EQ(r.section_first_pages_text, "1 101 201");
    EXPECT_EQ(r.page_separator, "~");

    testing::reset_all_areas();
    run({"1060", "1053", "1048", "1076", "1054=5", "3"}, DODIALOG5);
    EXPECT_TRUE(services::state().replace_addressing.from_file);
    EXPECT_FALSE(services::state().replace_addressing.one_file);
    EXPECT_FALSE(services::state().replace_addressing.in_words);
    EXPECT_EQ(services::state().replace_addressing.pages_in_book, 0) << "disabled again when read from a file";
}

TEST_F(DialogTest, CancelEndsTheRunWithStatusZero) {
    const std::pair<void (*)(), const char*> cases[] = {
        {DODIALOG4, "2"}, {DODIALOG, "2"}, {DODIALOG1, "2"}, {DODIALOG2, "2"}, {DODIALOG5, "4"},
        {text_jobs::DODIALOG6, "1085"}};
    for (const auto& [routine, cancel] : cases) {
        console.clear();
        const auto status = run({cancel}, routine);
        ASSERT_TRUE(status) << cancel;
        EXPECT_EQ(*status, platform::ExitStatus::ok);
        ASSERT_FALSE(console.records().empty());
        EXPECT_EQ(console.lines().back(), "") << "one empty line";
        EXPECT_EQ(platform::console_current_attribute(), 425);
    }
}

// ---- help pages -------------------------------------------------------------

class HelpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        fs::create_directory(dir.path() / "help");
        testing::write_bytes(dir.path() / "help" / "Quillary_Help.htm", "<html></html>\n");
        const fs::path script = dir.path() / "browser.sh";
        testing::write_bytes(script, "#!/bin/sh\necho \"$@\" >> \"" + (dir.path() / "browser.log").string() + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
        testing::write_bytes(dir.path() / "Path_to_Help_UV.dat",
                             " " + (dir.path() / "help" / "Quillary_Help.htm").string() + " end_Path \n");
        testing::write_bytes(dir.path() / "Path_to_browser_plug_pdf_djvu.dat",
                             " \"" + script.string() + "\" end_Path \n");
    }
    // The help viewer runs on its own, so its line may come after the dialog
    // has gone on (later still on a loaded machine).
    std::string log() const {
        EXPECT_TRUE(testing::wait_for_scripts_in(dir.path())) << "the help viewer still runs";
        return fs::exists(dir.path() / "browser.log") ? testing::read_bytes(dir.path() / "browser.log") : "";
    }
};

TEST_F(HelpTest, HelpButtonsOpenTheirPagesInTheHelpFolder) {
    struct Case {
        void (*routine)();
        const char* button;
        const char* page;
    };
    const Case cases[] = {
        {DODIALOG4, "1105", "list_books.htm"},  // not create_cat_7.htm
        {DODIALOG4, "1043", "Function.htm"},
        {DODIALOG4, "1108", "create_cat_7.htm"},
        {DODIALOG, "1044", "Lang.htm"},
        {DODIALOG1, "1049", "Embed.htm"},
        {DODIALOG2, "1040", "archive_panel.htm"},
        {DODIALOG5, "1056", "replace_adr.htm"},
        {text_jobs::DODIALOG6, "1084", "insert_numser_volume.htm"},
    };
    for (const Case& c : cases) {
        fs::remove(dir.path() / "browser.log");
        run({c.button, ""}, c.routine);
        EXPECT_EQ(log(), (dir.path() / "help" / c.page).string() + "\n") << c.button;
    }
}

// The text between the first <h1> and </h1> of a page file (windows-1251).
std::string heading_of(const fs::path& page) {
    const std::string text = testing::read_bytes(page);
    const std::size_t from = text.find("<h1>");
    const std::size_t to = text.find("</h1>", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from + 4, to - from - 4);
}

// Every push button of every dialog but its Execute and Cancel is a help
// button: with the help record the start-up writes, each opens a page that
// the program ships, and none asks for a file.
TEST_F(HelpTest, EveryHelpButtonOfEveryDialogOpensAShippedPage) {
    testing::write_bytes(dir.path() / "Path_to_Help_UV.dat", " " + services::shipped_help_record_page() + " end_Path \n");
    const std::pair<int, void (*)()> dialogs[] = {{116, DODIALOG4}, {101, DODIALOG}, {109, DODIALOG1},
                                                   {111, DODIALOG2}, {118, DODIALOG5}, {119, text_jobs::DODIALOG6}};
    int buttons = 0;
    for (const auto& [id, routine] : dialogs) {
        const dialogs::DialogTemplate* dialog = dialogs::find_template(id);
        ASSERT_NE(dialog, nullptr) << id;
        for (const dialogs::ControlTemplate& c : dialog->controls) {
            if (c.kind != dialogs::Kind::push_button || c.caption == "Выполнить"_w || c.caption == "Отмена"_w) continue;
            SCOPED_TRACE("dialog " + std::to_string(id) + " button " + std::to_string(c.id));
            ++buttons;
            testing::reset_all_areas();
            console.clear();
            fs::remove(dir.path() / "browser.log");
            run({std::to_string(c.id), ""}, routine);
            const std::string opened = log();
            ASSERT_FALSE(opened.empty()) << console.utf8();
            const fs::path page = opened.substr(0, opened.size() - 1);
            EXPECT_EQ(page.parent_path(), fs::path(services::shipped_help_dir()));
            EXPECT_TRUE(fs::is_regular_file(page)) << page;
            EXPECT_FALSE(console.contains("Укажите путь"_oem)) << console.utf8();
        }
    }
    EXPECT_EQ(buttons, 27);
}

// A help button of the function menu opens the page of the function beside
// it, headed with its menu number and entry; the menu's own page lists every
// function with its number, its entry and the answer line that selects it.
TEST_F(HelpTest, TheFunctionPagesCarryTheMenuNumbersOfTheirFunctions) {
    testing::write_bytes(dir.path() / "Path_to_Help_UV.dat", " " + services::shipped_help_record_page() + " end_Path \n");
    const std::vector<dialogs::ControlTemplate>& controls = dialogs::find_template(116)->controls;
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        if (controls[i].kind != dialogs::Kind::radio_button || controls[i + 1].kind != dialogs::Kind::push_button)
            continue;
        const std::string radio = std::to_string(controls[i].id), help = std::to_string(controls[i + 1].id);
        SCOPED_TRACE("radio " + radio + " help " + help);
        ++pairs;
        testing::reset_all_areas();
        run({radio, "2"}, DODIALOG4);
        const int job = services::state().option_block.job;
        const JobEntry* entry = job_entry(job);
        ASSERT_NE(entry, nullptr);
        fs::remove(dir.path() / "browser.log");
        run({help, "2"}, DODIALOG4);
        const std::string opened = log();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(heading_of(opened.substr(0, opened.size() - 1)), std::to_string(job) + ". " + std::string(entry->menu_entry));
    }
    EXPECT_EQ(pairs, 10);

    // Rows "<tr><td>N</td><td>entry</td><td><code>line</code></td>...": the
    // answer line must select job N.
    const std::string menu_page = testing::read_bytes(fs::path(services::shipped_help_dir()) / services::help_page(services::HelpPage::functions));
    int rows = 0;
    for (std::size_t p = menu_page.find("<tr><td>"); p != std::string::npos; p = menu_page.find("<tr><td>", p + 1)) {
        const std::size_t number_end = menu_page.find("</td><td>", p);
        const std::size_t entry_end = menu_page.find("</td><td><code>", number_end + 9);
        const std::size_t line_end = menu_page.find("</code>", entry_end);
        ASSERT_NE(line_end, std::string::npos);
        const int job = std::stoi(menu_page.substr(p + 8, number_end - p - 8));
        SCOPED_TRACE("job " + std::to_string(job));
        const JobEntry* entry = job_entry(job);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(menu_page.substr(number_end + 9, entry_end - number_end - 9), entry->menu_entry);
        testing::reset_all_areas();
        run({menu_page.substr(entry_end + 15, line_end - entry_end - 15), "2"}, DODIALOG4);
        EXPECT_EQ(services::state().option_block.job, job);
        ++rows;
    }
    EXPECT_EQ(rows, 10);
}

TEST_F(HelpTest, ARelativeHelpRecordIsTakenFromTheProgramFolderWhereverTheJobIs) {
    // The start-up records the help page relative to the program folder when
    // that folder has no "bin"; job 2 shows dialog 109 in the book's folder.
    testing::write_bytes(dir.path() / "Path_to_Help_UV.dat", " help/Quillary_Help.htm end_Path\n");
    fs::create_directory(dir.path() / "book");
    fs::current_path(dir.path() / "book");
    run({"1049", ""}, DODIALOG1);
    EXPECT_EQ(log(), (dir.path() / "help" / "Embed.htm").string() + "\n");
}

TEST_F(HelpTest, ABrowserThatCannotStartIsSilent) {
    testing::write_bytes(dir.path() / "Path_to_browser_plug_pdf_djvu.dat", " \"/nonexistent/browser\" end_Path \n");
    EXPECT_FALSE(run({"1050", ""}, DODIALOG4));
    EXPECT_EQ(services::state().option_block.job, 1);
}

}  // namespace
}  // namespace quillary::frame::test
