#pragma once
// Many byte strings looked for in a text at once (an Aho-Corasick automaton):
// one pass over the text names every occurrence of every pattern, overlapping
// ones included, in the order of their last bytes. Bytes are compared as they
// are (windows-1251, no case folding: callers fold first). The replacement
// tables of job 4 and the keyword search of jobs 6 and 7 find what a line
// holds through it.
//     text::PatternSet set;
//     const int laser = set.add("laser");   // ids count from 0
//     set.build();
//     set.scan(line, [&](int pattern, std::size_t end) { ... });  // end: one past the last byte

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quillary::text {

class PatternSet {
public:
    // Before build(): adds a pattern and returns its id; the same bytes again
    // return the same id. An empty pattern occurs nowhere and gets -1.
    int add(std::string_view pattern);
    // Makes the automaton; nothing is added after it.
    void build();
    int size() const { return patterns_; }

    // The automaton byte by byte, for callers that feed more than a text
    // (job 4 reads blanks past a line's end): from state 0, `next` for each
    // byte, then `ending_at` names the patterns that end with that byte.
    int next(int state, unsigned char c) const { return next_in_class(state, byte_class_[c]); }
    template <class Found>
    void ending_at(int state, Found&& found) const {
        for (int m = first_match_[static_cast<std::size_t>(state)]; m >= 0; m = out_[static_cast<std::size_t>(m)])
            found(pattern_[static_cast<std::size_t>(m)]);
    }

    // Every occurrence in `text`: found(pattern, end).
    template <class Found>
    void scan(std::string_view text, Found&& found) const {
        if (patterns_ == 0) return;
        int state = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            state = next(state, static_cast<unsigned char>(text[i]));
            if (first_match_[static_cast<std::size_t>(state)] >= 0)
                ending_at(state, [&](int pattern) { found(pattern, i + 1); });
        }
    }

private:
    // States near the start have a full row of next states, one per byte
    // class, as many as a fixed budget of cells holds (they are where a scan
    // spends its time); deeper states keep their own edges and fall back
    // along their fail links, so memory stays linear in the patterns.
    static constexpr std::size_t kMostCells = std::size_t{1} << 20;
    int next_in_class(int state, std::size_t byte_class) const {
        while (static_cast<std::size_t>(state) >= dense_) {
            const std::size_t s = static_cast<std::size_t>(state);
            for (std::size_t e = edge_begin_[s]; e < edge_begin_[s + 1]; ++e)
                if (edge_class_[e] == byte_class) return edge_target_[e];
            state = fail_[s];
        }
        return delta_[static_cast<std::size_t>(state) * classes_ + byte_class];
    }

    // While adding: each node's children, sorted by byte.
    std::vector<std::vector<std::pair<unsigned char, int>>> children_{{}};
    std::vector<int> pattern_{-1};      // per node: the pattern ending there, -1 none
    int patterns_ = 0;
    // After build(), nodes are numbered breadth first. Bytes that no pattern
    // holds share class 0, which leads back to the start.
    std::uint16_t byte_class_[256] = {};
    std::size_t classes_ = 1;
    std::size_t dense_ = 1;             // nodes below this number have a row in delta_
    std::vector<int> delta_;            // node * classes_ + class -> node
    std::vector<std::size_t> edge_begin_;   // per node: its edges in edge_class_ / edge_target_
    std::vector<std::uint16_t> edge_class_;
    std::vector<int> edge_target_;
    std::vector<int> fail_;
    std::vector<int> out_;              // per node: the next node down its fail chain that ends a pattern
    std::vector<int> first_match_;      // per node: itself when it ends a pattern, else out_
};

}  // namespace quillary::text
