// Job 3 on the sample book when its writes fail or meet symbolic links: a
// failed write stops the run with status 1 and the file's name, and leaves
// the user's files as they were; links are replaced, edited inside the book's
// folder, or refused, never followed out of it.

#include <sys/wait.h>

#include <csignal>
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

// Every file below a folder with its bytes (links as "-> target").
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.is_symlink()) out[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) out[name] = testing::read_bytes(e.path());
    }
    return out;
}

// The names whose bytes differ between two snapshots, or that only one has.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes) out.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) out.push_back(name);
    return out;
}

// After a failed run: the failed file and the user's own files (texts,
// records, the book) are as they were; pages finished before the failure may
// be new ones; nothing half-written is left behind.
void expect_kept(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                 const std::string& failed) {
    for (const std::string& name : changed(before, after)) {
        if (name.starts_with("sample/TEMP/")) continue;  // the program's own scratch copies
        EXPECT_FALSE(name.ends_with(failed) || name.ends_with(".txt") || name.ends_with(".djvu") ||
                     name.ends_with(".dat"))
            << name;
        EXPECT_EQ(name.find(".quillary-tmp"), std::string::npos) << name;
    }
    EXPECT_EQ(after.at("sample/" + failed), before.at("sample/" + failed));
}

// Drops the index text's "repaired" marker: the run repairs the text and
// rewrites the parameter file.
void unmark_index(const fs::path& param) {
    std::string text = testing::read_bytes(param);
    const std::string marker = "convert_string_of_index=yes\n";
    text.erase(text.find(marker), marker.size());
    testing::write_bytes(param, text);
}

class FileSafety : public InterfaceRun {
protected:
    testing::BinaryRun run_with(const std::vector<std::string>& env, const std::vector<std::string>& prlimit = {},
                                bool pdf = false) {
        if (prlimit.empty()) {
            last = testing::run_binary("quillary", {}, program, sample_answers(pdf), env);
        } else {
            // A file-size limit makes writes fail with EFBIG; the signal that
            // would kill the run instead stays ignored across exec. It cuts
            // the coverage counts a run writes at its end too: a test that
            // uses it is named in SIZE_LIMITED of scripts/coverage.
            std::vector<std::string> args = prlimit;
            args.push_back(testing::bin_dir() + "/quillary");
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            last = testing::run_binary("/usr/bin/prlimit", args, program, sample_answers(pdf), env);
            std::signal(SIGXFSZ, previous);
        }
        return last;
    }
    bool named(const std::string& name) const {
        return last.err.find(name) != std::string::npos || last.out.find(name) != std::string::npos;
    }
};

// A write that fails half way: the run says so naming the file, ends with
// status 1, and leaves that file, the user's texts and the book as the run
// before left them.
TEST_F(FileSafety, AFailedWriteStopsTheRunAndLeavesTheFilesAsTheyWere) {
    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::vector<std::string> prlimit;
        const char* file;
    };
    const Case cases[] = {
        {"a page cut by the file-size limit", {}, {"--fsize=3400"}, "R_d_content_sample.htm"},
        {"a page that cannot be renamed into place", {"QUILLARY_FAULT=rename:R_d_index_sample.htm"}, {},
         "R_d_index_sample.htm"},
        {"the outline's last block", {"QUILLARY_FAULT=flush:bookmarks.htm"}, {}, "bookmarks.htm"},
        {"the outline's close", {"QUILLARY_FAULT=close:bookmarks.htm"}, {}, "bookmarks.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path book = sample_book();
        run_with({});
        ASSERT_EQ(last.status, 0) << report();
        const auto before = snapshot(books);
        run_with(c.env, c.prlimit);
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(named(c.file)) << report();
        expect_kept(before, snapshot(books), c.file);
        fs::remove_all(books);
    }
}

