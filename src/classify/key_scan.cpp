#include "classify/key_scan.hpp"

#include <algorithm>

#include "text/buffer.hpp"

namespace quillary::classify {

KeyScan::KeyScan(const std::vector<const CompiledKey*>& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const NeededWords needs = needed_words(*keys[k]);
        if (needs.always) {
            always_.push_back(static_cast<int>(k));
            continue;
        }
        for (const std::string& word : needs.words) {
            const int id = words_.add(word);
            if (static_cast<std::size_t>(id) == keys_of_word_.size()) keys_of_word_.emplace_back();
            std::vector<int>& listed = keys_of_word_[static_cast<std::size_t>(id)];
            // A key that needs one word twice is listed once.
            if (listed.empty() || listed.back() != static_cast<int>(k)) listed.push_back(static_cast<int>(k));
        }
    }
    words_.build();
    seen_.assign(keys_of_word_.size(), 0);
}

void KeyScan::candidates(std::string_view written, std::vector<int>& numbers) const {
    numbers.clear();
    // The keys' words are as typed (compile_key): so is the text they are looked for in.
    std::string typed;
    std::string_view text = written;
    if (text.find(text::kHardBlank) != std::string_view::npos) {
        typed = typed_text(text);
        text = typed;
    }
    if (++scans_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        scans_ = 1;
    }
    std::size_t words_seen = 0;
    words_.scan(text, [&](int word, std::size_t) {
        unsigned& seen = seen_[static_cast<std::size_t>(word)];
        if (seen == scans_) return;
        seen = scans_;
        ++words_seen;
        const std::vector<int>& keys = keys_of_word_[static_cast<std::size_t>(word)];
        numbers.insert(numbers.end(), keys.begin(), keys.end());
    });
    numbers.insert(numbers.end(), always_.begin(), always_.end());
    // One word's keys (or the always keys alone) are in order already.
    if (words_seen + (always_.empty() ? 0 : 1) > 1) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    }
}

}  // namespace quillary::classify
