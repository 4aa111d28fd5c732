#include "text/patterns.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace quillary::text {
namespace {

// Every (pattern, end) the scan names, against every occurrence found by
// comparing at each position.
TEST(PatternSet, NamesEveryOccurrenceOfEveryPattern) {
    struct Case {
        std::vector<std::string> patterns;
        std::string text;
    };
    const Case cases[] = {
        // Overlapping occurrences, a pattern inside another, one ending another.
        {{"aa", "a", "aaa"}, "aaaa"},
        {{"he", "she", "his", "hers"}, "ushers his shell"},
        // Bytes above 127 (windows-1251 Cyrillic), blanks, a byte no pattern holds.
        {{"\xEB\xE0\xE7\xE5\xF0", "\xE0\xE7", " ", "\xFF"}, "\xCB\xE0\xE7\xE5\xF0 \xEB\xE0\xE7\xE5\xF0\xFF\x01"},
        // The same bytes twice, and a pattern longer than the text.
        {{"ab", "ab", "abcdefgh"}, "xabab"},
        {{"b b"}, "ab b b"},
    };
    for (const Case& c : cases) {
        PatternSet set;
        std::vector<int> ids;
        for (const std::string& p : c.patterns) ids.push_back(set.add(p));
        set.build();
        std::set<std::tuple<int, std::size_t>> expected, named;
        for (std::size_t k = 0; k < c.patterns.size(); ++k)
            for (std::size_t p = 0; p + c.patterns[k].size() <= c.text.size(); ++p)
                if (c.text.compare(p, c.patterns[k].size(), c.patterns[k]) == 0)
                    expected.insert({ids[k], p + c.patterns[k].size()});
        std::size_t last_end = 0;
        set.scan(c.text, [&](int pattern, std::size_t end) {
            EXPECT_GE(end, last_end) << "in the order of their last bytes";
            last_end = end;
            EXPECT_TRUE(named.insert({pattern, end}).second) << "named once";
        });
        EXPECT_EQ(named, expected) << c.text;
    }
}

// Patterns of every byte, more states than have full rows: the deep ones go
// by their own edges and fail links, and still every occurrence is named.
TEST(PatternSet, DeepStatesBeyondTheRowBudget) {
    unsigned seed = 12345;
    const auto byte = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>((seed >> 16) & 0xFF);
    };
    std::vector<std::string> patterns;
    PatternSet set;
    for (int k = 0; k < 400; ++k) {
        std::string p;
        for (int i = 0; i < 24; ++i) p += byte();
        patterns.push_back(p);
        set.add(p);
    }
    // Prefixes of the patterns, so that the text walks deep states and fails out of them.
    for (int k = 0; k < 400; k += 7) set.add(patterns[static_cast<std::size_t>(k)].substr(3, 5));
    set.build();
    std::string text;
    for (int k = 0; k < 400; k += 3) text += patterns[static_cast<std::size_t>(k)].substr(0, 12 + k % 13) + byte();
    text += patterns[7] + patterns[8].substr(2);
    std::size_t named = 0, expected = 0;
    set.scan(text, [&](int, std::size_t) { ++named; });
    for (const std::string& p : patterns)
        for (std::size_t at = text.find(p); at != std::string::npos; at = text.find(p, at + 1)) ++expected;
    for (int k = 0; k < 400; k += 7) {
        const std::string p = patterns[static_cast<std::size_t>(k)].substr(3, 5);
        for (std::size_t at = text.find(p); at != std::string::npos; at = text.find(p, at + 1)) ++expected;
    }
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(named, expected);
}

// A set too large for full rows whose patterns overlap: a deep state that
// meets a byte it has no edge for goes on from the longest suffix of what it
// has read that starts a pattern ("abcdefgh" then "z" still ends "fghz"), not
// from the start. Against a plain search of every pattern.
TEST(PatternSet, DeepStatesFailToTheLongestSuffixThatStartsAPattern) {
    PatternSet set;
    std::vector<std::string> patterns;
    std::vector<int> ids;
    const auto add = [&](const std::string& p) {
        patterns.push_back(p);
        ids.push_back(set.add(p));
    };
    // 9,000 two-byte patterns of bytes 0x80..0xC6: some 130 byte classes leave
    // full rows for under 8,100 states, so every state three bytes deep, and
    // some two deep, has none.
    for (int k = 0; k < 9000; ++k) add({static_cast<char>(0x80 + k % 128), static_cast<char>(0x80 + k / 128)});
    add("abcdefghijkl");
    add("fghz");
    // Patterns over three letters, which overlap everywhere.
    unsigned seed = 2024;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int k = 0; k < 300; ++k) {
        std::string p;
        for (unsigned n = 1 + next(9); n > 0; --n) p += static_cast<char>('a' + next(3));
        add(p);
    }
    set.build();
    std::string text = "x abcdefghz y ";
    for (int k = 0; k < 20000; ++k) text += static_cast<char>(k % 97 == 0 ? ' ' : 'a' + next(3));
    text += "\x81\x80" "abc" "\x80\x81";

    std::set<std::tuple<int, std::size_t>> expected, named;
    for (std::size_t k = 0; k < patterns.size(); ++k)
        for (std::size_t at = text.find(patterns[k]); at != std::string::npos; at = text.find(patterns[k], at + 1))
            expected.insert({ids[k], at + patterns[k].size()});
    set.scan(text, [&](int pattern, std::size_t end) { named.insert({pattern, end}); });
    EXPECT_TRUE(named.contains({ids[9001], 11})) << "fghz in x abcdefghz y";
    EXPECT_EQ(named.size(), expected.size());
    EXPECT_TRUE(named == expected);
}

TEST(PatternSet, IdsEmptyPatternsAndAnEmptySet) {
    PatternSet set;
    EXPECT_EQ(set.add("laser"), 0);
    EXPECT_EQ(set.add(""), -1);
    EXPECT_EQ(set.add("maser"), 1);
    EXPECT_EQ(set.add("laser"), 0);
    set.build();
    EXPECT_EQ(set.size(), 2);

    PatternSet none;
    none.build();
    int calls = 0;
    none.scan("anything", [&](int, std::size_t) { ++calls; });
    EXPECT_EQ(none.next(0, 'a'), 0);
    EXPECT_EQ(calls, 0);
}

// Fed byte by byte past the text (as job 4 reads blanks after a line).
TEST(PatternSet, FedByteByByte) {
    PatternSet set;
    const int trailing = set.add("c  ");
    set.build();
    int state = 0;
    std::vector<int> found;
    for (char c : std::string("abc") + "  ") {
        state = set.next(state, static_cast<unsigned char>(c));
        set.ending_at(state, [&](int pattern) { found.push_back(pattern); });
    }
    EXPECT_EQ(found, std::vector<int>{trailing});
}

}  // namespace
}  // namespace quillary::text
