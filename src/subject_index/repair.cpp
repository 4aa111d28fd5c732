// Repair of a pasted subject index: wrapped and hyphenated lines joined,
// address-only lines appended to their term, running heads of the index's
// own pages deleted, over-long lines split; once per book, in place.
#include "subject_index/repair.hpp"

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
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A volume tag of this book: the numeral of one of its volumes. In a book of
// one volume "I" or "X" before a comma is a term of its own.
bool is_volume_tag(std::string_view item) {
    const int volumes = detail::volume_count();
    for (int v = 0; v < std::min(volumes, params::kMaxVolumes); ++v)
        if (item == params::kVolumeNumerals[static_cast<std::size_t>(v)]) return true;
    return false;
}

// The text without the blanks around it.
std::string_view trimmed(std::string_view item) {
    const std::size_t first = item.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return item.substr(first, item.find_last_not_of(' ') - first + 1);
}

// One page address between commas or semicolons: a page, a range or a list of
// them ("12", "5 - 7", "7–9"), or a volume tag; a trailing separator leaves an
// empty one. Before a comma the pages may end with the tag of the volume
// whose pages follow, after a blank ("12 II" of "12 II, 15"): a tag is its
// numeral and a comma. A dash or a letter without a page ("-" and "--" of an
// index of operators, "X2" the name of a font encoding) is no address.
bool is_address_item(std::string_view item, bool before_comma) {
    item = trimmed(item);
    if (item.empty() || is_volume_tag(item)) return true;
    if (before_comma) {
        const std::size_t blank = item.find_last_of(' ');
        if (blank != std::string_view::npos && is_volume_tag(item.substr(blank + 1)))
            item = trimmed(item.substr(0, blank));
    }
    return std::any_of(item.begin(), item.end(), is_digit) && item.find_first_of("IVX") == std::string_view::npos;
}

// A line of page addresses only, which continues the page list of the term
// above it: page-address characters with a digit, in the form of addresses,
// the volume tags after a comma or after a blank ("II, 12, 15", "II, 12 I, 15",
// "12 II, 15").
bool is_address_line(std::string_view line) {
    const std::string_view used = text::used(line);
    if (!DETECT_CONTN_ADR(used, static_cast<int>(used.size()))) return false;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = used.find_first_of(",;", from);
        const bool before_comma = end != std::string_view::npos && used[end] == ',';
        if (!is_address_item(used.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from),
                             before_comma))
            return false;
        if (end == std::string_view::npos) return true;
        from = end + 1;
    }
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

// How a line of the index file came into a repaired line.
enum class Joined {
    not_joined,  // it begins the repaired line (or a piece of itself cut there)
    wrapped,     // joined to the line before as the rest of its term
    addresses,   // appended to the line before as its page addresses
};
struct Source {
    int record = 0;  // its line number in the file
    Joined how = Joined::not_joined;
    int onto = 0;    // the line number of the line it was joined to
};
// A line of the repair and the file's lines it is made of, in order.
struct RepairLine {
    std::string text;
    std::vector<Source> sources;
};
struct Repair {
    std::vector<RepairLine> lines;
    std::vector<Source> deleted;  // the lines deleted as running heads
};

// Appends `next` to `current`, noting how it was joined.
void join(RepairLine& current, RepairLine&& next, Joined how) {
    Source& head = next.sources.front();
    head.how = how;
    head.onto = current.sources.front().record;
    current.text += next.text;
    current.sources.insert(current.sources.end(), next.sources.begin(), next.sources.end());
}

