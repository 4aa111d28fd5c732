// Jobs 4 (address replacement) and 5 (volume numbers) through the real
// quillary binary, chosen in the menu and answered on standard input.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "bad_input_support.hpp"
#include "platform/codepage.hpp"
#include "program_folder.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

class TextJobRun : public ::testing::Test {
protected:
    void SetUp() override {
        write_program_records(dir.path());
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
        fs::create_directories(texts);
    }
    // Writes UTF-8 lines as a windows-1251 text.
    void write_text(const fs::path& path, const std::vector<std::string>& lines) {
        std::string content;
        for (const std::string& l : lines) content += w(l) + "\r\n";
        testing::write_bytes(path, content);
    }
    std::string text_of(const fs::path& path) { return platform::cp1251_to_utf8(testing::read_bytes(path)); }
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        std::string in;
        for (const std::string& a : answers) in += a + "\n";
        last = testing::run_binary("quillary", {}, dir.path(), in);
        return last;
    }
    std::string report() const { return last.describe(); }

    testing::TempDir dir;
    fs::path texts = dir.path() / "book";
    testing::BinaryRun last;
};

TEST_F(TextJobRun, Job4MakesATableFromTheBooksLayout) {
    run({"1070", "",                                                      // menu: address replacement
         "1060", "1054=30", "1055=2", "1059=1, 11", "1078=-", "1077=tab", "",  // dialog 118
         ""});                                                            // the closing pause
    ASSERT_EQ(last.status, 0) << report();
    const std::string table = testing::read_bytes(dir.path() / "tab.txt");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 30);
    EXPECT_TRUE(table.starts_with("1-1&1\n1-2&2\n"));
    EXPECT_TRUE(table.ends_with("2-20&30\n"));
    EXPECT_NE(unwrapped(last.out).find((dir.path() / "tab.txt").string()), std::string::npos);
}

TEST_F(TextJobRun, Job4AppliesATableToOneFileWithComments) {
    write_text(texts / "tab.txt", {"1-1&1", "1-15&22"});
    write_text(texts / "index.txt", {"Термы, 1-1, 1-15", "<b>1-1</b>", "х"});
    run({"1070", "", "",            // menu; dialog 118: from a file, one file, in words
         "", (texts / "tab.txt").string(),
         "y",                       // keep the relative address
         "", (texts / "index.txt").string(),
         ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "REPLACE" / "index.txt"), " Термы, 1 (1-1), 22 (1-15)\n<b>1-1</b>\nх\n");
    EXPECT_TRUE(fs::exists(texts / "Log_Replace.txt"));
    EXPECT_NE(unwrapped(last.out).find((texts / "REPLACE").string()), std::string::npos);
}

TEST_F(TextJobRun, Job4AppliesATableToAFolderAnywhere) {
    write_text(texts / "tab.txt", {"1-1&1"});
    write_text(texts / "a.txt", {"p 11-15"});
    write_text(texts / "b.txt", {"q 1-1"});
    write_text(texts / "param_b.txt", {"q 1-1"});
    run({"1070", "", "1048", "1076", "",  // a group, anywhere
         "", (texts / "tab.txt").string(), "n",
         "", (texts / "b.txt").string(), "",
         ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "REPLACE" / "a.txt"), " p 115\n");
    EXPECT_EQ(text_of(texts / "REPLACE" / "b.txt"), " q 1\n");
    EXPECT_FALSE(fs::exists(texts / "REPLACE" / "param_b.txt"));
    EXPECT_FALSE(fs::exists(texts / "REPLACE" / "tab.txt"));
}

