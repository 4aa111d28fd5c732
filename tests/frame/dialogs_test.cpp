#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/dialogs.hpp"
#include "frame/tool_records.hpp"
#include "params/text_jobs.hpp"
#include "frame_fixture.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "html/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

using DialogTest = FrameTest;

// ---- polarity of every check box ------------------------------------------

struct BoxCase {
    const char* name;
    void (*routine)();
    std::vector<std::string> to_check;    // lines that leave the box checked
    std::vector<std::string> to_uncheck;  // lines that leave it unchecked
    bool OptionBlock::*field;
    bool checked_value;
};

const BoxCase kBoxes[] = {
    {"101 create_bookmarks", DODIALOG, {}, {"1027"}, &OptionBlock::create_bookmarks_box, true},
    {"101 catalog_book", DODIALOG, {"1081"}, {}, &OptionBlock::catalog_book_box, false},
    {"101 extract_text", DODIALOG, {"1004"}, {}, &OptionBlock::extract_text_box, false},
    {"101 multi_volume", DODIALOG, {"1019"}, {}, &OptionBlock::multi_volume_box, true},
    {"101 web_page", DODIALOG, {"1029"}, {}, &OptionBlock::web_page_box, true},
    {"101 Write_downlist", DODIALOG, {"1029", "1051"}, {"1029"}, &OptionBlock::Write_downlist, false},
    {"101 odd_even", DODIALOG, {"1012", "1080"}, {"1012"}, &OptionBlock::odd_even_box, false},
    {"101 print_parameter_list", DODIALOG, {}, {"1083"}, &OptionBlock::print_parameter_list, true},
    {"109 embed_now", DODIALOG1, {"1036"}, {}, &OptionBlock::embed_now_box, false},
    {"109 block_preprocessing", DODIALOG1, {"1093"}, {}, &OptionBlock::block_preprocessing_box, false},
    {"109 repeat_preprocessing", DODIALOG1, {"1099"}, {}, &OptionBlock::repeat_preprocessing_box, false},
    {"111 embed_now", DODIALOG2, {"1037"}, {}, &OptionBlock::embed_now_box, false},
};

TEST_F(DialogTest, CheckBoxPolarity) {
    for (const BoxCase& c : kBoxes) {
        for (const bool checked : {true, false}) {
            testing::reset_all_areas();
            std::vector<std::string> lines = checked ? c.to_check : c.to_uncheck;
            lines.push_back("");
            EXPECT_FALSE(run(lines, c.routine)) << c.name;
            const bool expected = checked ? c.checked_value : !c.checked_value;
            EXPECT_EQ(state().option_block.*c.field, expected) << c.name << (checked ? " checked" : " unchecked");
        }
    }
}

TEST_F(DialogTest, BoxesThatStartDisabledRefuseAClick) {
    // The download list needs the web page; the odd-even order needs spreads.
    run({"1051", "1080", ""}, DODIALOG);
    EXPECT_TRUE(state().option_block.Write_downlist);
    EXPECT_TRUE(state().option_block.odd_even_box);
    EXPECT_TRUE(console.contains(" Строка не принята: \"1051\" - элемент 1051 недоступен"_oem)) << console.utf8();
}

TEST_F(DialogTest, DataPreparationWithoutTouchingAnything) {
    ASSERT_FALSE(run({""}, DODIALOG));
    const OptionBlock& o = state().option_block;
    EXPECT_TRUE(o.create_bookmarks_box);
    EXPECT_FALSE(o.multi_volume_box);
    EXPECT_FALSE(o.web_page_box);
    EXPECT_TRUE(o.print_parameter_list);
    EXPECT_TRUE(o.extract_text_box);
    EXPECT_TRUE(o.catalog_book_box);
    EXPECT_TRUE(o.Write_downlist);
    EXPECT_TRUE(o.odd_even_box);
    EXPECT_TRUE(o.embed_now_box) << "dialog 101 has no embedding box";
    EXPECT_EQ(html::state().bookmark_composition, 0);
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
    const OptionBlock& o = state().option_block;
    EXPECT_EQ(o.index_first_page, 5) << "refused while contents only";
    EXPECT_EQ(o.index_last_page, 8);
    EXPECT_EQ(html::state().bookmark_composition, 3);

    // Contents only first: extraction then enables only title and contents.
    testing::reset_all_areas();
    run({"1006", "1004", "1023=2", "1008=3", "1010=4", ""}, DODIALOG);
    EXPECT_EQ(state().option_block.title_page, 2);
    EXPECT_EQ(state().option_block.contents_first_page, 3);
    EXPECT_EQ(state().option_block.index_first_page, 0);
    EXPECT_EQ(html::state().bookmark_composition, 1);
}

TEST_F(DialogTest, RadioGroupsOfDataPreparation) {
    run({"1022", "1012", "1006", ""}, DODIALOG);
    const OptionBlock& o = state().option_block;
    EXPECT_EQ(o.index_language, 3);
    EXPECT_EQ(o.djvu_page_size, 2);
    EXPECT_EQ(html::state().bookmark_composition, 1);
}

