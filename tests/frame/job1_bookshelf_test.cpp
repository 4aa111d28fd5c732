// The bookshelf copy of job 1: the classification text, the shelf folders
// and bookshelf.sh.
#include <filesystem>

#include "catalog/bookshelf.hpp"
#include "frame_fixture.hpp"
#include "platform/process.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

TEST(ShelfLevels, AcceptedAndRefusedTexts) {
    struct Case {
        const char* text;
        std::vector<std::string> names;  // empty: nothing to do or refused
        bool refused;
    };
    const Case cases[] = {
        {"", {}, false},
        {"     ", {}, false},
        {"OPTICS", {"OPTICS"}, false},
        {"OPTICS/LASERS", {"OPTICS", "LASERS"}, false},
        {"OPTICS/LASERS/APPLICATIONS   ", {"OPTICS", "LASERS", "APPLICATIONS"}, false},
        {"SOLID STATE /LASERS", {"SOLID STATE", "LASERS"}, false},
        {"A/B/C/D", {}, true},
        {"A/B/C/D/E", {}, true},
        {"/A", {}, true},
        {"A/", {}, true},
        {"A//B", {}, true},
        {"A/ /B", {}, true},
        {"A/../B", {}, true},
        {"..", {}, true},
        {"A/./B", {}, true},
        {"A\\B", {}, true},
    };
    for (const Case& c : cases) {
        const catalog::ShelfLevels levels = catalog::shelf_levels(c.text);
        EXPECT_EQ(levels.names, c.names) << c.text;
        EXPECT_EQ(!levels.refusal.empty(), c.refused) << c.text;
    }
}

class Bookshelf : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        fs::create_directories(dir.path() / "root");
        fs::create_directories(dir.path() / "lib" / "laser");
        testing::write_bytes(dir.path() / "lib" / "laser" / "param_laser.txt", " file_name_book_djvu=laser.djvu\n");
        testing::write_bytes(dir.path() / "lib" / "laser.djvu", "book");
    }
    catalog::BookshelfRequest request(std::string classification) {
        return {std::move(classification), dir.file("root"), dir.file("lib/laser.djvu"), "laser"};
    }
    fs::path shelf() const { return dir.path() / "root" / "E-BOOKS"; }
    fs::path script() const { return dir.path() / "lib" / "laser" / "bookshelf.sh"; }
};

TEST_F(Bookshelf, BlankTextMakesNothing) {
    EXPECT_FALSE(catalog::COPY_ON_THE_BOOKSHELF(request("   ")));
    EXPECT_FALSE(fs::exists(shelf()));
    EXPECT_FALSE(fs::exists(script()));
    EXPECT_TRUE(console.records().empty());
}

TEST_F(Bookshelf, RefusedTextIsReportedAndMakesNothing) {
    EXPECT_FALSE(catalog::COPY_ON_THE_BOOKSHELF(request("A/B/C/D")));
    EXPECT_FALSE(fs::exists(shelf()));
    EXPECT_FALSE(fs::exists(script()));
    EXPECT_TRUE(console.contains(" Книга на книжную полку не копируется."_oem)) << console.utf8();
}

TEST_F(Bookshelf, LevelsAreMadeAndTheScriptCopiesOnceAndTwice) {
    for (const char* text : {"OPTICS", "OPTICS/LASERS", "OPTICS/LASERS/APPLICATIONS"}) {
        fs::remove_all(shelf());
        // Level three with a new first level pauses once at its end.
        const std::string classification = text;
        const auto stop = run({""}, [&] { EXPECT_TRUE(catalog::COPY_ON_THE_BOOKSHELF(request(classification))); });
        EXPECT_EQ(stop, std::nullopt);
        fs::path target = shelf();
        for (const std::string& name : catalog::shelf_levels(text).names) target /= name;
        EXPECT_TRUE(fs::is_directory(target)) << text;
        for (int pass = 0; pass < 2; ++pass) {
            const platform::ProcessResult r = platform::run_program({"/bin/sh", script().string()});
            EXPECT_TRUE(r.ok()) << r.errors;
        }
        EXPECT_EQ(testing::read_bytes(target / "laser.djvu"), "book");
        EXPECT_TRUE(fs::exists(target / "laser" / "param_laser.txt")) << text;
        EXPECT_FALSE(fs::exists(target / "laser" / "laser")) << text;
    }
    EXPECT_TRUE(console.contains("=======end case 3=============="));
}

