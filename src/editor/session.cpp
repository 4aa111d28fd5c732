// The editor's line lists and the operations that the answers perform on
// them.
#include "editor/session.hpp"

#include <algorithm>

#include "editor/common.hpp"
#include "editor/views.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"
#include "text/numbers.hpp"

namespace quillary::editor::detail {

const std::string& row_of(const Lines& list, int r) {
    static const std::string empty;
    return r >= 1 && r <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(r - 1)] : empty;
}

std::string trimmed(std::string_view line, bool front) {
    std::string_view t = text::used(line);
    if (front) t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    return std::string(t);
}

namespace {

// A Latin or Cyrillic letter of windows-1251, Ё and ё among them.
bool is_letter(char c) { return text::CYRILLIC_LATIN_MIXTURE(std::string_view(&c, 1), 1, 0) != 0; }

// Where the line's page number starts: the position, inside the last word,
// of its first digit run (0 without a digit).
int page_number_column(std::string_view last_word) {
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(last_word, 1, static_cast<int>(last_word.size()));
    return runs.empty() ? 0 : runs.front().first;
}

}  // namespace

bool join_line_texts(std::string& line, std::string_view next) {
    const std::string add = trimmed(next, true);
    if (add.empty()) return true;
    const auto used = static_cast<std::size_t>(text::used_length(line));
    // Only a hyphen right after a letter cuts a word; a dash standing alone
    // or between numbers ("1941-") stays.
    const bool cut = used >= 2 && line[used - 1] == '-' && is_letter(line[used - 2]);
    const std::size_t length = (cut ? used - 1 : used + (used > 0 ? 1 : 0)) + add.size();
    if (length > static_cast<std::size_t>(text::kTextLine)) return false;
    line.resize(used);
    if (cut)
        line.pop_back();
    else if (used > 0)
        line += ' ';
    line += add;
    return true;
}

namespace {

// The start of a line and its length, for the refusal below.
void show_line_start(std::string_view line) {
    constexpr std::size_t kShown = 60;
    const std::string_view t = text::used(line);
    std::string shown(t.substr(0, std::min(t.size(), kShown)));
    if (t.size() > kShown) shown += "...";
    text::print_line("  " + shown + " (" + text::num(static_cast<long long>(t.size())) + std::string(" символов)"_w));
}

}  // namespace

void say_line_left_for_room(std::string_view line, std::string_view with) {
    colour(kSituationColour);
    text::say_wrapped(std::string(" Строка оглавления оставлена как есть: "_w) + std::string(with) +
                      std::string(" она стала бы длиннее"_w));
    text::say_wrapped(std::string(" "_w) + text::num(text::kTextLine) +
                      std::string(" символов, наибольшей длины строки текста:"_w));
    show_line_start(line);
    colour(kAnswerColour);
}

namespace {

// Lines that one line cannot hold stay apart; the user is told which. An
// answer whose join is refused does nothing else either (`answer_undone`:
// the lines it would have deleted stay too).
void say_join_refused(const std::vector<std::string_view>& lines, bool answer_undone = false) {
    colour(kSituationColour);
    text::say_wrapped(std::string(" Строки оглавления не объединены: вместе они длиннее "_w) + text::num(text::kTextLine) +
                      std::string(" символов,"_w));
    if (lines.size() <= 2)
        text::say_wrapped(" наибольшей длины строки текста. Обе строки остались в тексте:"_w);
    else
        text::say_wrapped(" наибольшей длины строки текста. Все эти строки остались в тексте, как были:"_w);
    for (std::string_view line : lines) show_line_start(line);
    if (answer_undone) text::say_wrapped(" Ответ не выполнен: ни одна строка не удалена."_w);
    colour(kAnswerColour);
}

void say_join_refused(std::string_view line, std::string_view next) { say_join_refused({line, next}); }

// A row that an earlier answer merged already, or a separator row, is never
// appended again: its text would be duplicated, and a merged "#$" would
// take the whole line out of the written text.
bool skipped_in_join(const Session& s, int r) { return s.consumed(r) || is_separator_row(s.src(r)); }

// The line `line` with the source rows from..to appended, and the lines
// taken part; false when the joined line would pass the room of a text line.
struct JoinPreview {
    std::string text;
    std::vector<std::string_view> parts;
    bool fits = true;
};

JoinPreview preview_join(const Session& s, const std::string& line, int from, int to) {
    JoinPreview p{line, {line}, true};
    for (int r = from; r <= to; ++r) {
        if (r < 1 || r > s.n || skipped_in_join(s, r)) continue;
        p.parts.push_back(s.src(r));
        if (p.fits && !join_line_texts(p.text, s.src(r))) p.fits = false;
    }
    return p;
}

// Whether "* " goes before the line within the room of a text line (the
// mark stands before the line's leading blanks, which the walk then keeps).
bool has_room_for_mark(std::string_view line) {
    return text::used(line).size() + 2 <= static_cast<std::size_t>(text::kTextLine);
}

}  // namespace

