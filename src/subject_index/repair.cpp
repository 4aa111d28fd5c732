// Repair of a pasted subject index: wrapped and hyphenated lines joined,
// address-only lines appended to their term, running heads of the index's
// own pages deleted, over-long lines split; once per book, in place.
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/detail.hpp"
#include "subject_index/repair.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::subject_index {

using namespace quillary::literals;
using detail::holds;

namespace {

constexpr int kLongestInputLine = 2048;  // longest line the repair accepts
constexpr int kLongestLine = 300;        // no repaired line is longer
constexpr int kSplitColumn = 280;        // an over-long line is cut at a blank up to here
constexpr int kJoinLimit = 255;          // a wrapped term and its addresses stay below this
constexpr int kContinuationLimit = 205;  // a line with appended addresses stays below this

// The heading words that make a line with one number a running head.
const std::string_view kRunningHeadWords[] = {
    "Subject index", "Subject Index", "SUBJECT INDEX", "Index", "INDEX",
    "Предметный указатель"_w, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"_w,
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0 || u == 0xA8 || u == 0xB8;
}

bool holds_running_head_word(std::string_view line) {
    return std::any_of(std::begin(kRunningHeadWords), std::end(kRunningHeadWords),
                       [&](std::string_view w) { return holds(line, w); });
}

// The index's own heading without a page number ("ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"
// above the first term) or a letter heading (" А" above it, its blank kept
// as the first line keeps it): it is never a wrapped term.
bool heading_line(std::string_view line) {
    return detail::is_letter_heading(line) ||
           (std::none_of(line.begin(), line.end(), is_digit) && detail::is_index_heading(line));
}

// A heading, a markup line or a command line: such a line is never the term
// that a following line is joined to.
bool never_receives(std::string_view line) {
    return holds(line, "<") || holds(line, "//") || heading_line(line);
}

// One joining pass over the lines.
std::vector<std::string> join_pass(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    if (lines.empty()) return out;
    std::optional<std::string> current = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string next = detail::left_adjusted(lines[i]);
        if (!current) {
            // The line before was deleted as a running head: this one takes its place.
            current = std::move(next);
            continue;
        }
        const int r1 = YES_N0_PAGE(*current);
        const int r2 = YES_N0_PAGE(next);
        const bool current_deleted = current->empty();
        const bool next_deleted = next.empty();
        if (current_deleted) {
            if (next_deleted) current.reset();
            else current = std::move(next);
            continue;
        }
        if (next_deleted) continue;

        const int n = text::used_length(*current);
        const int m = text::used_length(next);
        if (n + m < kJoinLimit && r1 == 0 && r2 > 0 && !heading_line(*current)) {
            // A wrapped term, or a term hyphenated at the line end, and its addresses.
            if (current->back() == '-') current->pop_back();
            else current->push_back(' ');
            *current += next;
        } else if (!never_receives(*current) && DETECT_CONTN_ADR(next, m) && n + m + 1 < kContinuationLimit) {
            // Page addresses that ran on to the next line.
            current->push_back(' ');
            *current += next;
        } else {
            out.push_back(std::move(*current));
            current = std::move(next);
        }
    }
    if (current) out.push_back(std::move(*current));
    return out;
}

// The warning that follows a file with too-large running-head numbers.
void warn_about_errors() {
    if (state().index_error_flag != 1) return;
    text::say_empty();
    text::COLOR_PRINT_CONSOLE(0, 493);
    text::say_whole(" В предметном указателе обнаружены строки с ошибками."_w);
    text::say_whole(" Чтайте файл 'Error_value_of_a_page.txt'"_w);
    text::COLOR_PRINT_CONSOLE(0, 185);
    platform::pause("----press to continue----");
}

// The repaired content of one index file, or nullopt when the file does not
// exist. Nothing is written here.
std::optional<std::string> repaired_content(const std::string& name) {
    text::refuse_utf8_text(name, "файл предметного указателя"_w);
    auto records = platform::try_read_lines(name);
    if (!records) {
        text::say_whole(std::string("Файл предметного указателя не найден, он пропущен: "_w) + name);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (text::used_length((*records)[i]) <= kLongestInputLine) continue;
        text::print_straight("max Length records .GT. 6192 bytes. Stop");
        text::say_whole(std::string("Файл "_w) + name + std::string(", строка "_w) +
                    text::num(static_cast<long long>(i + 1)) + std::string(": строка длиннее 2048 символов."_w));
        platform::pause();
        throw platform::Stop{platform::ExitStatus::error};
    }
    text::print_straight("maxline= " + text::num(static_cast<long long>(records->size())));
    if (!detail::index_held_as_set()) text::print_straight("Advance word processing text of the Subject index");
    const std::vector<std::string> lines = WRAP_INDEX(*records);
    warn_about_errors();
    detail::refuse_term_loss(name, term_line_count(*records), term_line_count(lines));
    std::vector<std::string> out = lines;
    // The rewritten file has always ended with two empty lines.
    out.emplace_back();
    out.emplace_back();
    return platform::join_records(out);
}

// "*_Index_*.txt", compared without regard to case as the folder listing did.
bool is_letter_file_name(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".txt") != 0) return false;
    const std::size_t at = lower.find("_index_");
    return at != std::string::npos && at + 7 <= lower.size() - 4;
}

}  // namespace

