// Replacement tables of job 4: entries, the generated table, and applying a
// table to a line.
//
// Every entry makes one pass over the line as it stood before that entry and
// replaces the occurrences it finds there, so text it inserted is never
// searched again by the same entry (a replacement that holds its mask, as
// every commented entry does, would otherwise grow without end). Entries that
// feed one another (a&bb, b&cc, ...) double the line each time: an entry
// that would take the line past its room is said and not made.
#include "text_jobs/replace_table.hpp"

#include <algorithm>
#include <queue>
#include <unordered_set>

#include "text_jobs/detail.hpp"
#include "platform/codepage.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/patterns.hpp"

namespace quillary::text_jobs {

using namespace quillary::literals;

ReplaceEntry parse_replace_entry(std::string_view line) {
    ReplaceEntry e;
    e.text = std::string(line);
    const std::size_t amp = line.find('&');
    if (amp == std::string_view::npos) return e;
    e.has_separator = true;
    e.mask = std::string(line.substr(0, amp));
    e.replacement = std::string(text::used(line.substr(amp + 1)));
    return e;
}

std::string ADD_COMMENT_TO_REPLACE_TABLE(std::string_view entry) {
    std::string out(text::used(entry));
    const std::size_t amp = entry.find('&');
    if (amp == std::string_view::npos) return out + " )";
    return out + " (" + std::string(entry.substr(0, amp)) + ")";
}

std::vector<std::string> make_replace_table(int pages_in_book, const std::vector<long long>& first_pages,
                                            char separator) {
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < first_pages.size(); ++s) {
        const long long first = first_pages[s];
        const long long last = s + 1 < first_pages.size() ? first_pages[s + 1] - 1 : pages_in_book;
        for (long long p = 1; p <= last - first + 1; ++p)
            lines.push_back(std::to_string(s + 1) + separator + std::to_string(p) + "&" + std::to_string(first + p - 1));
    }
    return lines;
}

namespace {

bool is_delimiter(char c) { return c == ' ' || c == ',' || c == ';' || c == '-'; }

// The searched text of a mask: the mask itself, or nothing for an entry that
// can change nothing (no "&", or a mask of blanks only).
bool searchable(const ReplaceEntry& e) { return e.has_separator && text::used_length(e.mask) > 0; }

// The first position (0-based) of the mask at or after `from` (the line read
// as blank-padded, so trailing blanks of a mask also match past its end).
std::size_t find_mask(std::string_view line, std::string_view mask, std::size_t from) {
    return detail::find(line, mask, from);
}

// The last occurrence starting at or before `upto` (blank-padded as above).
std::size_t rfind_mask(std::string_view line, std::string_view mask, std::size_t upto) {
    // Occurrences that run past the end start after every full one.
    if (!line.empty()) {
        const std::size_t start = line.size() >= mask.size() ? line.size() - mask.size() + 1 : 0;
        for (std::size_t p = std::min(upto, line.size() - 1) + 1; p-- > start;) {
            const std::size_t inside = line.size() - p;
            if (line.substr(p) != mask.substr(0, inside)) continue;
            if (mask.substr(inside).find_first_not_of(' ') == std::string_view::npos) return p;
        }
    }
    return line.rfind(mask, upto);
}

// Where an application changed the line: new-text positions [from, to).
struct Change {
    bool changed = false;
    std::size_t from = 0;
    std::size_t to = 0;
};

void position_one_error(std::string_view mask, std::string_view line) {
    detail::type("ОШИБКА: Заменяемое слово не должно быть первым в строке"_w);
    detail::type("Заменяемое слово:"_w);
    detail::line(mask);
    detail::type("Строка:"_w);
    detail::line(line);
    platform::pause("----Error------");
}

// Applies one entry to the line (two blanks already in front).
Change apply_entry(std::string& line, const ReplaceEntry& e, bool in_words) {
    Change change;
    const std::string_view mask = e.mask;
    const std::size_t first = find_mask(line, mask, 0);
    if (first == detail::npos) return change;
    if (first == 0) {
        position_one_error(mask, line);
        return change;
    }
    // The occurrences, left to right, none overlapping another.
    std::vector<std::size_t> hits;
    if (in_words) {
        for (std::size_t p = first; p != detail::npos;) {
            const char before = line[p - 1];
            const char after = text::at(line, static_cast<int>(p + mask.size()) + 1);
            if (is_delimiter(before) && is_delimiter(after)) {
                hits.push_back(p);
                p = find_mask(line, mask, p + mask.size());
            } else {
                p = find_mask(line, mask, p + 1);
            }
        }
    } else {
        // From the end towards the start, as the backward search goes.
        std::size_t upto = line.size();
        for (;;) {
            const std::size_t p = rfind_mask(line, mask, upto);
            if (p == detail::npos || p == 0) break;  // the first position never holds a replaced mask
            hits.push_back(p);
            if (p < mask.size()) break;
            upto = p - mask.size();
        }
        std::reverse(hits.begin(), hits.end());
    }
    if (hits.empty()) return change;
    // A mask that ends in blanks is found with them and replaced without them.
    const std::size_t replaced = static_cast<std::size_t>(text::used_length(mask));
    // The entry's replacements in the line are made all or none: a line keeps
    // the room of a text line, however its entries feed one another.
    if (text::replace_at(line, text::kTextLine, e.replacement, replaced, hits) == text::kNoRoom) {
        // Anywhere, the entry replaces every occurrence, and says so once more.
        if (!in_words) platform::pause("--?\?\?--replace_every-");
        return change;
    }
    // The new texts lie from the first occurrence's place to the end of the
    // last one, moved by what the ones before it grew or shrank.
    const auto shift = static_cast<std::ptrdiff_t>(e.replacement.size()) - static_cast<std::ptrdiff_t>(replaced);
    change.changed = true;
    change.from = hits.front();
    change.to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(hits.back()) +
                                         static_cast<std::ptrdiff_t>(hits.size() - 1) * shift) +
                e.replacement.size();
    return change;
}

