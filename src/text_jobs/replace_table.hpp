#pragma once
// Job 4's replacement tables: an entry ("mask&replacement"), the table made
// from a book's layout, and a table applied to a line. A plain core, so
// tests drive it directly:
//   ReplaceTable t({"1-1&1", "1-15&22"});
//   std::string out = t.apply("see 1-1, 1-15", true);   // " see 1, 22"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::text_jobs {

// One table line: the mask before its first "&", the replacement after it up
// to the last non-blank character. A line without "&" is no entry.
struct ReplaceEntry {
    std::string text;         // the line as read (with its comment, when added)
    bool has_separator = false;
    std::string mask;         // searched for as it stands (trailing blanks included)
    std::string replacement;
};
ReplaceEntry parse_replace_entry(std::string_view line);
// '1-15&22' becomes '1-15&22 (1-15)'; an entry without "&" gets " )".
std::string ADD_COMMENT_TO_REPLACE_TABLE(std::string_view entry);

// The lines of a generated table: section, separator, page in the section,
// "&", global page. Section k runs from its first page to the page before
// the next section's first page; the last one to `pages_in_book`.
std::vector<std::string> make_replace_table(int pages_in_book, const std::vector<long long>& first_pages,
                                            char separator);

// A table ready to apply: every entry in table order, each to the result of
// the ones before. Entries whose masks occur in a line are found by one scan
// of the line; after a replacement only the changed text is scanned again.
class ReplaceTable {
public:
    explicit ReplaceTable(const std::vector<std::string>& lines);
    ~ReplaceTable();
    ReplaceTable(ReplaceTable&&) noexcept;
    ReplaceTable& operator=(ReplaceTable&&) noexcept;

    const std::vector<ReplaceEntry>& entries() const { return entries_; }
    // A line processed as the job writes it: two blanks put in front, the
    // entries applied, the first character and the trailing blanks dropped.
    // A mask at the line's first position prints its error and pauses.
    std::string apply(std::string_view line, bool in_words) const;
    // The same by trying every entry on the line (for tests of apply).
    std::string apply_every_entry(std::string_view line, bool in_words) const;

private:
    struct Index;
    std::vector<ReplaceEntry> entries_;
    std::unique_ptr<Index> index_;
};

}  // namespace quillary::text_jobs
