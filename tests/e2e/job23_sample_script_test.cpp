// The README's first command ends in examples/run-sample: it draws the sample
// book, runs job 3 on it with its answers file and names what it made.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

TEST(SampleScript, BuildsTheSampleBookInBothForms) {
    const fs::path build = fs::path(testing::bin_dir()).parent_path();
    const fs::path script = fs::path(testing::source_dir()) / "examples" / "run-sample";
    const fs::path work = build / "sample-run";
    struct Case {
        const char* form;
        const char* folder;
    };
    for (const Case c : {Case{"djvu", "sample"}, Case{"pdf", "sample_p"}}) {
        testing::TempDir here;
        const testing::BinaryRun run =
            testing::run_binary(script.string(), {c.form}, here.path(), "", {"BUILD_DIR=" + build.string()});
        ASSERT_EQ(run.status, 0) << c.form << "\n" << run.out << run.err;
        const std::string form = c.form;
        const fs::path interface = work / "books" / c.folder;
        EXPECT_NE(run.out.find("  reading page:  " + (interface / ("Read_sample." + form + ".htm")).string() + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("New book file with the outline: " + (work / "books" / ("sample.new." + form)).string()),
                  std::string::npos);
        EXPECT_TRUE(fs::exists(interface / ("Read_sample." + form + ".htm")));
        const std::vector<testing::OutlineNode> outline =
            form == "djvu" ? testing::read_djvu_outline(work / "books" / "sample.new.djvu")
                           : testing::read_pdf_outline(work / "books" / "sample.new.pdf");
        ASSERT_EQ(outline.size(), 5u) << testing::outline_text(outline);
        EXPECT_EQ(outline[3].title, "ОГЛАВЛЕНИЕ");
        EXPECT_EQ(outline[3].children.front().link, "#3");
        // The reading page went to the "browser", which noted it.
        EXPECT_EQ(testing::read_bytes(work / "opened-pages.txt"),
                  (interface / ("Read_sample." + form + ".htm")).string() + "\n");
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
