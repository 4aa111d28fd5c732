#include "editor/dot_leaders.hpp"

#include <algorithm>

#include "contents/words.hpp"
#include "editor/common.hpp"
#include "editor/session.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::editor {

using namespace detail;

namespace {

constexpr std::string_view kEndMarkLine = "// @  ";

const Keys& question_words() {
    static const Keys k{"contents", "Contents", "CONTENTS", "Оглавление"_w, "оглавление"_w};
    return k;
}

// In this order: their positions are summed.
constexpr std::array<std::string_view, 7> kIndexHeadingWords = {
    "Subject index", "Subject Index", "SUBJECT INDEX", "Index", "INDEX",
    "Предметный указатель"_w, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"_w};

// The letters of the heading test: Latin and Cyrillic а..я / А..Я (Ё, ё not among them).
bool is_table_letter(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
}

// 1-based position of the first occurrence, 0 when absent.
int position(std::string_view line, std::string_view word) {
    const std::size_t p = line.find(word);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool is_index_heading(std::string_view line) {
    int s = 0;
    for (std::string_view w : kIndexHeadingWords) s += position(line, w);
    if (s < 1 || s > 5) return false;
    if (holds(line, "Subject index") || holds(line, "Subject Index") || holds(line, "SUBJECT INDEX")) return true;
    if (!holds(line, "Index") && !holds(line, "INDEX")) return true;
    // Nothing but digits, blanks and punctuation may follow the word.
    const int i = position(line, "INDEX") + position(line, "Index");
    for (int p = i + 5; p <= static_cast<int>(line.size()); ++p)
        if (is_table_letter(line[static_cast<std::size_t>(p - 1)])) return false;
    return true;
}

// Command and hyperlink lines carry paths and addresses ("../x.htm",
// "http://..."), whose points and tildes are not leaders.
bool carries_addresses(std::string_view line) {
    return holds(line, "// ") || holds(line, "href=") || holds(line, "HREF=") || holds(line, "://");
}

constexpr char kHeld = '\x01';

// Takes every address out of the line, leaving one placeholder byte for each.
std::vector<std::string> hold_addresses(std::string& line) {
    std::vector<std::string> held;
    if (!carries_addresses(line) || holds(line, std::string_view(&kHeld, 1))) return held;
    constexpr std::string_view kBounds = " \"'<>=";
    std::string out;
    std::size_t p = 0;
    while (p < line.size()) {
        if (kBounds.find(line[p]) != std::string_view::npos) {
            out += line[p++];
            continue;
        }
        std::size_t end = line.find_first_of(kBounds, p);
        if (end == std::string::npos) end = line.size();
        const std::string_view piece(line.data() + p, end - p);
        if (piece.find_first_of("/\\") != std::string_view::npos) {
            held.emplace_back(piece);
            out += kHeld;
        } else {
            out += piece;
        }
        p = end;
    }
    line = out;
    return held;
}

void give_back_addresses(std::string& line, const std::vector<std::string>& held) {
    if (held.empty()) return;
    std::string out;
    std::size_t next = 0;
    for (char c : line) {
        if (c == kHeld && next < held.size())
            out += held[next++];
        else
            out += c;
    }
    line = out;
}

// Dot leaders, blank runs and "~" become one blank each; a leading run
// leaves one leading blank, a trailing leader one trailing blank.
std::string collapse_leaders(std::string line) {
    const std::vector<std::string> held = hold_addresses(line);
    const int room = static_cast<int>(line.size()) + 1;
    // Pairs are replaced from the end of the line, so an odd leader keeps
    // one point on its title.
    if (holds(line, ". .")) text::REPLACE_EVERY(line, room, "~", ". .", true);
    if (holds(line, "..")) text::REPLACE_EVERY(line, room, "~", "..", true);
    text::REPLACE_EVERY(line, room, "~", " .", true);
    line.resize(static_cast<std::size_t>(text::used_length(line)));
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        const char t = c == ' ' ? '~' : c;
        if (t == '~' && !out.empty() && out.back() == '~') continue;
        out += t;
    }
    std::replace(out.begin(), out.end(), '~', ' ');
    give_back_addresses(out, held);
    return out;
}

// The page of the heading: the line's only digit run (0 when there is not
// exactly one, or it is too long to be a page).
int heading_page(std::string_view line) {
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size()));
    if (runs.size() != 1 || runs[0].last - runs[0].first >= 9) return 0;
    int page = 0;
    for (int p = runs[0].first; p <= runs[0].last; ++p) page = page * 10 + (line[static_cast<std::size_t>(p - 1)] - '0');
    return page;
}

// "Глава 5 Введение" gets its point after the 5 (the second word's text is
// searched from the start of the line, as users' files were made with it).
void point_after_structure_number(std::string& line) {
    const std::vector<contents::Word> words = contents::VOCABULARY_WORD_COUNT(static_cast<int>(line.size()), line);
    if (words.size() < 2 || !holds_any(padded_word(words[0].text, kWordRoom), structure_keywords())) return;
    const std::string& second = words[1].text;
    if (!has_digit(second) || holds(second, ".")) return;
    const std::size_t p = line.find(second);
    if (p == std::string::npos) return;
    if (text::used(line).size() + 1 > static_cast<std::size_t>(text::kTextLine))
        say_line_left_for_room(line, "с точкой после номера"_w);
    else
        line.insert(p + second.size(), ".");
}

void replace_first(std::string& line, std::string_view from, std::string_view to) {
    const std::size_t p = line.find(from);
    if (p != std::string::npos) line.replace(p, from.size(), to);
}

}  // namespace

std::vector<std::string> remove_dot_leaders(const std::vector<std::string>& records) {
    std::vector<std::string> out;
    bool running_head_answer = false;
    bool end_mark = false;

    for (const std::string& record : records) {
        std::string line(text::used(record));
        if (line.empty()) continue;
        point_after_structure_number(line);
        replace_first(line, "\x1D\x1F", "  ");
        replace_first(line, "\x0B\x1D\x1F", "   ");

        if (!holds(line, "ОГЛАВЛЕНИЕ"_w) && !holds(line, "TABLE OF CONTENTS") && holds_any(line, question_words())) {
            if (running_head_answer) continue;
            colour(text::kLightMagentaOnYellowHigh);
            text::say_wrapped(line, static_cast<int>(line.size()));
            text::say_empty();
            const auto question = [] {
                text::say_wrapped(" Просмотрите текст оглавления и примите решение:"_w);
                text::say_wrapped("\"Contents/Оглавление\"  колонтитул (k) или  строка оглавления (o)? - k/o"_w);
            };
            const char answer =
                ask_choice("вопрос о колонтитуле (k/o)"_w, AnswerWidth::letter, {"k", "o"}, question, question)[0];
            colour(text::kNormalColour);
            if (answer == 'k') {
                running_head_answer = true;
                continue;
            }
        }

        if (holds(line, "// @")) end_mark = true;

        if (is_index_heading(line)) {
            const int page = heading_page(line);
            if (page != 0) subject_index::state().index_heading_page = page;
            if (!end_mark) {
                out.emplace_back(kEndMarkLine);
                end_mark = true;
            }
        }

        out.push_back(collapse_leaders(std::move(line)));
    }
    if (!end_mark) out.emplace_back(kEndMarkLine);
    return out;
}

void DELETE_OTTOCHIJA(std::string_view path) {
    const std::string name = bare_name(path);
    text::replace_typed_text(name, platform::join_records(remove_dot_leaders(read_contents(name))));
}

}  // namespace quillary::editor
