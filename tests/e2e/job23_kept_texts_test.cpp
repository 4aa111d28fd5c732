// The texts a user typed, kept before jobs 2 and 3 rewrite them, wherever the
// book lives: on a file system that gives no file a second name (FAT, exFAT:
// link() refused, here through QUILLARY_FAULT="link:*") the typed text is
// copied whole first; the index's page marks keep it too; and a failure of
// the rewrite is said in Russian.

#include <cstdlib>
#include <system_error>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class KeptTexts : public InterfaceRun {
protected:
    // The sample book, its index typed on another system (CRLF line ends, a
    // line with trailing blanks) with a term whose pages lie past the page
    // where the index begins (13): a build marks them "18'". `fresh`: the
    // contents not yet edited (the editor runs and rewrites it).
    fs::path typed_sample(bool fresh) {
        const fs::path book = sample_book();
        std::string index = testing::read_bytes(book / "index_sample.txt");
        const std::string line = platform::utf8_to_cp1251(" Базилик 9, 10\n");
        index.replace(index.find(line), line.size(), platform::utf8_to_cp1251(" Базилик 9, 10   \n Базис 18, 19\n"));
        std::string crlf;
        for (const char c : index) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        testing::write_bytes(book / "index_sample.txt", crlf);
        if (fresh) {
            std::string param = testing::read_bytes(book / "param_sample.txt");
            param.erase(param.find("remove_leadering=yes\n"), std::string("remove_leadering=yes\n").size());
            testing::write_bytes(book / "param_sample.txt", param);
        }
        testing::write_bytes(program / "Path_to_param.dat",
                             " \"" + (book / "param_sample.txt").string() + "\" end_Path \n");
        return book;
    }
    static std::string job3() { return "1069\n\n1037\n\nbooks/sample/param_sample.txt\ncontent_sample.txt\n\nindex_sample.txt\n" + std::string(8, '\n'); }
    static std::string job2() { return "1074\n\n" + std::string(12, '\n'); }
    testing::BinaryRun run_env(const std::string& answers, const std::vector<std::string>& env) {
        last = testing::run_binary("quillary", {}, program, answers, env);
        return last;
    }
};

// Each text the run rewrites is kept first under a free ".old" name, byte for
// byte as typed, and named on the console; a rerun that changes nothing keeps
// nothing more. The same where no hard link can be made: job 3 stopped at the
// contents ("cannot keep the earlier file as content_ed.txt.old"), and a book
// typed with CRLF ends could not be built.
TEST_F(KeptTexts, EveryRewriteKeepsTheTypedTextFirstWithOrWithoutHardLinks) {
    struct Case {
        const char* what;
        bool fresh;  // the contents editor runs
        bool job3;
        bool no_links;
    };
    const Case cases[] = {
        {"job 3, fresh contents", true, true, false},
        {"job 3, fresh contents, no hard links", true, true, true},
        {"job 2, prepared texts", false, false, false},
        {"job 2, prepared texts, no hard links", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        const fs::path book = typed_sample(c.fresh);
        const std::string typed_index = testing::read_bytes(book / "index_sample.txt");
        const std::string typed_contents = testing::read_bytes(book / "content_sample.txt");
        const std::vector<std::string> env = c.no_links ? std::vector<std::string>{"QUILLARY_FAULT=link:*"}
                                                        : std::vector<std::string>{};
        run_env(c.job3 ? job3() : job2(), env);
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(book / "index_sample.txt.old")) << report();
        EXPECT_EQ(testing::read_bytes(book / "index_sample.txt.old"), typed_index);
        EXPECT_TRUE(said("Прежний файл index_sample.txt сохранен как index_sample.txt.old")) << report();
        const std::string index = utf8_text(book / "index_sample.txt");
        EXPECT_EQ(testing::read_bytes(book / "index_sample.txt").find('\r'), std::string::npos);
        if (c.job3) {
            EXPECT_NE(index.find(" Базис 18', 19'\n"), std::string::npos) << index;
        }
        if (c.fresh) {
            ASSERT_TRUE(fs::exists(book / "content_sample.txt.old")) << report();
            EXPECT_EQ(testing::read_bytes(book / "content_sample.txt.old"), typed_contents);
            EXPECT_TRUE(said("Прежний файл content_sample.txt сохранен как content_sample.txt.old")) << report();
        }
        EXPECT_TRUE(fs::exists(book / "R_d_index_sample.htm")) << report();
        for (const auto& e : fs::directory_iterator(book))
            EXPECT_EQ(e.path().filename().string().find(".quillary-tmp"), std::string::npos) << e.path();

        // Built again: the texts are as the last run wrote them, nothing more is kept.
        run_env(c.job3 ? job3() : job2(), env);
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(fs::exists(book / "index_sample.txt.old2")) << report();
        EXPECT_FALSE(fs::exists(book / "content_sample.txt.old2")) << report();
        EXPECT_EQ(testing::read_bytes(book / "index_sample.txt.old"), typed_index);
    }
}

