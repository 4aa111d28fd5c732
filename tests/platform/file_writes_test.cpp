// Every write of the program: checked up to the rename, the old file kept on
// any failure, modes kept, links replaced or (for user texts) edited in place.
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;
using namespace quillary::literals;
using testing::TempDir;
using testing::TmpfsMount;
using testing::read_bytes;
using testing::write_bytes;

unsigned mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// The ways the program writes a whole file.
struct Writer {
    const char* name;
    std::function<void(const std::string& path, const std::string& text)> write;
};

const Writer kWriters[] = {
    {"write_file", [](const std::string& p, const std::string& t) { write_file(p, t); }},
    {"replace_file", [](const std::string& p, const std::string& t) { replace_file(p, t); }},
    {"write_file_if",
     [](const std::string& p, const std::string& t) { write_file_if(p, t, [](const std::string&) { return true; }); }},
    {"replace_user_text", [](const std::string& p, const std::string& t) { replace_user_text(p, t); }},
    {"replace_user_texts", [](const std::string& p, const std::string& t) { replace_user_texts({{p, t}}); }},
    {"OutputFile",
     [](const std::string& p, const std::string& t) {
         OutputFile out(p);
         out.write_record(t);
         out.close();
     }},
    {"FileRewrite",
     [](const std::string& p, const std::string& t) {
         FileRewrite out(p);
         out.write_record(t);
         out.commit();
     }},
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

class Writes : public ::testing::TestWithParam<Writer> {
protected:
    void TearDown() override { testing::reset_all_areas(); }
};

TEST_P(Writes, KeepTheFileMode) {
    TempDir dir;
    for (unsigned mode : {0644U, 0600U, 0751U}) {
        write_bytes(dir.path() / "f.txt", "old\n");
        fs::permissions(dir.path() / "f.txt", static_cast<fs::perms>(mode));
        GetParam().write("f.txt", "new");
        EXPECT_EQ(mode_of(dir.path() / "f.txt"), mode) << GetParam().name;
        EXPECT_EQ(read_bytes(dir.path() / "f.txt").substr(0, 3), "new");
    }
    const mode_t mask = ::umask(022);
    GetParam().write("fresh.txt", "new");
    ::umask(mask);
    EXPECT_EQ(mode_of(dir.path() / "fresh.txt"), 0644U) << "a new file is not left at mkstemp's 0600";
}

TEST_P(Writes, AFailureAtAnyStepLeavesTheOldFile) {
    for (FileStep step : {FileStep::write, FileStep::flush, FileStep::close, FileStep::rename}) {
        TempDir dir;
        write_bytes(dir.path() / "f.txt", "old\n");
        inject_fault(step, 1);
        try {
            GetParam().write("f.txt", "new");
            ADD_FAILURE() << GetParam().name << ": step " << static_cast<int>(step) << " failed silently";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, "f.txt");
        }
        clear_faults();
        EXPECT_EQ(read_bytes(dir.path() / "f.txt"), "old\n") << GetParam().name << " step " << static_cast<int>(step);
        EXPECT_EQ(list_folder("."), std::vector<std::string>{"f.txt"}) << "no temporary file is left";
    }
}