// The new PDF book cut by the file-size limit (every page fits under it, the
// book does not): the embedding fails, the run ends with status 1, and the
// last good book stays with nothing half-written beside it.
TEST_F(FileSafety, AnEmbeddingCutByTheFileSizeLimitKeepsTheLastGoodBook) {
    sample_book(true);
    run_with({}, {}, true);
    ASSERT_EQ(last.status, 0) << report();
    // A limit above every page that cuts the new book in its last block, the
    // one the PDF writer leaves to the final flush.
    const std::uintmax_t limit = fs::file_size(books / "sample.new.pdf") - 100;
    for (const auto& e : fs::recursive_directory_iterator(books / "sample_p")) {
        if (!e.is_regular_file()) continue;
        ASSERT_LT(e.file_size(), limit) << e.path();
    }
    testing::write_bytes(books / "sample.new.pdf", "last good");
    const auto before = snapshot(books);
    run_with({}, {"--fsize=" + std::to_string(limit)}, true);
    EXPECT_EQ(last.status, 1) << report();
    // (The console's own output file is cut by the limit too.)
    EXPECT_NE(last.err.find("sample.new.pdf: новый файл книги не записан: файл слишком велик"), std::string::npos)
        << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.pdf"), "last good");
    EXPECT_EQ(changed(before, snapshot(books)), std::vector<std::string>{}) << report();
}

