// The line rule (utf8_lines) over the words of the five Cyrillic languages
// windows-1251 writes, Russian, Ukrainian, Belarusian, Bulgarian and
// Serbian, each word in the forms people type: as it is, in capitals, in
// guillemets, before a sign, spaced out by hard blanks, with its apostrophes
// typed three ways. Every form saved in windows-1251 is taken as
// windows-1251; every form saved in UTF-8 is refused, but for the forms that
// are byte for byte a windows-1251 line as plausible, which are counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include "platform/codepage.hpp"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;

std::string upper(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = decode_utf8(utf8, i);
        if (c >= 'a' && c <= 'z') c -= 0x20;
        else if (c >= 0x0430 && c <= 0x044F) c -= 0x20;
        else if (c >= 0x0450 && c <= 0x045F) c -= 0x50;
        else if (c == 0x0491) c = 0x0490;
        char buf[4];
        std::size_t n = 0;
        if (c < 0x80) buf[n++] = static_cast<char>(c);
        else if (c < 0x800) {
            buf[n++] = static_cast<char>(0xC0 | (c >> 6));
            buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            buf[n++] = static_cast<char>(0xE0 | (c >> 12));
            buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        out.append(buf, n);
    }
    return out;
}

// The letters of a word joined by hard blanks (U+00A0).
std::string spaced(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        decode_utf8(utf8, i);
        if (from) out += "\xC2\xA0";
        out += utf8.substr(from, i - from);
    }
    return out;
}

std::string replaced(std::string word, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = word.find(from, at)) != std::string::npos; at += to.size()) word.replace(at, from.size(), to);
    return word;
}

// A setting: the form of a word (UTF-8) and whether it is typed in
// windows-1251 too (U+02BC is not).
struct Setting {
    const char* name;
    std::function<std::string(const std::string&)> form;
    bool in_1251 = true;
    bool apostrophes_only = false;  // only for words that hold an apostrophe
};

// A form as it is shown when the rule goes wrong: its text and its bytes.
std::string shown_form(const std::string& form) {
    std::string out = form + " [";
    char buf[4];
    for (const char c : form) {
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        out += buf;
    }
    return out + "]";
}

std::vector<Setting> settings() {
    std::vector<Setting> all = {
        {"as typed", [](const std::string& w) { return w; }},
        {"capitals", [](const std::string& w) { return upper(w); }},
        {"in guillemets", [](const std::string& w) { return "«" + w + "»"; }},
        {"capitals in guillemets", [](const std::string& w) { return "«" + upper(w) + "»"; }},
        {"spaced by hard blanks", [](const std::string& w) { return spaced(w); }},
        {"capitals spaced by hard blanks", [](const std::string& w) { return spaced(upper(w)); }},
        {"with ’ for the apostrophe", [](const std::string& w) { return replaced(w, "'", "’"); }, true, true},
        {"with ʼ for the apostrophe", [](const std::string& w) { return replaced(w, "'", "ʼ"); }, false, true},
    };
    static const char* const kSigns[][3] = {{"…", "before …", "capitals before …"}, {"—", "before —", "capitals before —"},
                                           {"№", "before №", "capitals before №"},   {",", "before ,", "capitals before ,"},
                                           {".", "before .", "capitals before ."},   {";", "before ;", "capitals before ;"}};
    for (const auto& sign : kSigns) {
        const std::string s = sign[0];
        all.push_back({sign[1], [s](const std::string& w) { return w + s; }});
        all.push_back({sign[2], [s](const std::string& w) { return upper(w) + s; }});
    }
    return all;
}