TEST_P(Writes, ALinkIsReplacedOrEditedButNeverLeadsOut) {
    TempDir dir;
    fs::create_directories(dir.path() / "book");
    write_bytes(dir.path() / "outside.txt", "theirs\n");
    write_bytes(dir.path() / "book" / "real.txt", "mine\n");
    fs::create_symlink("../outside.txt", dir.path() / "book" / "out.txt");
    fs::create_symlink("real.txt", dir.path() / "book" / "in.txt");
    const std::string name = GetParam().name;
    const bool user_text = name.starts_with("replace_user_text");
    if (user_text) {
        // A link inside the folder: the real file takes the edit, the link stays.
        GetParam().write("book/in.txt", "edited");
        EXPECT_EQ(read_bytes(dir.path() / "book" / "real.txt"), "edited");
        EXPECT_TRUE(fs::is_symlink(dir.path() / "book" / "in.txt"));
        // A link leading out: refused, naming the link and its target.
        try {
            GetParam().write("book/out.txt", "edited");
            ADD_FAILURE() << name << " wrote through a link leading out";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, "book/out.txt");
            EXPECT_NE(std::string(e.what()).find("outside.txt"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(fs::is_symlink(dir.path() / "book" / "out.txt"));
    } else {
        // Any other write replaces the link itself.
        GetParam().write("book/out.txt", "written");
        EXPECT_FALSE(fs::is_symlink(dir.path() / "book" / "out.txt"));
        EXPECT_EQ(read_bytes(dir.path() / "book" / "out.txt").substr(0, 7), "written");
    }
    EXPECT_EQ(read_bytes(dir.path() / "outside.txt"), "theirs\n") << name;
}

INSTANTIATE_TEST_SUITE_P(All, Writes, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file looked at before it takes the name, under its temporary name
// (windows-1251, as the program's paths are), then refused or taken.
TEST(FileWrites, AFileLookedAtAndRefusedLeavesTheOldFile) {
    TempDir dir;
    const std::string folder("Книги"_w);
    fs::create_directories(fs_path(folder));
    const std::string path = folder + "/book.new.djvu";
    write_file(path, "last good");
    std::string seen;
    std::string temporary;
    EXPECT_FALSE(write_file_if(path, "new", [&](const std::string& written) {
        temporary = written;
        seen = read_file(written);
        return false;
    }));
    EXPECT_EQ(seen, "new");
    EXPECT_TRUE(temporary.starts_with(folder + "/.quillary-tmp-")) << temporary;
    EXPECT_EQ(read_file(path), "last good");
    EXPECT_EQ(list_folder(folder), std::vector<std::string>{"book.new.djvu"});
    EXPECT_TRUE(write_file_if(path, "new", [](const std::string&) { return true; }));
    EXPECT_EQ(read_file(path), "new");
    EXPECT_EQ(list_folder(folder), std::vector<std::string>{"book.new.djvu"});
}

TEST(FileWrites, OutputFileDestroyedWhileOpenLeavesTheOldFile) {
    TempDir dir;
    write_bytes(dir.path() / "page.htm", "old\n");
    {
        OutputFile page("page.htm");
        page.write_record("half");
    }
    EXPECT_EQ(read_bytes(dir.path() / "page.htm"), "old\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"page.htm"});
}

// A file opened by a relative name belongs to the folder current then: the
// run may change folders before it is closed or dropped (job 3 follows every
// Open-file choice), and neither the file nor its temporary file may go
// astray or stay behind.
TEST(FileWrites, AFileOpenedByARelativeNameStaysInItsFolderWhenTheFolderChanges) {
    TempDir dir;
    fs::create_directories(dir.path() / "book");
    fs::create_directories(dir.path() / "other");
    fs::current_path(dir.path() / "book");
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "dropped");
        fs::current_path(dir.path() / "book");
        write_bytes(dir.path() / "book" / "page.htm", "old\n");
        {
            OutputFile page("page.htm");
            FileRewrite text("text.txt");
            page.write_record("new");
            text.write_record("new");
            fs::current_path(dir.path() / "other");
            if (closed) {
                page.close();
                text.commit();
            }
        }
        EXPECT_EQ(read_bytes(dir.path() / "book" / "page.htm"), closed ? "new\n" : "old\n");
        EXPECT_EQ(fs::exists(dir.path() / "book" / "text.txt"), closed);
        const std::vector<std::string> kept = closed ? std::vector<std::string>{"page.htm", "text.txt"}
                                                     : std::vector<std::string>{"page.htm"};
        EXPECT_EQ(list_folder((dir.path() / "book").string()), kept) << "nothing else, no temporary file";
        EXPECT_EQ(list_folder((dir.path() / "other").string()), std::vector<std::string>{});
        fs::remove(dir.path() / "book" / "text.txt");
    }
}

TEST(FileWrites, ALargeOutputFileFailingHalfWayLeavesTheOldFile) {
    TempDir dir;
    write_bytes(dir.path() / "page.htm", "old\n");
    inject_fault(FileStep::write, 3);  // the third block of many
    OutputFile page("page.htm");
    const std::string record(1000, 'x');
    EXPECT_THROW(
        {
            for (int i = 0; i < 1000; ++i) page.write_record(record);
            page.close();
        },
        FileError);
    clear_faults();
    EXPECT_FALSE(page.is_open());
    EXPECT_EQ(read_bytes(dir.path() / "page.htm"), "old\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"page.htm"});
}

// A filter that writes each line in brackets and holds back every line
// starting with "hold" until the close.
class Brackets final : public LineFilter {
public:
    void line(std::string_view text, std::string& out) override {
        if (text.starts_with("hold")) {
            held_ += "[" + std::string(text) + "]\n";
            return;
        }
        out += "[" + std::string(text) + "]\n";
    }
    void finish(std::string& out) override { out += held_; }

private:
    std::string held_;
};

TEST(FileWrites, AFilterSeesEveryLineAndEndsAtTheClose) {
    TempDir dir;
    OutputFile page("page.htm");
    page.write_record("head");
    page.filter_lines(std::make_unique<Brackets>());
    page.write_record("a\nhold b\n");
    page.write_plain("c");
    page.write_record("");
    page.close();
    EXPECT_EQ(read_bytes(dir.path() / "page.htm"), "head\n[a]\n[]\n[ c]\n[]\n[hold b]\n");
    // The next file of the same writer is written as it comes.
    page.open("next.htm");
    page.write_record("plain");
    page.close();
    EXPECT_EQ(read_bytes(dir.path() / "next.htm"), "plain\n");
}

TEST(FileWrites, AFilteredFileDiscardedLeavesTheOldFile) {
    TempDir dir;
    write_bytes(dir.path() / "page.htm", "old\n");
    {
        OutputFile page("page.htm");
        page.filter_lines(std::make_unique<Brackets>());
        page.write_record("hold new");
    }
    EXPECT_EQ(read_bytes(dir.path() / "page.htm"), "old\n");
    EXPECT_EQ(list_folder("."), std::vector<std::string>{"page.htm"});
}

TEST(FileWrites, AppendingRefusesALink) {
    TempDir dir;
    write_bytes(dir.path() / "theirs.txt", "theirs\n");
    fs::create_symlink("theirs.txt", dir.path() / "report.txt");
    EXPECT_THROW(OutputFile("report.txt", true), FileError);
    EXPECT_EQ(read_bytes(dir.path() / "theirs.txt"), "theirs\n");
    OutputFile out("new.txt", true);
    out.write_record("one");
    out.close();
    out.open("new.txt", true);
    out.write_record("two");
    out.close();
    EXPECT_EQ(read_bytes(dir.path() / "new.txt"), "one\ntwo\n");
}

TEST(FileWrites, ASetWhoseSecondReplacementFailsStaysAsItWas) {
    for (FileStep step : {FileStep::write, FileStep::rename}) {
        TempDir dir;
        std::vector<std::pair<std::string, std::string>> set;
        for (const char* name : {"a_Index_1.txt", "a_Index_2.txt", "a_Index_3.txt"}) {
            write_bytes(dir.path() / name, std::string(name) + " old\n");
            set.emplace_back(name, std::string(name) + " new\n");
        }
        inject_fault(step, 2);
        try {
            replace_user_texts(set);
            ADD_FAILURE() << "the failed replacement must be reported";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, "a_Index_2.txt");
        }
        clear_faults();
        for (const auto& [name, content] : set)
            EXPECT_EQ(read_bytes(dir.path() / name), name + " old\n") << "step " << static_cast<int>(step);
        EXPECT_EQ(list_folder(".").size(), 3U) << "no temporary file or second name is left";
    }
    TempDir dir;
    write_bytes(dir.path() / "a.txt", "a\n");
    replace_user_texts({{"a.txt", "A\n"}, {"b.txt", "B\n"}});
    EXPECT_EQ(read_bytes(dir.path() / "a.txt"), "A\n");
    EXPECT_EQ(read_bytes(dir.path() / "b.txt"), "B\n");
    EXPECT_EQ(list_folder(".").size(), 2U);
}

// A file system that gives no file a second name (FAT, exFAT: link() refused
// with EPERM): every keep and copy of a text is a whole copy instead, made
// before anything is replaced, and a name that is taken is never replaced.
TEST(FileWrites, WithoutHardLinksEveryKeepAndCopyIsAWholeCopy) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<std::string, std::string>> after;  // every file of the folder and its bytes
    };
    const Case cases[] = {
        {"a typed text kept as .old",
         [] { EXPECT_EQ(keep_earlier_text("content.txt", "edited\n"), "content.txt.old"); },
         {{"content.txt", "typed\r\n"}, {"content.txt.old", "typed\r\n"}, {"taken.txt", "taken\n"}}},
        {"a typed text kept as .old2 beside an .old",
         [] {
             write_bytes("content.txt.old", "older\n");
             EXPECT_EQ(keep_earlier_text("content.txt", "edited\n"), "content.txt.old2");
         },
         {{"content.txt", "typed\r\n"}, {"content.txt.old", "older\n"}, {"content.txt.old2", "typed\r\n"},
          {"taken.txt", "taken\n"}}},
        {"a second name that is taken",
         [] { EXPECT_FALSE(keep_second_name("content.txt", "taken.txt")); },
         {{"content.txt", "typed\r\n"}, {"taken.txt", "taken\n"}}},
        {"a copy to a new name",
         [] { EXPECT_FALSE(copy_to_new_name("content.txt", "copy.txt")); },
         {{"content.txt", "typed\r\n"}, {"copy.txt", "typed\r\n"}, {"taken.txt", "taken\n"}}},
        {"a copy to a name that is taken",
         [] {
             const std::optional<FileError> e = copy_to_new_name("content.txt", "taken.txt");
             ASSERT_TRUE(e);
             EXPECT_EQ(e->reason, FileReason::cannot_copy);
         },
         {{"content.txt", "typed\r\n"}, {"taken.txt", "taken\n"}}},
        {"a set rewritten together",
         [] { replace_user_texts({{"content.txt", "edited\n"}, {"taken.txt", "edited too\n"}}); },
         {{"content.txt", "edited\n"}, {"taken.txt", "edited too\n"}}},
        {"a set whose second rename fails is put back",
         [] {
             inject_fault(FileStep::rename, 2);
             EXPECT_THROW(replace_user_texts({{"content.txt", "edited\n"}, {"taken.txt", "edited too\n"}}),
                          FileError);
         },
         {{"content.txt", "typed\r\n"}, {"taken.txt", "taken\n"}}},
        {"a keep whose copy meets a full disk",
         [] {
             inject_fault(FileStep::write, 1);
             try {
                 keep_earlier_text("content.txt", "edited\n");
                 ADD_FAILURE() << "no error";
             } catch (const FileError& e) {
                 EXPECT_EQ(e.path, "content.txt");
                 EXPECT_EQ(e.reason, FileReason::cannot_keep_earlier);
                 EXPECT_EQ(e.error, ENOSPC);
                 EXPECT_EQ(e.name, "content.txt.old");
             }
         },
         {{"content.txt", "typed\r\n"}, {"taken.txt", "taken\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_bytes(dir.path() / "content.txt", "typed\r\n");
        write_bytes(dir.path() / "taken.txt", "taken\n");
        inject_no_hard_links(true);
        c.act();
        clear_faults();
        std::vector<std::pair<std::string, std::string>> found;
        for (const std::string& name : list_folder(".")) found.emplace_back(name, read_bytes(dir.path() / name));
        EXPECT_EQ(found, c.after);
    }
}

// Lone carriage returns end records only in a file without any line feed.
TEST(FileWrites, LoneCarriageReturnsEndRecordsOnlyWithoutLineFeeds) {
    struct Case {
        const char* bytes;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"one\rtwo\r\rthree\r", {"one", "two", "", "three"}},
        {"one\rtwo", {"one", "two"}},
        {"one\rtwo\nthree", {"one\rtwo", "three"}},
        {"one\r\ntwo\r", {"one", "two"}},
        {"one\r\ntwo\rthree\n", {"one", "two\rthree"}},
        {"\r", {""}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_bytes(dir.path() / "t.txt", c.bytes);
        EXPECT_EQ(read_lines("t.txt"), c.records) << c.bytes;
        std::vector<std::string> streamed;
        LineReader in("t.txt");
        std::string record;
        while (in.next(record)) streamed.push_back(record);
        EXPECT_EQ(streamed, c.records) << c.bytes;
    }
}

// A real full disk: a small tmpfs (needs the right to mount; skipped without it).
TEST(FileWrites, AFullDiskIsReportedAndLeavesTheOldFile) {
    TempDir dir;
    const TmpfsMount small(dir.path() / "small", "64k");
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    write_bytes(dir.path() / "small" / "page.htm", "old\n");
    const std::string big(200 * 1024, 'x');
    EXPECT_THROW(write_file("small/page.htm", big), FileError);
    OutputFile page("small/page.htm");
    EXPECT_THROW(
        {
            for (int i = 0; i < 200; ++i) page.write_record(std::string(1023, 'y'));
            page.close();
        },
        FileError);
    EXPECT_EQ(read_bytes(dir.path() / "small" / "page.htm"), "old\n");
    EXPECT_EQ(list_folder("small"), std::vector<std::string>{"page.htm"});
}

}  // namespace
}  // namespace quillary::platform
