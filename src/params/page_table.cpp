// The page table and the index behind its lookups.
#include "params/page_table.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "params/parameters.hpp"

namespace quillary::params {

// A copy shares the source's index, built now if need be: the page generator
// copies a volume's tables into the current ones for every volume segment of
// a line, and the index of each volume's table is then built only once.
PageTable::PageTable(const PageTable& other) : rows_(other.rows_) {
    other.index();
    index_ = other.index_;
}

PageTable& PageTable::operator=(const PageTable& other) {
    if (this != &other) {
        rows_ = other.rows_;
        other.index();
        index_ = other.index_;
    }
    return *this;
}

void PageTable::push_back(const PageRow& row) {
    rows_.push_back(row);
    index_.reset();
}

void PageTable::clear() {
    rows_.clear();
    index_.reset();
}

PageRow& PageTable::back_for_change() {
    index_.reset();
    return rows_.back();
}

void PageTable::fill(const PageRow& row) {
    std::fill(rows_.begin(), rows_.end(), row);
    index_.reset();
}

// Sweeps the rows' ends in page order, keeping the rows that hold the current
// page; the earliest of them owns the stretch up to the next end. Adjacent
// stretches of one row are joined.
const std::vector<PageTable::Span>& PageTable::index() const {
    if (index_) return *index_;
    struct Edge {
        long long page;      // first page of the change
        bool opens;
        std::size_t row;
    };
    std::vector<Edge> edges;
    edges.reserve(rows_.size() * 2);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const PageRow& r = rows_[i];
        if (r.first > r.last) continue;   // a range written backwards holds no page
        edges.push_back({r.first, true, i});
        edges.push_back({static_cast<long long>(r.last) + 1, false, i});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.page < b.page; });

    auto spans = std::make_shared<std::vector<Span>>();
    std::set<std::size_t> holding;
    for (std::size_t k = 0; k < edges.size();) {
        const long long page = edges[k].page;
        for (; k < edges.size() && edges[k].page == page; ++k) {
            if (edges[k].opens)
                holding.insert(edges[k].row);
            else
                holding.erase(edges[k].row);
        }
        if (holding.empty() || k == edges.size()) continue;
        const std::size_t owner = *holding.begin();
        const int first = static_cast<int>(page);
        const int last = static_cast<int>(edges[k].page - 1);
        if (!spans->empty() && spans->back().row == owner && static_cast<long long>(spans->back().last) + 1 == page)
            spans->back().last = last;
        else
            spans->push_back({first, last, owner});
    }
    index_ = std::move(spans);
    return *index_;
}

const PageRow* PageTable::find(int page) const {
    const std::vector<Span>& spans = index();
    auto after = std::upper_bound(spans.begin(), spans.end(), page,
                                  [](int p, const Span& s) { return p < s.first; });
    if (after == spans.begin()) return nullptr;
    const Span& s = *(after - 1);
    return page <= s.last ? &rows_[s.row] : nullptr;
}

}  // namespace quillary::params
