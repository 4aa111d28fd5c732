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

const Keys& class_keys(LineClass cls) {
    static const Keys end_1_keys{"}_Т"_w, "БЛОК_ЕТ"_w, "}_1"};
    static const Keys end_2_keys{"}_Ч"_w, "БЛОК_ЕЧ"_w, "}_2"};
    static const Keys end_3_keys{"}_С"_w, "БЛОК_ЕС"_w, "}_3"};
    static const Keys end_4_keys{"}_Г"_w, "БЛОК_ЕГ"_w, "}_4"};
    static const Keys end_5_keys{"}_5", "}_П"_w};
    static const Keys chapter_keys{"ГЛАВА"_w,      "Глава"_w,      "Chapter",    "CHAPTER",    "Сегмент"_w,
                                   "СЕГМЕНТ"_w,    "ДОПОЛНЕНИЕ"_w, "Дополнение"_w, "Supplement", "SUPPLEMENT",
                                   "Лекция"_w,     "ЛЕКЦИЯ"_w,     "БЛОК_Г"_w,   "{_Г"_w,      "{_4",
                                   "Lecture",      "LECTURE"};
    static const Keys open_5_keys{"{_5", "{_П"_w};
    static const Keys section_keys{"Раздел "_w, "Section", "SECTION", "БЛОК_С"_w, "{_С"_w, "{_3", "Секция"_w, "СЕКЦИЯ"_w};
    static const Keys part_keys{"PART ",    "Part ",    "Часть"_w,  "ЧАСТЬ"_w, "Буква"_w,
                                "БУКВА"_w, "БЛОК_Ч"_w, "{_Ч"_w,   "{_2"};
    static const Keys volume_keys{"BOOK ",      "Book ",      "Книга "_w,  "КНИГА "_w, "Volume ",
                                  "VOLUME ",    "Словарь "_w, "СЛОВАРЬ "_w, "БЛОК_Т"_w, "{_Т"_w,
                                  "{_1",        "Том "_w,     "ТОМ "_w};
    static const Keys none;
    switch (cls) {
    case LineClass::block_end_1: return end_1_keys;
    case LineClass::block_end_2: return end_2_keys;
    case LineClass::block_end_3: return end_3_keys;
    case LineClass::block_end_4: return end_4_keys;
    case LineClass::block_end_5: return end_5_keys;
    case LineClass::chapter: return chapter_keys;
    case LineClass::block_open_5: return open_5_keys;
    case LineClass::section: return section_keys;
    case LineClass::part: return part_keys;
    case LineClass::volume: return volume_keys;
    default: return none;
    }
}

struct Counters {
    bool keyword_seen = false;
    bool level4_seen = false;
    int numbered_heading_count = 0;
};

LineClass numbered_class(int p, int g) {
    LineClass cls = LineClass::none;
    if (g == 2 && p == 2) cls = LineClass::sub_text;
    if (g == 3 && (p == 2 || p == 3)) cls = LineClass::groups_3;
    if (g == 4 && (p == 3 || p == 4)) cls = LineClass::groups_4;
    if (g == 5 && (p == 4 || p == 5)) cls = LineClass::groups_5;
    if ((p > 5 && g > 6) || (g == 6 && (p == 5 || p == 6))) cls = LineClass::groups_6;
    if (g == 7 && (p == 6 || p == 7)) cls = LineClass::groups_7;
    if (g == 8 && (p == 7 || p == 8)) cls = LineClass::groups_8;
    if (g == 9 && (p == 8 || p == 9)) cls = LineClass::groups_9;
    if (p > 9 && g > 9) cls = LineClass::groups_9;
    return cls;
}

LineClass classify(const contents::LineWords& w, const LineFacts& f, int word_count, Counters& c) {
    const std::string padded = padded_word(w[0], kWordRoom);
    const auto in = [&](LineClass cls) { return holds_any(padded, class_keys(cls)); };
    for (LineClass cls : {LineClass::block_end_1, LineClass::block_end_2, LineClass::block_end_3, LineClass::block_end_4,
                          LineClass::block_end_5})
        if (in(cls)) return cls;
    if (holds_any(padded, chapter_group())) c.keyword_seen = true;
    if (in(LineClass::chapter)) {
        c.level4_seen = true;
        c.keyword_seen = true;
        return LineClass::chapter;
    }
    for (LineClass cls : {LineClass::block_open_5, LineClass::section, LineClass::part, LineClass::volume})
        if (in(cls)) return cls;
    if (holds(w[0], "\xA7")) return LineClass::sub_text;

    const int p = f.first_word_points;
    const int g = f.first_word_digit_groups;
    const bool begins_with_digit = !w[0].empty() && is_digit(w[0][0]);
    if (!begins_with_digit) {
        const bool appendix = holds_any(padded, appendix_words());
        const std::string& second = w[1];
        const int second_length = text::used_length(second);
        LineClass cls = LineClass::none;
        if (appendix && word_count == 1)
            cls = LineClass::numbered;
        else if (holds_any(padded_word(second, kWordRoom), appendix_words()) && f.first_word_length == 1)
            cls = LineClass::numbered;
        else if (appendix && second_length == 2 && second[1] == '.')
            cls = LineClass::sub_text;
        else if (appendix && (second_length == 0 || (f.page_number_column != 0 &&
                                                     second_length == text::used_length(w[2]) &&
                                                     second[0] == w[2][0])))
            cls = LineClass::numbered;
        if (cls == LineClass::numbered) ++c.numbered_heading_count;
        if (cls != LineClass::none) return cls;
    }
    if (g == 0) {
        LineClass cls = LineClass::text;
        if (c.level4_seen) cls = LineClass::sub_text;
        if (f.page_number_column != 0 && c.keyword_seen) cls = LineClass::sub_text;
        return cls;
    }
    if (begins_with_digit && g == 1 && p == 0 && word_count >= 2) {
        ++c.numbered_heading_count;
        return LineClass::numbered;
    }
    if (begins_with_digit && !c.keyword_seen && p == 1 && g == 1)
        return c.numbered_heading_count == 0 ? LineClass::digit_point : LineClass::sub_text;
    if (c.keyword_seen && p == 1 && g == 1) return LineClass::sub_text;
    return numbered_class(p, g);
}

bool is_continuation(const LineFacts& f) {
    return f.first_word_points == 0 && f.first_word_digit_groups == 0 && continues_heading(f.line_class);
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
        if (f.line_class == LineClass::chapter) ++paged_level4;
        if (f.line_class == LineClass::numbered) ++paged_number;
        if (f.line_class == LineClass::digit_point) ++paged_digit_point;
    }

    for (int k = 1; k <= s.j - 2; ++k) {
        const std::string& line = s.out(k);
        const LineFacts& f = s.facts[static_cast<std::size_t>(k - 1)];
        if (text::used_length(line) == 0 || !f.analysed || line.starts_with("* ") || holds(line, "<") || holds(line, "// ") ||
            holds(s.out(k + 1), "// "))
            continue;
        if ((f.line_class == LineClass::chapter && paged_level4 == 0) ||
            (f.line_class == LineClass::numbered && paged_number == 0) ||
            (f.line_class == LineClass::digit_point && paged_digit_point == 0))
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
