// The catalog chooser of jobs 7 and 9: the names offered, the answers, the counts.
#include "classify/catalog_choice.hpp"

#include <gtest/gtest.h>

#include "catalog/state.hpp"
#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "support/support.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

class CatalogChoice : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_all_areas();
        std::string catalog = "<h4>Title</h4>\n<h5>A</h5>\n<h6>mail: lib@example.org</h6>\n*\n";
        catalog += "*---  a href='x.htm'\n*---  b href='y.htm'\n\n<h4>TABLE OF CONTENTS</h4>\nline 5\nline 6\n";
        for (int b = 0; b < 10; ++b)
            catalog += "* Book " + std::to_string(b) + " href=\"b.djvu\"\nKEYWORDS:  k (t);\n--- m (c);\n";
        catalog += "x\n// @\n";
        testing::write_bytes(dir.file("catalog.txt"), catalog);
    }

    // The offer lines printed for a caller, as their first words.
    std::vector<std::string> offers(int entrance, bool from_catalog_job, int class_position, bool partial) {
        reset_state();
        state().Entrance_of_the_prog = entrance;
        state().entrance_flags.entrance_catalog = from_catalog_job;
        state().class_position = class_position;
        classify::state().catalog_part = {partial ? 1 : 0, "Physics_"};
        ConsoleCapture console;
        ScriptedAnswers answers({"", dir.file("catalog.txt"), "0"});
        DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG();
        std::vector<std::string> out;
        for (const std::string& line : console.lines()) {
            const std::size_t at = line.find("content_Catalog_Library_p");
            if (at == std::string::npos) continue;
            out.push_back((line.find("Physics_") != std::string::npos ? "P:" : line.rfind(" ВЫБЕРИТЕ"_oem, 0) == 0 ? "C:" : "o:") +
                          line.substr(at));
        }
        return out;
    }

    TempDir dir;
};

TEST_F(CatalogChoice, OfferLinesByCaller) {
    const std::string L1 = "C:content_Catalog_Library_p.class.txt)", L2 = "o:content_Catalog_Library_p_keyword.class.txt",
                      L3 = "o:content_Catalog_Library_p.txt)", L4 = "o:content_Catalog_Library_p_keyword.txt",
                      L5 = "C:content_Catalog_Library_p.txt)", L6 = "o:content_Catalog_Library_p_keyword.txt";
    EXPECT_EQ(offers(2, false, 0, false), (std::vector<std::string>{L1, L2, L3, L4, L1, L2, L5, L6}));
    EXPECT_EQ(offers(1, false, 0, false), (std::vector<std::string>{L5, L4}));
    EXPECT_EQ(offers(1, true, 0, true), (std::vector<std::string>{L5, L4, "P:content_Catalog_Library_p_keyword.txt"}));
    EXPECT_EQ(offers(2, true, 0, true), (std::vector<std::string>{L1, L2, "P:content_Catalog_Library_p_keyword.class.txt"}));
    EXPECT_TRUE(offers(2, true, 17, true).empty());
}

TEST_F(CatalogChoice, CountsAndTheKeywordListAnswer) {
    struct Case {
        std::string answer;
        int print;
    };
    const Case cases[] = {{"1", 1}, {"  7", 7}, {"-1", -1}, {"0", 0}, {"", 0}, {"12345", 1234}};
    for (const Case& c : cases) {
        reset_state();
        ConsoleCapture console;
        ScriptedAnswers answers({"", dir.file("catalog.txt"), "x", c.answer});
        DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG();
        EXPECT_EQ(answers.consumed(), 4u) << "a non-number asks again";
        int asked = 0;
        for (const std::string& line : console.lines())
            asked += line.find("ПЕЧАТАТЬ ЛИ В ВЫХОДНОМ ФАЙЛЕ"_oem) != std::string::npos;
        EXPECT_EQ(asked, 2) << "the question is shown again";
        EXPECT_EQ(state().print_keyword_lists, c.print) << c.answer;
        EXPECT_EQ(state().qcat_cblk, 10);
        EXPECT_EQ(state().keyword_line_count, 20);
        EXPECT_EQ(state().other_line_count, 7) << "title, authors, '*', the heading, two lines and 'x'";
        EXPECT_EQ(state().catalog_path, dir.file("catalog.txt"));
    }
}

TEST_F(CatalogChoice, DerivedNamesFollowTheFileNamesLastPoint) {
    struct Case {
        std::string catalog, suffix, result;
    };
    const Case cases[] = {
        {"/lib/content_Catalog_Library_p.txt", "class.txt", "/lib/content_Catalog_Library_p.class.txt"},
        {"/lib/content_Catalog_Library_p.class.txt", "year.txt", "/lib/content_Catalog_Library_p.class.year.txt"},
        {"/lib.d/catalog", "year.txt", "/lib.d/year.txt"},
        {"catalog", "class.txt", "class.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(derived_catalog_path(c.catalog, c.suffix), c.result);
}

}  // namespace
}  // namespace quillary::classify
