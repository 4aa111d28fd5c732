// The embedding step of job 3 through the real quillary binary: a failed
// embedding ends the run with status 1 after its other work and keeps the
// last good book; an outline that a DjVu book cannot hold is refused with
// its reason; what a killed run left is cleared.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class EmbedStep : public InterfaceRun {
protected:
    // The sample book's index with `terms` more terms (every index reference
    // becomes an outline item).
    void grow_index(const fs::path& book, int terms) {
        std::vector<std::string> index = utf8_records(book / "index_sample.txt");
        index.push_back(" <h5>Я</h5>");
        index.push_back(" // [");
        for (int n = 1; n <= terms; ++n) index.push_back(" Ящик " + std::to_string(n) + " " + std::to_string(n % 14 + 1));
        index.push_back(" // ]");
        write_text(book / "index_sample.txt", index);
    }
    bool finished() const { return said("Удачи !") && !browser_log(program).empty(); }
};

TEST_F(EmbedStep, AFailedEmbeddingEndsTheRunWithAnErrorAndKeepsTheLastGoodBook) {
    sample_book();
    // A book file the companion cannot read, and the result of an earlier run.
    testing::write_bytes(books / "sample.djvu", "not a DjVu book");
    testing::write_bytes(books / "sample.new.djvu", "last good");
    run_text(sample_answers() + "\n\n");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said("Произошла ошибка при внедрении bookmark.")) << report();
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_FALSE(said("65535"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_EQ(testing::read_bytes(books / "sample.new.djvu"), "last good");
}

TEST_F(EmbedStep, AnOutlineOfMoreThan65535ItemsIsRefusedWithItsReason) {
    const fs::path book = sample_book();
    grow_index(book, 65600);
    run_text(sample_answers() + "\n\n");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said_wrapped(" Оглавление DjVu вмещает не более 65535 закладок; в этом оглавлении их больше."))
        << report();
    EXPECT_NE(last.err.find("a DjVu outline holds at most 65535"), std::string::npos) << last.err;
    EXPECT_FALSE(said("успешно внедрен"));
    EXPECT_TRUE(finished()) << report();
    EXPECT_FALSE(fs::exists(books / "sample.new.djvu"));
}

TEST_F(EmbedStep, ALargeOutlineEmbedsAndWhatAKilledRunLeftIsCleared) {
    const fs::path book = sample_book();
    grow_index(book, 50000);
    const std::string dead = ".quillary-2147483646.part";
    testing::write_bytes(books / dead, "x");
    testing::write_bytes(books / (dead + ".outline"), "x");
    run_text(sample_answers() + "\n\n");
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в " + (books / "sample.djvu").string())) << report();
    EXPECT_FALSE(fs::exists(books / dead));
    EXPECT_FALSE(fs::exists(books / (dead + ".outline")));
    // Every index reference is in the new book's outline.
    const auto saved = testing::run_binary("quillary-bookmarks", {(books / "sample.new.djvu").string(), "saved.txt"},
                                           dir.path(), "");
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string text = testing::read_bytes(dir.path() / "saved.txt");
    EXPECT_NE(text.find(platform::utf8_to_cp1251("Ящик 50000")), std::string::npos);
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 50000);
}

}  // namespace
}  // namespace quillary::e2e::job23
