// Codes: 10 plain entry; 1 plain entry before the first chapter keyword;
// 0 no code (the lines from the end mark on); -1 chapter by keyword or
// marker; -2 chapter-level heading (appendix or bare leading number); -3
// chapter numbered with a Roman numeral; -4 section; -5 part; -6 volume; -11
// chapter sub-block; -10, -9, -8, -7, -12 end of a volume, part, section,
// chapter, sub-block block; 100 ... 900 numbered heading of 2 ... 10
// groups; 910 of 11 or more.
#include "contents/levels.hpp"

#include <algorithm>

#include "contents/state.hpp"
#include "contents/run.hpp"
#include "contents/hints.hpp"
#include "contents/number_tests.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

constexpr std::array<std::string_view, 3> kVolumeEnd = {"}_Т"_w, "БЛОК_ЕТ"_w, "}_1"};
constexpr std::array<std::string_view, 3> kPartEnd = {"}_Ч"_w, "БЛОК_ЕЧ"_w, "}_2"};
constexpr std::array<std::string_view, 3> kSectionEnd = {"}_С"_w, "БЛОК_ЕС"_w, "}_3"};
constexpr std::array<std::string_view, 3> kChapterEnd = {"}_Г"_w, "БЛОК_ЕГ"_w, "}_4"};
constexpr std::array<std::string_view, 2> kSubBlockEnd = {"}_5", "}_П"_w};
constexpr std::array<std::string_view, 17> kChapter = {
    "ГЛАВА"_w,      "Глава"_w,      "Chapter",    "CHAPTER",    "Сегмент"_w, "СЕГМЕНТ"_w,
    "ДОПОЛНЕНИЕ"_w, "Дополнение"_w, "Supplement", "SUPPLEMENT", "Лекция"_w,  "ЛЕКЦИЯ"_w,
    "БЛОК_Г"_w,     "{_Г"_w,        "{_4",        "Lecture",    "LECTURE"};
constexpr std::array<std::string_view, 2> kSubBlock = {"{_5", "{_П"_w};
constexpr std::array<std::string_view, 9> kSection = {"Раздел "_w, "РАЗДЕЛ "_w, "Section", "SECTION", "БЛОК_С"_w,
                                                      "{_С"_w,     "{_3",        "Секция"_w, "СЕКЦИЯ"_w};
constexpr std::array<std::string_view, 9> kPart = {"PART ",     "Part ",     "Часть"_w, "ЧАСТЬ"_w, "Буква"_w,
                                                   "БУКВА"_w,   "БЛОК_Ч"_w,  "{_Ч"_w,   "{_2"};
constexpr std::array<std::string_view, 13> kVolume = {"BOOK ",      "Book ",      "Книга "_w, "КНИГА "_w, "Volume ",
                                                      "VOLUME ",    "Словарь "_w, "СЛОВАРЬ "_w, "БЛОК_Т"_w,
                                                      "{_Т"_w,      "{_1",        "Том "_w,   "ТОМ "_w};

// The letter or number that names an appendix: one capital letter (Latin or
// Cyrillic) or one or two digits, with or without a final point. A
// lower-case word ("к", "и") is no label.
bool is_appendix_label(std::string_view word) {
    std::string_view label = text::used(word);
    if (label.size() > 1 && label.back() == '.') label.remove_suffix(1);
    if (label.size() == 1) {
        const auto c = static_cast<unsigned char>(label[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8) return true;
    }
    return !label.empty() && label.size() <= 2 && std::all_of(label.begin(), label.end(), is_digit);
}

// Whether a point-separated piece of the word holds a digit beside a
// character that is no digit.
bool mixes_digits(std::string_view word) {
    std::size_t from = 0;
    while (from <= word.size()) {
        const std::size_t point = std::min(word.find('.', from), word.size());
        const std::string_view piece = word.substr(from, point - from);
        const bool digit = std::any_of(piece.begin(), piece.end(), is_digit);
        if (digit && !std::all_of(piece.begin(), piece.end(), is_digit)) return true;
        from = point + 1;
    }
    return false;
}

// Keywords and block markers of the first word, first match wins; 0 when
// none matches.
int keyword_code(StructureRun& run, std::string_view W) {
    if (holds_any(W, kVolumeEnd)) return -10;
    if (holds_any(W, kPartEnd)) return -9;
    if (holds_any(W, kSectionEnd)) return -8;
    if (holds_any(W, kChapterEnd)) return -7;
    if (holds_any(W, kSubBlockEnd)) return -12;
    if (holds_any(W, kChapter)) {
        run.chapter_keyword_seen = true;
        run.chapter_rank_seen = true;
        ++run.chapter_keyword_count;
        return -1;
    }
    if (holds_any(W, kSubBlock)) return -11;
    if (holds_any(W, kSection)) return -4;
    if (holds_any(W, kPart)) {
        run.part_rank_seen = true;
        return -5;
    }
    if (holds_any(W, kVolume)) return -6;
    return 0;
}

// Asks whether a Roman-numeral first word numbers a heading. Returns true
// when the line got its code (a numbered heading).
bool roman_dialogue(StructureRun& run, int k, StoredLine& s) {
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnLightCyanHigh);
    text::say_cut("   ");
    text::print_straight("i=" + text::num(k));
    text::say_cut("В строке, которая начинается словами :"_w);
    text::say_cut("   ");
    text::say_cut(s.text, 78);
    text::say_cut("   ");
    char c;
    do {
        text::say_cut("Нумерация римскими цифрами главы(части) или аббревиатура- n/a ? "_w);
        c = answer_letter("вопрос о римских числах (n/a)"_w);
    } while (c != 'n' && c != 'a');

    if (c == 'n') {
        if (run.roman_rank_answer.empty()) {
            std::string rank;
            do {
                text::say_cut(" Это 'ЧАСТЬ' или 'ГЛАВА' или подблок ГЛАВЫ - p/g/pg ? "_w);
                rank = answer_two_letters("вопрос об уровне строки (p/g/pg)"_w);
            } while (rank != "p " && rank != "g " && rank != "pg");
            run.roman_rank_answer = rank;
        }
        if (run.roman_rank_answer == "g ") {
            s.structure_code = -3;
            ++run.numbered_chapter_count;
            run.chapter_rank_seen = true;
        } else if (run.roman_rank_answer == "p ") {
            s.structure_code = -5;
            run.part_rank_seen = true;
        } else {
            s.structure_code = -11;
        }
        text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
        return true;
    }

    text::say_cut(" Может в тексте нигде нет нумерация римскими цифрами главы(части)- y/e(nter) ? "_w);
    if (answer_letter("вопрос, есть ли в тексте римская нумерация (y/e)"_w) == 'y') run.no_roman_numbering = true;
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    return false;
}