const std::string& Session::src(int r) const { return row_of(source, r); }

const std::string& Session::out(int r) const { return row_of(edited, r); }

bool Session::consumed(int r) const { return src(r).starts_with("#$"); }

void Session::consume(int r) {
    if (r >= 1 && r <= n) source[static_cast<std::size_t>(r - 1)].insert(0, "#$");
}

bool Session::insert_edited(int r, int at, std::string_view text) {
    if (r < 1 || r > static_cast<int>(edited.size())) return false;
    std::string& line = edited[static_cast<std::size_t>(r - 1)];
    if (text::used(line).size() + text.size() > static_cast<std::size_t>(text::kTextLine)) return false;
    line.insert(static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(line.size()))), text);
    return true;
}

bool Session::append_to_edited(int target, int r) {
    if (target < 1 || target > static_cast<int>(edited.size()) || r < 1 || r > n) return true;
    if (skipped_in_join(*this, r)) return true;
    std::string& line = edited[static_cast<std::size_t>(target - 1)];
    if (!join_line_texts(line, src(r))) {
        say_join_refused(line, src(r));
        facts[static_cast<std::size_t>(target - 1)].kept_apart = true;
        return false;
    }
    // The joined line is read again: what the joining pass after the walk
    // knows of it (its page number above all) is that of the whole line.
    if (facts[static_cast<std::size_t>(target - 1)].analysed) {
        std::string words_of = trimmed(out(target), true);
        file_words(target, words_of);
    }
    return true;
}

bool Session::append_to_source(int target, int r) {
    if (target < 1 || target > n || r < 1 || r > n) return true;
    if (skipped_in_join(*this, r)) return true;
    std::string& line = source[static_cast<std::size_t>(target - 1)];
    if (join_line_texts(line, src(r))) return true;
    say_join_refused(line, src(r));
    return false;
}

bool Session::join_following(int first, int last) {
    if (j < 1 || j > static_cast<int>(edited.size())) return true;
    const JoinPreview p = preview_join(*this, out(j), i + first, i + last);
    if (!p.fits) {
        say_join_refused(p.parts);
        facts[static_cast<std::size_t>(j - 1)].kept_apart = true;
        return false;
    }
    for (int k = first; k <= last; ++k) {
        append_to_edited(j, i + k);
        consume(i + k);
    }
    return true;
}

bool Session::join_following_to(int target, int first, int last) {
    if (i + target < 1 || i + target > n) return true;
    const JoinPreview p = preview_join(*this, src(i + target), i + first, i + last);
    if (!p.fits) {
        say_join_refused(p.parts);
        return false;
    }
    for (int k = first; k <= last; ++k) {
        append_to_source(i + target, i + k);
        consume(i + k);
    }
    return true;
}

