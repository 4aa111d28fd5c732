// The message that ends a run on a file error: the full path and the reason,
// in Russian, for every way the file layer really fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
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
        {"an earlier text that cannot be kept (no hard links, a full disk)",
         [] {
             platform::inject_no_hard_links(true);
             platform::inject_fault(platform::FileStep::write, 1);
             platform::keep_earlier_text("f.txt", "new");
         },
         "f.txt.old"},
        {"a set whose file cannot get a second name",
         [] {
             platform::inject_fault(platform::FileStep::link, 1, EIO);
             platform::replace_user_texts({{"f.txt", "new"}});
         },
         ""},
        {"a copy to a name that is taken",
         [] {
             if (const auto e = platform::copy_to_new_name("f.txt", "folder")) throw *e;
         },
         "f.txt"},
        {"a typed text whose rewrite meets a full disk",
         [] {
             platform::inject_fault(platform::FileStep::write, 1);
             text::write_keeping_earlier("f.txt", "new");
         },
         ""},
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
        platform::inject_no_hard_links(false);
    }
}

// The one table: every reason of the file layer, with or without the
// system's errno and with each word of what became of the file, and every
// errno the system has, is said without a Latin word.
TEST(FileErrorMessages, EveryReasonAndErrnoIsSaidInRussian) {
    const platform::FileLeft lefts[] = {platform::FileLeft::unsaid, platform::FileLeft::as_it_was,
                                        platform::FileLeft::set_as_was};
    for (int r = 0; r <= static_cast<int>(platform::FileReason::name_not_1251); ++r) {
        for (const int error : {0, ENOSPC, EPERM, EIO, EEXIST, EDQUOT, EROFS, EACCES, 4095}) {
            for (const platform::FileLeft left : lefts) {
                const platform::FileError e(platform::utf8_to_cp1251("/книги/f.txt"), static_cast<platform::FileReason>(r), error, left,
                                            "f.txt.old");
                const std::string message = platform::cp1251_to_utf8(file_error_message(e));
                SCOPED_TRACE(message);
                EXPECT_EQ(latin_left(message, "/книги/f.txt", "f.txt.old"), "");
                EXPECT_TRUE(message.starts_with("Ошибка файла /книги/f.txt: "));
                if (left == platform::FileLeft::as_it_was) {
                    EXPECT_TRUE(message.ends_with("; файл оставлен прежним"));
                }
            }
        }
    }
    for (int error = 1; error < 134; ++error) {
        const std::string words = platform::cp1251_to_utf8(errno_in_russian(error));
        EXPECT_EQ(latin_left(words, "", ""), "") << error << ": " << words;
        EXPECT_FALSE(words.empty());
    }
    // The system's own text, as a program that cannot be started says it.
    for (const int error : {ENOENT, EACCES, ENOEXEC, ETXTBSY, EISDIR, ENOSPC})
        EXPECT_EQ(latin_left(platform::cp1251_to_utf8(reason_in_russian(std::strerror(error))), "", ""), "")
            << std::strerror(error);
    EXPECT_EQ(platform::cp1251_to_utf8(reason_in_russian(platform::FileError(
                  "f.txt", platform::FileReason::cannot_keep_earlier, EPERM, platform::FileLeft::as_it_was, "f.txt.old"))),
              "не удается сохранить прежний текст как f.txt.old: операция не разрешена; файл оставлен прежним");
}

}  // namespace
}  // namespace quillary::services::test