// One joining pass over the lines; the running heads it deletes go to `deleted`.
std::vector<RepairLine> join_pass(std::vector<RepairLine>&& lines, std::vector<Source>& deleted) {
    std::vector<RepairLine> out;
    if (lines.empty()) return out;
    const auto drop = [&deleted](RepairLine& line) {
        deleted.insert(deleted.end(), line.sources.begin(), line.sources.end());
    };
    std::optional<RepairLine> current = std::move(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        RepairLine next{detail::left_adjusted(lines[i].text), std::move(lines[i].sources)};
        if (!current) {
            // The line before was deleted as a running head: this one takes its place.
            current = std::move(next);
            continue;
        }
        const int r1 = YES_N0_PAGE(current->text);
        const int r2 = YES_N0_PAGE(next.text);
        const bool current_deleted = current->text.empty();
        const bool next_deleted = next.text.empty();
        if (current_deleted) {
            drop(*current);
            if (next_deleted) {
                drop(next);
                current.reset();
            } else {
                current = std::move(next);
            }
            continue;
        }
        if (next_deleted) {
            drop(next);
            continue;
        }

        std::string& text = current->text;
        const int n = text::used_length(text);
        const int m = text::used_length(next.text);
        if (n + m < kJoinLimit && r1 == 0 && r2 > 0 && !heading_line(text)) {
            // A wrapped term, or a term hyphenated at the line end, and its addresses.
            if (text.back() == '-') text.pop_back();
            else text.push_back(' ');
            join(*current, std::move(next), Joined::wrapped);
        } else if (!never_receives(text) && is_address_line(next.text) && n + m + 1 < kContinuationLimit) {
            // Page addresses that ran on to the next line.
            text.push_back(' ');
            join(*current, std::move(next), Joined::addresses);
        } else {
            out.push_back(std::move(*current));
            current = std::move(next);
        }
    }
    if (current) out.push_back(std::move(*current));
    return out;
}

// The lines of the records: blank lines dropped, lines over 300 characters
// split; then the joining pass, twice. Prints the line counts.
Repair repair(const std::vector<std::string>& records) {
    std::vector<RepairLine> table;
    table.reserve(records.size() + records.size() / 4 + 1);
    int non_blank = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const Source source{static_cast<int>(r + 1)};
        std::string line(text::used(records[r]));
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
            if (!head.empty()) table.push_back({std::string(head), {source}});
            line = detail::left_adjusted(std::string_view(line).substr(cut));
        }
        table.push_back({std::move(line), {source}});
    }
    Repair result;
    result.lines = join_pass(join_pass(std::move(table), result.deleted), result.deleted);
    text::print_straight("Total processed Subjext Index ............. " + text::num(non_blank) + " Lines");
    text::print_straight("After just a splitting and merging left ... " +
                         text::num(static_cast<long long>(result.lines.size())) + " Lines");
    return result;
}

// Whether one line is a term line (for the refusal only: the count of a
// whole text keeps its own loop).
bool term_line(const std::string& line) { return term_line_count({line}) == 1; }

// A line of the file as it is named: its line number and its text (the
// beginning of a long one).
std::string named_line(const std::vector<std::string>& records, int record) {
    constexpr std::size_t kShown = 120;
    std::string line = detail::left_adjusted(records[static_cast<std::size_t>(record - 1)]);
    if (line.size() > kShown) line = line.substr(0, kShown) + "...";
    return text::num(record) + " \"" + line + "\"";
}

