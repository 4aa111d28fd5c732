// The benchmark's two books (bench/make_bench_book.cpp at 1x: 20 volumes, and
// one volume) built by job 3 through the real binary, as bench/run-bench runs
// them. Every file left in their folders must have the bytes recorded in
// tests/fixtures/bench_book_digests.txt, so that work on the generator's speed
// cannot change a page, an outline or a structured copy unnoticed.
//
// When a change of the output is intended, remake the list from a run of the
// new program (in the folder "books" of the run):
//   find bench single -type f -print0 | sort -z | xargs -0 md5sum
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_folder.hpp"
#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

// The files below `folder`, relative to it, in byte order of their names
// (as sort orders the list).
std::vector<std::string> files_below(const fs::path& folder, const std::vector<std::string>& books) {
    std::vector<std::string> out;
    for (const std::string& book : books)
        for (const auto& e : fs::recursive_directory_iterator(folder / book))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BenchBook, Job3WritesTheRecordedBytes) {
    const testing::TempDir dir;
    const fs::path program = dir.path();
    const fs::path maker = fs::path(testing::bin_dir()).parent_path() / "bench" / "make_bench_book";
    ASSERT_TRUE(fs::exists(maker)) << maker << " is missing: build the target make_bench_book";
    testing::write_bytes(program / "verbose.txt", "five\n");
    testing::write_bytes(program / "Path_to_Help_UV.dat", " " + (program / "Description Quillary.htm").string() + " end_Path \n");
    testing::write_bytes(program / "Path_to_browser_plug_pdf_djvu.dat", " \"/bin/true\" end_Path \n");
    const testing::BinaryRun made = testing::run_binary(maker.string(), {program.string(), "1"}, program, "");
    ASSERT_EQ(made.status, 0) << made.describe();

    for (const std::string name : {"bench", "single"}) {
        const std::string answers = "1069\n\n\nbooks/" + name + "/param_" + name + ".txt\ncontent_" + name +
                                    ".txt\nindex_" + name + ".txt\n\n\n";
        const testing::BinaryRun job = testing::run_binary("quillary", {}, program, answers, {"SOURCE_DATE_EPOCH=1700000000"});
        ASSERT_EQ(job.status, 0) << name << "\n" << job.describe();
    }

    const std::vector<std::string> files = files_below(program / "books", {"bench", "single"});
    const testing::BinaryRun sums = testing::run_binary("/usr/bin/md5sum", files, program / "books", "");
    ASSERT_EQ(sums.status, 0) << sums.describe();
    const std::string expected =
        testing::read_bytes(fs::path(testing::source_dir()) / "tests" / "fixtures" / "bench_book_digests.txt");
    EXPECT_EQ(sums.out, expected);
}

}  // namespace
}  // namespace quillary::e2e
