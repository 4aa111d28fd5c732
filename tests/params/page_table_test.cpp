// The page table's lookup: the first row in table order that holds the page,
// whatever the overlaps, however the table was changed or copied.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "params/parameters.hpp"

namespace quillary::params {
namespace {

const PageRow* first_holding(const PageTable& t, int page) {
    for (const PageRow& r : t)
        if (r.first <= page && page <= r.last) return &r;
    return nullptr;
}

void expect_same_as_scan(const PageTable& t, int from, int to) {
    for (int page = from; page <= to; ++page)
        ASSERT_EQ(t.find(page), first_holding(t, page)) << "page " << page;
}

TEST(PageTable, FindsTheFirstRowHoldingThePage) {
    struct Case {
        const char* what;
        PageTable table;
        int page;
        int row;  // index of the row found; -1 for none
    };
    const Case cases[] = {
        {"the default row", {kDefaultShiftRow}, 137, 0},
        {"an earlier row wins an overlap", {{1, 100, 1}, {50, 200, 2}}, 70, 0},
        {"past the earlier row", {{1, 100, 1}, {50, 200, 2}}, 101, 1},
        {"a later wide row under an earlier narrow one", {{10, 20, 1}, {0, 10000, 2}}, 15, 0},
        {"around the narrow row", {{10, 20, 1}, {0, 10000, 2}}, 21, 1},
        {"a gap between rows", {{1, 10, 1}, {20, 30, 2}}, 15, -1},
        {"below every row", {{5, 10, 1}}, 4, -1},
        {"above every row", {{5, 10, 1}}, 11, -1},
        {"a row written backwards holds nothing", {{30, 10, 1}, {0, 100, 2}}, 20, 1},
        {"a row of one page", {{7, 7, 1}, {0, 100, 2}}, 7, 0},
        {"a row up to the largest number", {{0, INT_MAX, 3}}, INT_MAX, 0},
        {"an empty table", {}, 1, -1},
    };
    for (const Case& c : cases) {
        const PageRow* got = c.table.find(c.page);
        if (c.row < 0)
            EXPECT_EQ(got, nullptr) << c.what;
        else
            EXPECT_EQ(got, &c.table[static_cast<std::size_t>(c.row)]) << c.what;
    }
}

TEST(PageTable, AgreesWithAScanOnRandomOverlappingTables) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> page(-5, 120), count(0, 12);
    for (int round = 0; round < 400; ++round) {
        PageTable t;
        for (int n = count(random); n > 0; --n) t.push_back({page(random), page(random), n});
        expect_same_as_scan(t, -10, 130);
    }
}

TEST(PageTable, ChangesAndCopiesKeepTheLookupTrue) {
    PageTable t{{1, 100, 1}};
    EXPECT_EQ(t.find(50)->value, 1);

    PageTable copy = t;            // shares what t had built
    t.push_back({0, 200, 2});
    EXPECT_EQ(t.find(150)->value, 2);
    EXPECT_EQ(copy.find(150), nullptr);
    EXPECT_EQ(copy.find(50), &copy[0]);

    t.back_for_change().last = 120;
    EXPECT_EQ(t.find(150), nullptr);
    t.fill({0, 10, 7});
    EXPECT_EQ(t.find(5)->value, 7);
    EXPECT_EQ(t.find(50), nullptr);
    t.clear();
    EXPECT_EQ(t.find(5), nullptr);

    PageTable moved = std::move(copy);
    expect_same_as_scan(moved, -5, 210);
}

}  // namespace
}  // namespace quillary::params