TEST_F(Bookshelf, APdfBookIsToldByItsExtensionNotByItsFolder) {
    fs::create_directories(dir.path() / "pdf books" / "laser");
    const catalog::BookshelfRequest djvu{"OPTICS", dir.file("root"), dir.file("pdf books/laser.djvu"), "laser"};
    const std::vector<std::string> lines = catalog::bookshelf_script(djvu, dir.file("root/E-BOOKS/OPTICS"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "cp -R '" + dir.file("pdf books/laser") + "/.' '" + dir.file("root/E-BOOKS/OPTICS/laser") + "/' &&");
    const catalog::BookshelfRequest pdf{"OPTICS", dir.file("root"), dir.file("lib/laser.pdf"), "laser_p"};
    EXPECT_EQ(catalog::bookshelf_script(pdf, dir.file("root/E-BOOKS/OPTICS"))[3],
              "cp '" + dir.file("lib/laser.pdf") + "' '" + dir.file("root/E-BOOKS/OPTICS/laser.pdf") + "'");
}

TEST_F(Bookshelf, AShelfFolderThatCannotBeMadeIsReportedAndTheScriptStillWritten) {
    fs::create_directories(shelf());
    testing::write_bytes(shelf() / "OPTICS", "a file in the way");
    const auto stop = run({""}, [&] { catalog::COPY_ON_THE_BOOKSHELF(request("OPTICS/LASERS")); });
    EXPECT_EQ(stop, std::nullopt);
    EXPECT_TRUE(console.contains("The directory already exists.")) << console.utf8();
    EXPECT_TRUE(console.contains("Failed to create subdirectory"));
    EXPECT_TRUE(console.contains("name=OPTICS"));
    EXPECT_TRUE(fs::exists(script()));
}

// The interface of a book of volumes opens every volume beside the first:
// the script copies them all.
TEST_F(Bookshelf, EveryVolumeOfABookOfVolumesGoesOntoTheShelf) {
    for (const char* name : {"T1.djvu", "T2.djvu", "T3.djvu"}) testing::write_bytes(dir.path() / "lib" / name, name);
    fs::create_directories(dir.path() / "lib" / "T1");
    testing::write_bytes(dir.path() / "lib" / "T1" / "param_T1.txt", "volumes= 3\n");
    catalog::BookshelfRequest volumes{"OPTICS", dir.file("root"), dir.file("lib/T1.djvu"), "T1"};
    volumes.other_volume_files = {dir.file("lib/T2.djvu"), dir.file("lib/T3.djvu")};
    ASSERT_TRUE(catalog::COPY_ON_THE_BOOKSHELF(volumes));
    const fs::path volume_script = dir.path() / "lib" / "T1" / "bookshelf.sh";
    const platform::ProcessResult r = platform::run_program({"/bin/sh", volume_script.string()});
    EXPECT_TRUE(r.ok()) << r.errors << testing::read_bytes(volume_script);
    for (const char* name : {"T1.djvu", "T2.djvu", "T3.djvu"})
        EXPECT_EQ(testing::read_bytes(shelf() / "OPTICS" / name), name) << testing::read_bytes(volume_script);
    EXPECT_TRUE(fs::exists(shelf() / "OPTICS" / "T1" / "param_T1.txt"));
}

TEST_F(Bookshelf, RunningTheStepTwiceMakesNoNewFolderAndTheSameScript) {
    ASSERT_TRUE(catalog::COPY_ON_THE_BOOKSHELF(request("OPTICS/LASERS")));
    const std::string first = testing::read_bytes(script());
    ASSERT_TRUE(catalog::COPY_ON_THE_BOOKSHELF(request("OPTICS/LASERS")));
    EXPECT_EQ(testing::read_bytes(script()), first);
    int folders = 0;
    for (const auto& e : fs::recursive_directory_iterator(shelf())) folders += e.is_directory();
    EXPECT_EQ(folders, 2);
}

}  // namespace
}  // namespace quillary::frame::test
