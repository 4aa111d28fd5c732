// A staged build: every kind of write below the staged folder goes to a twin
// that the run's own reads and listings see, and the user's files stay as
// they were until the commit puts the build in place (a commit failing half
// way is the end-to-end test StagedBuild's).
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/staging.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::read_bytes;
using testing::write_bytes;

// Every file below a folder with its bytes.
std::map<std::string, std::string> files_below(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = read_bytes(e.path());
    return out;
}

// One way the run changes a file of the book, and what the file then holds.
struct Change {
    const char* name;
    std::function<void(const std::string& book)> make;
    const char* file;      // the file it changes, in the book folder
    const char* content;   // its bytes after the change ("" when removed)
};

const Change kChanges[] = {
    {"a page written whole", [](const std::string& b) { write_file(b + "/page.htm", "new page\n"); }, "page.htm",
     "new page\n"},
    {"a page written record by record",
     [](const std::string& b) {
         OutputFile out(b + "/page.htm");
         out.write_record("new");
         out.close();
     },
     "page.htm", "new\n"},
    {"a report added to",
     [](const std::string& b) {
         OutputFile out(b + "/report.txt", true);
         out.write_record("second");
         out.close();
     },
     "report.txt", "first\nsecond\n"},
    {"a typed text rewritten", [](const std::string& b) { replace_user_text(b + "/content.txt", "edited\n"); },
     "content.txt", "edited\n"},
    {"a set of typed texts rewritten",
     [](const std::string& b) { replace_user_texts({{b + "/content.txt", "edited\n"}, {b + "/index.txt", "terms\n"}}); },
     "index.txt", "terms\n"},
    {"a text kept as .old", [](const std::string& b) { ASSERT_FALSE(keep_earlier_text(b + "/content.txt", "x").empty()); },
     "content.txt.old", "typed\n"},
    {"a page removed", [](const std::string& b) { ASSERT_TRUE(remove_file(b + "/page.htm")); }, "page.htm", ""},
    {"a record above the book", [](const std::string& b) { write_file(b + "/../record.dat", "new record\n"); },
     "../record.dat", "new record\n"},
};

class Staging : public ::testing::Test {
protected:
    void SetUp() override {
        write_bytes(book / "page.htm", "old page\n");
        write_bytes(book / "report.txt", "first\n");
        write_bytes(book / "content.txt", "typed\n");
        write_bytes(book / "index.txt", "index\n");
        write_bytes(books / "record.dat", "old record\n");
    }
    TempDir dir;
    fs::path books = dir.path() / "books";
    fs::path book = books / "book";
    std::string temp = (book / "TEMP").string();
};

TEST_F(Staging, EveryChangeIsSeenByTheRunAndReachesTheFolderOnlyAtTheCommit) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        fs::remove_all(books);
        SetUp();
        const auto before = files_below(books);
        const std::string target = (book / c.file).lexically_normal().string();
        {
            StagedWrites stage(books.string(), temp);
            c.make(book.string());
            // The run sees its change; the folder does not have it.
            EXPECT_EQ(file_exists(target), *c.content != '\0');
            if (*c.content != '\0') {
                EXPECT_EQ(read_file(target), c.content);
            }
            const std::vector<std::string> listed = list_folder(fs::path(target).parent_path().string());
            EXPECT_EQ(std::find(listed.begin(), listed.end(), fs::path(target).filename().string()) != listed.end(),
                      *c.content != '\0');
            std::map<std::string, std::string> now = files_below(books);
            std::erase_if(now, [](const auto& f) { return f.first.find("TEMP/") != std::string::npos; });
            EXPECT_EQ(now, before);
            // Not committed: nothing of it stays, its twins neither.
        }
        std::map<std::string, std::string> after = files_below(books);
        EXPECT_EQ(after, before);

        {
            StagedWrites stage(books.string(), temp);
            c.make(book.string());
            stage.commit();
        }
        EXPECT_EQ(fs::exists(target), *c.content != '\0');
        if (*c.content != '\0') {
            EXPECT_EQ(read_bytes(target), c.content);
        }
        EXPECT_TRUE(fs::is_empty(temp)) << "the twins are gone";
    }
}

}  // namespace
}  // namespace quillary::platform