TEST_F(DialogTest, LinkedBoxesOfDataPreparation) {
    // Web page unchecks "создание Bookmarks." and enables the download list;
    // "создание Bookmarks." checked again unchecks web page and volumes.
    run({"1029", "1019", "1027", ""}, DODIALOG);
    const OptionBlock& o = state().option_block;
    EXPECT_TRUE(o.create_bookmarks_box);
    EXPECT_FALSE(o.web_page_box);
    EXPECT_FALSE(o.multi_volume_box);
    EXPECT_NE(console.utf8().find(" 1051  check  [ ] \"Check2\"\n"), std::string::npos) << "enabled by the web page";

    // Volumes leave "создание Bookmarks." shown checked with its field false.
    testing::reset_all_areas();
    console.clear();
    run({"1003", "1019", "1019", ""}, DODIALOG);
    EXPECT_FALSE(state().option_block.create_bookmarks_box);
    EXPECT_EQ(html::state().bookmark_composition, 3) << "the display shows 1007; the field stays";
    EXPECT_NE(console.utf8().find(" 1007  radio  (*)"), std::string::npos);
}

TEST_F(DialogTest, CatalogAndBookshelfFields) {
    run({"1052=A/B", "1001=x.djvu", "1081", "1001=cat.djvu", "1097", "1052=OPTICS/LASERS", ""}, DODIALOG);
    const OptionBlock& o = state().option_block;
    EXPECT_EQ(o.catalog_file_text, "cat.djvu");
    EXPECT_EQ(o.bookshelf_path_text, "OPTICS/LASERS");
    EXPECT_FALSE(o.catalog_book_box);
}

TEST_F(DialogTest, NumberFieldsReadTheirFirstNumber) {
    run({"1004", "1023=3", "1023=35", "1008=5,7", "1009=x5", "1024=12345678", "1028=-4 2 3", "1095=400", ""},
        DODIALOG);
    const OptionBlock& o = state().option_block;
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
    EXPECT_EQ(state().option_block.title_page, 0);
    EXPECT_EQ(state().option_block.title_page_text, "");
}

TEST_F(DialogTest, ASecondShowingKeepsWhatWasEntered) {
    run({"1004", "1023=7", "1008=3", "1009=4", "1024=2", "1028=1,2", "1003", ""}, DODIALOG);
    console.clear();
    run({""}, DODIALOG);
    const OptionBlock& o = state().option_block;
    EXPECT_EQ(o.title_page, 7);
    EXPECT_EQ(o.contents_first_page, 3);
    EXPECT_EQ(o.contents_last_page, 4);
    EXPECT_EQ(o.volume_count, 2);
    EXPECT_EQ(o.first_page_shift_text, "1,2");
    EXPECT_EQ(html::state().bookmark_composition, 3) << "radio fields carry over";
    EXPECT_TRUE(o.extract_text_box) << "boxes start afresh";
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
    state().option_block.job = 7;
    run({""}, DODIALOG4);
    EXPECT_EQ(state().option_block.job, 1);
}

TEST_F(DialogTest, MenuRadioButtonsChooseTheJob) {
    const std::pair<const char*, int> cases[] = {{"1068", 1}, {"1074", 2}, {"1069", 3}, {"1070", 4},
                                                 {"1089", 5}, {"1064", 6}, {"1090", 7}, {"1092", 8},
                                                 {"1094", 9}, {"1065", 10}};
    for (const auto& [line, job] : cases) {
        run({"1070", line, ""}, DODIALOG4);
        EXPECT_EQ(state().option_block.job, job) << line;
    }
}

TEST_F(DialogTest, ArchivedDataSetsJobThree) {
    state().option_block.job = 1;
    run({""}, DODIALOG2);
    EXPECT_EQ(state().option_block.job, 3);
    EXPECT_TRUE(state().option_block.embed_now_box);
}

TEST_F(DialogTest, AddressReplacementDialog) {
    run({"1077=tab.txt", "1060", "1077=tab.txt", "1054=300", "1055=3", "1059=1 101 201", "1078=~", "1048", ""},
        DODIALOG5);
    const ReplaceAddressing& r = state().replace_addressing;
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
    EXPECT_TRUE(state().replace_addressing.from_file);
    EXPECT_FALSE(state().replace_addressing.one_file);
    EXPECT_FALSE(state().replace_addressing.in_words);
    EXPECT_EQ(state().replace_addressing.pages_in_book, 0) << "disabled again when read from a file";
}

TEST_F(DialogTest, CancelEndsTheRunWithStatusZero) {
    const std::pair<void (*)(), const char*> cases[] = {
        {DODIALOG4, "2"}, {DODIALOG, "2"}, {DODIALOG1, "2"}, {DODIALOG2, "2"}, {DODIALOG5, "4"},
        {params::DODIALOG6, "1085"}};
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
    std::string log() const {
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
        {params::DODIALOG6, "1084", "insert_numser_volume.htm"},
    };
    for (const Case& c : cases) {
        fs::remove(dir.path() / "browser.log");
        run({c.button, ""}, c.routine);
        EXPECT_EQ(log(), (dir.path() / "help" / c.page).string() + "\n") << c.button;
    }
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
    EXPECT_EQ(state().option_block.job, 1);
}

}  // namespace
}  // namespace quillary::frame::test
