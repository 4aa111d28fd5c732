// Page numbers in a line and the volume tags that own them.
#include "html/page_numbers.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::html {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void mark_once(std::vector<int>& marks, int run) {
    if (std::find(marks.begin(), marks.end(), run) == marks.end()) marks.push_back(run);
}

constexpr const std::array<std::string_view, kMaxVolumes>& kNumerals = params::kVolumeNumerals;

// The volume (1 to `volumes`) whose numeral and comma begin `text`, else 0.
// No numeral with its comma begins another, so the numeral is the whole run of
// I, V and X before the comma: "XI," is volume 11 only, "X" without its comma
// none.
int numeral_volume(std::string_view text, int volumes) {
    std::size_t n = 0;
    while (n < text.size() && (text[n] == 'I' || text[n] == 'V' || text[n] == 'X')) ++n;
    if (n == 0 || n >= text.size() || text[n] != ',') return 0;
    const std::string_view numeral = text.substr(0, n);
    for (int v = 1; v <= std::min(volumes, kMaxVolumes); ++v)
        if (kNumerals[static_cast<std::size_t>(v - 1)] == numeral) return v;
    return 0;
}

// A Latin letter, or a Cyrillic one of windows-1251 (Ё and ё among them).
bool is_letter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0 || u == 0xA8 || u == 0xB8;
}

}  // namespace

// ---- position filters -------------------------------------------------------

void DEL_NUMB_AFTER_MINUS(std::string_view line, DigitRuns& runs) {
    std::erase_if(runs, [&](const text::DigitRun& r) {
        if (r.first == 1) return false;
        const char before = text::at(line, r.first - 1);
        return !(before == '~' || before == ',' || before == ' ' || before == ';');
    });
}

void VERIFY_NUMBER_MINUS_NO_D_OR_BLNK(std::string_view line, int after_minus, int after_number_minus,
                                      std::vector<int>& marks, int run) {
    if (after_number_minus == 0) return;
    const char c = text::at(line, after_minus);
    if (is_digit(c) || c == '~') return;
    mark_once(marks, run);
}

void EDIT_D_POS(DigitRuns& runs, const std::vector<int>& marks) {
    if (marks.empty()) return;
    DigitRuns kept;
    kept.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (std::find(marks.begin(), marks.end(), static_cast<int>(i) + 1) == marks.end()) kept.push_back(runs[i]);
    runs = std::move(kept);
}

void DELETE_NUMBER_MINUS_NO_D_OR_BLNK(std::string_view line, DigitRuns& runs, int after_number_minus) {
    const int length = text::used_length(line);
    std::vector<int> marks;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const text::DigitRun& r = runs[i];
        const int run = static_cast<int>(i) + 1;
        if (r.last >= length) continue;
        const char after = text::at(line, r.last + 1);
        if (after == ';' || after == ',' || after == '~') continue;
        if (after == '-') {
            VERIFY_NUMBER_MINUS_NO_D_OR_BLNK(line, r.last + 2, after_number_minus, marks, run);
        } else {
            mark_once(marks, run);
        }
    }
    EDIT_D_POS(runs, marks);
}

void INSERT_NUMERO_NUMBER(std::string_view line, DigitRuns& runs, params::TextKind text_kind) {
    if (text_kind != params::TextKind::contents) return;
    std::vector<int> marks;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].first != 1 && text::at(line, runs[i].first - 1) != '#') mark_once(marks, static_cast<int>(i) + 1);
    EDIT_D_POS(runs, marks);
}

// ---- page marks -------------------------------------------------------------

std::vector<int> RPL_DIGIT(const DigitRuns& runs, int last_number, params::TextKind text_kind, int text_line_count,
                           MarkState& state) {
    std::vector<int> marks;
    if (runs.empty()) return marks;
    if (last_number == 1 && text_kind != params::TextKind::index) {
        // One page per contents line: an earlier segment of this line may have had it.
        if (text_line_count == state.marked_line_number) return marks;
        marks.push_back(static_cast<int>(runs.size()));
    } else {
        marks.resize(runs.size());
        std::iota(marks.begin(), marks.end(), 1);
    }
    state.marked_line_number = text_line_count;
    return marks;
}

