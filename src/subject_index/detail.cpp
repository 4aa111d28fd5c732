// Helpers shared by the subject-index routines.
#include "subject_index/detail.hpp"

#include <algorithm>

#include "params/parameters.hpp"
#include "params/param_file_updates.hpp"
#include "platform/codepage.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/letters.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::subject_index::detail {

using namespace quillary::literals;

namespace {

// The index's own heading words, longest first so that removing them leaves
// nothing of a longer one behind.
const std::string_view kIndexHeadingWords[] = {
    "Предметный указатель"_w, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"_w,
    "Subject index", "subject index", "Subject Index", "SUBJECT INDEX",
    "INDEX", "Index",
};
// Every heading word holds one of these: a line of terms is passed over after
// four searches instead of eight.
const std::string_view kHeadingWordParts[] = {"ndex", "NDEX", "указатель"_w, "УКАЗАТЕЛЬ"_w};

}  // namespace

// The index's own heading: a heading word with nothing beside it but
// markup, punctuation and at most one number ("Предметный указатель 512",
// "<h4>INDEX</h4>"). Terms such as "Index of refraction 12" or "Index, 45,
// 67" are no headings.
namespace {

// What may stand beside the heading words in the index's own heading or in a
// running head: blanks, numbers and punctuation.
constexpr std::string_view kBesideHeading = " \t0123456789.,:;-\x96\x97";

bool holds_heading_word(std::string_view line) {
    return std::any_of(std::begin(kHeadingWordParts), std::end(kHeadingWordParts),
                       [&](std::string_view part) { return holds(line, part); }) &&
           std::any_of(std::begin(kIndexHeadingWords), std::end(kIndexHeadingWords),
                       [&](std::string_view w) { return holds(line, w); });
}

// The line without the index's heading words.
std::string without_heading_words(std::string_view line) {
    std::string rest(line);
    for (std::string_view word : kIndexHeadingWords)
        for (std::size_t at = rest.find(word); at != std::string::npos; at = rest.find(word, at))
            rest.erase(at, word.size());
    return rest;
}

int digit_runs(std::string_view line) {
    return static_cast<int>(text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size())).size());
}

}  // namespace

bool is_index_heading(std::string_view line) {
    if (!holds_heading_word(line)) return false;
    std::string rest = without_heading_words(line);
    for (std::size_t open = rest.find('<'); open != std::string::npos; open = rest.find('<', open)) {
        const std::size_t close = rest.find('>', open);
        if (close == std::string::npos) break;
        rest.erase(open, close - open + 1);
    }
    if (rest.find_first_not_of(kBesideHeading) != std::string::npos) return false;
    // One number at most, the page of a running head; a term "Index" has its pages.
    return digit_runs(rest) <= 1;
}

bool is_running_head(std::string_view line) {
    // No comma or semicolon: "-, 2" is the term "-" with its page. Told first,
    // since nearly every line of an index holds one.
    if (line.find(',') != std::string_view::npos || line.find(';') != std::string_view::npos) return false;
    if (digit_runs(line) != 1) return false;
    const std::string rest = holds_heading_word(line) ? without_heading_words(line) : std::string(line);
    constexpr std::string_view kBesidePageNumber = " \t0123456789.:-\x96\x97";
    return rest.find_first_not_of(kBesidePageNumber) == std::string::npos;
}

namespace {

// A line without the blanks and tabs around its text: a letter pasted with a
// tab before it stands alone as much as one pasted with blanks.
std::string_view without_white_around(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool is_letter_heading(std::string_view line) {
    const std::string_view alone = without_white_around(line);
    if (alone.size() == 1) return true;
    return alone.size() == 10 && alone.starts_with("<h5>") && alone.ends_with("</h5>");
}

char heading_letter(std::string_view line) { return text::at(without_white_around(line), 1); }

std::string left_adjusted(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text::used(line.substr(first)));
}

void refuse_term_loss(std::string_view name, int found, int left, const std::vector<std::string>& why) {
    if (left >= found) return;
    text::say_whole(std::string("Файл предметного указателя "_w) + std::string(name) + std::string(": после обработки в нем осталось бы "_w) +
        text::num(left) + std::string(" строк с терминами из "_w) + text::num(found) + ".");
    for (const std::string& line : why) text::say_whole(line);
    text::say_whole("Файл оставлен без изменений; проверьте его и запустите программу вновь."_w);
    // Jobs 2 and 3 may have written pages before the index is repaired.
    text::say_run_writes();
    platform::pause();
    throw platform::Stop{platform::ExitStatus::error};
}

std::string name_part(std::string_view path, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(path.size()));
    if (last < first) return {};
    return std::string(path.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

char capital_of(char letter) {
    const std::size_t p = kLetterPairTable.find(letter);
    // Capitals stand at even places of the table, each followed by its small letter.
    if (p != std::string_view::npos && p % 2 == 1) return kLetterPairTable[p - 1];
    return letter;
}

int block_size() { return std::max(params::kShortestBookmarkBlock, params::book().size_of_bookmark_block); }

int volume_count() { return std::clamp(params::book().volumes, 0, params::kMaxVolumes); }

bool index_held_as_set() { return params::book().index_in_letter_files(); }

void mark_index_converted() {
    // Also sets the value in memory, so the run does not repair the text again.
    params::MODIFY_CONSTSNT_IN_FILE_PARAMETR(params::MarkerKey::convert_string_of_index, "yes");
}

}  // namespace quillary::subject_index::detail
