#include "text/patterns.hpp"

#include <algorithm>

namespace quillary::text {

int PatternSet::add(std::string_view pattern) {
    if (pattern.empty()) return -1;
    int node = 0;
    for (const char ch : pattern) {
        const unsigned char c = static_cast<unsigned char>(ch);
        auto& edges = children_[static_cast<std::size_t>(node)];
        const auto at = std::lower_bound(edges.begin(), edges.end(), std::make_pair(c, -1));
        if (at != edges.end() && at->first == c) {
            node = at->second;
            continue;
        }
        const int child = static_cast<int>(children_.size());
        edges.insert(at, {c, child});
        children_.emplace_back();
        pattern_.push_back(-1);
        node = child;
    }
    int& id = pattern_[static_cast<std::size_t>(node)];
    if (id < 0) id = patterns_++;
    return id;
}

void PatternSet::build() {
    // Byte classes: every byte that some pattern holds gets a class of its own.
    std::fill(std::begin(byte_class_), std::end(byte_class_), 0);
    classes_ = 1;
    for (const auto& edges : children_)
        for (const auto& [c, child] : edges)
            if (byte_class_[c] == 0) byte_class_[c] = static_cast<std::uint16_t>(classes_++);

    // Breadth first, so that a node's fail target is complete before it: a
    // node's row is its fail target's row with its own children put over it.
    const std::size_t nodes = children_.size();
    delta_.assign(nodes * classes_, 0);
    out_.assign(nodes, -1);
    first_match_.assign(nodes, -1);
    std::vector<int> fail(nodes, 0);
    std::vector<int> order{0};
    order.reserve(nodes);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t u = static_cast<std::size_t>(order[k]);
        int* row = &delta_[u * classes_];
        if (u != 0) std::copy_n(&delta_[static_cast<std::size_t>(fail[u]) * classes_], classes_, row);
        for (const auto& [c, child] : children_[u]) {
            const std::size_t v = static_cast<std::size_t>(child);
            // The fail target of a child is where the parent's fail target goes on its byte.
            fail[v] = u == 0 ? 0 : delta_[static_cast<std::size_t>(fail[u]) * classes_ + byte_class_[c]];
            row[byte_class_[c]] = child;
            order.push_back(child);
        }
        if (u != 0) {
            const std::size_t f = static_cast<std::size_t>(fail[u]);
            out_[u] = pattern_[f] >= 0 ? static_cast<int>(f) : out_[f];
        }
        first_match_[u] = pattern_[u] >= 0 ? static_cast<int>(u) : out_[u];
    }
    children_.clear();
    children_.shrink_to_fit();
}

}  // namespace quillary::text