NumberFields VERIFY_NUMBER(std::string_view line, int first, int last) {
    std::string digits;
    for (int i = first; i <= last; ++i) {
        const char c = text::at(line, i);
        if (is_digit(c)) {
            digits += c;
        } else if (!digits.empty()) {
            break;
        }
    }
    NumberFields f;
    f.digit_count = static_cast<int>(digits.size());
    f.printed_field = digits.substr(0, 4);
    f.printed_field.resize(4, ' ');
    if (f.digit_count >= 1 && f.digit_count <= 3) {
        digits.insert(0, static_cast<std::size_t>(4 - f.digit_count), '0');
        f.digit_count = 4;
    }
    f.number_field = std::move(digits);
    if (f.number_field.size() < 10) f.number_field.resize(10, ' ');
    return f;
}

// ---- volume tags ------------------------------------------------------------

std::string_view roman_numeral(int volume) {
    if (volume < 1 || volume > kMaxVolumes) return {};
    return kNumerals[static_cast<std::size_t>(volume - 1)];
}

std::string volume_tag(int volume) { return "~" + std::string(roman_numeral(volume)) + ","; }

bool INSERT_SPACE_FIRST_POS_VOLUMES(std::string& line, int volumes) {
    if (numeral_volume(line, volumes) == 0) return false;
    line.insert(0, 1, ' ');
    return true;
}

void VERIFYFIRSCHAR(std::string& line, int last_tag_volume) {
    const std::string_view used = std::string_view(line).substr(0, static_cast<std::size_t>(text::used_length(line)));
    const std::size_t p = used.find_first_not_of('~');
    if (p == std::string_view::npos) return;
    if (!is_digit(line[p]) || last_tag_volume < 1 || last_tag_volume > kMaxVolumes) return;
    // Only a page list carried over from the line before takes its volume: a
    // term that begins with a number ("1812 год I, 8") has a letter before its
    // first tag, and its number is no page.
    for (std::size_t q = p; q < used.size(); ++q) {
        if (used[q] == '~' && numeral_volume(used.substr(q + 1), kMaxVolumes) != 0) break;
        if (is_letter(used[q])) return;
    }
    line.insert(p, volume_tag(last_tag_volume) + " ");
}

std::vector<params::RowSegment> FORM_CURRENT_ROW_VOL(std::string_view line, int volumes, int& last_tag_volume) {
    const std::string_view copy = text::used(line);
    std::vector<params::RowSegment> rows;
    rows.reserve(8);
    // Every tag begins at a "~" and holds no other, so one pass over the
    // line's "~" finds each tag of each volume, left to right.
    for (std::size_t q = copy.find('~'); q != std::string_view::npos; q = copy.find('~', q + 1)) {
        const int v = numeral_volume(copy.substr(q + 1), volumes);
        if (v != 0) rows.push_back({v, static_cast<int>(q) + 1, 0});
    }
    // The rightmost segment first; each reaches to the next tag's "~".
    std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].last = i == 0 ? static_cast<int>(copy.size()) : rows[i - 1].first;
    last_tag_volume = rows.empty() ? 0 : rows.front().volume;
    return rows;
}

void SSORT2(std::vector<int>& keys, std::vector<int>& order) {
    order.resize(keys.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a - 1)] > keys[static_cast<std::size_t>(b - 1)];
    });
    std::vector<int> sorted;
    sorted.reserve(keys.size());
    for (int i : order) sorted.push_back(keys[static_cast<std::size_t>(i - 1)]);
    keys = std::move(sorted);
}

int INIT_VOL_POS(std::string_view line, int volume) {
    const std::size_t p = line.rfind(volume_tag(volume));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace quillary::html
