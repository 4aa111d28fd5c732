// Line classes of the edited contents and the joining of headings that the
// typist wrapped over two or three lines. No question is asked here.
#include "editor/joining.hpp"

#include <algorithm>

#include "editor/common.hpp"
#include "editor/session.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::editor::detail {

namespace {

const Keys& class_keys(int cls) {
    static const Keys minus10{"}_Т"_w, "БЛОК_ЕТ"_w, "}_1"};
    static const Keys minus9{"}_Ч"_w, "БЛОК_ЕЧ"_w, "}_2"};
    static const Keys minus8{"}_С"_w, "БЛОК_ЕС"_w, "}_3"};
    static const Keys minus7{"}_Г"_w, "БЛОК_ЕГ"_w, "}_4"};
    static const Keys minus12{"}_5", "}_П"_w};
    static const Keys minus1{"ГЛАВА"_w,      "Глава"_w,      "Chapter",    "CHAPTER",    "Сегмент"_w,
                             "СЕГМЕНТ"_w,    "ДОПОЛНЕНИЕ"_w, "Дополнение"_w, "Supplement", "SUPPLEMENT",
                             "Лекция"_w,     "ЛЕКЦИЯ"_w,     "БЛОК_Г"_w,   "{_Г"_w,      "{_4",
                             "Lecture",      "LECTURE"};
    static const Keys minus11{"{_5", "{_П"_w};
    static const Keys minus4{"Раздел "_w, "Section", "SECTION", "БЛОК_С"_w, "{_С"_w, "{_3", "Секция"_w, "СЕКЦИЯ"_w};
    static const Keys minus5{"PART ",    "Part ",    "Часть"_w,  "ЧАСТЬ"_w, "Буква"_w,
                             "БУКВА"_w, "БЛОК_Ч"_w, "{_Ч"_w,   "{_2"};
    static const Keys minus6{"BOOK ",      "Book ",      "Книга "_w,  "КНИГА "_w, "Volume ",
                             "VOLUME ",    "Словарь "_w, "СЛОВАРЬ "_w, "БЛОК_Т"_w, "{_Т"_w,
                             "{_1",        "Том "_w,     "ТОМ "_w};
    static const Keys none;
    switch (cls) {
    case -10: return minus10;
    case -9: return minus9;
    case -8: return minus8;
    case -7: return minus7;
    case -12: return minus12;
    case -1: return minus1;
    case -11: return minus11;
    case -4: return minus4;
    case -5: return minus5;
    case -6: return minus6;
    default: return none;
    }
}

struct Counters {
    bool keyword_seen = false;
    bool level4_seen = false;
    int numbered_heading_count = 0;
};

int numbered_class(int p, int g) {
    int cls = 0;
    if (g == 2 && p == 2) cls = 10;
    if (g == 3 && (p == 2 || p == 3)) cls = 100;
    if (g == 4 && (p == 3 || p == 4)) cls = 200;
    if (g == 5 && (p == 4 || p == 5)) cls = 300;
    if ((p > 5 && g > 6) || (g == 6 && (p == 5 || p == 6))) cls = 400;
    if (g == 7 && (p == 6 || p == 7)) cls = 500;
    if (g == 8 && (p == 7 || p == 8)) cls = 600;
    if (g == 9 && (p == 8 || p == 9)) cls = 700;
    if (p > 9 && g > 9) cls = 700;
    return cls;
}

int classify(const contents::LineWords& w, const LineFacts& f, int word_count, Counters& c) {
    const std::string padded = padded_word(w[0], kWordRoom);
    const auto in = [&](int cls) { return holds_any(padded, class_keys(cls)); };
    for (int cls : {-10, -9, -8, -7, -12})
        if (in(cls)) return cls;
    if (holds_any(padded, chapter_group())) c.keyword_seen = true;
    if (in(-1)) {
        c.level4_seen = true;
        c.keyword_seen = true;
        return -1;
    }
    for (int cls : {-11, -4, -5, -6})
        if (in(cls)) return cls;
    if (holds(w[0], "\xA7")) return 10;

    const int p = f.first_word_points;
    const int g = f.first_word_digit_groups;
    const bool begins_with_digit = !w[0].empty() && is_digit(w[0][0]);
    if (!begins_with_digit) {
        const bool appendix = holds_any(padded, appendix_words());
        const std::string& second = w[1];
        const int second_length = text::used_length(second);
        int cls = 0;
        if (appendix && word_count == 1)
            cls = -2;
        else if (holds_any(padded_word(second, kWordRoom), appendix_words()) && f.first_word_length == 1)
            cls = -2;
        else if (appendix && second_length == 2 && second[1] == '.')
            cls = 10;
        else if (appendix && (second_length == 0 || (f.page_number_column != 0 &&
                                                     second_length == text::used_length(w[2]) &&
                                                     second[0] == w[2][0])))
            cls = -2;
        if (cls == -2) ++c.numbered_heading_count;
        if (cls != 0) return cls;
    }
    if (g == 0) {
        int cls = 1;
        if (c.level4_seen) cls = 10;
        if (f.page_number_column != 0 && c.keyword_seen) cls = 10;
        return cls;
    }
    if (begins_with_digit && g == 1 && p == 0 && word_count >= 2) {
        ++c.numbered_heading_count;
        return -2;
    }
    if (begins_with_digit && !c.keyword_seen && p == 1 && g == 1) return c.numbered_heading_count == 0 ? -3 : 10;
    if (c.keyword_seen && p == 1 && g == 1) return 10;
    return numbered_class(p, g);
}

bool is_continuation(const LineFacts& f) {
    return f.first_word_points == 0 && f.first_word_digit_groups == 0 && f.line_class > 0;
}

}  // namespace

