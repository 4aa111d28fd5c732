// The interface folder and the files of each template variant.
#include <gtest/gtest.h>

#include <filesystem>

#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "templates/parameter_lines.hpp"
#include "templates/settings.hpp"
#include "templates/shablon.hpp"

namespace quillary::templates {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;

TemplateSettings settings_in(const testing::TempDir& dir, int composition, std::string charset) {
    TemplateSettings s;
    s.bookmark_composition = composition;
    s.document_type = composition;
    s.index_charset = std::move(charset);
    s.volume_name_list = {"opt.djvu"};
    s.book_folder = dir.str();
    return s;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> records(const fs::path& file) { return platform::read_lines(file.string()); }

TEST(Shablon, VariantsWriteTheirFiles) {
    struct Case {
        int composition;
        const char* charset;
        std::size_t files;       // in the folder after one run
        bool index_file;
        const char* heading;     // line 4 of the contents file
    };
    const Case cases[] = {
        {1, "rus", 2, false, " <h4>ОГЛАВЛЕНИЕ</h4>"},
        {2, "eng", 3, true, " <h4>TABLE OF CONTENTS</h4>"},
        {2, "all", 3, true, " <h4>ОГЛАВЛЕНИЕ</h4>"},
        {3, "eng", 28, false, " <h4>TABLE OF CONTENTS</h4>"},
        {3, "rus", 30, false, " <h4>ОГЛАВЛЕНИЕ</h4>"},
        {3, "all", 56, false, " <h4>ОГЛАВЛЕНИЕ</h4>"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const TemplateSettings s = settings_in(dir, c.composition, c.charset);
        SHABLON("opt", s);
        const fs::path folder = dir.path() / "opt";
        const std::string what = std::to_string(c.composition) + " " + c.charset;
        EXPECT_EQ(names_in(folder).size(), c.files) << what;
        EXPECT_EQ(fs::exists(folder / "index_opt.txt"), c.index_file) << what;
        const std::vector<std::string> contents = records(folder / "content_opt.txt");
        ASSERT_EQ(contents.size(), 75u) << what;
        EXPECT_EQ(platform::cp1251_to_utf8(contents[3]), c.heading) << what;
        const std::vector<std::string> params = records(folder / "param_opt.txt");
        EXPECT_EQ(params.size(), parameter_template("opt", s).size() + 235) << what;
    }
}

TEST(Shablon, IndexFileFollowsTheLanguage) {
    const std::pair<const char*, std::size_t> cases[] = {{"eng", 70}, {"rus", 73}, {"all", 129}};
    for (const auto& [charset, lines] : cases) {
        testing::TempDir dir;
        SHABLON("opt", settings_in(dir, 2, charset));
        EXPECT_EQ(records(dir.path() / "opt" / "index_opt.txt").size(), lines) << charset;
    }
}

TEST(Shablon, BothSetsWriteFiftyFourLetterFilesAndOneParameterFile) {
    testing::TempDir dir;
    TemplateSettings s = settings_in(dir, 3, "all");
    s.print_parameter_list = false;
    SHABLON("opt", s);
    int latin = 0, cyrillic = 0;
    for (const std::string& name : names_in(dir.path() / "opt")) {
        latin += name.ends_with("_Index_e.txt");
        cyrillic += name.ends_with("Index_r.txt");
    }
    EXPECT_EQ(latin, 26);
    EXPECT_EQ(cyrillic, 28);
    EXPECT_EQ(records(dir.path() / "opt" / "shch_Index_r.txt"), std::vector<std::string>{platform::utf8_to_cp1251(" <h5>Щ</h5>")});
    const std::vector<std::string> params = records(dir.path() / "opt" / "param_opt.txt");
    EXPECT_EQ(params, parameter_template("opt", s));
    EXPECT_NE(std::find(params.begin(), params.end(), " index_charset=all"), params.end());
}

TEST(Shablon, SecondRunReplacesTemplatesAndKeepsOtherFiles) {
    testing::TempDir dir;
    SHABLON("opt", settings_in(dir, 3, "eng"));
    const fs::path folder = dir.path() / "opt";
    testing::write_bytes(folder / "content_opt.txt", " my own contents\n");
    testing::write_bytes(folder / "a_Index_e.txt", " my own letter A\n");
    SHABLON("opt", settings_in(dir, 2, "eng"));
    EXPECT_EQ(records(folder / "content_opt.txt").size(), 75u);
    EXPECT_EQ(testing::read_bytes(folder / "content_opt.txt.old"), " my own contents\n");
    // A file of the other variant stays as the user left it.
    EXPECT_EQ(testing::read_bytes(folder / "a_Index_e.txt"), " my own letter A\n");
    EXPECT_TRUE(fs::exists(folder / "index_opt.txt"));
}

// A rerun keeps every typed text under the first free ".old" name, one console
// line per file; a file that is still its template is simply written again.
TEST(Shablon, RerunsKeepTypedTextsAsOldFiles) {
    testing::TempDir dir;
    const fs::path folder = dir.path() / "opt";
    SHABLON("opt", settings_in(dir, 2, "rus"));
    const std::string first_param = testing::read_bytes(folder / "param_opt.txt");
    testing::write_bytes(folder / "content_opt.txt", " typed contents\n");
    testing::write_bytes(folder / "index_opt.txt", " typed index\n");
    fs::permissions(folder / "content_opt.txt", static_cast<fs::perms>(0640));
    {
        testing::ConsoleCapture console;
        SHABLON("opt", settings_in(dir, 2, "rus"));  // the same choices: the parameter file is its template
        EXPECT_TRUE(console.contains("content_opt.txt.old"));
        EXPECT_TRUE(console.contains("index_opt.txt.old"));
        EXPECT_FALSE(console.contains("param_opt.txt"));
    }
    EXPECT_EQ(testing::read_bytes(folder / "content_opt.txt.old"), " typed contents\n");
    EXPECT_EQ(fs::status(folder / "content_opt.txt.old").permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(testing::read_bytes(folder / "index_opt.txt.old"), " typed index\n");
    EXPECT_FALSE(fs::exists(folder / "param_opt.txt.old"));
    EXPECT_EQ(testing::read_bytes(folder / "param_opt.txt"), first_param);

    // Other choices: the untouched first template differs from the new one
    // and takes ".old2"; the typed text stays in ".old".
    TemplateSettings other = settings_in(dir, 2, "rus");
    other.max_page_number = 777;
    SHABLON("opt", other);
    EXPECT_EQ(testing::read_bytes(folder / "param_opt.txt.old"), first_param);
    testing::write_bytes(folder / "content_opt.txt", " typed again\n");
    SHABLON("opt", other);
    EXPECT_EQ(testing::read_bytes(folder / "content_opt.txt.old"), " typed contents\n");
    EXPECT_EQ(testing::read_bytes(folder / "content_opt.txt.old2"), " typed again\n");
    EXPECT_EQ(records(folder / "content_opt.txt").size(), 75u);
}

TEST(Shablon, ParameterFileReadsTheSameWithAndWithoutTheTable) {
    testing::TempDir dir;
    TemplateSettings s = settings_in(dir, 2, "rus");
    s.first_page_shift_text = "-3";
    s.max_page_number = 400;
    SHABLON("opt", s);
    const std::string path = (dir.path() / "opt" / "param_opt.txt").string();
    testing::reset_all_areas();
    const params::ParameterFileNames with_names = params::GET_PARAMETERS(path);
    const params::BookParameters with = params::book();

    s.print_parameter_list = false;
    SHABLON("opt", s);
    testing::reset_all_areas();
    const params::ParameterFileNames without_names = params::GET_PARAMETERS(path);
    const params::BookParameters& without = params::book();

    EXPECT_EQ(with_names.file_name_book_djvu, without_names.file_name_book_djvu);
    EXPECT_EQ(with_names.file_name_index, without_names.file_name_index);
    EXPECT_EQ(with.path_cont, without.path_cont);
    EXPECT_EQ(with.path_index, without.path_index);
    EXPECT_EQ(with.name_base, without.name_base);
    EXPECT_EQ(with.document_type, without.document_type);
    EXPECT_EQ(with.maximum_number_of_pages, 400);
    EXPECT_EQ(with.maximum_number_of_pages, without.maximum_number_of_pages);
    EXPECT_EQ(with.shift_table, without.shift_table);
    EXPECT_EQ(with.shift_table, (params::PageTable{{0, 10000, -3}}));
    EXPECT_EQ(with.size_of_bookmark_block, without.size_of_bookmark_block);
    EXPECT_EQ(with.Last_number, without.Last_number);
    EXPECT_EQ(with.hash_number, without.hash_number);
    EXPECT_EQ(with.image, without.image);
    EXPECT_EQ(with.content_structure, without.content_structure);
    EXPECT_EQ(with.call_page, without.call_page);
    EXPECT_EQ(with.Vol_equal_bookmarks, without.Vol_equal_bookmarks);
    EXPECT_EQ(with.catalog_link_on, without.catalog_link_on);
    EXPECT_EQ(with.font, without.font);
    EXPECT_EQ(with.missing.line_count, without.missing.line_count);
    testing::reset_all_areas();
}

TEST(Shablon, APathThatDoesNotFitIsRefusedBeforeAnythingIsMade) {
    testing::TempDir dir;
    const std::string root(120, 'r');
    TemplateSettings s = settings_in(dir, 2, "rus");
    ASSERT_FALSE(template_fit_problems(root, s).empty());
    testing::ConsoleCapture console;
    testing::ScriptedAnswers answers({""});
    try {
        SHABLON(root, s);
        FAIL() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_FALSE(fs::exists(dir.path() / root));
    EXPECT_TRUE(console.contains(" Строка файла параметров не умещается в отведенное ей место:"_oem)) << console.utf8();
}

TEST(Shablon, AVolumeListThatFitsIsShownOnTheConsole) {
    testing::TempDir dir;
    TemplateSettings s = settings_in(dir, 3, "eng");
    s.document_type = 4;
    s.volumes = 2;
    s.volume_name_list = {"T1.djvu", "T2.djvu"};
    testing::ConsoleCapture console;
    SHABLON("T", s);
    EXPECT_TRUE(console.contains("volume_name_list=T1.djvu,T2.djvu")) << console.utf8();
}

}  // namespace
}  // namespace quillary::templates