// Two-group numbers: plain under a heading or after a plain two-group
// sibling (with or without its final point), numbered headings otherwise.
// The line looked at is the last heading of the same rank or above: the
// deeper headings that end the previous section ("1.1.2" before "1.2") and
// the unnumbered lines among the sections («Обзор», «Замечания») are looked
// past, so a section keeps the rank of its siblings whatever stands between.
int previous_line_rule(const StructureRun& run, int k, int g) {
    int r = k - 1;
    while (r >= 1 && ((run.code(r) >= 200 && run.code(r) <= 910) ||
                      run.lines[static_cast<std::size_t>(r - 1)].unnumbered_entry))
        --r;
    if (r == 0) return 100;
    const StoredLine& prev = run.lines[static_cast<std::size_t>(r - 1)];
    const int pc = prev.structure_code;
    if (pc < 0 || (pc == 10 && prev.number_groups == g)) return 10;
    return 100;
}

// The code of a structure number of p points and g groups (step 8).
int structure_number_code(StructureRun& run, int k, const StoredLine& s, bool lettered) {
    const int p = s.point_count;
    const int g = s.number_groups;
    auto count = [&run](int code) {
        if (code >= 100 && code <= 400) ++run.numbered_level_count[static_cast<std::size_t>(code / 100 - 1)];
        return code;
    };
    const bool digit_first = is_digit(text::at(s.words[0], 1));
    if (digit_first && p == 0 && g == 1) {
        ++run.bare_chapter_count;
        return -2;
    }
    if (digit_first && !run.chapter_rank_seen && p == 1 && g == 1) {
        if (run.bare_chapter_count == 0) ++run.numbered_chapter_count;
        return 10;
    }
    int code = 0;
    if (p == 2 && g == 2) code = count(100);
    if (p == 1 && g == 1 && run.chapter_rank_seen) code = 10;
    if (p == 1 && g == 1 && lettered) code = 10;
    if (p == 2 && g == 3) code = count(200);
    if (p == 3 && g == 2) code = 10;
    if (p == 3 && g == 3) code = count(300);

    if ((p == 1 || p == 2) && g == 2) return count(previous_line_rule(run, k, g));
    if (p == 3 && g == 3) return count(200);
    if (g >= 4 && g <= 11 && (p == g - 1 || p == g)) return count(g == 11 ? 910 : (g - 1) * 100);
    if (p == 11 && g == 12) return 910;
    if (p >= 12 && g > 12) return 910;
    return code;
}

// The code of a line whose first word is no number: a plain entry, before
// the first chapter keyword (1) or after it (10).
int title_code(const StructureRun& run, StoredLine& s) {
    s.unnumbered_entry = true;
    if (run.chapter_keyword_seen) return 10;
    if (s.last_word_digit_column != 0 && run.chapter_rank_seen) return 10;
    return 1;
}

