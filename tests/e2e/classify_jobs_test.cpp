// Jobs 7 and 9 from the function menu of the real quillary binary, the date fixed.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/program_folder.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

class ClassifyRun : public ::testing::Test {
protected:
    void SetUp() override {
        write_program_records(dir.path());
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
        testing::write_bytes(library / "content_Catalog_Library_p.txt",
                             lines({"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>",
                                    "* Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                                    "KEYWORDS:  interference (t);",
                                    "* Smith, Lasers, 2020. href=\"lasers.pdf\"", "// @"}));
        testing::write_bytes(library / "topics.txt", "OPTICS:interference;\nLASERS:laser;\n");
    }
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        last = testing::run_binary("quillary", {}, dir.path(), lines(answers), {"SOURCE_DATE_EPOCH=1781222400"});
        return last;
    }
    std::string report() const { return last.describe(); }

    testing::TempDir dir;
    fs::path library = dir.path() / "library";
    testing::BinaryRun last;
};

TEST_F(ClassifyRun, Job7ThenJob9FromTheMenu) {
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    run({"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", catalog, "1", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(library / "content_Catalog_Library_p.class.txt"),
              lines({" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 OPTICS", " {_4 interference",
                     " * Born M., Principles of Optics, 1980. href=\"born.djvu\"", " KEYWORDS:  interference (t);",
                     "  ", "{_3 LASERS", " {_4 laser", " * Smith, Lasers, 2020. href=\"lasers.pdf\"", "  ", " // @"}));

    const std::string class_catalog = (library / "content_Catalog_Library_p.class.txt").string();
    run({"1094", "", "", class_catalog, "0", "", "", "", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find(" current year: 2026"), std::string::npos) << report();
    EXPECT_EQ(testing::read_bytes(library / "content_Catalog_Library_p.class.year.txt"),
              lines({"  <h5>Library</h5>", "  <h4>TABLE OF CONTENTS</h4>", " {_3 OPTICS", "  {_4 interference",
                     std::string(" {_5 год_1980"_w), "  * Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                     "  KEYWORDS:  interference (t);", " {_3 LASERS", "  {_4 laser",
                     std::string(" {_5 год_2020"_w), "  * Smith, Lasers, 2020. href=\"lasers.pdf\"", " // @"}));
}

// A key that job 7 refuses is shown as the topic file holds it.
TEST_F(ClassifyRun, Job7EchoesARefusedKeyAsWritten) {
    testing::write_bytes(library / "topics.txt", platform::utf8_to_cp1251("LASERS:лазер);\n"));
    const std::string catalog = (library / "content_Catalog_Library_p.txt").string();
    run({"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "", catalog, "1", "", "", ""});
    EXPECT_NE(last.out.find(" лазер)\n"), std::string::npos) << report();
    EXPECT_EQ(last.out.find("ырчхЁ"), std::string::npos) << report();
}

TEST_F(ClassifyRun, TwoCancelsEndTheRunWritingNothing) {
    run({"1094", "", "", "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("No file name specified"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(library / "content_Catalog_Library_p.year.txt"));
}

TEST_F(ClassifyRun, AFileThatCannotBeReadIsNamedAndNothingIsCreated) {
    const fs::path missing = library / "no such catalog.txt";
    run({"1094", "", "", missing.string(), "0"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_NE(last.err.find(missing.string()), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(library / "no such catalog.year.txt"));
}

}  // namespace
}  // namespace quillary::e2e
