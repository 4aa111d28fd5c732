// Structured copies of the subject index for the outline: the block labels
// (first and last term of every block), the labelled copy and the
// per-letter copy, written into the TEMP folder beside the text.
#include "subject_index/structure.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/detail.hpp"
#include "subject_index/letters.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::subject_index {

using namespace quillary::literals;
using detail::holds;

namespace {

constexpr int kLongestTermLine = 555;  // longest cleaned line the labels accept
constexpr int kLongestRecord = 556;    // longest record of a structured copy
constexpr int kShortTerm = 80;         // term length of a line without page numbers

// " I," to " XX,": the volume tags that the labels lose.
constexpr std::array<std::string_view, 20> kVolumeTags = {
    " I,",   " II,",   " III,",   " IV,", " V,",   " VI,",   " VII,",   " VIII,", " IX,",   " X,",
    " XI,",  " XII,",  " XIII,",  " XIV,", " XV,",  " XVI,",  " XVII,",  " XVIII,", " XIX,", " XX,",
};

// The stop for a line that does not fit a label or a structured record.
[[noreturn]] void stop_long_line(std::string_view banner, std::string_view name, long long line_number,
                                 std::string_view limit_text) {
    text::print_straight(banner);
    text::print_line("Error in File=" + std::string(name));
    text::print_straight("Line=" + text::num(line_number));
    text::say_whole(limit_text);
    text::say_whole("Возможно при копировании текста произошла потеря символа LF  "_w);
    text::print_straight("");
    text::say_whole("Исправьте ошибку. Запустите программу вновь.  "_w);
    platform::pause();
    throw platform::Stop{platform::ExitStatus::error};
}

// A counted line of the labels, measured once.
struct TermLine {
    std::string text;       // cleaned: no leading blanks or dashes, no trailing blanks
    bool has_pages = false;
    int page_start = 0;     // column of the first page number
    int term_length = 0;    // length of the term before the page numbers
    bool continuation = false;  // its page numbers belong to the line before
};

TermLine measure(std::string cleaned) {
    TermLine t;
    t.text = std::move(cleaned);
    const int length = static_cast<int>(t.text.size());
    if (!holds(t.text, "<h")) {
        const auto runs = text::GEN_TAB_D_POS(t.text, 1, length);
        const bool lone_number = runs.size() == 1 && runs[0].first <= 3;
        if (!runs.empty() && !lone_number) {
            // Digits inside a term (a year, a model number) stand before column 12.
            const auto late = std::find_if(runs.begin(), runs.end(), [](const text::DigitRun& r) { return r.first >= 12; });
            t.has_pages = true;
            t.page_start = late != runs.end() ? late->first : runs.front().first;
        }
    }
    if (t.has_pages) {
        t.term_length = text::used_length(text::piece(t.text, 1, t.page_start - 2));
        t.continuation = t.page_start == 1;
    } else {
        t.term_length = std::min(length, kShortTerm);
    }
    return t;
}

std::string term_of(const TermLine& t) { return t.text.substr(0, static_cast<std::size_t>(t.term_length)); }

// The columns of a line before its first page number (the whole line when
// it has none), without trailing blanks.
std::string before_pages(const TermLine& t) {
    if (!t.has_pages) return t.text;
    return std::string(text::used(text::piece(t.text, 1, t.page_start - 1)));
}

// The letter of a block label: the letter of the latest "<h5>" line of the
// text, else the capital of the text's first counted line's first character
// (a per-letter file rarely begins with its heading).
struct BlockLetter {
    char letter = ' ';
    void see_heading(std::string_view line) {
        const std::size_t at = line.find("<h5>");
        if (at != std::string_view::npos) letter = text::at(line, static_cast<int>(at) + 5);
    }
};

// The first counted line's character, for the labels of a text without
// letter headings; `skip_first`: the text's first line (the first that shows
// anything) is its title.
char first_counted_letter(const std::vector<std::string>& records, bool skip_first) {
    bool first_seen = !skip_first;
    for (const std::string& record : records) {
        const std::string_view line = record;
        if (text::shows_nothing(line)) continue;
        if (!first_seen) {
            first_seen = true;
            continue;
        }
        if (detail::comment_or_markup(line) || holds(line, "<h5>")) continue;
        return detail::capital_of(detail::heading_letter(line));
    }
    return ' ';
}

// The labels of an earlier copy no longer describe the copy about to be
// written (of the same name when both writers run).
void forget_labels(SubjectIndexState& s) {
    s.label_copy_path.clear();
    s.label_records.clear();
}

std::string block_tag(char letter, int block, int width) {
    std::string tag = std::string(1, letter) + text::num(block);
    text::pad_to(tag, width);
    return tag;
}

// Rewrites the labels for a multi-volume book: the volume tags after the
// first and the last term are cut off.
void strip_volume_tags(std::vector<std::string>& labels, int count, int volumes) {
    for (int b = 0; b < count && b < static_cast<int>(labels.size()); ++b) {
        std::string& entry = labels[static_cast<std::size_t>(b)];
        // A blank entry (a text that ended exactly with a block) is never shown.
        if (text::used_length(entry) == 0) continue;
        std::size_t p0 = entry.find("---");
        int p = 0;  // 1-based column of "---", 0 when there is none
        if (p0 == std::string::npos) {
            platform::pause("no '---'");
        } else {
            p = static_cast<int>(p0) + 1;
        }
        std::string first;
        bool cut_first = false;
        for (int v = 0; v < volumes && !cut_first; ++v) {
            const std::size_t at = std::string_view(entry).substr(0, static_cast<std::size_t>(std::max(p, 0))).find(kVolumeTags[static_cast<std::size_t>(v)]);
            if (at != std::string::npos) {
                first = entry.substr(0, at + 1);
                cut_first = true;
            }
        }
        if (!cut_first) first = text::piece(entry, 1, p - 1);
        const std::size_t last_from = static_cast<std::size_t>(p + 3);  // 0-based column p + 4
        std::string last = last_from < entry.size() ? entry.substr(last_from) : std::string();
        for (int v = 0; v < volumes; ++v) {
            const std::size_t search_from = static_cast<std::size_t>(std::max(p + 2, 0));  // column p + 3
            if (search_from >= entry.size()) break;
            const std::size_t at = entry.find(kVolumeTags[static_cast<std::size_t>(v)], search_from);
            if (at != std::string::npos) {
                last = at > last_from ? entry.substr(last_from, at - last_from) : std::string();
                break;
            }
        }
        entry = first + " --- " + last;
    }
}

}  // namespace

