// The message that ends a run on a file error: the full path and the reason,
// in Russian, for every way the file layer really fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "platform/file_writes.hpp"
#include "text/files.hpp"
#include "services/file_errors.hpp"

namespace quillary::services::test {
namespace {

namespace fs = std::filesystem;

// The Latin words of a message once its path and a link's target are taken
// out ("TEMP" is the folder's own name).
std::string latin_left(std::string message, const std::string& path, const std::string& target) {
    for (const std::string& name : {path, target, std::string("TEMP"), std::string("windows-1251")}) {
        if (name.empty()) continue;
        for (std::size_t at = message.find(name); at != std::string::npos; at = message.find(name))
            message.erase(at, name.size());
    }
    std::string latin;
    for (const char c : message)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) latin += c;
    return latin;
}

TEST(FileErrorMessages, EveryFailureOfTheFileLayerIsToldInRussianWithTheFullPath) {
    testing::TempDir dir;
    const std::string here = platform::current_dir();
    fs::create_directory(dir.path() / "folder");
    testing::write_bytes(dir.path() / "f.txt", "old\n");
    testing::write_bytes(dir.path() / "outside" / "theirs.txt", "theirs\n");
    fs::create_directory(dir.path() / "book");
    fs::create_symlink(dir.path() / "outside" / "theirs.txt", dir.path() / "book" / "index.txt");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "book" / "TEMP");
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string target;  // a link's target named in the message
    };
    const Case cases[] = {
        {"a missing file", [] { platform::read_file("missing.txt"); }, ""},
        {"a folder read", [] { platform::read_lines("folder"); }, ""},
        {"a folder written", [] { platform::write_file("folder", "x"); }, ""},
        {"a full disk",
         [] {
             platform::inject_fault(platform::FileStep::write, 1);
             platform::write_file("f.txt", "new");
         },
         ""},
        {"a rename that fails",
         [] {
             platform::inject_fault(platform::FileStep::rename, 1, EIO);
             platform::replace_file("f.txt", "new");
         },
         ""},
        {"a last block that cannot be written",
         [] {
             platform::inject_fault(platform::FileStep::flush, 1, EDQUOT);
             platform::OutputFile page("f.txt");
             page.write_record("new");
             page.close();
         },
         ""},
        {"a set whose second file cannot be replaced",
         [] {
             platform::inject_fault(platform::FileStep::rename, 2, EIO);
             platform::replace_user_texts({{"f.txt", "new"}, {"g.txt", "new"}});
         },
         ""},
        {"a user text linked out of its folder", [] { platform::replace_user_text("book/index.txt", "new"); },
         (dir.path() / "outside" / "theirs.txt").string()},
        {"an appended file that is a link", [] { platform::OutputFile("book/index.txt", true); }, ""},
        {"a write to a closed file",
         [] {
             platform::OutputFile page;
             page.write_record("x");
         },
         ""},
        {"a run bit on a missing file", [] { platform::make_executable("missing.sh"); }, ""},
        {"a TEMP folder that is a link", [] { text::prepare_structured_copy_path("book/content.txt"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fail();
            ADD_FAILURE() << "no error";
        } catch (const platform::FileError& e) {
            const std::string path = e.path.starts_with('/') ? e.path : here + "/" + e.path;
            const std::string message = platform::cp1251_to_utf8(services::file_error_message(e));
            EXPECT_TRUE(message.starts_with("Ошибка файла " + path + ": ")) << message;
            EXPECT_EQ(latin_left(message, path, c.target), "") << message;
        }
        platform::clear_faults();
    }
}

}  // namespace
}  // namespace quillary::services::test
