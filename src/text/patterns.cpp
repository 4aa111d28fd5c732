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

    // Breadth-first numbering: a node's fail target comes before it.
    const std::size_t nodes = children_.size();
    std::vector<int> order{0}, number(nodes, 0);
    order.reserve(nodes);
    for (std::size_t k = 0; k < order.size(); ++k) {
        number[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        for (const auto& [c, child] : children_[static_cast<std::size_t>(order[k])]) order.push_back(child);
    }
    edge_begin_.assign(nodes + 1, 0);
    edge_class_.clear();
    edge_target_.clear();
    std::vector<int> pattern(nodes, -1);
    for (std::size_t u = 0; u < nodes; ++u) {
        const std::size_t old = static_cast<std::size_t>(order[u]);
        pattern[u] = pattern_[old];
        for (const auto& [c, child] : children_[old]) {
            edge_class_.push_back(byte_class_[c]);
            edge_target_.push_back(number[static_cast<std::size_t>(child)]);
        }
        edge_begin_[u + 1] = edge_class_.size();
    }
    pattern_ = std::move(pattern);
    children_.clear();
    children_.shrink_to_fit();

    dense_ = std::clamp<std::size_t>(kMostCells / classes_, 1, nodes);
    delta_.assign(dense_ * classes_, 0);
    fail_.assign(nodes, 0);
    out_.assign(nodes, -1);
    first_match_.assign(nodes, -1);
    for (std::size_t u = 0; u < nodes; ++u) {
        if (u != 0 && u < dense_) {
            // A full row: the fail target's row with the node's own edges over it.
            std::copy_n(&delta_[static_cast<std::size_t>(fail_[u]) * classes_], classes_, &delta_[u * classes_]);
        }
        for (std::size_t e = edge_begin_[u]; e < edge_begin_[u + 1]; ++e) {
            const std::size_t v = static_cast<std::size_t>(edge_target_[e]);
            // The fail target of a child is where the parent's fail target goes on its byte.
            fail_[v] = u == 0 ? 0 : next_in_class(fail_[u], edge_class_[e]);
            if (u < dense_) delta_[u * classes_ + edge_class_[e]] = edge_target_[e];
        }
        if (u != 0) {
            const std::size_t f = static_cast<std::size_t>(fail_[u]);
            out_[u] = pattern_[f] >= 0 ? static_cast<int>(f) : out_[f];
        }
        first_match_[u] = pattern_[u] >= 0 ? static_cast<int>(u) : out_[u];
    }
}

}  // namespace quillary::text