int DELETE_INIT_BLANK_MINUS(std::string& line, int n) {
    std::size_t i = 0;
    const std::size_t limit = std::min(line.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (; i < limit; ++i) {
        const char c = line[i];
        if (c == '-' || c == '\x96' || c == '\x97') line[i] = ' ';
        else if (c != ' ') break;
    }
    const std::size_t first = line.find_first_not_of(' ');
    line.erase(0, first == std::string::npos ? line.size() : first);
    return text::used_length(line);
}

void FORM_STRUCTURE_INDEX(std::string_view name) {
    SubjectIndexState& s = state();
    const std::vector<std::string> records = platform::read_lines(name);
    const int S = detail::block_size();

    std::vector<std::string> labels;
    int b = 1;   // block being labelled
    int n = 0;   // counted lines
    int m = 0;   // counted lines since the last completed block
    long long line_number = 0;  // line of the file, for a refusal
    std::optional<TermLine> previous;
    std::optional<TermLine> current;
    auto entry = [&](int block) -> std::string& {
        if (static_cast<int>(labels.size()) < block) labels.resize(static_cast<std::size_t>(block));
        return labels[static_cast<std::size_t>(block - 1)];
    };

    for (const std::string& record : records) {
        ++line_number;
        std::string line = record;
        const int length = DELETE_INIT_BLANK_MINUS(line, static_cast<int>(line.size()));
        if (length > kLongestTermLine)
            stop_long_line(std::string(44, '-') + " ", name, line_number,
                           "Одна из строк файла Предметного указателя превышает 555 символов "_w);
        // A line that shows nothing (blanks, tabs, hard blanks) is a blank line.
        if (text::shows_nothing(line) || detail::comment_or_markup(line)) continue;
        line.resize(static_cast<std::size_t>(length));
        ++n;
        ++m;
        if (current) previous = std::move(current);
        current = measure(std::move(line));
        if (n == 1) continue;

        const TermLine& t = *current;
        if (n == (b == 1 ? 2 : (b - 1) * S + 1)) {
            std::string first;
            if (t.continuation && previous && previous->has_pages) {
                int i = previous->page_start == 1 ? static_cast<int>(previous->text.size()) : previous->page_start - 2;
                if (i <= 0) i = static_cast<int>(previous->text.size());
                first = text::piece(previous->text, 1, i);
            } else {
                first = term_of(t);
            }
            entry(b) = first + " --- ";
        }
        if (n == b * S) {
            entry(b) += t.continuation && previous ? previous->text : term_of(t);
            ++b;
            m = 0;
        }
    }

    s.index_counted_lines = n;
    if (n <= S) {
        s.index_block_labels.clear();
        s.index_block_count = 0;
        return;
    }
    if (m > 0) {
        const TermLine& last_line = *current;
        std::string last;
        if (m <= 2) {
            last = last_line.has_pages ? text::piece(last_line.text, 1, last_line.page_start - 1) : last_line.text;
        } else if (last_line.has_pages && last_line.continuation) {
            // Only page numbers on the last line: its term stands on the line before.
            last = previous ? before_pages(*previous) : std::string();
        } else {
            last = before_pages(last_line);
        }
        std::string& e = entry(b);
        e = std::string(text::used(e)) + " " + last;
    } else {
        entry(b);  // the text ended exactly with a block: a blank entry
    }
    for (std::string& e : labels)
        if (e.rfind(" --- ", 0) == 0) e = "Continue term" + e;
    s.index_block_labels = std::move(labels);
    s.index_block_count = b;
}

std::string INSERT_STRUCTURE_INDEX(std::string_view name) {
    SubjectIndexState& s = state();
    forget_labels(s);
    if (s.index_counted_lines <= 2) return {};
    const int S = detail::block_size();
    const int count_on_entry = s.index_block_count;
    strip_volume_tags(s.index_block_labels, count_on_entry, detail::volume_count());

    const std::vector<std::string> records = platform::read_lines(name);
    const std::string copy_path = text::prepare_structured_copy_path(name);

    std::vector<std::string> out;
    std::vector<std::size_t> label_records;
    long long k = 0;            // counted lines
    long long line_number = 0;  // line of the file being read
    // `from`: the line of the file a refusal names (a copied line is
    // sometimes written a few lines after it was read).
    auto write = [&](std::string_view record, long long from) {
        if (static_cast<int>(record.size()) > kLongestRecord)
            stop_long_line(" =====INSERT_STRUCTURE_INDEX===== ", name, from,
                           "Одна из строк файла Предметного указателя превышает 555 символов "_w);
        out.emplace_back(record);
    };
    std::string pair;
    // A line of the text and the line of the file it stands on.
    struct Copied {
        std::string text;
        long long line = 0;
    };
    // A copied line, written at the length the letter check leaves it.
    auto write_copied = [&](std::string_view line, int length, long long from) {
        // A line over the record's room is refused here, by file and line,
        // before the letter check finds no room for it in the buffer.
        if (text::used_length(line) > kLongestRecord) write(line, from);
        const int kept = SHIFT_ALPHABET_TXT(length, line, pair);
        write(line.substr(0, std::min(line.size(), static_cast<std::size_t>(kept))), from);
    };
    auto write_held = [&](const Copied& c) { write_copied(c.text, static_cast<int>(c.text.size()), c.line); };

    BlockLetter block_letter;
    block_letter.letter = first_counted_letter(records, true);
    int B = 1;
    bool label_composed = false;
    std::string tag;
    std::optional<Copied> held;        // a counted line written at the next block start
    std::optional<Copied> first_term;  // a first line that is no letter heading

    bool first_seen = false;  // the text's first line, which shows anything
    for (const std::string& line : records) {
        ++line_number;
        // A line that shows nothing (blanks, tabs, hard blanks) is a blank
        // line: not the text's first line, not copied, not counted.
        if (text::shows_nothing(line)) continue;
        block_letter.see_heading(line);
        if (!label_composed) {
            tag = block_tag(block_letter.letter, B, 10);
            label_composed = true;
        }
        if (!first_seen) {
            first_seen = true;
            const bool heading = GET_LITERA_ALPHABET(line, s.labelled_letter);
            pair = SEARCH_UPPER_TO_LOWER_CASE(s.labelled_letter);
            // The first line is taken for the index's title or letter heading;
            // a term standing there is kept, at the head of the first block.
            if (!heading && !detail::comment_or_markup(line) && !holds(line, "<h5>"))
                first_term = Copied{std::string(text::used(line)), line_number};
            continue;
        }
        if (count_on_entry == 1) {
            if (first_term) {
                write_held(*first_term);
                first_term.reset();
            }
            write_copied(line, static_cast<int>(line.size()), line_number);
            continue;
        }
        if (detail::comment_or_markup(line)) continue;
        ++k;
        const long long block_start = B == 1 ? 2 : static_cast<long long>(B - 1) * S + 1;
        if (k == block_start) {
            if (count_on_entry != 0) {
                if (B >= 2) write("// ]", line_number);
                const std::string label = B <= static_cast<int>(s.index_block_labels.size())
                                              ? std::string(text::used(s.index_block_labels[static_cast<std::size_t>(B - 1)]))
                                              : std::string();
                label_records.push_back(out.size());
                write(std::string(text::used(tag + "--> " + label)), line_number);
                write("// [", line_number);
            }
            if (first_term) {
                write_held(*first_term);
                first_term.reset();
            }
            if (held) {
                write_held(*held);
                held.reset();
            }
            write_copied(line, static_cast<int>(line.size()), line_number);
        } else if (k == static_cast<long long>(B) * S) {
            held = Copied{std::string(text::used(line)), line_number};
            ++B;
            label_composed = false;
        } else if (k == 1) {
            held = Copied{std::string(text::used(line)), line_number};
        } else {
            write_copied(line, static_cast<int>(line.size()), line_number);
        }
    }
    if (first_term) write_held(*first_term);
    if (held) write_held(*held);
    if (count_on_entry > 1) write("// ]", line_number);

    platform::write_file(copy_path, platform::join_records(out));
    s.label_copy_path = copy_path;
    s.label_records = std::move(label_records);
    s.index_block_count = B;
    return copy_path;
}

std::string STRUCTURE_INDEX_2(std::string_view name) {
    SubjectIndexState& s = state();
    const int S = detail::block_size();
    const std::vector<std::string> records = platform::read_lines(name);
    const std::string copy_path = text::prepare_structured_copy_path(name);
    forget_labels(s);

    std::vector<std::string> out;
    std::vector<std::size_t> label_records;
    long long n = 0;  // records read
    auto write = [&](std::string_view record) {
        if (static_cast<int>(record.size()) > kLongestRecord)
            stop_long_line("-------STRUCTURE_INDEX_2------- ", name, n,
                           "Одна из строк файла Предметного указателя превышает 556 символов "_w);
        out.emplace_back(record);
    };

    BlockLetter block_letter;
    block_letter.letter = first_counted_letter(records, false);
    std::string pair = SEARCH_UPPER_TO_LOWER_CASE(s.per_letter_letter);
    int c = 0;  // counted lines of the block
    int B = 1;  // block number within the letter section

    for (const std::string& line : records) {
        ++n;
        // A line that shows nothing (blanks, tabs, hard blanks) is a blank
        // line: it is dropped, neither an entry nor counted into a block.
        if (text::shows_nothing(line)) continue;
        if (detail::comment_or_markup(line)) {
            write(line);
            continue;
        }
        if (holds(line, "<h5>")) {
            c = 0;
            B = 0;
            block_letter.see_heading(line);
            GET_LITERA_ALPHABET(line, s.per_letter_letter);
            pair = SEARCH_UPPER_TO_LOWER_CASE(s.per_letter_letter);
            write(line);
            continue;
        }
        ++c;
        if (c > S) {
            ++B;
            write("// ]");
            label_records.push_back(out.size());
            write(block_tag(block_letter.letter, B, 11));
            write("// [");
            c = 0;
        }
        // A line over the record's room is refused here, by file and line,
        // before the letter check finds no room for it in the buffer.
        if (text::used_length(line) > kLongestRecord) write(line);
        const int kept = SHIFT_ALPHABET_TXT(static_cast<int>(line.size()), line, pair);
        write(std::string_view(line).substr(0, std::min(line.size(), static_cast<std::size_t>(kept))));
    }

    platform::write_file(copy_path, platform::join_records(out));
    s.label_copy_path = copy_path;
    s.label_records = std::move(label_records);
    return copy_path;
}

}  // namespace quillary::subject_index