std::string finish(std::string_view processed) {
    // The line is written without its first character and without trailing blanks.
    const std::string_view used = text::used(processed);
    return used.empty() ? std::string() : std::string(used.substr(1));
}

void short_line_pause(std::string_view line) {
    if (text::used_length(line) > 3) return;
    detail::line(text::piece(line, 1, 75));
    detail::line(line);
    platform::pause("------Ltxt .le. 3 -----------");
}

}  // namespace

// The masks found in a line by one scan (text::PatternSet): every entry
// whose mask occurs in it.
struct ReplaceTable::Index {
    text::PatternSet masks;
    std::vector<std::vector<int>> entries;  // per mask, the entries that have it
    std::size_t longest = 0;                // longest mask
    std::size_t trailing = 0;               // most trailing blanks of a mask

    void add(std::string_view mask, int entry) {
        const int id = masks.add(mask);
        if (id < 0) return;
        if (static_cast<std::size_t>(id) == entries.size()) entries.emplace_back();
        entries[static_cast<std::size_t>(id)].push_back(entry);
        longest = std::max(longest, mask.size());
        trailing = std::max(trailing, mask.size() - static_cast<std::size_t>(text::used_length(mask)));
    }

    // Calls found(entry) for every mask occurring in text[from, to) (the
    // text read as blank-padded past its end).
    template <class Found>
    void scan(std::string_view text, std::size_t from, std::size_t to, Found&& found) const {
        int state = 0;
        const std::size_t end = std::min(to, text.size() + trailing);
        for (std::size_t i = from; i < end; ++i) {
            state = masks.next(state, static_cast<unsigned char>(i < text.size() ? text[i] : ' '));
            masks.ending_at(state, [&](int mask) {
                for (const int e : entries[static_cast<std::size_t>(mask)]) found(e);
            });
        }
    }
};

ReplaceTable::ReplaceTable(const std::vector<std::string>& lines) : index_(std::make_unique<Index>()) {
    entries_.reserve(lines.size());
    for (const std::string& l : lines) entries_.push_back(parse_replace_entry(l));
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (searchable(entries_[i])) index_->add(entries_[i].mask, static_cast<int>(i));
    index_->masks.build();
}

ReplaceTable::~ReplaceTable() = default;
ReplaceTable::ReplaceTable(ReplaceTable&&) noexcept = default;
ReplaceTable& ReplaceTable::operator=(ReplaceTable&&) noexcept = default;

std::string ReplaceTable::apply_every_entry(std::string_view line, bool in_words) const {
    std::string work = "  " + std::string(line);
    for (const ReplaceEntry& e : entries_)
        if (searchable(e)) apply_entry(work, e, in_words);
    short_line_pause(work);
    return finish(work);
}

std::string ReplaceTable::apply(std::string_view line, bool in_words) const {
    std::string work = "  " + std::string(line);
    // The entries still to apply whose masks occur in the line, smallest first.
    std::priority_queue<int, std::vector<int>, std::greater<>> pending;
    std::unordered_set<int> queued;
    int current = -1;
    auto found = [&](int e) {
        if (e > current && queued.insert(e).second) pending.push(e);
    };
    index_->scan(work, 0, std::string::npos, found);
    while (!pending.empty()) {
        current = pending.top();
        pending.pop();
        queued.erase(current);
        const Change change = apply_entry(work, entries_[static_cast<std::size_t>(current)], in_words);
        if (!change.changed) continue;
        // Only masks touching the changed text can have appeared.
        const std::size_t reach = index_->longest > 0 ? index_->longest - 1 : 0;
        const std::size_t from = change.from > reach ? change.from - reach : 0;
        index_->scan(work, from, change.to + reach, found);
    }
    short_line_pause(work);
    return finish(work);
}

}  // namespace quillary::text_jobs