// The word lists: the folder QUILLARY_WORD_LISTS names (every *.txt in it,
// a word a line, UTF-8: forms expanded by the dictionaries' tools), else the
// stems of the installed dictionaries, every `step`-th of them.
struct WordList {
    std::string name;
    std::vector<std::string> words;
};
std::vector<WordList> word_lists(std::size_t step) {
    std::vector<WordList> lists;
    if (const char* folder = std::getenv("QUILLARY_WORD_LISTS")) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") continue;
            WordList list{entry.path().stem().string(), {}};
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                line = line.substr(0, line.find('\r'));
                if (!line.empty()) list.words.push_back(line);
            }
            lists.push_back(std::move(list));
        }
        return lists;
    }
    for (const char* name : {"ru_RU", "uk_UA", "be_BY", "bg_BG", "sr_RS"}) {
        std::ifstream in(std::string("/usr/share/hunspell/") + name + ".dic");
        if (!in) continue;
        WordList list{name, {}};
        std::string line;
        std::getline(in, line);  // the count
        for (std::size_t k = 0; std::getline(in, line); ++k) {
            if (k % step) continue;
            line = line.substr(0, line.find_first_of("/\r"));
            if (!line.empty()) list.words.push_back(line);
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

TEST(CodePageWords, EveryFormOfTheWordListsIsToldByItsEncoding) {
    const std::vector<WordList> lists = word_lists(3);
    if (lists.empty()) GTEST_SKIP() << "no word lists installed (hunspell-ru, -uk, -be, -bg, -sr)";
    std::vector<Setting> all = settings();
    std::vector<std::string> names;
    std::size_t total_1251 = 0, total_utf8 = 0, refused_1251 = 0, missed_utf8 = 0, ties_utf8 = 0;
    for (const WordList& list : lists) {
        for (std::size_t s = 0; s < all.size(); ++s) {
            const Setting& setting = all[s];
            std::size_t n1251 = 0, nutf8 = 0, bad1251 = 0, missed = 0, ties = 0;
            std::vector<std::string> shown;
            for (const std::string& word : list.words) {
                if (setting.apostrophes_only && word.find('\'') == std::string::npos) continue;
                const std::string form = setting.form(word);
                const std::optional<std::string> cp1251 = utf8_to_cp1251_exact(form);
                if (cp1251 && *cp1251 == form) continue;  // nothing beyond ASCII
                if (setting.in_1251 && cp1251) {
                    ++n1251;
                    if (utf8_lines(*cp1251).any()) {
                        ++bad1251;
                        if (shown.size() < 8) shown.push_back("windows-1251 refused: " + shown_form(form));
                    }
                }
                ++nutf8;
                const Utf8Lines found = utf8_lines(form);
                if (!found.any()) {
                    ++missed;
                    if (!found.ties.empty()) {
                        ++ties;
                        if (std::getenv("QUILLARY_SHOW_TIES") && shown.size() < 8) shown.push_back("tie: " + shown_form(form));
                    } else if (shown.size() < 8) shown.push_back("UTF-8 missed: " + shown_form(form));
                }
            }
            const std::string name = setting.name;
            std::cout << list.name << " / " << name << ": windows-1251 " << n1251 << ", refused " << bad1251 << "; UTF-8 "
                      << nutf8 << ", not refused " << missed << " (ties " << ties << ")\n";
            for (const std::string& line : shown) std::cout << "    " << line << "\n";
            total_1251 += n1251;
            total_utf8 += nutf8;
            refused_1251 += bad1251;
            missed_utf8 += missed;
            ties_utf8 += ties;
        }
    }
    std::cout << "all: windows-1251 " << total_1251 << ", refused " << refused_1251 << "; UTF-8 " << total_utf8
              << ", not refused " << missed_utf8 << " (ties " << ties_utf8 << ")\n";
    EXPECT_GT(total_1251, 100000u);
    EXPECT_EQ(refused_1251, 0u);
    // The UTF-8 forms taken as windows-1251, ties among them ("З" is the
    // windows-1251 "Р—"): about one in half a million.
    EXPECT_LE(missed_utf8 * 100000, total_utf8) << missed_utf8 << " of " << total_utf8;
}

}  // namespace
}  // namespace quillary::platform