std::vector<std::string> letter_set_files() {
    std::vector<std::string> names;
    for (const std::string& name : platform::list_folder("."))
        if (is_letter_file_name(name) && platform::is_regular_file(name)) names.push_back(name);
    return names;
}

int term_line_count(const std::vector<std::string>& records) {
    int count = 0;
    for (const std::string& record : records) {
        const std::string line = detail::left_adjusted(record);
        if (line.starts_with("//") || line.starts_with("<")) continue;
        if (std::none_of(line.begin(), line.end(), is_letter)) continue;
        int runs = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (is_digit(line[i]) && (i == 0 || !is_digit(line[i - 1]))) ++runs;
        if (runs == 0) continue;
        if (runs == 1 && (is_digit(line.front()) || holds_running_head_word(line))) continue;
        ++count;
    }
    return count;
}

bool DETECT_CONTN_ADR(std::string_view line, int n) {
    bool digit = false;
    for (int i = 1; i <= n; ++i) {
        const char c = text::at(line, i);
        if (kPageAddressChars.find(c) == std::string_view::npos) return false;
        if (is_digit(c)) digit = true;
    }
    return digit;
}

int YES_N0_PAGE(std::string& line) {
    if (text::used_length(line) == 1) return -1;
    const std::string copy = detail::left_adjusted(line);
    const bool heading = std::any_of(std::begin(kRunningHeadWords), std::end(kRunningHeadWords),
                                     [&](std::string_view w) { return holds(copy, w); });
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(copy, 1, static_cast<int>(copy.size()));
    if (runs.size() == 1 && (runs[0].first == 1 || heading)) {
        const std::string digits = copy.substr(static_cast<std::size_t>(runs[0].first - 1),
                                               static_cast<std::size_t>(runs[0].last - runs[0].first + 1));
        if (digits.size() > 4) {
            text::say_whole(copy);
            text::say_whole(" В этой строке предметного указателя слишком большое число,"_w);
            text::say_whole(" которое не является номером."_w);
            text::print_straight(digits);
            state().index_error_flag = 1;
            return -1;
        }
        const int page = std::stoi(digits);
        const int heading_page = state().index_heading_page;
        if (heading_page > 0 && page >= heading_page) {
            text::print_straight("Delete rows from SUBJECT INDEX  with page number --> " + digits);
            line.clear();
        }
    }
    if (holds(copy, "<") || holds(copy, "//")) return -1;
    return static_cast<int>(runs.size());
}

std::vector<std::string> WRAP_INDEX(const std::vector<std::string>& records) {
    std::vector<std::string> table;
    table.reserve(records.size() + records.size() / 4 + 1);
    int non_blank = 0;
    for (const std::string& record : records) {
        std::string line(text::used(record));
        // A line that shows nothing (blanks, tabs, hard blanks) is a blank line.
        if (text::shows_nothing(line)) continue;
        ++non_blank;
        while (static_cast<int>(line.size()) > kLongestLine) {
            // Cut after the last blank up to the split column that follows some
            // text; a line without one is cut at the column itself.
            const std::size_t first_text = line.find_first_not_of(' ');
            std::size_t cut = 0;
            for (std::size_t i = kSplitColumn; i > first_text + 1; --i) {
                if (line[i - 1] == ' ') {
                    cut = i;
                    break;
                }
            }
            if (cut == 0) cut = kSplitColumn;
            const std::string_view head = text::used(std::string_view(line).substr(0, cut));
            if (!head.empty()) table.emplace_back(head);
            line = detail::left_adjusted(std::string_view(line).substr(cut));
        }
        table.push_back(std::move(line));
    }
    std::vector<std::string> result = join_pass(join_pass(table));
    text::print_straight("Total processed Subjext Index ............. " + text::num(non_blank) + " Lines");
    text::print_straight("After just a splitting and merging left ... " +
                         text::num(static_cast<long long>(result.size())) + " Lines");
    return result;
}

bool DETECT_CONTN_ADR_IN_INDEX_FILE(std::string_view path, int name_first, int name_last) {
    const std::string name = detail::name_part(path, name_first, name_last);
    const std::optional<std::string> content = repaired_content(name);
    if (!content) return false;
    platform::replace_user_text(name, *content);
    detail::mark_index_converted();
    return true;
}

void DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE() {
    SubjectIndexState& s = state();
    if (s.letter_set_done) return;
    s.letter_set_done = true;

    const std::vector<std::string> names = letter_set_files();
    text::print_straight("Advance word processing alphabetic sections of the Subject index");

    // Every file is repaired and written before any is replaced, and the
    // marker follows the last replacement: a run that stops on a bad file, or
    // a replacement that fails, leaves the whole set as it was and unmarked (a
    // second repair would join lines again).
    std::vector<std::pair<std::string, std::string>> repaired;
    for (const std::string& name : names) {
        text::print_line(name);
        if (auto content = repaired_content(name)) repaired.emplace_back(name, std::move(*content));
    }
    platform::replace_user_texts(repaired);
    if (!repaired.empty()) detail::mark_index_converted();
}

}  // namespace quillary::subject_index