// A real exFAT file system on `folder` while it lives, as a USB stick is: an
// image on a loop device, mounted by the FUSE driver. mounted() is false
// where that cannot be had (no right to mount, no exfatprogs or exfat-fuse).
class ExfatStick {
public:
    ExfatStick(const fs::path& folder, const fs::path& image) : folder_(folder) {
        if (!testing::is_root() || !fs::exists("/usr/sbin/mkfs.exfat") || !fs::exists("/usr/sbin/mount.exfat-fuse") ||
            !fs::exists("/dev/loop-control") || !fs::exists("/dev/fuse"))
            return;
        fs::create_directories(folder);
        const std::string made = image.string();
        if (std::system(("truncate -s 32M '" + made + "' && /usr/sbin/mkfs.exfat '" + made + "' >/dev/null").c_str()) != 0)
            return;
        const testing::BinaryRun loop = testing::run_binary("/usr/sbin/losetup", {"-f", "--show", made}, ".", "");
        if (loop.status != 0) return;
        loop_ = loop.out.substr(0, loop.out.find('\n'));
        mounted_ = testing::run_binary("/usr/sbin/mount.exfat-fuse", {loop_, folder.string()}, ".", "").status == 0;
    }
    ~ExfatStick() {
        if (mounted_) {
            // A stub browser a run left working in the book's folder.
            testing::end_processes_in(folder_);
            EXPECT_EQ(testing::run_binary("/usr/bin/umount", {folder_.string()}, ".", "").status, 0);
        }
        if (!loop_.empty()) testing::run_binary("/usr/sbin/losetup", {"-d", loop_}, ".", "");
    }
    ExfatStick(const ExfatStick&) = delete;
    ExfatStick& operator=(const ExfatStick&) = delete;
    bool mounted() const { return mounted_; }

private:
    fs::path folder_;
    std::string loop_;
    bool mounted_ = false;
};

// A book on a real exFAT stick, whose file system refuses link(): job 3 on
// a fresh contents and an index typed with CRLF ends builds, and each typed
// text is kept, copied whole, as ".old".
TEST_F(KeptTexts, ABookOnAnExfatStickBuildsAndKeepsItsTypedTexts) {
    const ExfatStick stick(books, dir.path() / "stick.img");
    if (!stick.mounted()) GTEST_SKIP() << "no exFAT stick can be mounted here (root, exfatprogs, exfat-fuse)";
    {
        testing::write_bytes(books / "probe", "x");
        std::error_code refused;
        fs::create_hard_link(books / "probe", books / "probe2", refused);
        ASSERT_TRUE(refused) << "this exFAT gives a file a second name";
        fs::remove(books / "probe");
    }
    const fs::path book = typed_sample(true);
    const std::string typed_index = testing::read_bytes(book / "index_sample.txt");
    const std::string typed_contents = testing::read_bytes(book / "content_sample.txt");
    run_env(job3(), {});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(book / "content_sample.txt.old"), typed_contents) << report();
    EXPECT_EQ(testing::read_bytes(book / "index_sample.txt.old"), typed_index) << report();
    EXPECT_TRUE(said("Прежний файл index_sample.txt сохранен как index_sample.txt.old")) << report();
    EXPECT_TRUE(fs::exists(book / "R_d_index_sample.htm")) << report();
}

// A full disk at the contents editor's rewrite and at its parameter-file
// marker: said in Russian, naming the file and the system's reason, no English
// word of the system ("cannot write the new text: No space left on device").
TEST_F(KeptTexts, TheEditorsFailedRewritesAreSaidInRussian) {
    struct Case {
        const char* what;
        const char* fault;
        bool contents;  // the contents rewrite fails (else the marker's)
    };
    const Case cases[] = {
        {"the edited contents", "QUILLARY_FAULT=write:content_sample.txt", true},
        {"the marker in the parameter file", "QUILLARY_FAULT=write:param_sample.txt", false},
    };
    const std::string reason = " (не удается записать новый текст: нет места на диске; файл оставлен прежним).";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        const fs::path book = typed_sample(true);
        const std::string typed = testing::read_bytes(book / "content_sample.txt");
        run_env(job3(), {c.fault});
        const std::string said_line = c.contents ? "Не удалось заменить файл оглавления content_sample.txt" + reason
                                                 : "Не удалось записать remove_leadering=yes в файл параметров "
                                                   "param_sample.txt" + reason;
        EXPECT_TRUE(said_wrapped(said_line)) << report();
        for (const char* english : {"Failed", "cannot", "No space", "left as it was"})
            EXPECT_EQ(last.out.find(english), std::string::npos) << english << "\n" << report();
        if (c.contents) {
            // Nothing was replaced: the typed contents stay, and no ".old" of it.
            EXPECT_EQ(last.status, 1) << report();
            EXPECT_EQ(testing::read_bytes(book / "content_sample.txt"), typed);
            EXPECT_FALSE(fs::exists(book / "content_sample.txt.old")) << report();
            EXPECT_FALSE(said("сохранен как content_sample.txt.old")) << report();
        } else {
            EXPECT_EQ(last.status, 0) << report();
        }
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
