// Letter headings and group commands of a one-file subject index.
#include "subject_index/headings.hpp"

#include <algorithm>
#include <optional>

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "subject_index/detail.hpp"
#include "subject_index/repair.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::subject_index {

using namespace quillary::literals;
using detail::holds;

namespace {

// Letters that open a letter group when they stand alone on a line; the
// first 52 are Latin. Ъ and Ь never begin a word.
constexpr std::string_view kIndexLetterTable =
    "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm"
    "йцукенгшщзхфывапролджэячсмитбюЙЦУКЕНГШЩЗХФЫВАПРОЛДЖЭЯЧСМИТБЮЁё "_w;
constexpr std::size_t kLatinMembers = 52;

constexpr std::string_view kGroupMarker = ".|=";

constexpr std::string_view kPreparedComment =
    "// В файл вставлены тэги и команды в начале каждой буквы алфавитного списка"_w;

// Commands that the page generator reads from an index text.
constexpr std::string_view kGeneratorCommands[] = {
    "// book_bias=", "// increment_bias=", "// absolute_page_number=", "// displacement=",
    "// Last_number=", "// #_number=", "// Link_to_Catalog", "// spread=", "// two_page=",
    "// valid characters around the page number",
};

// A "// " line that stays: a command of the page generator, or a line whose
// first "// " stands right of column 2, which the generator shows on the page.
// Structure brackets are this routine's own business and are rebuilt.
bool keeps_command_line(std::string_view line) {
    if (holds(line, "// [") || holds(line, "// ]")) return false;
    if (std::any_of(std::begin(kGeneratorCommands), std::end(kGeneratorCommands),
                    [&](std::string_view c) { return holds(line, c); }))
        return true;
    return line.find("// ") > 1;
}

// Where the group marker starts, when it starts in column 1, 2 or 3.
std::optional<std::size_t> group_marker_at(std::string_view line) {
    const std::size_t at = line.find(kGroupMarker);
    if (at == std::string_view::npos || at > 2) return std::nullopt;
    return at;
}

void list_dropped(std::size_t record, std::string_view line) {
    text::say_whole(std::string("Из предметного указателя удалена строка "_w) + text::num(static_cast<long long>(record)) +
                ": " + std::string(line));
}

// The index text `records` of file `name` with its letter headings and group
// commands, or nullopt when it already has them. Nothing is written here; a
// text that would lose a term line stops the run.
std::optional<std::string> with_letter_headings(std::string_view name, const std::vector<std::string>& records) {
    std::vector<std::string> out;
    int groups = 0;
    bool letter_mode = false;   // one-letter lines (or markers) make the groups
    bool range_mode = false;    // one group for the whole alphabet was set up
    std::string saved_term;     // the first term line, in range mode

    for (std::size_t r = 0; r < records.size(); ++r) {
        std::string line(text::used(records[r]));
        // A line that shows nothing (blanks, tabs, hard blanks) is a blank line.
        if (text::shows_nothing(line)) continue;
        if (holds(line, "// ")) {
            if (keeps_command_line(line)) out.push_back(line);
            else list_dropped(r + 1, line);
            continue;
        }
        // Already prepared: the file stays as it is.
        if (holds(line, "<h5>")) return std::nullopt;
        // The index's own heading goes; a term "Index" with its page list stays.
        if (detail::is_index_heading(line) && term_line_count({line}) == 0) {
            list_dropped(r + 1, line);
            continue;
        }
        if (detail::is_letter_heading(line)) {
            letter_mode = true;
            const char letter = detail::heading_letter(line);
            if (kIndexLetterTable.find(letter) != std::string_view::npos) line = std::string(kGroupMarker) + letter;
        } else if (group_marker_at(line)) {
            // The user's own group marker: the index is grouped by letters.
            letter_mode = true;
        }
        if (!letter_mode && !range_mode) {
            // No letter lines before the first term: one group for the whole
            // alphabet, Latin or Cyrillic after the term's first letter.
            const std::size_t start = line.find_first_not_of(' ');
            const std::size_t member = line.find_first_of(kIndexLetterTable, start);
            const bool latin = member == std::string::npos ||
                               kIndexLetterTable.find(line[member]) < kLatinMembers;
            saved_term = line;
            line = std::string(kGroupMarker) + std::string(latin ? "A-Z" : "А-Я"_w);
            range_mode = true;
        }
        const auto marker = group_marker_at(line);
        if (!marker) {
            out.push_back(line);
            continue;
        }
        const std::size_t letter_column = *marker + kGroupMarker.size() + 1;  // 1-based
        const std::string letter(1, text::at(line, static_cast<int>(letter_column)));
        if (groups == 0) {
            std::string heading = letter;
            const std::size_t dash = line.find('-');
            if (dash != std::string::npos) heading = text::piece(line, static_cast<int>(dash), static_cast<int>(dash) + 2);
            out.push_back("<h5>" + heading + "</h5>");
            if (range_mode && !saved_term.empty()) {
                out.push_back(saved_term);
                saved_term.clear();
            }
            out.emplace_back(kPreparedComment);
            out.emplace_back("// [");
        } else {
            out.emplace_back("// ]");
            out.push_back("<h5>" + letter + "</h5>");
            out.emplace_back("// [");
        }
        ++groups;
    }
    // The second closing bracket closes the list that the page generator
    // opens under the index heading of a one-file index.
    out.emplace_back("// ]");
    out.emplace_back("// ]");
    detail::refuse_term_loss(name, term_line_count(records), term_line_count(out));
    return platform::join_records(out);
}

}  // namespace

void INSERT_COMMAND_COMMENT_IN_INDEX_FILE(std::string_view path, int name_first, int name_last) {
    const std::string name = detail::name_part(path, name_first, name_last);
    text::refuse_utf8_text(name, "файл предметного указателя"_w);
    const auto records = platform::try_read_lines(name);
    if (!records) {
        text::say_whole(std::string("Файл предметного указателя не найден, он пропущен: "_w) + name);
        return;
    }
    if (const auto headed = with_letter_headings(name, *records)) text::replace_typed_text(name, *headed);
}

void REPAIR_AND_HEAD_INDEX_FILE(std::string_view path, int name_first, int name_last) {
    const std::string name = detail::name_part(path, name_first, name_last);
    const std::optional<std::string> repaired = repaired_content(name);
    if (!repaired) {
        INSERT_COMMAND_COMMENT_IN_INDEX_FILE(path, name_first, name_last);
        return;
    }
    // Both steps run on the text in memory; the user's file is written once,
    // after both have passed, so a refusal of either leaves it as it was.
    const std::optional<std::string> headed = with_letter_headings(name, platform::split_records(*repaired));
    text::replace_typed_text(name, headed ? *headed : *repaired);
    detail::mark_index_converted();
}

}  // namespace quillary::subject_index
