#pragma once
// Contents with numbered headings of two to six levels, with and
// without final points, under chapters that are bare numbers, keywords or
// appendices, each with the nesting every entry must get: its depth in the
// contents block (1 for the chapters) and its text. The contents, editor and
// end-to-end tests share them; texts are UTF-8.

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillary::testing::numbered {

// An entry of a contents: its depth and its text as typed.
using Entry = std::pair<int, std::string>;

struct Form {
    std::string name;
    std::vector<Entry> entries;  // between "<h4>ОГЛАВЛЕНИЕ</h4>" and "// @"
};

inline void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

// The end mark written after the text of a form's last entry.
inline constexpr std::string_view kMarkAfter = " // @";

// The contents text of a form: the heading, the entries, the end mark (on a
// line of its own unless the last entry holds it).
inline std::vector<std::string> contents_of(const Form& form) {
    std::vector<std::string> lines = {"<h4>ОГЛАВЛЕНИЕ</h4>"};
    for (const Entry& e : form.entries) lines.push_back(e.second);
    if (form.entries.empty() || !form.entries.back().second.ends_with(kMarkAfter)) lines.push_back("// @");
    return lines;
}

// An entry's text without an end mark after it.
inline std::string without_mark(std::string text) {
    if (text.ends_with(kMarkAfter)) text.erase(text.size() - kMarkAfter.size());
    return text;
}

// The entries as the structured copy, the contents page and the outline
// show them: an end mark after a text is not shown.
inline std::vector<Entry> shown_entries(const Form& form) {
    std::vector<Entry> out;
    for (const Entry& e : form.entries) out.emplace_back(e.first, without_mark(e.second));
    return out;
}

inline const std::vector<Form>& forms() {
    static const std::vector<Form> kForms = {
        {"ThreeLevelsUnderBareNumbers",
         {{1, "1 Alpha 1"}, {2, "1.1 Beta 1"}, {3, "1.1.1 Gamma 2"}, {3, "1.1.2 Delta 2"}, {2, "1.2 Epsilon 3"},
          {2, "1.3 Zeta 4"}, {1, "2 Eta 5"}}},
        {"ThreeLevelsUnderBareNumbersWithPoints",
         {{1, "1. Alpha 1"}, {2, "1.1. Beta 1"}, {3, "1.1.1. Gamma 2"}, {3, "1.1.2. Delta 2"}, {2, "1.2. Epsilon 3"},
          {2, "1.3. Zeta 4"}, {1, "2. Eta 5"}}},
        {"TwoLevelsUnderBareNumbers",
         {{1, "1 Alpha 1"}, {2, "1.1 Beta 1"}, {2, "1.2 Gamma 2"}, {1, "2 Delta 3"}, {2, "2.1 Epsilon 3"},
          {1, "3 Zeta 4"}}},
        {"TwoLevelsUnderBareNumbersWithPoints",
         {{1, "1. Alpha 1"}, {2, "1.1. Beta 1"}, {2, "1.2. Gamma 2"}, {1, "2. Delta 3"}, {2, "2.1. Epsilon 3"},
          {1, "3. Zeta 4"}}},
        {"FourLevelsUnderBareNumbers",
         {{1, "1 Alpha 1"}, {2, "1.1 Beta 1"}, {3, "1.1.1 Gamma 2"}, {4, "1.1.1.1 Delta 2"}, {4, "1.1.1.2 Epsilon 3"},
          {3, "1.1.2 Zeta 3"}, {2, "1.2 Eta 4"}, {1, "2 Theta 5"}, {2, "2.1 Iota 5"}, {3, "2.1.1 Kappa 6"},
          {4, "2.1.1.1 Lambda 6"}, {1, "3 Mu 7"}}},
        {"FourLevelsUnderBareNumbersWithPoints",
         {{1, "1. Alpha 1"}, {2, "1.1. Beta 1"}, {3, "1.1.1. Gamma 2"}, {4, "1.1.1.1. Delta 2"},
          {4, "1.1.1.2. Epsilon 3"}, {3, "1.1.2. Zeta 3"}, {2, "1.2. Eta 4"}, {1, "2. Theta 5"}, {2, "2.1. Iota 5"},
          {3, "2.1.1. Kappa 6"}, {4, "2.1.1.1. Lambda 6"}, {1, "3. Mu 7"}}},
        {"ThreeLevelsUnderKeywordChapters",
         {{1, "Глава 1. Альфа 1"}, {2, "1.1 Бета 1"}, {3, "1.1.1 Гамма 2"}, {3, "1.1.2 Дельта 2"}, {2, "1.2 Эпсилон 3"},
          {1, "Глава 2. Эта 5"}, {2, "2.1 Тета 5"}, {3, "2.1.1 Йота 6"}, {2, "2.2 Каппа 6"}}},
        {"FourLevelsUnderKeywordChaptersWithPoints",
         {{1, "Глава 1. Альфа 1"}, {2, "1.1. Бета 1"}, {3, "1.1.1. Гамма 2"}, {4, "1.1.1.1. Дельта 2"},
          {3, "1.1.2. Эпсилон 3"}, {2, "1.2. Дзета 4"}, {1, "Глава 2. Эта 5"}, {2, "2.1. Тета 5"}}},
        {"SixLevelsUnderKeywordChapters",
         {{1, "Глава 1. Альфа 1"}, {2, "1.1 Бета 1"}, {3, "1.1.1 Гамма 2"}, {4, "1.1.1.1 Дельта 2"},
          {5, "1.1.1.1.1 Эпсилон 3"}, {6, "1.1.1.1.1.1 Дзета 3"}, {2, "1.2 Эта 4"}, {1, "Глава 2. Тета 5"},
          {2, "2.1 Йота 5"}}},
        // An appendix heading alone or with its page is a chapter; one named
        // by its label and a title, with or without a point, is an entry of it.
        {"ThreeLevelsUnderAppendices",
         {{1, "7 Last 5"}, {2, "7.1 Sub 5"}, {3, "7.1.1 Deep 6"}, {2, "7.2 Next 6"}, {1, "Appendices 7"},
          {2, "Appendix A Tables 7"}, {2, "A.1 Common 7"}, {3, "A.1.1 Rare 8"}, {2, "A.2 More 8"},
          {2, "Appendix B Words 9"}, {2, "Appendix C. Names 10"}, {2, "C.1 First 10"}, {1, "Б Приложение 11"},
          {2, "Б.1 Ряды 11"}, {3, "Б.1.1 Суммы 12"}, {2, "Б.2 Формулы 12"}, {1, "Приложение 13"},
          {2, "Приложение В Схемы 13"}, {2, "Приложение Г. Ряды 14"}, {3, "Г.1.1 Суммы 14"}}},
    };
    return kForms;
}

// Contents whose numbered sections have unnumbered lines among them: an
// overview among a section's subsections, remarks between two sections, an
// introduction right after a chapter, part or section heading, a title word
// with digits, an appendix line, a line before a deeper section, an end mark
// after the text of the last entry. `among` names those lines; the same
// contents without them and with the end mark on a line of its own
// (`without_lines`) gives every numbered line the same depth.
struct MixedForm {
    Form form;
    std::vector<std::string> among;
};

inline void PrintTo(const MixedForm& mixed, std::ostream* os) { *os << mixed.form.name; }

inline Form without_lines(const MixedForm& mixed) {
    Form out{mixed.form.name + "WithoutThem", {}};
    for (const Entry& e : mixed.form.entries)
        if (std::find(mixed.among.begin(), mixed.among.end(), e.second) == mixed.among.end())
            out.entries.emplace_back(e.first, without_mark(e.second));
    return out;
}

inline const std::vector<MixedForm>& mixed_forms() {
    static const std::vector<MixedForm> kMixed = {
        {{"AnOverviewAmongSubsections",
          {{1, "1 Основы 5"}, {2, "1.1 Понятия 5"}, {3, "1.1.1 Термины 6"}, {3, "Обзор 7"}, {3, "1.1.2 Обозначения 7"},
           {2, "1.2 Примеры 8"}, {2, "1.3 Задачи 9"}, {1, "2 Методы 10"}, {2, "2.1 Опыты 10"}}},
         {"Обзор 7"}},
        {{"RemarksBetweenSections",
          {{1, "Глава 1. Это нужно знать 1"}, {2, "1.1 Понятия 2"}, {3, "1.1.1 Термины 2"}, {2, "Замечания 3"},
           {2, "1.2 Примеры 4"}, {1, "Глава 2. Методы 5"}, {2, "2.1 Первый 6"}, {2, "Выводы 7"}, {2, "2.2 Второй 8"},
           {3, "2.2.1 Частный 8"}, {2, "2.3 Третий 9"}}},
         {"Замечания 3", "Выводы 7"}},
        {{"AnIntroductionAfterTheChapterHeading",
          {{1, "Глава 1. Альфа 1"}, {2, "Введение 1"}, {2, "1.1 Бета 2"}, {3, "1.1.1 Гамма 2"}, {2, "1.2 Дельта 3"},
           {1, "Глава 2. Эта 4"}, {2, "Обзор 4"}, {2, "2.1 Тета 5"}}},
         {"Введение 1", "Обзор 4"}},
        {{"LinesAmongSectionsWithPoints",
          {{1, "1. Alpha 1"}, {2, "1.1. Beta 1"}, {3, "1.1.1. Gamma 2"}, {3, "Overview 2"}, {3, "1.1.2. Delta 2"},
           {3, "Notes 3"}, {2, "1.2. Epsilon 3"}, {1, "2. Eta 5"}}},
         {"Overview 2", "Notes 3"}},
        {{"NotesInAnAppendix",
          {{1, "7 Last 5"}, {2, "7.1 Sub 5"}, {1, "Appendix 7"}, {2, "A.1 Common 7"}, {2, "Notes 7"},
           {2, "A.2 More 8"}, {3, "A.2.1 Rare 8"}, {2, "A.3 Last 9"}}},
         {"Notes 7"}},
        {{"APrefaceAfterAPartOrSectionHeading",
          {{1, "Часть первая 3"}, {2, "Предисловие 4"}, {2, "1.1 Основы 5"}, {2, "1.2 Методы 9"},
           {2, "Раздел второй 10"}, {3, "Введение 10"}, {3, "2.1 Опыты 11"}, {3, "2.2 Итоги 12"}}},
         {"Предисловие 4", "Введение 10"}},
        {{"TitleWordsWithDigitsAmongSections",
          {{1, "Глава 1. Функции 1"}, {2, "1.1 Логарифмы 2"}, {2, "log10 Десятичный 3"}, {2, "1.2 Корни 4"},
           {3, "1.2.1 Квадратные 4"}, {2, "atan2 Арктангенс 5"}, {2, "1.3 Углы 6"}}},
         {"log10 Десятичный 3", "atan2 Арктангенс 5"}},
        {{"SeveralLinesInARowUnderANumberWithAPoint",
          {{1, "1. Начало 1"}, {2, "1.1 Основы 2"}, {3, "1.1.1 Подробности 3"}, {3, "Обзор 3"}, {3, "Итоги 3"},
           {2, "1.2 Продолжение 4"}, {2, "Примечания 4"}, {2, "1.3 Конец 5"}}},
         {"Обзор 3", "Итоги 3", "Примечания 4"}},
        {{"LinesAmongDeepSectionsOfAKeywordChapter",
          {{1, "Глава 1. Альфа 1"}, {2, "1.1 Бета 2"}, {3, "1.1.1 Гамма 2"}, {4, "1.1.1.1 Дельта 3"},
           {4, "Примеры 3"}, {4, "1.1.1.2 Эпсилон 4"}, {3, "1.1.2 Дзета 5"}, {3, "Задачи 5"}, {3, "Вопросы 5"},
           {3, "1.1.3 Эта 6"}, {4, "1.1.3.1 Тета 6"}, {2, "Итоги 7"}, {2, "1.2 Йота 7"}, {1, "Глава 2. Каппа 8"},
           {2, "2.1 Лямбда 8"}, {3, "2.1.1 Мю 9"}, {2, "Упражнения 9"}, {1, "Глава 3. Ню 10"}}},
         {"Примеры 3", "Задачи 5", "Вопросы 5", "Итоги 7", "Упражнения 9"}},
        // A first word that mixes signs, letters and digits, or a paragraph
        // sign, names no place in the structure: the sections around it keep
        // their depth.
        {{"MixedFirstWordsAmongSections",
          {{1, "Глава 1. Основы 3"}, {2, "1.1 Понятия 5"}, {2, "№5. Пример 6"}, {2, "1.2 Методы 8"},
           {2, "x86. Архитектура 9"}, {2, "1.3 Обзор 10"}, {3, "1.3.1 Детали 10"}, {3, "§ 3. Обзор 11"},
           {3, "1.3.2 Итоги 12"}, {2, "log10 Логарифмы 12"}, {2, "1.4 Выводы 12"}}},
         {"№5. Пример 6", "x86. Архитектура 9", "§ 3. Обзор 11", "log10 Логарифмы 12"}},
        {{"MixedFirstWordsUnderBareNumbers",
          {{1, "1 Основы 3"}, {2, "1.1 Понятия 5"}, {2, "№5. Пример 6"}, {2, "1.2 Методы 8"},
           {2, "x86. Архитектура 9"}, {2, "§5 Обзор 9"}, {2, "1.3 Итоги 10"}}},
         {"№5. Пример 6", "x86. Архитектура 9", "§5 Обзор 9"}},
        // A line between a section and its first subsection leaves the
        // subsection under the section, one level deeper.
        {{"ALineBeforeADeeperSection",
          {{1, "Глава 1. Начало 2"}, {2, "1.1 Альфа 3"}, {3, "1.1.1 Бета 4"}, {3, "Итоги 5"}, {4, "1.1.1.1 Гамма 6"},
           {3, "1.1.2 Дельта 7"}, {2, "1.2 Эпсилон 8"}}},
         {"Итоги 5"}},
        {{"LinesBeforeDeeperSectionsWithPoints",
          {{1, "Глава 1. Начало 2"}, {2, "1.1. Альфа 3"}, {3, "1.1.1. Бета 4"}, {3, "Итоги 5"}, {3, "Вопросы 5"},
           {4, "1.1.1.1. Гамма 6"}, {4, "Обзор 6"}, {5, "1.1.1.1.1. Дельта 7"}, {2, "1.2. Эпсилон 8"}}},
         {"Итоги 5", "Вопросы 5", "Обзор 6"}},
        {{"ALineBeforeADeeperSectionUnderBareNumbers",
          {{1, "1 Начало 2"}, {2, "1.1 Альфа 3"}, {3, "1.1.1 Бета 4"}, {3, "Итоги 5"}, {4, "1.1.1.1 Гамма 6"},
           {2, "1.2 Эпсилон 8"}}},
         {"Итоги 5"}},
        // Appendix lines named by their label, with and without a point,
        // among the sections of a chapter.
        {{"AppendixLinesAmongSections",
          {{1, "Глава 1. Начало 2"}, {2, "1.1 Альфа 3"}, {2, "Приложение А. Таблицы 4"}, {2, "1.2 Бета 5"},
           {2, "Приложение Б Методы 6"}, {2, "1.3 Гамма 7"}, {3, "1.3.1 Дельта 8"}, {3, "Приложение В. Схемы 9"},
           {3, "1.3.2 Эпсилон 10"}, {3, "Приложение Г Формулы 11"}, {4, "1.3.2.1 Дзета 12"}}},
         {"Приложение А. Таблицы 4", "Приложение Б Методы 6", "Приложение В. Схемы 9", "Приложение Г Формулы 11"}},
        {{"AppendixLinesAmongNumberedSections",
          {{1, "1. Начало 2"}, {2, "1.1 Альфа 3"}, {2, "Приложение А. Таблицы 4"}, {2, "1.2 Бета 5"},
           {2, "Приложение Б Методы 6"}, {2, "1.3 Гамма 7"}}},
         {"Приложение А. Таблицы 4", "Приложение Б Методы 6"}},
        {{"AppendixLinesAmongSectionsUnderBareNumbers",
          {{1, "1 Начало 2"}, {2, "1.1 Альфа 3"}, {2, "Приложение А Таблицы 4"}, {2, "1.2 Бета 5"},
           {3, "1.2.1 Гамма 6"}, {3, "Приложение Б. Методы 6"}, {3, "1.2.2 Дельта 7"}}},
         {"Приложение А Таблицы 4", "Приложение Б. Методы 6"}},
        // The end mark after the text of the last entry: a chapter, a
        // numbered section, a plain line, each where it stands without it.
        {{"AChapterHoldingTheEndMark",
          {{1, "Глава 1. Начало 2"}, {2, "1.1 Альфа 3"}, {1, "Глава 2. Конец 5 // @"}}},
         {}},
        {{"ASectionHoldingTheEndMark",
          {{1, "1 Начало 2"}, {2, "1.1 Альфа 3"}, {3, "1.1.1 Бета 4"}, {3, "1.1.2 Гамма 5 // @"}}},
         {}},
        {{"ADeeperSectionHoldingTheEndMark",
          {{1, "Глава 1. Начало 2"}, {2, "1.1 Альфа 3"}, {3, "1.1.1 Бета 4"}, {3, "Итоги 5"},
           {4, "1.1.1.1 Гамма 6 // @"}}},
         {"Итоги 5"}},
        {{"APlainLineHoldingTheEndMark",
          {{1, "Глава 1. Начало 2"}, {2, "1.1 Альфа 3"}, {3, "1.1.1 Бета 4"}, {2, "Итоги 5 // @"}}},
         {}},
    };
    return kMixed;
}

// Contents whose numbering skips a level before any plain entry: the order
// check reports them and the run stops.
inline const std::vector<std::vector<std::string>>& gaps() {
    static const std::vector<std::vector<std::string>> kGaps = {
        {"<h4>ОГЛАВЛЕНИЕ</h4>", "1 Alpha 1", "1.1.1 Gamma 2", "// @"},
        {"<h4>ОГЛАВЛЕНИЕ</h4>", "1 Alpha 1", "1.1.1. Gamma 2", "1.2 Delta 3", "// @"},
        {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1 Альфа 1", "1.1.1 Гамма 2", "// @"},
        {"<h4>ОГЛАВЛЕНИЕ</h4>", "Appendix 7", "A.1.1 Rare 8", "// @"},
    };
    return kGaps;
}

// The entries of a structured copy (windows-1251 records converted to UTF-8
// by the caller) with their depths, bold tags removed and blanks squeezed;
// `crossed` tells whether a closing bracket named another list than the one
// it closed, or closed none.
struct Nesting {
    std::vector<Entry> entries;
    bool crossed = false;
    int left_open = 0;
};

inline std::string squeezed(std::string text) {
    for (const char* tag : {"<b>", "</b>"})
        for (std::size_t p = text.find(tag); p != std::string::npos; p = text.find(tag)) text.erase(p, std::string(tag).size());
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

inline Nesting nesting_of(const std::vector<std::string>& utf8_records) {
    Nesting n;
    std::vector<std::string> open;
    for (const std::string& record : utf8_records) {
        const std::string r = squeezed(record);
        if (r.empty() || r.find("<h4>") != std::string::npos) continue;
        if (r.starts_with("// [ ")) {
            open.push_back(r.substr(5));
        } else if (r.starts_with("// ] ")) {
            if (open.empty() || open.back() != r.substr(5)) n.crossed = true;
            if (!open.empty()) open.pop_back();
        } else if (!r.starts_with("// ")) {
            n.entries.emplace_back(static_cast<int>(open.size()), r);
        }
    }
    n.left_open = static_cast<int>(open.size());
    return n;
}

}  // namespace quillary::testing::numbered
