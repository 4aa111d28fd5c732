#pragma once
// Which keys of a long list can hold in a text, found by one scan of the
// text: the words every key needs (`needed_words`) are looked for at once
// (text::PatternSet), and only the keys whose words occur, with those that
// need none, are left to evaluate. The catalog job (a book's lines against
// its keyword list) and job 7 (catalog entries against the topic keys) use it,
// so their time grows with the text and the keys found, not with text x keys.
//     const KeyScan scan(keys);              // once per list
//     scan.candidates(line, numbers);        // per text
//     for (int k : numbers) if (matches(*keys[k], line)) ...

#include <string_view>
#include <vector>

#include "classify/keywords.hpp"
#include "text/patterns.hpp"

namespace quillary::classify {

class KeyScan {
public:
    KeyScan() = default;
    // The keys in their order; a key's number is its place in `keys`.
    explicit KeyScan(const std::vector<const CompiledKey*>& keys);

    // Fills `numbers` with the numbers, ascending, of the keys that may hold
    // in `text` (read as typed, as `matches` reads it); every other key is
    // false there.
    void candidates(std::string_view text, std::vector<int>& numbers) const;

private:
    text::PatternSet words_;
    std::vector<std::vector<int>> keys_of_word_;  // per word: the keys that need it, ascending
    std::vector<int> always_;                     // the keys evaluated on every text, ascending
    // Per word, the scan that last saw it: each word's keys are taken once a text.
    mutable std::vector<unsigned> seen_;
    mutable unsigned scans_ = 0;
};

}  // namespace quillary::classify
