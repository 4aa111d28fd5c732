#pragma once
// The page table: the rows of one table of page numbers (shifts, unnumbered
// pages or spread modes) in the order written, looked up through an index of
// spans where the first row wins an overlap. BookParameters holds the book's
// tables (page_tables.hpp).

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace quillary::params {

// One row of a page table: printed pages first..last and the row's value
// (a shift, an extra shift for unnumbered pages, or a spread mode 0/1/2).
struct PageRow {
    int first = 0;
    int last = 0;
    int value = 0;
    bool operator==(const PageRow&) const = default;
};
// A page table: its rows in the order they were written. A lookup takes the
// first row, in table order, whose range holds the printed number; rows may
// overlap. find() answers from an index of the rows (disjoint spans, each
// naming the row that owns it, searched by halving), built at the first
// lookup after a change and shared by copies, so mapping a number does not
// scan the rows however long a derived missing-page table grows.
class PageTable {
public:
    using value_type = PageRow;
    using const_iterator = std::vector<PageRow>::const_iterator;
    using iterator = const_iterator;

    PageTable() = default;
    PageTable(std::initializer_list<PageRow> rows) : rows_(rows) {}
    explicit PageTable(std::vector<PageRow> rows) : rows_(std::move(rows)) {}
    PageTable(const PageTable& other);
    PageTable& operator=(const PageTable& other);
    PageTable(PageTable&&) noexcept = default;
    PageTable& operator=(PageTable&&) noexcept = default;

    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const PageRow& operator[](std::size_t i) const { return rows_[i]; }
    const PageRow& front() const { return rows_.front(); }
    const PageRow& back() const { return rows_.back(); }
    const std::vector<PageRow>& rows() const { return rows_; }

    // Changes; each drops the index.
    void push_back(const PageRow& row);
    void reserve(std::size_t n) { rows_.reserve(n); }
    void clear();
    PageRow& back_for_change();
    void fill(const PageRow& row);   // every row becomes this one

    // The first row in table order whose range holds page; nullptr for none.
    const PageRow* find(int page) const;

    bool operator==(const PageTable& other) const { return rows_ == other.rows_; }
    bool operator==(const std::vector<PageRow>& rows) const { return rows_ == rows; }

private:
    struct Span {
        int first = 0;      // pages first..last belong to row `row`
        int last = 0;
        std::size_t row = 0;
    };
    const std::vector<Span>& index() const;

    std::vector<PageRow> rows_;
    mutable std::shared_ptr<const std::vector<Span>> index_;
};

// The default page-shift row: every page, no shift (10000 = end of book).
inline constexpr PageRow kDefaultShiftRow{0, 10000, 0};

}  // namespace quillary::params
