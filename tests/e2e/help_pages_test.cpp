// The help pages as a user meets them: in headless Chromium (they load,
// declare their charset, every link has its target), and opened by the
// real binary from a fresh folder, in the build tree and in an installed
// tree, through the browser record with no question.
#include <algorithm>
#include <sstream>

#include "job23_support.hpp"
#include "platform/process.hpp"
#include "support/browser.hpp"

namespace quillary::e2e::job23 {
namespace {

// ---- the pages in Chromium ------------------------------------------------------

// The documents Chromium made of the page files, as UTF-8, opened one after
// another in one browser.
std::vector<std::string> doms_of(const std::string& chromium, const std::vector<fs::path>& pages, const fs::path& work) {
    testing::ChromiumPipe browser(chromium, work / "profile");
    const std::string tab = browser.open_tab();
    std::vector<std::string> doms;
    for (const fs::path& page : pages) {
        browser.load(tab, testing::file_url(page));
        doms.push_back(testing::percent_decoded(browser.evaluate(tab, "encodeURIComponent(document.documentElement.outerHTML)")));
    }
    return doms;
}

std::string between(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t from = text.find(open);
    if (from == std::string::npos) return {};
    const std::size_t to = text.find(close, from + open.size());
    return to == std::string::npos ? std::string() : text.substr(from + open.size(), to - from - open.size());
}

TEST(HelpPagesInChromium, LoadDeclareTheirCharsetAndEveryLinkHasItsTarget) {
    const std::string chromium = testing::chromium_program();
    QUILLARY_NEED_PROGRAM(chromium, "chromium");
    const fs::path folder = fs::path(testing::source_dir()) / "share" / "quillary" / "Quillary Help";
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".htm") pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    ASSERT_GE(pages.size(), 30u);

    testing::TempDir dir;
    const std::vector<std::string> dom = doms_of(chromium, pages, dir.path());

    std::set<std::string> linked_from_contents;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string name = pages[i].filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = testing::read_bytes(pages[i]);
        EXPECT_NE(bytes.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
                  std::string::npos);
        // Loaded, and read in the declared code page: the heading the
        // browser shows is the file's windows-1251 heading.
        const std::string heading = between(dom[i], "<h1>", "</h1>");
        ASSERT_FALSE(heading.empty()) << dom[i].substr(0, 300);
        EXPECT_EQ(heading, platform::cp1251_to_utf8(between(bytes, "<h1>", "</h1>")));
        EXPECT_NE(between(dom[i], "<title>", "</title>").find("Quillary"), std::string::npos);

        int links = 0;
        const std::string anchor = "<a href=\"";
        for (std::size_t p = dom[i].find(anchor); p != std::string::npos; p = dom[i].find(anchor, p + 1), ++links) {
            const std::size_t from = p + anchor.size();
            std::string target = dom[i].substr(from, dom[i].find('"', from) - from);
            for (std::size_t p = target.find("%20"); p != std::string::npos; p = target.find("%20"))
                target.replace(p, 3, " ");
            EXPECT_TRUE(fs::is_regular_file(folder / target)) << target;
            if (name == "Quillary_Help.htm") linked_from_contents.insert(target);
        }
        if (name != "Quillary_Help.htm") {
            EXPECT_NE(dom[i].find("<a href=\"Quillary_Help.htm\">"), std::string::npos);
        }
        EXPECT_GT(links, 0);
    }
    // The contents page reaches every page.
    for (const fs::path& p : pages)
        if (p.filename() != "Quillary_Help.htm") {
            EXPECT_TRUE(linked_from_contents.count(p.filename().string())) << p;
        }
}

// ---- opened by the binary ---------------------------------------------------------

// A fresh start folder (no record but the logging browser's, no run
// counter, a name without the product word) with the sample book below it.
class FreshFolderHelp : public InterfaceRun {
protected:
    void SetUp() override {
        program = dir.path() / "fresh start";
        books = program / "books";
        fs::create_directories(program);
        testing::write_bytes(program / "browser.sh", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/browser.log\"\n");
        fs::permissions(program / "browser.sh", fs::perms::owner_all);
        testing::write_bytes(program / "Path_to_browser_plug_pdf_djvu.dat",
                             " \"" + (program / "browser.sh").string() + "\" end_Path \n");
    }
    testing::BinaryRun run_with(const fs::path& quillary, const std::vector<std::string>& answers) {
        last = testing::run_binary(quillary.string(), {}, program, joined(answers));
        return last;
    }
    // The logging browser's lines, once `lines` of them are there.
    std::string log(std::size_t lines = 1) const { return browser_log(program, lines); }