TEST_F(FileSafety, AParameterFileRewriteFailingHalfWayKeepsTheFile) {
    const fs::path book = sample_book();
    unmark_index(book / "param_sample.txt");
    const std::string param = testing::read_bytes(book / "param_sample.txt");
    run_with({"QUILLARY_FAULT=write:param_sample.txt"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(named("param_sample.txt")) << report();
    EXPECT_EQ(testing::read_bytes(book / "param_sample.txt"), param);
    for (const auto& e : fs::directory_iterator(book))
        EXPECT_FALSE(e.path().filename().string().starts_with(".quillary-tmp")) << e.path();
}

// The record of the parameter file's path above the book is written whole in
// place of the old one: when that write fails, the old record stays.
TEST_F(FileSafety, AParameterRecordThatCannotBeWrittenStaysAsItWas) {
    sample_book();
    const std::string old = " \"" + (books / "other" / "param_other.txt").string() + "\" end_Path \n";
    testing::write_bytes(books / "Path_to_param.dat", old);
    run_with({"QUILLARY_FAULT=write:Path_to_param.dat"});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(named("Path_to_param.dat")) << report();
    EXPECT_EQ(testing::read_bytes(books / "Path_to_param.dat"), old);
}

// A full disk (a small tmpfs; needs the right to mount): the run fails with
// status 1 naming a file, and leaves the book's files as they were.
TEST_F(FileSafety, AFullDiskLeavesTheBookAsItWas) {
    // The stub browser the first run opens stays open in the book's folder;
    // the mount ends it before it unmounts.
    const testing::TmpfsMount mount(books, "4m");
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    // A contents page larger than the one block left free below.
    const fs::path book = sample_book();
    std::string more;
    for (int i = 0; i < 40; ++i) more += platform::utf8_to_cp1251(" Примечание без номера страницы") + "\n";
    testing::write_bytes(book / "content_sample.txt", testing::read_bytes(book / "content_sample.txt") + more);
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    const auto before = snapshot(books);
    // Fill the disk up to a few blocks.
    const std::string block(4096, 'x');
    {
        std::FILE* filler = std::fopen((books / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }
    // Only the last block stays free: the pages of this book no longer fit.
    fs::resize_file(books / "filler", fs::file_size(books / "filler") - 4096);
    run_with({});
    EXPECT_EQ(last.status, 1) << report();
    fs::remove(books / "filler");
    // The message names the file with its full path.
    const std::string prefix = "Ошибка файла " + books.string() + "/";
    const std::size_t name = last.err.find(prefix);
    ASSERT_NE(name, std::string::npos) << report();
    const std::string failed = last.err.substr(name + prefix.size(),
                                               last.err.find(": ", name + prefix.size()) - name - prefix.size());
    const auto after = snapshot(books);
    for (const std::string& changed_name : changed(before, after)) {
        if (changed_name.starts_with("sample/TEMP/")) continue;
        EXPECT_FALSE(changed_name.ends_with(".txt") || changed_name.ends_with(".djvu") ||
                     changed_name.ends_with(".dat"))
            << changed_name;
        EXPECT_EQ(changed_name.find(".quillary-tmp"), std::string::npos) << changed_name;
    }
    if (before.contains(failed)) {
        EXPECT_EQ(after.at(failed), before.at(failed)) << failed;
    }
}

// Every file below a folder but the run's TEMP folders, with its bytes.
std::map<std::string, std::string> outside_temp(const fs::path& folder) {
    std::map<std::string, std::string> all = snapshot(folder);
    std::erase_if(all, [](const auto& file) {
        return file.first.starts_with("TEMP/") || file.first.find("/TEMP/") != std::string::npos;
    });
    return all;
}

// The sample book built once, then changed (a chapter added, the parameter
// record naming another book): a copy of that folder is kept in `saved`.
class StagedBuild : public FileSafety {
protected:
    void SetUp() override {
        FileSafety::SetUp();
        const fs::path book = sample_book();
        run_with({});
        ASSERT_EQ(last.status, 0) << report();
        std::string contents = testing::read_bytes(book / "content_sample.txt");
        const std::string end = "// @";
        contents.insert(contents.find(end), platform::utf8_to_cp1251("Глава 4. Цветы 12\n"));
        testing::write_bytes(book / "content_sample.txt", contents);
        testing::write_bytes(books / "Path_to_param.dat", " \"/elsewhere/param_other.txt\" end_Path \n");
        fs::copy(books, saved, fs::copy_options::recursive);
        before = outside_temp(books);
    }
    void restore() {
        fs::remove_all(books);
        fs::copy(saved, books, fs::copy_options::recursive);
    }
    fs::path saved = dir.path() / "saved";
    std::map<std::string, std::string> before;
};

// A full disk at any file the build writes, the contents page, the index, the
// outline, the reading and start pages, the record above the book, the typed
// texts rewritten: the run ends with status 1 naming the file, says that the
// interface was not built, and every file of the books folder is as it was.
TEST_F(StagedBuild, AFullDiskAtAnyFileOfTheBuildLeavesTheBooksFolderAsItWas) {
    // The files a whole build writes (the embedding's book aside: it is
    // written after the build is in place).
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    std::vector<std::string> written;
    for (const std::string& name : changed(before, outside_temp(books))) {
        const std::string file = fs::path(name).filename().string();
        if (file.find(".new.") == std::string::npos && file.find(".old") == std::string::npos) written.push_back(file);
    }
    for (const char* expected : {"R_d_content_sample.htm", "bookmarks.htm", "Path_to_param.dat"})
        EXPECT_NE(std::find(written.begin(), written.end(), expected), written.end()) << expected;
    for (const std::string& file : written) {
        SCOPED_TRACE(file);
        restore();
        run_with({"QUILLARY_FAULT=write:" + file});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(named(file)) << report();
        EXPECT_TRUE(named(" Интерфейс не создан из-за ошибки файла (она названа ниже).")) << report();
        EXPECT_EQ(outside_temp(books), before) << report();
    }
}

// Putting the build in place fails at one file (the outline, after the pages
// and the record are in place): those are put back, and the folder is as it
// was; the run says so and ends with status 1.
TEST_F(StagedBuild, AFailureWhileTheBuildIsPutInPlacePutsEveryFileBack) {
    for (const char* file : {"bookmarks.htm", "R_d_content_sample.htm", "Read_sample.djvu.htm"}) {
        SCOPED_TRACE(file);
        restore();
        run_with({std::string("QUILLARY_FAULT=commit:") + file});
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(named(file)) << report();
        EXPECT_TRUE(named("все файлы оставлены прежними")) << report();
        EXPECT_EQ(outside_temp(books), before) << report();
        EXPECT_FALSE(fs::exists(books / "sample.new.djvu.tmp")) << report();
    }
}

// A run killed (SIGKILL: nothing of it runs again) or ended by SIGTERM while
// it writes the index page: the books folder is as it was; what a killed run
// left in its TEMP goes at the next run, which builds.
TEST_F(StagedBuild, ARunKilledWhileItWritesLeavesTheBooksFolderAsItWas) {
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal);
        restore();
        const testing::StartedRun started = testing::start_binary("quillary", {}, program, sample_answers(),
                                                                  {"QUILLARY_FAULT=stop:R_d_index_sample.htm"});
        int status = 0;
        ASSERT_EQ(::waitpid(started.pid, &status, WUNTRACED), started.pid);
        if (!WIFSTOPPED(status)) {
            ADD_FAILURE() << "the run did not stop while it wrote: " << testing::read_bytes(started.out);
            continue;
        }
        // By now the contents page, the outline and the record are written.
        ::kill(started.pid, signal);
        ::kill(started.pid, SIGCONT);
        ASSERT_EQ(::waitpid(started.pid, &status, 0), started.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(outside_temp(books), before);
        if (signal != SIGTERM) continue;
        for (const auto& [name, bytes] : snapshot(books)) EXPECT_EQ(name.find(".quillary-"), std::string::npos) << name;
    }
    run_with({});
    EXPECT_EQ(last.status, 0) << report();
    for (const auto& [name, bytes] : snapshot(books)) EXPECT_EQ(name.find(".quillary-"), std::string::npos) << name;
}

// Pages and the outline that are links are replaced as links; the files they
// pointed at, outside the book, stay as they were.
TEST_F(FileSafety, GeneratedFilesReplaceALinkAndNeverWriteThroughIt) {
    const fs::path book = sample_book();
    const fs::path outside = dir.path() / "outside";
    for (const char* name : {"R_d_content_sample.htm", "bookmarks.htm", "Read_sample.djvu.htm"}) {
        testing::write_bytes(outside / name, "theirs\n");
        fs::create_symlink(outside / name, book / name);
    }
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    for (const char* name : {"R_d_content_sample.htm", "bookmarks.htm", "Read_sample.djvu.htm"}) {
        EXPECT_EQ(testing::read_bytes(outside / name), "theirs\n") << name;
        EXPECT_FALSE(fs::is_symlink(book / name)) << name;
        EXPECT_NE(testing::read_bytes(book / name), "theirs\n") << name;
    }
}

TEST_F(FileSafety, ATempFolderThatIsALinkIsRefused) {
    const fs::path book = sample_book();
    const fs::path outside = dir.path() / "outside";
    testing::write_bytes(outside / "content_sample.txt", "theirs\n");
    testing::write_bytes(outside / "a_Index_b.txt", "theirs\n");
    fs::create_directory_symlink(outside, book / "TEMP");
    run_with({});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(named("TEMP")) << report();
    EXPECT_EQ(snapshot(outside), (std::map<std::string, std::string>{{"a_Index_b.txt", "theirs\n"},
                                                                      {"content_sample.txt", "theirs\n"}}));
}

// The parameter file and the index text as links to files inside the book's
// folder: the real files take the marker and the repair, the links stay.
TEST_F(FileSafety, UserTextsLinkedInsideTheFolderAreEditedAtTheirTargets) {
    const fs::path book = sample_book();
    unmark_index(book / "param_sample.txt");
    fs::create_directories(book / "texts");
    for (const char* name : {"param_sample.txt", "index_sample.txt"}) {
        fs::rename(book / name, book / "texts" / name);
        fs::create_symlink(fs::path("texts") / name, book / name);
    }
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    for (const char* name : {"param_sample.txt", "index_sample.txt"}) EXPECT_TRUE(fs::is_symlink(book / name)) << name;
    EXPECT_NE(testing::read_bytes(book / "texts" / "param_sample.txt").find("convert_string_of_index=yes"),
              std::string::npos);
}

// An index text that is a link leading out of the book's folder is refused,
// naming the link and its target; the file it points at stays as it was.
TEST_F(FileSafety, AUserTextLinkedOutOfTheFolderIsRefused) {
    const fs::path book = sample_book();
    unmark_index(book / "param_sample.txt");
    const fs::path outside = dir.path() / "outside" / "index.txt";
    fs::create_directories(outside.parent_path());
    fs::rename(book / "index_sample.txt", outside);
    fs::create_symlink(outside, book / "index_sample.txt");
    const std::string theirs = testing::read_bytes(outside);
    run_with({});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(named("index_sample.txt")) << report();
    EXPECT_TRUE(named(outside.string())) << report();
    EXPECT_EQ(testing::read_bytes(outside), theirs);
    EXPECT_TRUE(fs::is_symlink(book / "index_sample.txt"));
}

// A parameter file that is a link out of the book's folder, which the run
// would mark: refused before any text is rewritten, naming the link and its
// target, in job 3 and in job 2. The book's texts and the file the link
// points at stay byte for byte, and no page is made.
TEST_F(FileSafety, AParameterFileLinkedOutOfTheFolderIsRefusedBeforeAnyText) {
    for (const int job : {3, 2}) {
        SCOPED_TRACE("job " + std::to_string(job));
        fs::remove_all(books);
        fs::remove_all(dir.path() / "outside");
        const fs::path book = sample_book();
        unmark_index(book / "param_sample.txt");
        const fs::path outside = dir.path() / "outside" / "param_sample.txt";
        fs::create_directories(outside.parent_path());
        fs::rename(book / "param_sample.txt", outside);
        fs::create_symlink(outside, book / "param_sample.txt");
        const auto before = snapshot(book);
        const std::string theirs = testing::read_bytes(outside);
        if (job == 2) {
            testing::write_bytes(program / "Path_to_param.dat",
                                 " \"" + (book / "param_sample.txt").string() + "\" end_Path \n");
            last = testing::run_binary("quillary", {}, program, joined({"1074", "", "", "", "", "", ""}));
        } else {
            run_with({});
        }
        EXPECT_EQ(last.status, 1) << report();
        EXPECT_TRUE(named((book / "param_sample.txt").string())) << report();
        EXPECT_TRUE(named(outside.string() + ", вне его папки")) << report();
        EXPECT_EQ(changed(before, snapshot(book)), std::vector<std::string>{}) << report();
        EXPECT_EQ(testing::read_bytes(outside), theirs);
    }
}

// Every rewrite keeps the file's mode: the pages, the parameter file and the
// index text that the second run writes again.
TEST_F(FileSafety, RewritesKeepEachFilesMode) {
    const fs::path book = sample_book();
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    unmark_index(book / "param_sample.txt");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(book)) {
        if (!e.is_regular_file()) continue;
        fs::permissions(e.path(), static_cast<fs::perms>(0640));
        files.push_back(e.path());
    }
    const auto before = snapshot(book);
    run_with({});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_NE(snapshot(book).at("param_sample.txt"), before.at("param_sample.txt")) << "the marker was written";
    for (const fs::path& f : files) EXPECT_EQ(fs::status(f).permissions(), static_cast<fs::perms>(0640)) << f;
}

// An index text with old Macintosh line ends keeps every term through job 3,
// whether the run repairs it first or (marked as repaired) only gives it its
// letter headings.
TEST_F(FileSafety, AnIndexWithLoneCarriageReturnsKeepsItsTerms) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked as repaired" : "repaired in this run");
        fs::remove_all(books);
        const fs::path book = sample_book();
        if (!marked) unmark_index(book / "param_sample.txt");
        testing::write_bytes(book / "index_sample.txt",
                             platform::utf8_to_cp1251("Б\rБазилик 9, 10\rГ\rГоршок 5, 7\rД\rДренаж 6\r"));
        run_with({});
        ASSERT_EQ(last.status, 0) << report();
        const std::vector<std::string> index = utf8_records(book / "index_sample.txt");
        for (const char* term : {"Базилик 9, 10", "Горшок 5, 7", "Дренаж 6"}) {
            EXPECT_NE(std::find(index.begin(), index.end(), std::string(" ") + term), index.end())
                << term << "\n" << joined(index);
            // The outline's item holds the term with its first page.
            const std::string first(std::string_view(term).substr(0, std::string_view(term).find(',')));
            EXPECT_NE(utf8_text(book / "bookmarks.htm").find(first), std::string::npos) << term;
        }
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
