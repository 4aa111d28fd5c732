// Job 7: the class catalog, one "{_3" block per topic and one "{_4" block per
// key with the book lines it matches, then the books no key matched.
#include "classify/topic_job.hpp"

#include <algorithm>
#include <iterator>

#include "classify/book_line.hpp"
#include "classify/catalog_choice.hpp"
#include "classify/key_scan.hpp"
#include "classify/state.hpp"
#include "classify/topic_file.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;

using text::holds;

struct CatalogEntry {
    std::string text;                    // the record, case unchanged
    std::string title_part;              // lower-cased and as typed (typed_text), up to the "h" of "href="
    std::vector<std::string> items;      // lower-cased keyword items (each ending at its ";")
    bool heading = false;
    int first_keyword_line = -1;         // into the keyword line store; -1 none
    int last_keyword_line = -1;
    bool consumed = false;
    bool never_matched = true;
};

// The pieces of a keyword line that end at each ";", blanks, mark and prefix kept.
void add_items(std::string_view line, std::vector<std::string>& items) {
    std::string lower(line);
    text::BIG_TO_SMALL(lower, static_cast<int>(lower.size()));
    std::size_t start = 0;
    for (std::size_t end = lower.find(';'); end != std::string::npos; end = lower.find(';', start)) {
        items.push_back(lower.substr(start, end - start + 1));
        start = end + 1;
    }
}

bool entry_matches(const CatalogEntry& entry, const CompiledKey& key, bool title_only) {
    if (matches(key, entry.title_part)) return true;
    if (title_only) return false;
    for (const std::string& item : entry.items)
        if (matches(key, item)) return true;
    return false;
}

// Per key number, the book entries (ascending) whose title part, or keyword
// items unless `title_only`, hold one of the key's words; no other book entry
// can match the key.
std::vector<std::vector<int>> entries_to_test(const std::vector<CatalogEntry>& entries,
                                              const std::vector<const CompiledKey*>& keys, bool title_only) {
    std::vector<std::vector<int>> tested(keys.size());
    const KeyScan scan(keys);
    std::vector<int> numbers, of_entry;
    for (std::size_t m = 0; m < entries.size(); ++m) {
        const CatalogEntry& entry = entries[m];
        if (entry.heading) continue;
        scan.candidates(entry.title_part, of_entry);
        if (!title_only) {
            for (const std::string& item : entry.items) {
                scan.candidates(item, numbers);
                of_entry.insert(of_entry.end(), numbers.begin(), numbers.end());
            }
            std::sort(of_entry.begin(), of_entry.end());
            of_entry.erase(std::unique(of_entry.begin(), of_entry.end()), of_entry.end());
        }
        for (const int k : of_entry) tested[static_cast<std::size_t>(k)].push_back(static_cast<int>(m));
    }
    return tested;
}

}  // namespace

void CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG() {
    ClassifyState& s = state();
    s.entrance_flags.entrance_classification = true;
    s.Entrance_of_the_prog = 1;
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::CONSOLE_SIZE(5000, 80);

    const TopicFileChoice topics = DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_LISTKEYWORD();
    DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG();
    const std::string class_path = derived_catalog_path(s.catalog_path, "class.txt");
    const std::vector<TopicLine> table = load_topic_table(topics.path, topics.records);

    std::string out;
    const auto write = [&out](std::string_view line) {
        out += line;
        out += '\n';
    };
    std::vector<CatalogEntry> entries;
    std::vector<std::string> keyword_lines;
    for (const std::string& record : s.catalog_records) {
        const std::string_view line = text::used(record);
        if (line.empty()) continue;
        const bool is_book = is_book_line(line);
        const bool is_heading = !holds(line, "*---") && !is_book && (holds(line, "}_") || holds(line, "{_"));
        if (is_book || is_heading) {
            CatalogEntry entry;
            entry.text = std::string(line);
            entry.heading = is_heading;
            std::string lower = entry.text;
            text::BIG_TO_SMALL(lower, static_cast<int>(lower.size()));
            const std::size_t href = link_start(lower);
            entry.title_part = typed_text(href == std::string::npos ? lower : lower.substr(0, href + 1));
            entries.push_back(std::move(entry));
        } else if (!holds(line, "*---") && (holds(line, "KEYWORDS:") || holds(line, "--- "))) {
            // Before the first entry no entry owns them: copied like the head lines.
            if (entries.empty()) {
                write(" " + record);
                continue;
            }
            CatalogEntry& current = entries.back();
            if (holds(line, "KEYWORDS:") || current.first_keyword_line < 0) {
                current.first_keyword_line = static_cast<int>(keyword_lines.size());
                current.items.clear();
            }
            current.last_keyword_line = static_cast<int>(keyword_lines.size());
            keyword_lines.emplace_back(line);
            add_items(line, current.items);
        } else if (!holds(line, "*---") && holds(line, "@")) {
            // the end mark and any other line with "@" are dropped
        } else {
            write(" " + record);
        }
    }

    // Every key once, by key number, and per key the book entries that hold
    // one of its words (one scan of each entry's texts): only those are tested.
    std::vector<const CompiledKey*> keys;
    std::vector<std::vector<int>> key_number(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        for (std::size_t j = 0; j < table[k].keys.size(); ++j) {
            const TopicKey& key = table[k].keys[j];
            const bool matched = !(table[k].topic_head && j == 0) && key.matched();
            key_number[k].push_back(matched ? static_cast<int>(keys.size()) : -1);
            if (matched) keys.push_back(&key.compiled);
        }
    }
    const std::vector<std::vector<int>> tested = entries_to_test(entries, keys, topics.title_only);
    std::vector<int> headings;
    for (std::size_t m = 0; m < entries.size(); ++m)
        if (entries[m].heading) headings.push_back(static_cast<int>(m));

    const auto write_entry = [&](const CatalogEntry& entry) {
        write(" " + entry.text);
        if (s.print_keyword_lists == 0 || entry.first_keyword_line < 0) return;
        for (int i = entry.first_keyword_line; i <= entry.last_keyword_line; ++i) write(" " + keyword_lines[i]);
    };
    std::string pending_topic;
    bool topic_pending = false;
    std::vector<std::size_t> matched;
    for (std::size_t k = 0; k < table.size(); ++k) {
        text::print_straight("Number of Line_key= " + std::to_string(k + 1));
        const TopicLine& line = table[k];
        for (std::size_t j = 0; j < line.keys.size(); ++j) {
            const TopicKey& key = line.keys[j];
            if (line.topic_head && j == 0) {
                write("  ");
                pending_topic = key.key_expression.substr(0, static_cast<std::size_t>(key.key_length));
                text::SMALL_TO_BIG(pending_topic, static_cast<int>(pending_topic.size()));
                topic_pending = true;
                continue;
            }
            if (!key.matched()) continue;
            // The book entries worth a test and the heading entries, in catalog order.
            const std::vector<int>& books = tested[static_cast<std::size_t>(key_number[k][j])];
            std::vector<int> in_order;
            std::merge(books.begin(), books.end(), headings.begin(), headings.end(), std::back_inserter(in_order));
            for (const int number : in_order) {
                const std::size_t m = static_cast<std::size_t>(number);
                CatalogEntry& entry = entries[m];
                if (entry.consumed) continue;
                if (!entry.heading && !entry_matches(entry, key.compiled, topics.title_only)) continue;
                matched.push_back(m);
                entry.never_matched = false;
                if (topics.grouping_mode == 1) entry.consumed = true;
            }
            if (matched.empty()) continue;
            if (topic_pending) {
                write("{_3 " + pending_topic);
                topic_pending = false;
            }
            write(" {_4 " + std::string(text::used(key.key_name)));
            for (std::size_t m : matched) write_entry(entries[m]);
            matched.clear();
        }
    }
    write("  ");
    if (std::any_of(entries.begin(), entries.end(), [](const CatalogEntry& e) { return e.never_matched; })) {
        write(" {_3 NO KEYWORD: Books other subjects");
        for (const CatalogEntry& entry : entries)
            if (entry.never_matched) write_entry(entry);
    }
    write(" // @");
    write_derived_catalog(class_path, out);

    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::TYPE_OEM("Результат классификации смотрите в файле:"_w, 78);
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    text::print_line(class_path);
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    platform::pause("------RESUME-------");
}

}  // namespace quillary::classify