    // The beginner's help button in the menu, then job 3 on a book whose
    // contents leave a bracket open, answering "y" to the comment.
    void expect_pages_open_without_a_question(const fs::path& quillary, const fs::path& help) {
        run_with(quillary, {"1050", "2"});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(log(), (help / "help_for_beginners.htm").string() + "\n") << report();
        EXPECT_EQ(testing::read_bytes(program / "Path_to_Help_UV.dat"),
                  " " + (help / "Description Quillary.htm").string() + " end_Path \n");

        const fs::path book = sample_book();
        std::vector<std::string> contents = utf8_records(book / "content_sample.txt");
        contents.insert(contents.begin() + 5, "// [");
        write_text(book / "content_sample.txt", contents);
        fs::remove(program / "browser.log");
        run_with(quillary, {"1069", "", "1037", "", "books/sample/param_sample.txt", "content_sample.txt",
                            "index_sample.txt", "y", "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_EQ(log(2), (help / "error_structure.htm").string() + "\n" + (book / "Read_sample.djvu.htm").string() + "\n")
            << report();
        EXPECT_FALSE(said("Укажите путь")) << report();
        EXPECT_TRUE(fs::exists(books / "sample.new.djvu")) << report();
    }
};

TEST_F(FreshFolderHelp, FromTheBuildTree) {
    expect_pages_open_without_a_question(fs::path(testing::bin_dir()) / "quillary", shipped_help_dir());
}

// cmake --install into a temporary prefix; the program is started through a
// link from the start folder, so only /proc/self/exe leads to the tree.
TEST_F(FreshFolderHelp, FromAnInstalledTree) {
    const std::string cmake = platform::find_on_path("cmake");
    if (cmake.empty()) GTEST_SKIP() << "cmake is not on PATH";
    const fs::path prefix = dir.path() / "prefix";
    const testing::BinaryRun install = testing::run_binary(
        cmake, {"--install", fs::path(testing::bin_dir()).parent_path().string(), "--prefix", prefix.string()},
        dir.path(), "");
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* program_name : {"quillary", "quillary-embed-djvu", "quillary-embed-pdf", "quillary-bookmarks"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / program_name)) << program_name;
    const fs::path help = prefix / "share" / "quillary" / "Quillary Help";
    EXPECT_TRUE(fs::is_regular_file(help / "Quillary_Help.htm"));
    // The library catalog's documents (made at build time) and reader's aids.
    for (const fs::path& data : {help / "Catalog_Library.djvu", help / "Catalog_Library.pdf",
                                 help.parent_path() / "Quick_Reference" / "help_library.htm",
                                 help.parent_path() / "Quick_Reference" / "djvu.jpg",
                                 help.parent_path() / "Quick_Reference" / "pdf.jpg"})
        EXPECT_TRUE(fs::is_regular_file(data)) << data;
    fs::create_symlink(prefix / "bin" / "quillary", program / "q");

    expect_pages_open_without_a_question(program / "q", help);
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string())) << report();

    // Without the help folder the record names a page that is gone: the user
    // is asked, with the hint naming where the pages belong.
    fs::remove_all(help);
    fs::remove(program / "browser.log");
    run_with(program / "q", {"", "", "2"});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped(" Подсказка: " + (help / "Quillary_Help.htm").string())) << report();
    EXPECT_TRUE(said(" Укажите путь к файлу Quillary_Help.HTM программы Quillary")) << report();
    EXPECT_EQ(log(0), "") << "nothing is opened";
}

// Job 1's dialog has a help button for the page shift and one for its
// ranges: each opens a page of its own.
class JobOneDialogHelp : public InterfaceRun {};

TEST_F(JobOneDialogHelp, TheShiftAndShiftTableButtonsOpenTheirOwnPages) {
    run({"1068", "", "1108", "1041", "2"});
    ASSERT_EQ(last.status, 0) << report();
    // Each page opens in a browser of its own, so their lines may come in either order.
    std::vector<std::string> opened;
    std::istringstream log(browser_log(program, 2));
    for (std::string line; std::getline(log, line);) opened.push_back(line);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{(shipped_help_dir() / "Sh.htm").string(),
                                                (shipped_help_dir() / "Shift.htm").string()}))
        << report();
}

}  // namespace
}  // namespace quillary::e2e::job23