bool Session::join_head_and_tail(int head, int tail_target, int tail_last) {
    const bool head_fits = j < 1 || j > static_cast<int>(edited.size()) || preview_join(*this, out(j), i + 1, i + head).fits;
    const bool tail_fits = i + tail_target < 1 || i + tail_target > n ||
                           preview_join(*this, src(i + tail_target), i + tail_target + 1, i + tail_last).fits;
    if (!head_fits || !tail_fits) {
        std::vector<std::string_view> parts = {out(j)};
        for (int k = 1; k <= tail_last; ++k)
            if (!skipped_in_join(*this, i + k)) parts.push_back(src(i + k));
        say_join_refused(parts, tail_target > head + 1);
        return false;
    }
    join_following(1, head);
    join_following_to(tail_target, tail_target + 1, tail_last);
    return true;
}

void Session::keep_apart() {
    if (j >= 1 && j <= static_cast<int>(facts.size())) facts[static_cast<std::size_t>(j - 1)].kept_apart = true;
}

void Session::drop_following(int first, int last) {
    for (int k = first; k <= last; ++k) consume(i + k);
}

bool Session::mark_lines(bool disputed, int first, int last) {
    std::vector<std::string_view> full;
    if (disputed && !has_room_for_mark(out(j))) full.push_back(out(j));
    for (int k = first; k <= last; ++k)
        if (i + k >= 1 && i + k <= n && !has_room_for_mark(src(i + k))) full.push_back(src(i + k));
    if (!full.empty()) {
        colour(kSituationColour);
        text::say_wrapped(std::string(" Строки не помечены \"* \": с пометкой строка стала бы длиннее "_w) +
                          text::num(text::kTextLine) + std::string(" символов,"_w));
        text::say_wrapped(" наибольшей длины строки текста. Все строки остались в тексте, как были."_w);
        text::say_wrapped(" Для пометки нет места в строке:"_w);
        for (std::string_view line : full) show_line_start(line);
        colour(kAnswerColour);
        return false;
    }
    if (disputed) insert_edited(j, 0, "* ");
    for (int k = first; k <= last; ++k)
        if (i + k >= 1 && i + k <= n) source[static_cast<std::size_t>(i + k - 1)].insert(0, "* ");
    return true;
}

void Session::empty_edited(int r) {
    if (r < 1 || r > static_cast<int>(edited.size())) return;
    edited[static_cast<std::size_t>(r - 1)].clear();
}

bool Session::join_edited(int k, int x, int y) {
    std::string& line = edited[static_cast<std::size_t>(k - 1)];
    std::string joined = line;
    if (!join_line_texts(joined, out(x))) {
        say_join_refused(line, out(x));
        return false;
    }
    if (y != 0 && !join_line_texts(joined, out(y))) {
        say_join_refused({line, out(x), out(y)});
        return false;
    }
    line = std::move(joined);
    empty_edited(x);
    if (y != 0) empty_edited(y);
    return true;
}

void Session::file_words(int r, std::string& line) {
    const std::size_t para = line.substr(0, 3).find("\xA7 ");
    if (para != std::string::npos) line.replace(0, std::min<std::size_t>(2, line.size()), "\xA7\xA7");
    const std::size_t arrows = line.find(">> ");
    if (arrows != std::string::npos) line.replace(arrows, 3, "  ");

    std::vector<contents::Word> w = contents::VOCABULARY_WORD_COUNT(static_cast<int>(line.size()), line);
    // A heading "§ 5." keeps the paragraph sign and its number as one word.
    if (!w.empty() && w.front().text.starts_with("\xA7\xA7")) w.front().text[1] = ' ';
    const auto row = static_cast<std::size_t>(r - 1);
    contents::LineWords& filed = words[row];
    LineFacts& f = facts[row];
    filed = {};
    f.analysed = true;
    f.first_word_length = 0;
    f.last_word_length = 0;
    if (!w.empty()) {
        filed[0] = w.front().text;
        if (w.size() > 1) filed[1] = w[1].text;
        filed[2] = w.back().text;
        f.first_word_length = w.front().length;
        f.last_word_length = w.back().length;
    }
    word_count[row] = static_cast<int>(w.size());
    f.page_number_column = page_number_column(filed[2]);
}

}  // namespace quillary::editor::detail