// The term lines of the records that the repair would leave in no line of
// their own, each with what the refusal says of it (in file order), and, when
// a line of page addresses is among them, how to keep such a term. A term
// line is kept when it is the first term line of a repaired line that is a
// term line. Each line is judged on its own, so a line that becomes a term
// line elsewhere (a wrapped term joined to its pages) hides no loss.
struct LostLines {
    int count = 0;
    std::vector<std::string> messages;
};
LostLines lost_term_lines(const std::vector<std::string>& records, const Repair& repair) {
    std::vector<char> is_term(records.size()), kept(records.size()), deleted(records.size());
    for (std::size_t r = 0; r < records.size(); ++r) is_term[r] = term_line(records[r]) ? 1 : 0;
    // How each record came into the repair (a record cut in pieces: its first joined piece).
    std::vector<Source> came(records.size());
    std::vector<int> pieces(records.size());  // in how many lines it stands
    for (const RepairLine& line : repair.lines) {
        for (const Source& s : line.sources) {
            Source& c = came[static_cast<std::size_t>(s.record - 1)];
            if (c.how == Joined::not_joined) c = s;
            ++pieces[static_cast<std::size_t>(s.record - 1)];
        }
        if (!term_line(line.text)) continue;
        for (const Source& s : line.sources) {
            if (!is_term[static_cast<std::size_t>(s.record - 1)]) continue;
            kept[static_cast<std::size_t>(s.record - 1)] = 1;
            break;
        }
    }
    for (const Source& s : repair.deleted) deleted[static_cast<std::size_t>(s.record - 1)] = 1;

    LostLines lost;
    std::vector<std::string>& messages = lost.messages;
    bool addresses = false;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!is_term[r] || kept[r]) continue;
        ++lost.count;
        std::string message = std::string("Строка "_w) + named_line(records, static_cast<int>(r + 1)) + ": ";
        switch (came[r].how) {
            case Joined::addresses:
                addresses = true;
                message += std::string("в ней только знаки адресов страниц (цифры, I, V, X, Ц, запятая, точка с "
                                       "запятой, дефис, тире и пробел), поэтому она читается как номера страниц "
                                       "термина и была бы присоединена к строке "_w) +
                           named_line(records, came[r].onto) + ".";
                break;
            case Joined::wrapped:
                message += std::string("была бы присоединена к строке "_w) + named_line(records, came[r].onto) +
                           std::string(" как окончание ее термина, а вместе они не читаются как строка с термином."_w);
                break;
            case Joined::not_joined:
                if (deleted[r]) message += "была бы удалена как колонтитул страницы указателя."_w;
                else if (pieces[r] > 1)
                    message += "она длиннее 300 знаков, и ни одна из частей, на которые она была бы разрезана, "
                               "не читается как строка с термином."_w;
                else message += "после обработки она не читалась бы как строка с термином."_w;
                break;
        }
        messages.push_back(std::move(message));
    }
    if (addresses)
        messages.emplace_back("Если это термин, добавьте в строку другой знак (например, возьмите термин в "
                              "кавычки); если это номера страниц строки выше, допишите их в ту строку сами."_w);
    return lost;
}

// The warning that follows a file with too-large running-head numbers.
void warn_about_errors() {
    if (state().index_error_flag != 1) return;
    text::say_empty();
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::say_whole(" В предметном указателе обнаружены строки с ошибками."_w);
    text::say_whole(" Чтайте файл 'Error_value_of_a_page.txt'"_w);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    platform::pause("----press to continue----");
}

}  // namespace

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
    Repair repaired = repair(*records);
    std::vector<std::string> out;
    out.reserve(repaired.lines.size() + 2);
    for (const RepairLine& line : repaired.lines) out.push_back(line.text);
    warn_about_errors();
    const LostLines lost = lost_term_lines(*records, repaired);
    if (lost.count > 0) {
        const int found = term_line_count(*records);
        detail::refuse_term_loss(name, found, found - lost.count, lost.messages);
    }
    // The rewritten file has always ended with two empty lines.
    out.emplace_back();
    out.emplace_back();
    return platform::join_records(out);
}

namespace {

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
        if (std::none_of(line.begin(), line.end(), is_digit)) continue;
        if (is_address_line(line) || detail::is_running_head(line)) continue;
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
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(copy, 1, static_cast<int>(copy.size()));
    if (runs.size() == 1 && detail::is_running_head(copy)) {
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
    Repair repaired = repair(records);
    std::vector<std::string> lines;
    lines.reserve(repaired.lines.size());
    for (RepairLine& line : repaired.lines) lines.push_back(std::move(line.text));
    return lines;
}

bool DETECT_CONTN_ADR_IN_INDEX_FILE(std::string_view path, int name_first, int name_last) {
    const std::string name = detail::name_part(path, name_first, name_last);
    const std::optional<std::string> content = repaired_content(name);
    if (!content) return false;
    text::replace_typed_text(name, *content);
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
    text::replace_typed_texts(repaired);
    if (!repaired.empty()) detail::mark_index_converted();
}

}  // namespace quillary::subject_index
