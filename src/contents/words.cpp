#include "contents/words.hpp"

#include "contents/state.hpp"
#include "text/buffer.hpp"

namespace quillary::contents {

int REMOVE_LEADER_BLANK(std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        line.clear();
        return 0;
    }
    line.erase(0, first);
    return text::used_length(line);
}

namespace {

// Appends one word to the vocabulary lists, growing their room first when
// they are full (the lists are vectors; the room is kept for its count).
void UPDATE_VOCAB_LISTS(std::vector<Word>& words, std::string_view word) {
    int& room = state().vocabulary_size;
    if (static_cast<int>(words.size()) == room) room += 100;  // EXTEND_LISTS
    words.push_back({std::string(word.substr(0, kWordRoom)), static_cast<int>(word.size()), 1});
}

}  // namespace

std::vector<Word> VOCABULARY_WORD_COUNT(int L, std::string_view line, std::string_view separators) {
    std::vector<Word> words;
    if (L <= 0) return words;
    // Characters past the line's end read as blanks, as in the padded buffer.
    std::string padded(line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(L))));
    padded.resize(static_cast<std::size_t>(L), ' ');
    std::size_t start = 0;
    for (;;) {
        const std::size_t sep = padded.find_first_of(separators, start);
        if (sep == std::string::npos) break;
        if (sep > start) UPDATE_VOCAB_LISTS(words, std::string_view(padded).substr(start, sep - start));
        start = sep + 1;
    }
    if (start < padded.size()) UPDATE_VOCAB_LISTS(words, std::string_view(padded).substr(start));
    return words;
}

std::vector<Word> CORRECTION_WORD_COUNT(int L, std::string_view line, LineWords& words,
                                        std::span<int> facts) {
    std::vector<Word> split = VOCABULARY_WORD_COUNT(L, line, kWordSeparators);
    words = {};
    if (!split.empty()) {
        words[0] = split.front().text;
        if (split.size() > 1) words[1] = split[1].text;
        words[2] = split.back().text;
    }
    if (facts.size() > 0) facts[0] = split.empty() ? 0 : split.front().length;
    if (facts.size() > 1) facts[1] = split.empty() ? 0 : split.back().length;
    return split;
}

bool ROMAN_NUMBERS(std::string_view text, int n) {
    for (int i = 1; i <= n; ++i) {
        const char c = text::at(text, i);
        if (c != 'I' && c != 'V' && c != 'X' && c != 'L') return false;
    }
    return true;
}

}  // namespace quillary::contents