void classify(StructureRun& run, int k) {
    StoredLine& s = run.line(k);
    const std::string& w = s.words[0];
    const std::string W = padded_word(w);
    const int n = std::min(s.first_word_length, kWordRoom);
    const std::string word = text::piece(w, 1, n);

    // Step 1: "3D"-like terms are never keywords or numbers.
    const bool exception_term = holds_any(W, kOneDWordForms) || holds_any(text::piece(s.text, 1, 5), kOneDLineForms);
    s.point_count = static_cast<int>(std::count(word.begin(), word.end(), '.'));
    s.number_groups = exception_term ? 0 : static_cast<int>(text::GEN_TAB_D_POS(w, 1, n).size());
    if (exception_term) {
        s.structure_code = 10;
        s.unnumbered_entry = true;
        return;
    }

    // Step 2: keywords and block markers.
    if (const int code = keyword_code(run, W); code != 0) {
        s.structure_code = code;
        return;
    }

    // Step 3: Roman numerals.
    if (s.number_groups == 0) {
        int m = n;
        const std::size_t point = word.find('.');
        if (point != std::string::npos && static_cast<int>(point) + 1 == m) --m;
        if (!run.no_roman_numbering && m != 0 && ROMAN_NUMBERS(w, m)) {
            ++run.roman_question_count;
            const std::vector<std::string>& starts = state().corrected_line_starts;
            const bool corrected = run.roman_question_count <= static_cast<int>(starts.size()) &&
                                   text::piece(w, 1, 10) == text::piece(starts[static_cast<std::size_t>(run.roman_question_count - 1)], 1, 10);
            if (!corrected && roman_dialogue(run, k, s)) return;
        }
    }

    // Step 4: a lettered first word counts its point-separated pieces.
    bool lettered = false;
    if (!is_digit(text::at(w, 1)) && s.point_count > 0) {
        s.number_groups = NUMBER_SUBSTRINGS_BETWEEN_POINT(w, text::used_length(w));
        lettered = true;
    }

    // Step 5: section sign. A paragraph («§ 3. Обзор», «§5») is numbered
    // apart from the structure numbers: the previous-line rule looks past it.
    if (holds(W, "§"_w)) {
        s.structure_code = 10;
        s.number_groups = 0;
        s.unnumbered_entry = true;
        return;
    }

    // Step 6: appendix headings.
    if (!is_digit(text::at(w, 1))) {
        const std::string& second = s.words[1];
        const std::string& last = s.words[2];
        const bool first_has = holds_any(W, kAppendixWords);
        if (holds_any(padded_word(second), kAppendixWords) && s.first_word_length == 1) {
            s.structure_code = -2;
            ++run.bare_chapter_count;
            return;
        }
        if (first_has && text::used_length(second) == 2 && text::at(second, 2) == '.') {
            s.structure_code = 10;
            s.unnumbered_entry = true;
            return;
        }
        // The page compare stands for "the appendix word and its page": a
        // line of more words («Приложение 12 Формулы 11») names the appendix
        // by a label and is no heading, whatever its page.
        if (first_has && (text::used_length(second) == 0 ||
                          (s.last_word_digit_column != 0 && s.word_count <= 2 &&
                           text::used_length(second) == text::used_length(last) &&
                           text::at(second, 1) == text::at(last, 1)))) {
            s.structure_code = -2;
            ++run.bare_chapter_count;
            return;
        }
        // An appendix named by its label and a title is a plain entry however
        // the label is written («Приложение А Таблицы» as «Приложение А.
        // Таблицы»): it stands in the chapter or appendix division that holds
        // it, and the numbered lines around it keep their depth.
        if (first_has && is_appendix_label(second)) {
            s.structure_code = 10;
            s.unnumbered_entry = true;
            return;
        }
    }

    // A lettered word with a piece that mixes digits with letters or signs
    // («№5.», «x86.», «(1.1)») names a thing, not a place in the structure;
    // a letter label and a number («А.1», «Рис.5») stay a number.
    if (lettered && mixes_digits(text::piece(w, 1, text::used_length(w)))) s.number_groups = 0;

    // Step 7: no number in the first word.
    if (s.number_groups == 0) {
        s.structure_code = title_code(run, s);
        return;
    }

    // Step 8: structure numbers. A first word that fits none of them is a
    // word of the title, and the line an entry like one without digits: a
    // name or formula without a point ("log10", "H2O", "C++11", "№5"), which
    // no rule takes, or a word that begins like a number ("1-2", "4x4").
    s.structure_code = structure_number_code(run, k, s, lettered);
    if (s.structure_code == 0) {
        s.number_groups = 0;
        s.structure_code = title_code(run, s);
    }
}

}  // namespace

void assign_levels(StructureRun& run) {
    run.pass_end = 0;
    const int stored = static_cast<int>(run.lines.size());
    for (int k = 1; k <= stored; ++k)
        if (holds(run.line(k).text, "// @")) run.pass_end = k;
    // Without an end mark every line is classified; the output pass then
    // closes the open structures at the last contents line, after its advice
    // and question. (Left unclassified, no entry would reach the copy.)
    int end = run.pass_end != 0 ? run.pass_end : stored + 1;
    // A last mark written after an entry ends the structure after that entry.
    if (run.pass_end != 0 && run.line(run.pass_end).entry_before_end_mark) ++end;
    for (int k = 1; k < end; ++k) {
        classify(run, k);
        collect_pages(run, k);
    }
}

}  // namespace quillary::contents