// The introduction names the program's data folder, and the example table
// that lies there replaces every relative address of the example text.
TEST_F(TextJobRun, Job4TheIntroductionsExampleLiesWhereItSaysAndWorks) {
    const fs::path examples = fs::path(testing::bin_dir()).parent_path() / "share" / "quillary" / "examples";
    fs::copy_file(examples / "index_example.txt", texts / "index_example.txt");
    run({"1070", "", "", "", (examples / "replace_table_example.txt").string(), "n", "",
         (texts / "index_example.txt").string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(unwrapped(last.out).find("В папке " + examples.string() + " пример для замены текста"), std::string::npos)
        << report();
    const std::string result = text_of(texts / "REPLACE" / "index_example.txt");
    std::size_t addresses = 0, lines = 0;
    for (std::size_t at = 0, end; (end = result.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
        const std::string line = result.substr(at, end - at);
        if (line.starts_with("//")) continue;
        for (std::size_t k = 1; k + 1 < line.size(); ++k)
            if (line[k] == '-' && std::isdigit(static_cast<unsigned char>(line[k - 1])) &&
                std::isdigit(static_cast<unsigned char>(line[k + 1])))
                ++addresses;
    }
    EXPECT_GT(lines, 5u);
    EXPECT_EQ(addresses, 0u) << result;
    EXPECT_NE(result.find(" Абсцисса, 2, 5\n"), std::string::npos) << result;
    EXPECT_FALSE(fs::exists(examples / "REPLACE")) << "nothing written beside the program's data";
}

// A table of 3,000 masks, more than the mask search keeps full rows for:
// a mask that begins inside a longer one the line holds only in part is
// still found ("abcdefgh" read toward "abcdefghijkl", then "z" ends "fghz").
TEST_F(TextJobRun, Job4FindsAMaskInsideAPartOfALongerOneInALargeTable) {
    std::string table = "abcdefghijkl&A\r\n";
    unsigned seed = 59;
    for (int k = 0; k < 2998; ++k) {
        // Eight Russian letters and a replacement: no mask of these is in the text.
        for (int i = 0; i < 8; ++i) {
            seed = seed * 1103515245u + 12345u;
            table += static_cast<char>(0xC0 + (seed >> 16) % 64);
        }
        table += w("&Ж\r\n");
    }
    table += "fghz&B\r\n";
    testing::write_bytes(texts / "tab.txt", table);
    write_text(texts / "text.txt", {"x abcdefghz y", "abcdefghijkl fghz"});
    run({"1070", "", "1076", "",  // in any text
         "", (texts / "tab.txt").string(), "n", "", (texts / "text.txt").string(), ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "REPLACE" / "text.txt"), " x abcdeB y\n A B\n");
}

// A sound table whose entries feed one another (a&bb, b&cc, ... t&uu: none
// holds its own mask) doubles the line "x a" at every entry, 2^20 letters at
// the end. The line keeps the room of a text line: the entry that would take
// it past is said, with the line and the pauses of replacing every
// occurrence, and not made; the run ends as usual, at once.
TEST_F(TextJobRun, Job4KeepsALineWithinItsRoomWhenEntriesDoubleIt) {
    std::vector<std::string> table;
    for (char c = 'a'; c < 'u'; ++c) table.push_back(std::string(1, c) + "&" + std::string(2, static_cast<char>(c + 1)));
    write_text(texts / "tab.txt", table);
    write_text(texts / "index.txt", {"x a"});
    const auto started = std::chrono::steady_clock::now();
    run({"1070", "", "1076", "",  // one file, anywhere
         "", (texts / "tab.txt").string(), "n", "", (texts / "index.txt").string(),
         "", "",                  // no room: the pause, then replacing every occurrence stops
         ""});                    // the closing pause
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(last.status, 0) << report().substr(0, 4000);
    // Twelve entries fit (4,096 letters m); the thirteenth, m&nn, would make
    // 8,192 of them and is refused; no later entry finds its mask.
    const std::string written = testing::read_bytes(texts / "REPLACE" / "index.txt");
    EXPECT_EQ(written, " x " + std::string(4096, 'm') + "\n");
    const std::string out = unwrapped(last.out);
    const std::string no_room = "--there is no room for substitution, Increase the length of the string --";
    const std::size_t said = out.find(no_room);
    ASSERT_NE(said, std::string::npos) << out.substr(0, 4000);
    EXPECT_NE(out.rfind("x " + std::string(4096, 'm'), said), std::string::npos) << "the line is shown before";
    EXPECT_NE(out.find("--?\?\?--replace_every-", said), std::string::npos);
    EXPECT_EQ(out.find(no_room, said + 1), std::string::npos) << "one refusal";
    EXPECT_NE(out.find("Файл обработан. Путь к результату:"), std::string::npos);
    EXPECT_LT(seconds, 10.0);
}

// A table name that names no file is said and asked again; two Cancels then
// end the run.
TEST_F(TextJobRun, Job4NamesATableThatDoesNotExistAndCreatesNothing) {
    run({"1070", "", "", "", (texts / "absent.txt").string(), "", ""});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_NE(last.out.find("Файл не найден: " + (texts / "absent.txt").string()), std::string::npos) << report();
    EXPECT_TRUE(fs::is_empty(texts)) << "no table, no REPLACE, no log";
}

TEST_F(TextJobRun, Job5TagsTheContentsAndTheIndexOfAFolder) {
    write_text(texts / "content_book.txt", {"ОГЛАВЛЕНИЕ", "Глава 1 ........ 12", "Глава 2 ........ 415"});
    write_text(texts / "index_book.txt", {"Термодинамика, 12, 45, 420, 430", "Энтропия 5-7, 398-405"});
    write_text(texts / "param_book.txt", {"volumes=2"});
    run({"1089", "",                                 // menu: volume numbers
         "1001=2", "1052=1,400,401,800", "",         // dialog 119
         "v",                                        // the table is right
         "", (texts / "index_book.txt").string(), "",  // the folder
         ""});                                       // closing pause
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "vol" / "content_book.txt"),
              " ОГЛАВЛЕНИЕ\n Глава 1 ........  I,12\n Глава 2 ........  II,415\n");
    EXPECT_EQ(text_of(texts / "vol" / "index_book.txt"),
              " Термодинамика,  I,12, 45,  II,420, 430\n Энтропия  I,5-7, 398- II,405\n");
    EXPECT_FALSE(fs::exists(texts / "vol" / "param_book.txt"));
    EXPECT_NE(unwrapped(last.out).find((texts / "vol").string()), std::string::npos);
}

// A contents is known by its heading in either language, capitals or not:
// below it only the page number at a line's end gets its volume, never the
// chapter's own number.
TEST_F(TextJobRun, Job5KnowsAContentsByItsHeadingInEitherLanguage) {
    struct Case {
        const char* heading;
        const char* chapter;
    } cases[] = {
        {"ОГЛАВЛЕНИЕ", "Глава"},
        {"CONTENTS", "Chapter"},
        {"Table of contents", "Chapter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        fs::remove_all(texts / "vol");
        const std::string chapter = c.chapter;
        write_text(texts / "content_book.txt", {c.heading, chapter + " 1 ........ 12", chapter + " 2 ........ 415"});
        run({"1089", "",                                      // menu: volume numbers
             "1001=2", "1052=1,400,401,800", "",              // dialog 119
             "v",                                             // the table is right
             "", (texts / "content_book.txt").string(), "",  // the folder
             ""});                                            // closing pause
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(text_of(texts / "vol" / "content_book.txt"), " " + std::string(c.heading) + "\n " + chapter +
                                                                   " 1 ........  I,12\n " + chapter +
                                                                   " 2 ........  II,415\n");
    }
}

// The table maker writes over nothing: the user's edited table, or a record
// of the program lying in the program folder, is kept as ".old" first.
TEST_F(TextJobRun, Job4TheTableMakerKeepsAFileOfTheSameName) {
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {{"tab", "1-1&1 edited by hand\n"}, {"verbose", "five\n"}};  // the run counter last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".txt";
        if (c.before != "five\n") testing::write_bytes(dir.path() / file, c.before);
        run({"1070", "", "1060", "1054=3", "1055=1", "1059=1", "1078=-", std::string("1077=") + c.name, "", ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(testing::read_bytes(dir.path() / file), "1-1&1\n1-2&2\n1-3&3\n");
        EXPECT_EQ(testing::read_bytes(dir.path() / (file + ".old")), c.before);
        EXPECT_NE(unwrapped(last.out).find(" Прежний файл " + file + " сохранен как " + file + ".old"), std::string::npos)
            << report();
    }
}

// Layouts no book has are refused naming the field; the dialog comes back
// with what was typed, so that mending the one field makes the table.
TEST_F(TextJobRun, Job4RefusesAnImpossibleLayoutAndKeepsWhatWasTyped) {
    struct Case {
        const char* wrong;
        const char* message;
        const char* mend;
    } cases[] = {
        {"1054=2000000000", "В поле \"Количество страниц в книге\" больше пяти знаков: 2000000000", "1054=30"},
        {"1054=-30", "В поле \"Количество страниц в книге\" должно быть целое число больше 0: -30", "1054=30"},
        {"1059=1, 99",
         "В поле \"Номера первых страниц разделов  в глобальной нумерации\" номер 99 больше числа страниц в книге (30)",
         "1059=1, 11"},
        {"1059=11, 1", "В поле \"Номера первых страниц разделов  в глобальной нумерации\" номера не возрастают: 1 после 11",
         "1059=1, 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        fs::remove(dir.path() / "tab.txt");
        run({"1070", "", "1060", "1054=30", "1055=2", "1059=1, 11", "1078=-", "1077=tab", c.wrong, "",
             "",            // the error pause
             c.mend, "",    // the dialog again
             ""});          // the closing pause
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_NE(unwrapped(last.out).find(c.message), std::string::npos) << report();
        const std::string table = testing::read_bytes(dir.path() / "tab.txt");
        EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 30);
        EXPECT_TRUE(table.ends_with("2-20&30\n"));
    }
}

// ---- output folders that cannot be written -----------------------------------

struct Unwritable {
    const char* job;
    const char* folder;  // the job's output folder
    std::vector<std::string> answers;  // up to the choice of the texts' folder
};

class UnwritableOutput : public TextJobRun {
protected:
    // Both jobs in a texts folder whose output folder `spoil` made unwritable
    // (`mend` undoes it): each names its output folder and the reason, in
    // Russian, writes nothing and ends with status 1. `through` is a program
    // (with its arguments) that runs the binary.
    void expect_refused(const std::function<void(const fs::path& output)>& spoil,
                        const std::function<void(const fs::path& output)>& mend, const std::string& reason,
                        const std::vector<std::string>& through = {}) {
        const Unwritable jobs[] = {
            {"job 4", "REPLACE", {"1070", "", "", "", (texts / "tab.txt").string(), "n", "", (texts / "a.txt").string()}},
            {"job 5", "vol", {"1089", "", "1001=1", "1052=1,400", "", "v", "", (texts / "a.txt").string(), ""}},
        };
        for (const Unwritable& j : jobs) {
            SCOPED_TRACE(j.job);
            write_text(texts / "tab.txt", {"1-1&1"});
            write_text(texts / "a.txt", {"Термы, 1-1, 12"});
            const fs::path output = texts / j.folder;
            spoil(output);
            std::string in;
            for (const std::string& a : j.answers) in += a + "\n";
            std::vector<std::string> args;
            if (!through.empty()) {
                args.assign(through.begin() + 1, through.end());
                args.push_back(testing::bin_dir() + "/quillary");
            }
            last = testing::run_binary(through.empty() ? "quillary" : through.front(), args, dir.path(), in);
            mend(output);
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_NE(unwrapped(last.out).find("В папку " + output.string() + " нельзя записать результаты: " + reason),
                      std::string::npos)
                << report();
            EXPECT_EQ(last.err, "") << "no file error after the message";
            EXPECT_FALSE(fs::exists(output / "a.txt"));
        }
    }
};

// Runs as the superuser too: no permission lets a folder be made where a
// file stands.
TEST_F(UnwritableOutput, AFileWhereTheFolderGoes) {
    expect_refused([](const fs::path& output) { testing::write_bytes(output, "not a folder\n"); },
                   [](const fs::path& output) {
                       EXPECT_EQ(testing::read_bytes(output), "not a folder\n");
                       fs::remove(output);
                   },
                   "на ее месте лежит файл, а не папка");
}

// A read-only file system (a tmpfs remounted read-only; needs the right to mount).
TEST_F(UnwritableOutput, AReadOnlyFileSystem) {
    const testing::TmpfsMount tmpfs(texts, "1m");
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    auto remount = [&](unsigned long flags) {
        ASSERT_EQ(::mount(nullptr, texts.c_str(), nullptr, MS_REMOUNT | flags, nullptr), 0);
    };
    expect_refused([&](const fs::path&) { remount(MS_RDONLY); }, [&](const fs::path&) { remount(0); },
                   "файловая система только для чтения");
}

// A folder without the write permission (the superuser's override dropped
// through setpriv).
TEST_F(UnwritableOutput, AFolderWithoutWritePermission) {
    if (!bad_input::permissions_can_bind()) GTEST_SKIP() << "permissions do not bind the superuser here (no setpriv)";
    const std::vector<std::string> through =
        bad_input::is_root() ? std::vector<std::string>{bad_input::kSetpriv, bad_input::kNoOverride}
                             : std::vector<std::string>{};
    expect_refused([&](const fs::path&) { fs::permissions(texts, fs::perms::owner_write, fs::perm_options::remove); },
                   [&](const fs::path&) { fs::permissions(texts, fs::perms::owner_write, fs::perm_options::add); },
                   "нет прав доступа", through);
}

// ---- runs killed while they write ------------------------------------------------

// A run of job 5 over a large text, stopped or killed while it writes its
// result into "vol"; killed at the end of the test whatever happens.
class WritingRun {
public:
    WritingRun(const fs::path& program, const std::string& answers, const fs::path& vol,
               const std::set<std::string>& known)
        : run_(testing::start_binary("quillary", {}, program, answers)) {
        // Its temporary file, once it holds something: the run is writing.
        for (int i = 0; i < 30000 && temp_.empty(); ++i) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(vol, ec)) {
                const std::string name = e.path().filename().string();
                if (name.starts_with(".quillary-tmp-") && !known.contains(name) && e.file_size(ec) > 0) temp_ = name;
            }
            if (temp_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~WritingRun() { end(SIGKILL); }
    const std::string& temp() const { return temp_; }
    int pid() const { return run_.pid; }
    void end(int signal) {
        if (done_) return;
        ::kill(run_.pid, signal);
        if (signal == SIGSTOP) return;
        ::kill(run_.pid, SIGCONT);
        testing::finish_binary(run_);
        done_ = true;
    }

private:
    testing::StartedRun run_;
    std::string temp_;
    bool done_ = false;
};

// A run killed while it writes (SIGKILL, a closed terminal) leaves its
// temporary file; the next run that writes into the folder removes it, and
// keeps the file of a run that is still writing there.
TEST_F(TextJobRun, Job5AKilledRunsTemporaryFileGoesAtTheNextRunAndALivingRunsStays) {
    std::string big;
    for (int i = 0; i < 200000; ++i) big += "Term " + std::to_string(i) + ", " + std::to_string(i % 800 + 1) + "\r\n";
    testing::write_bytes(texts / "big.txt", big);
    write_text(texts / "small.lst", {"Термин, 12"});
    fs::create_directories(texts / "vol");
    auto answers = [&](const std::string& chosen) {
        return "1089\n\n1001=2\n1052=1,400,401,800\n\nv\n\n" + (texts / chosen).string() + "\n\n\n";
    };
    const fs::path vol = texts / "vol";

    WritingRun living(dir.path(), answers("big.txt"), vol, {});
    ASSERT_FALSE(living.temp().empty()) << "the run was seen writing";
    living.end(SIGSTOP);
    WritingRun killed(dir.path(), answers("big.txt"), vol, {living.temp()});
    ASSERT_FALSE(killed.temp().empty()) << "the run was seen writing";
    killed.end(SIGKILL);
    EXPECT_NE(killed.temp().find(std::to_string(killed.pid())), std::string::npos) << "the name tells whose it is";
    ASSERT_TRUE(fs::exists(vol / killed.temp())) << "what a killed run leaves";

    run({"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", (texts / "small.lst").string(), "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(vol / "small.lst"), " Термин,  I,12\n");
    EXPECT_FALSE(fs::exists(vol / killed.temp())) << "the killed run's file went";
    EXPECT_TRUE(fs::exists(vol / living.temp())) << "the stopped, living run's file stays";

    living.end(SIGKILL);
    run({"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", (texts / "small.lst").string(), "", ""});
    ASSERT_EQ(last.status, 0) << report();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(vol)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"small.lst"});
}

TEST_F(TextJobRun, Job5StopsOnAVolumeOfMoreThan9999Pages) {
    run({"1089", "", "1001=2", "1052=1 10001 10002 12000", "", "v", "", ""});
    EXPECT_EQ(last.status, 1) << report();
}

// ---- a folder answered, and runs that fail ----------------------------------------

// The names in a folder, sorted (files and subfolders).
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file below a folder, by its path there, with its bytes.
std::map<std::string, std::string> contents_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? testing::read_bytes(e.path()) : "(folder)";
    return files;
}

// Asked for any file of the texts' folder, the user answers the folder: it is
// the folder, its ".txt" texts the group, and nothing is written beside it
// (the program folder holds a text without an extension to see that). Asked
// for the one file to rewrite, a folder is said and asked for again.
TEST_F(TextJobRun, AFolderAnsweredIsTheFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        const char* output;    // the texts' subfolder that gets index.txt
        std::string expected;  // index.txt there
        std::string said;      // a line of the run
    };
    const std::string tab = (texts / "tab.txt").string();
    const Case cases[] = {
        {"job 5", {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", texts.string(), "", ""}, "vol",
         " Термы,  I,1-1, 12,  II,420\n", " Directory:*.txt"},
        {"job 5, the folder with its slash",
         {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", texts.string() + "/", "", ""}, "vol",
         " Термы,  I,1-1, 12,  II,420\n", " Directory:*.txt"},
        {"job 4, a group", {"1070", "", "1048", "", "", tab, "n", "", texts.string(), "", ""}, "REPLACE",
         " Термы, 1, 12, 420\n", " Directory:*.txt"},
        {"job 4, one file", {"1070", "", "", "", tab, "n", "", texts.string(), (texts / "index.txt").string(), ""},
         "REPLACE", " Термы, 1, 12, 420\n", " Указана папка, а нужен файл: " + texts.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        write_text(texts / "tab.txt", {"1-1&1"});
        write_text(texts / "index.txt", {"Термы, 1-1, 12, 420"});
        testing::write_bytes(dir.path() / "NOTES", "Notes, 12\n");
        run(c.answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(text_of(texts / c.output / "index.txt"), c.expected);
        EXPECT_NE(unwrapped(last.out).find(c.said), std::string::npos) << report();
        for (const char* beside : {"vol", "REPLACE", "Log_Replace.txt"})
            EXPECT_FALSE(fs::exists(dir.path() / beside)) << beside << ": nothing beside the texts' folder";
        EXPECT_EQ(testing::read_bytes(dir.path() / "NOTES"), "Notes, 12\n");
    }
}

// A run that fails on its first text leaves neither an empty output folder
// nor a log: the text is read before anything is made, and what was made
// goes again when the run stops before a result is in place.
TEST_F(TextJobRun, ARunThatFailsLeavesNoEmptyFolderOrLog) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;  // each "name:line" (UTF-8)
        std::vector<std::string> answers;
        int status;
    };
    const std::string tab = (texts / "tab.txt").string();
    const std::string long_line = "Термы, " + std::string(6200, '1');
    const Case cases[] = {
        {"job 4, one file that is not there, asked again until the input ends", {},
         {"1070", "", "", "", tab, "n", "", (texts / "absent.txt").string()}, 2},
        {"job 4, a folder answered, then Cancel twice", {},
         {"1070", "", "", "", tab, "n", "", texts.string(), "", ""}, 0},
        {"job 4, a group stopped at a pause of its first text",
         {"a.txt:1-1"}, {"1070", "", "1048", "", "", tab, "n", "", (texts / "a.txt").string(), "", "not empty"}, 2},
        {"job 5, a line too long", {"a.txt:" + long_line},
         {"1089", "", "1001=1", "1052=1,400", "", "v", "", (texts / "a.txt").string(), "", ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        write_text(texts / "tab.txt", {"1-1&1"});
        for (const std::string& t : c.texts) {
            const std::size_t colon = t.find(':');
            write_text(texts / t.substr(0, colon), {t.substr(colon + 1)});
        }
        const std::vector<std::string> before = names_in(texts);
        run(c.answers);
        EXPECT_EQ(last.status, c.status) << report();
        EXPECT_EQ(names_in(texts), before) << report();
    }
}

// A table or a text that is no text (a book, a text in UTF-16) is refused by
// name before anything is made: no output folder, no log, status 1. A group
// is checked whole before its first text is processed.
TEST_F(TextJobRun, Jobs4And5RefuseAFileThatIsNoText) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        const char* refused;  // the file named
        const char* said;
    };
    const std::string tab = (texts / "tab.txt").string();
    const auto at = [this](const char* name) { return (texts / name).string(); };
    const Case cases[] = {
        {"job 4, a table that is a DjVu book", {"1070", "", "", "", at("book.djvu")}, "book.djvu",
         "это книга в формате DjVu, а не текст. Ожидался файл таблицы замен"},
        {"job 4, one file that is a PDF book", {"1070", "", "", "", tab, "n", "", at("scan.pdf")}, "scan.pdf",
         "это книга в формате PDF, а не текст. Ожидался текстовый файл для замены адресов"},
        {"job 4, a group holding a text in UTF-16", {"1070", "", "1048", "", "", tab, "n", "", at("a.txt"), "", ""},
         "unicode.txt", "(двоичный файл или текст в UTF-16). Ожидался текстовый файл для замены адресов"},
        {"job 5, the book chosen", {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", at("book.djvu"), "", ""},
         "book.djvu", "это книга в формате DjVu, а не текст. Ожидался текстовый файл оглавления или указателя"},
        {"job 5, a group holding a text in UTF-16",
         {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", at("a.txt"), "", ""}, "unicode.txt",
         "(двоичный файл или текст в UTF-16). Ожидался текстовый файл оглавления или указателя"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        write_text(texts / "tab.txt", {"1-1&1"});
        write_text(texts / "a.txt", {"Термы, 1-1, 12, 420"});
        std::string unicode = "\xFF\xFE";
        for (const char ch : std::string("Terms, 1-1, 12\r\n")) unicode += std::string{ch, '\0'};
        testing::write_bytes(texts / "unicode.txt", unicode);
        testing::make_djvu_book(texts / "book.djvu");
        testing::make_pdf_book(texts / "scan.pdf");
        std::map<std::string, std::string> before;
        for (const std::string& name : names_in(texts)) before[name] = testing::read_bytes(texts / name);
        run(c.answers);
        EXPECT_EQ(last.status, 1) << report();
        const std::string out = unwrapped(last.out);
        EXPECT_NE(out.find(" Файл " + at(c.refused) + ":"), std::string::npos) << report();
        const std::string said = c.said;
        const std::size_t stop = said.find(". ") + 1;
        EXPECT_NE(out.find(said.substr(0, stop)), std::string::npos) << report();
        EXPECT_NE(out.find(" " + said.substr(stop + 1)), std::string::npos) << report();
        std::map<std::string, std::string> after;
        for (const std::string& name : names_in(texts)) after[name] = testing::read_bytes(texts / name);
        EXPECT_TRUE(after == before) << "nothing made, nothing changed" << report();
        EXPECT_FALSE(fs::exists(dir.path() / "Log_Replace.txt"));
    }
}

// A folder holding no text for the job: it says so, naming the folder (and
// why the texts that are there are left out), makes nothing and ends with
// status 1 (it said "Все файлы из заданной папки обработаны" and named a
// result folder that was never made).
TEST_F(TextJobRun, Jobs4And5OnAFolderWithNoTextHaveNothingToDo) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        std::vector<std::string> answers;
        std::string said;
        const char* rule;  // why the texts there are left out; "" for an empty folder
    };
    const fs::path table = dir.path() / "tables" / "tab.txt";
    const std::string folder = texts.string();
    const Case cases[] = {
        {"job 5, an empty folder", {}, {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", folder, "", ""},
         "В папке " + folder + " нет файлов *.txt для обработки.", ""},
        {"job 5, only a parameter file", {"param_book.txt"},
         {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", (texts / "param_book.txt").string(), "", ""},
         "В папке " + folder + " нет файлов *.txt для обработки:",
         "файлы param_*, dir.txt, Log_Replace.txt и R_* задание пропускает."},
        {"job 4, an empty folder", {},
         {"1070", "", "1048", "", "", table.string(), "n", "", folder, "", ""},
         "В папке " + folder + " нет файлов *.txt для обработки.", ""},
        {"job 4, only the table", {"tab.txt"},
         {"1070", "", "1048", "", "", (texts / "tab.txt").string(), "n", "", folder, "", ""},
         "В папке " + folder + " нет файлов *.txt для обработки:",
         "файлы param_*, dir.txt, Log_Replace.txt и таблицу замен задание пропускает."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        write_text(table, {"1-1&1"});
        for (const char* name : c.files) write_text(texts / name, {"1-1&1"});
        const std::vector<std::string> before = names_in(texts);
        run(c.answers);
        EXPECT_EQ(last.status, 1) << report();
        const std::string out = unwrapped(last.out);
        EXPECT_NE(out.find(c.said), std::string::npos) << report();
        if (*c.rule != '\0') EXPECT_NE(out.find(c.rule, out.find(c.said)), std::string::npos) << report();
        else EXPECT_EQ(out.find("задание пропускает"), std::string::npos) << report();
        EXPECT_NE(out.find(" Делать нечего: результаты не созданы."), std::string::npos) << report();
        EXPECT_EQ(out.find("Все файлы из заданной папки обработаны"), std::string::npos) << report();
        EXPECT_EQ(names_in(texts), before) << "no vol, no REPLACE, no log";
        EXPECT_FALSE(fs::exists(dir.path() / "tables" / "REPLACE"));
        EXPECT_FALSE(fs::exists(dir.path() / "tables" / "Log_Replace.txt"));
    }
}

// A name's extension is what follows its last point: "glava.2.txt" is a text
// of the folder like any ".txt", whichever of them the user points at, and a
// table "glava.tab.txt" leaves out only the names that begin with "glava.tab".
TEST_F(TextJobRun, Jobs4And5OnAFolderTakeNamesWithTwoPoints) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // after the menu's choice
        const char* output;
        std::vector<std::string> written;  // the names there
        std::string one, two;              // glava1.txt and glava.2.txt there
    };
    const auto at = [this](const char* name) { return (texts / name).string(); };
    const std::vector<std::string> job4 = {"1070", "", "1048", "", "", at("glava.tab.txt"), "n", ""};
    const std::vector<std::string> job5 = {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", ""};
    const Case cases[] = {
        {"job 4", job4, "REPLACE", {"glava.2.txt", "glava1.txt"}, " Термы, 1, 12, 420\n", " Поля, 2, 15\n"},
        {"job 5", job5, "vol", {"glava.2.txt", "glava.tab.txt", "glava1.txt"}, " Термы,  I,1-1, 12,  II,420\n",
         " Поля,  I,2-1, 15\n"},
    };
    for (const Case& c : cases)
        for (const char* chosen : {"glava1.txt", "glava.2.txt"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + chosen);
            fs::remove_all(texts);
            write_text(texts / "glava.tab.txt", {"1-1&1", "2-1&2"});
            write_text(texts / "glava1.txt", {"Термы, 1-1, 12, 420"});
            write_text(texts / "glava.2.txt", {"Поля, 2-1, 15"});
            std::vector<std::string> answers = c.answers;
            answers.insert(answers.end(), {at(chosen), "", ""});
            run(answers);
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_EQ(names_in(texts / c.output), c.written) << report();
            EXPECT_EQ(text_of(texts / c.output / "glava1.txt"), c.one);
            EXPECT_EQ(text_of(texts / c.output / "glava.2.txt"), c.two);
        }
}

// A table that holds no replacement line (an empty file, blank and comment
// lines, a parameter file or a note picked by mistake) would leave every text
// as it was under "Файл обработан": it is refused naming the file and saying
// what a replacement line looks like, with status 1, and nothing is written.
// A table with some lines that are no entries still works; those are logged.
TEST_F(TextJobRun, Job4RefusesATableThatHoldsNoReplacementLine) {
    struct Case {
        const char* name;
        std::string table;  // the bytes of tab.txt (UTF-8 here)
        bool group;
        const char* said;   // the line that says why; "" when the table works
    };
    const char* none = " в нем нет ни одной строки замены (текст маски, символ & и текст замены).";
    const char* empty = " файл пуст: в нем нет ни одной строки замены.";
    const Case cases[] = {
        {"an empty file", "", false, empty},
        {"an empty file, a group", "", true, empty},
        {"blank lines", "\r\n   \r\n", false, empty},
        {"comments and blank lines", "// таблица замен книги\r\n\r\n// 1-1 заменить на 1\r\n", true, none},
        {"a parameter file",
         " file_name_book_djvu=kniga.djvu\r\n index_charset=rus\r\n// сдвиг номеров страниц\r\n shift=2\r\n", false,
         none},
        {"a note", "Проверить адреса второй главы.\r\nСм. стр. 15-20.\r\n", true, none},
        {"no mask before the &", "&1\r\n   &2\r\n", false, none},
        {"one entry among faulty lines", "Заметка без замены\r\n1-1&1\r\n", false, ""},
        {"one entry among faulty lines, a group", "Заметка без замены\r\n1-1&1\r\n", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        testing::write_bytes(texts / "tab.txt", w(c.table));
        write_text(texts / "index.txt", {"Термы, 1-1, 1-15"});
        const std::map<std::string, std::string> before = contents_of(texts);
        const std::string tab = (texts / "tab.txt").string();
        run(c.group ? std::vector<std::string>{"1070", "", "1048", "", "", tab, "n", "", texts.string(), "", ""}
                    : std::vector<std::string>{"1070", "", "", "", tab, "n", "", (texts / "index.txt").string(), ""});
        const std::string out = unwrapped(last.out);
        if (*c.said == '\0') {
            ASSERT_EQ(last.status, 0) << report();
            EXPECT_EQ(text_of(texts / "REPLACE" / "index.txt"), " Термы, 1, 1-15\n");
            EXPECT_NE(text_of(texts / "Log_Replace.txt").find(" In next Line no SEPARATORA :\nЗаметка без замены\n"),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(last.status, 1) << report();
        const std::size_t named = out.find(" Файл таблицы замен " + (texts / "tab.txt").string() + ":");
        EXPECT_NE(named, std::string::npos) << report();
        EXPECT_NE(out.find(c.said, named), std::string::npos) << report();
        EXPECT_NE(out.find(" Строка замены: <Текст_маска>&<Текст_замены>, например: 1-15&22"), std::string::npos)
            << report();
        EXPECT_EQ(out.find("обработан"), std::string::npos) << report();
        EXPECT_TRUE(contents_of(texts) == before) << "no REPLACE, no log, nothing changed" << report();
        EXPECT_FALSE(fs::exists(dir.path() / "REPLACE"));
        EXPECT_FALSE(fs::exists(dir.path() / "Log_Replace.txt"));
    }
}

// The table's name (field 1077) makes a file name: an absolute name is that
// path; control characters, or a folder that is not there, are refused naming
// the field, and mending the field makes the table.
TEST_F(TextJobRun, Job4TheTableNameIsAFileName) {
    struct Case {
        const char* what;
        std::string name;
        const char* message;  // "" when the name is taken
        fs::path table;       // the table made (after the mend)
    };
    const std::string field = "В поле \"Имя файла замен\" ";
    const Case cases[] = {
        {"an escape sequence", "t\x1b[31mab", "управляющий символ с кодом 27: в имени файла его быть не может",
         dir.path() / "tab.txt"},
        {"a tab", "ta\tb", "управляющий символ с кодом 9: в имени файла его быть не может", dir.path() / "tab.txt"},
        {"the DEL character", "ta\x7f" "b", "управляющий символ с кодом 127: в имени файла его быть не может",
         dir.path() / "tab.txt"},
        {"a folder that is not there", "/nowhere-quillary/tab", "нет такой папки: /nowhere-quillary",
         dir.path() / "tab.txt"},
        {"an absolute name", (texts / "tab").string(), "", texts / "tab.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path() / "tab.txt");
        fs::remove(texts / "tab.txt");
        std::vector<std::string> answers = {"1070",   "",       "1060", "1054=3", "1055=1",
                                            "1059=1", "1078=-", "1077=" + c.name,   ""};
        if (*c.message) answers.insert(answers.end(), {"", "1077=tab", ""});  // the error pause, the mend
        answers.push_back("");                                                 // the closing pause
        run(answers);
        if (last.status != 0) {
            ADD_FAILURE() << "status " << last.status << report();
            continue;
        }
        const std::string out = unwrapped(last.out);
        if (*c.message) {
            EXPECT_NE(out.find(field + c.message), std::string::npos) << report();
        }
        EXPECT_EQ(testing::read_bytes(c.table), "1-1&1\n1-2&2\n1-3&3\n");
        EXPECT_NE(out.find(" " + c.table.string() + "\n"), std::string::npos) << "the path as it is" << report();
        std::vector<std::string> texts_made;
        for (const std::string& name : names_in(dir.path()))
            if (name.ends_with(".txt") && name != "verbose.txt") texts_made.push_back(name);
        EXPECT_EQ(texts_made, c.table.parent_path() == dir.path() ? std::vector<std::string>{"tab.txt"}
                                                                  : std::vector<std::string>{})
            << "no other file made";
    }
}

// ---- texts saved as UTF-8 -------------------------------------------------------------

// A table or a text saved as UTF-8 (with a byte-order mark or without),
// after a sound run that left results: the job stops with status 1 before it
// writes anything, naming the file by its absolute path with the iconv line
// that converts it, and every file (the earlier results, the log, the texts)
// is as it was. A windows-1251 text of the same run is not named.
TEST_F(TextJobRun, ATableOrTextSavedAsUtf8StopsTheJobBeforeItWrites) {
    const auto at = [this](const char* name) { return (texts / name).string(); };
    const std::vector<std::string> job4_one = {"1070", "", "", "", at("tab.txt"), "n", "", at("a.txt"), ""};
    const std::vector<std::string> job4_group = {"1070", "", "1048", "", "", at("tab.txt"), "n", "", at("a.txt"),
                                                 "",     ""};
    const std::vector<std::string> job5 = {"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", at("a.txt"), "",
                                           ""};
    struct Case {
        const char* what;
        const std::vector<std::string>& answers;
        const char* utf8;  // the file saved as UTF-8
        const char* expected;
    };
    const Case cases[] = {
        {"job 4, its table", job4_one, "tab.txt", "файл таблицы замен"},
        {"job 4, its one text", job4_one, "a.txt", "текстовый файл для замены адресов"},
        {"job 4, a text of its folder", job4_group, "b.txt", "текстовый файл для замены адресов"},
        {"job 5, a text of its folder", job5, "b.txt", "текстовый файл оглавления или указателя"},
    };
    for (const Case& c : cases)
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(std::string(c.what) + (mark.empty() ? "" : ", BOM"));
            fs::remove_all(texts);
            fs::remove_all(dir.path() / "Log_Replace.txt");
            write_text(texts / "tab.txt", {"1-1&1", "1-2&Жук2"});
            write_text(texts / "a.txt", {"Термы, 1-1, 12, 420"});
            write_text(texts / "b.txt", {"Энтропия 1-2, 398-405"});
            run(c.answers);
            ASSERT_EQ(last.status, 0) << "the sound run\n" << report();
            const fs::path utf8 = texts / c.utf8;
            testing::write_bytes(utf8, mark + platform::cp1251_to_utf8(testing::read_bytes(utf8)));
            const auto before = snapshot(dir.path());

            run(c.answers);
            EXPECT_EQ(last.status, 1) << report();
            const std::string out = unwrapped(last.out);
            EXPECT_NE(out.find(" Файл " + utf8.string() + " записан в кодировке UTF-8, а не windows-1251:"),
                      std::string::npos)
                << report();
            EXPECT_NE(out.find(" Ожидался " + std::string(c.expected) + ": текст в кодировке windows-1251."),
                      std::string::npos)
                << report();
            EXPECT_NE(out.find(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + utf8.string() + "' > '" +
                               utf8.string() + ".1251' && mv '" + utf8.string() + ".1251' '" + utf8.string() + "'\n"),
                      std::string::npos)
                << report();
            EXPECT_EQ(out.find("записан в кодировке UTF-8"), out.rfind("записан в кодировке UTF-8")) << "one file named";
            EXPECT_TRUE(snapshot(dir.path()) == before) << "nothing written" << report();
        }
}

// With dialog 119's neighbour check switched off (1086) any neighbour passes,
// yet a contents page number written after "-." is a signed fraction, not a
// page: "-.15" stays untagged while the pages around it get their volumes.
TEST_F(TextJobRun, Job5LeavesANumberAfterAMinusAndAPointUntagged) {
    write_text(texts / "content_book.txt",
               {"ОГЛАВЛЕНИЕ", "Глава 1 ........ 12", "Глава 2 -.15;", "Глава 3 -.415,", "Глава 4 ........ 415"});
    run({"1089", "",                                      // menu: volume numbers
         "1001=2", "1052=1,400,401,800", "1086", "",      // dialog 119, the neighbour check off
         "v",                                             // the table is right
         "", (texts / "content_book.txt").string(), "",  // the folder
         ""});                                            // closing pause
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(text_of(texts / "vol" / "content_book.txt"),
              " ОГЛАВЛЕНИЕ\n Глава 1 ........  I,12\n Глава 2 -.15;\n Глава 3 -.415,\n Глава 4 ........  II,415\n");
}

// The count fields of dialog 118 take a number with blanks or tabs around it,
// a plus sign, or a comma or slash after it, as the dialogs read a number
// everywhere; a point or a letter after it is refused, naming the field, and
// the field mended makes the table.
TEST_F(TextJobRun, Job4CountFieldsTakeTheOtherSpellingsOfANumber) {
    struct Case {
        std::string pages, sections;
        const char* refused = nullptr;  // the field's message, UTF-8
    } cases[] = {
        {"30\t", "2\t"}, {"\t30", "\t2"}, {"30 ", "2 "}, {" 30", " 2"}, {"+30", "+2"}, {"30,", "2/"},
        {"30.", "2", "В поле \"Количество страниц в книге\" должно быть целое число больше 0: 30."},
        {"30", "2x", "В поле \"Количество разделов, имеющих собственную нумерацию\" должно быть целое число больше 0: 2x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.pages + "|" + c.sections + "]");
        fs::remove(dir.path() / "tab.txt");
        std::vector<std::string> answers = {"1070", "", "1060", "1054=" + c.pages, "1055=" + c.sections,
                                            "1059=1, 11", "1078=-", "1077=tab", ""};
        // The error pause, the dialog again with both counts mended.
        if (c.refused) answers.insert(answers.end(), {"", "1054=30", "1055=2", ""});
        answers.push_back("");  // the closing pause
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(c.refused != nullptr, unwrapped(last.out).find("должно быть целое число") != std::string::npos)
            << report();
        if (c.refused) {
            EXPECT_NE(unwrapped(last.out).find(c.refused), std::string::npos) << report();
        }
        const std::string table = testing::read_bytes(dir.path() / "tab.txt");
        EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 30);
        EXPECT_TRUE(table.starts_with("1-1&1\n1-2&2\n"));
        EXPECT_TRUE(table.ends_with("2-20&30\n"));
    }
}

}  // namespace
}  // namespace quillary::e2e