void classify_and_join(Session& s) {
    const int rows = static_cast<int>(s.edited.size());
    int end_line = 0;
    for (int r = 1; r <= rows; ++r)
        if (holds(s.out(r), "// @")) end_line = r;

    // Chapter numbers such as "1." keep their point: the structuring nests
    // the sections below them by their number of groups.
    Counters c;
    for (int k = 1; k < end_line; ++k) {
        const auto r = static_cast<std::size_t>(k - 1);
        contents::LineWords& w = s.words[r];
        LineFacts& f = s.facts[r];
        // Lines the walk stored without analysing them (marked with "* ",
        // titles, commands) keep class 0: they take part in no join. So do
        // the rows that an answer merged or deleted: no join reaches over
        // them to a line the user was not asked about.
        if (text::used_length(s.out(k)) == 0 || s.out(k).starts_with("* ") || !f.analysed) continue;
        const std::string_view first =
            std::string_view(w[0]).substr(0, std::min<std::size_t>(w[0].size(), static_cast<std::size_t>(std::max(f.first_word_length, 0))));
        const int points = static_cast<int>(std::count(first.begin(), first.end(), '.'));
        f.first_word_points = first.size() > 2 && points == 1 ? 0 : points;
        const int runs = static_cast<int>(text::GEN_TAB_D_POS(first, 1, static_cast<int>(first.size())).size());
        f.first_word_digit_groups =
            runs + (!first.empty() && !is_digit(first[0]) && runs >= 1 && first.size() >= 2 && first[1] == '.' ? 1 : 0);
        f.line_class = classify(w, f, s.word_count[r], c);
    }

    int paged_level4 = 0, paged_number = 0, paged_digit_point = 0;
    for (int k = 1; k <= s.j; ++k) {
        const LineFacts& f = s.facts[static_cast<std::size_t>(k - 1)];
        if (text::used_length(s.out(k)) == 0 || f.page_number_column != 1) continue;
        if (f.line_class == -1) ++paged_level4;
        if (f.line_class == -2) ++paged_number;
        if (f.line_class == -3) ++paged_digit_point;
    }

    for (int k = 1; k <= s.j - 2; ++k) {
        const std::string& line = s.out(k);
        const LineFacts& f = s.facts[static_cast<std::size_t>(k - 1)];
        if (text::used_length(line) == 0 || !f.analysed || line.starts_with("* ") || holds(line, "<") || holds(line, "// ") ||
            holds(s.out(k + 1), "// "))
            continue;
        if ((f.line_class == -1 && paged_level4 == 0) || (f.line_class == -2 && paged_number == 0) ||
            (f.line_class == -3 && paged_digit_point == 0))
            continue;
        if (f.page_number_column != 0 || f.kept_apart) continue;
        const LineFacts& next = s.facts[static_cast<std::size_t>(k)];
        const LineFacts& next2 = s.facts[static_cast<std::size_t>(k + 1)];
        if (!is_continuation(next)) continue;
        // Two lines that an answer kept apart are never joined here, not
        // even as the middle seam of three.
        if (next.page_number_column != 0)
            s.join_edited(k, k + 1);
        else if (is_continuation(next2) && next2.page_number_column != 0 && !next.kept_apart &&
                 !s.join_edited(k, k + 1, k + 2))
            ++k;  // the three lines stay as they are: no half of the heading is joined
    }
}

}  // namespace quillary::editor::detail
