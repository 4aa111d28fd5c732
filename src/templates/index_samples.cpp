#include "templates/index_samples.hpp"

#include "platform/codepage.hpp"

namespace quillary::templates {

using namespace quillary::literals;

namespace {

// The Latin letters in the order their files are written; the letters that
// came later to the set stand at the end.
constexpr std::string_view kLatinOrder = "ABCDEFGIKLMNOPRSTUVZJQWXYH";

struct CyrillicLetter {
    std::string_view letter;  // windows-1251
    std::string_view prefix;
};

// The Cyrillic letters that have a file, in the order they are written.
// Ё, Й, Ъ, Ы and Ь have none.
const std::array<CyrillicLetter, 28>& cyrillic_order() {
    static const std::array<CyrillicLetter, 28> letters = {{
        {"А"_w, "a_"},  {"Б"_w, "b_"},  {"В"_w, "v_"},  {"Г"_w, "g_"},  {"Д"_w, "d_"},   {"Е"_w, "e_"},
        {"З"_w, "z_"},  {"И"_w, "i_"},  {"К"_w, "k_"},  {"Л"_w, "l_"},  {"М"_w, "m_"},   {"Н"_w, "n_"},
        {"О"_w, "o_"},  {"П"_w, "p_"},  {"Р"_w, "r_"},  {"С"_w, "s_"},  {"Т"_w, "t_"},   {"У"_w, "u_"},
        {"Ф"_w, "f_"},  {"Ц"_w, "c_"},  {"Ж"_w, "zh_"}, {"Х"_w, "kh_"}, {"Ч"_w, "ch_"}, {"Ш"_w, "sh_"},
        {"Э"_w, "eh_"}, {"Ю"_w, "ju_"}, {"Я"_w, "ja_"}, {"Щ"_w, "shch_"},
    }};
    return letters;
}

// The 27 Cyrillic letters after А in alphabetical order (the set's letters).
constexpr std::string_view kCyrillicAfterA = "БВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ"_w;

std::string rec(std::string_view line) { return " " + std::string(line); }

void add(std::vector<std::string>& out, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) out.push_back(rec(line));
}

void add_instructions(std::vector<std::string>& out) {
    add(out, {
        "// В этой версии программы в качестве исходного текста можно"_w,
        "// использовать текст предметного указателя, скопированный из"_w,
        "// книги, без всякого редактирования. Поэтому текст этого"_w,
        "// файла-заготовки можно целиком заменить текстом указателя"_w,
        "// книги."_w,
        "",
        "// Желательно, чтобы перед каждым алфавитным разделом указателя"_w,
        "// стояла строка с буквой раздела. Если таких строк в указателе"_w,
        "// книги нет, их лучше вставить: так указатель легче читать и"_w,
        "// проверять."_w,
        "",
        "// Форматы файлов указателя, принятые в прежних версиях программы,"_w,
        "// также допустимы."_w,
    });
}

// Letter A (or А) with its terms on the given pages.
void add_first_letter(std::vector<std::string>& out, std::string_view letter, std::string_view word,
                      std::initializer_list<int> pages) {
    out.push_back(rec(letter));
    for (int page : pages) out.push_back(rec(std::string(letter) + std::string(word) + " I, " + std::to_string(page)));
}

void add_latin_groups(std::vector<std::string>& out) {
    for (char c = 'B'; c <= 'Z'; ++c) {
        out.push_back(rec(std::string(1, c)));
        out.push_back(rec(std::string(1, c) + "_words I, 1"));
    }
}

void add_cyrillic_groups(std::vector<std::string>& out) {
    for (char c : kCyrillicAfterA) {
        out.push_back(rec(std::string(1, c)));
        out.push_back(rec(std::string(1, c) + std::string("_слова I, 1"_w)));
    }
}

constexpr std::string_view kReplaceWords = "// [  замените строки '..._words I, 1' списком термов соответствующей буквы"_w;
constexpr std::string_view kReplaceSlova = "// [ замените строки '..._слова I, 1' списком термов соответствующей буквы"_w;

}  // namespace

std::vector<std::string> INDEX_ENG() {
    std::vector<std::string> out;
    out.push_back(rec("Index"));
    add_first_letter(out, "A", "_words", {1, 5, 10, 100});
    add_instructions(out);
    out.push_back(rec(kReplaceWords));
    add_latin_groups(out);
    return out;
}

std::vector<std::string> INDEX_RUS() {
    std::vector<std::string> out;
    out.push_back(rec("Предметный указатель"_w));
    add_first_letter(out, "А"_w, "_слова"_w, {1, 10, 100});
    add_instructions(out);
    out.push_back(rec(kReplaceSlova));
    add_cyrillic_groups(out);
    return out;
}

std::vector<std::string> INDEX_ALL() {
    std::vector<std::string> out;
    out.push_back(rec("Index"));
    add_instructions(out);
    out.push_back(rec("// [     all   eng "));
    out.push_back(rec(kReplaceWords));
    add_first_letter(out, "A", "_words", {1, 10, 100});
    add_latin_groups(out);
    out.push_back(rec("<h4>ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</h4>"_w));
    add_first_letter(out, "А"_w, "_слова"_w, {1, 10, 100});
    add_cyrillic_groups(out);
    return out;
}

std::vector<LetterFile> latin_letter_files() {
    std::vector<LetterFile> out;
    for (char c : kLatinOrder) {
        const char lower = static_cast<char>(c - 'A' + 'a');
        out.push_back({std::string(1, lower) + "_Index_e.txt", rec(std::string(1, c) + "_term I, 1")});
    }
    return out;
}

std::vector<LetterFile> cyrillic_letter_files() {
    std::vector<LetterFile> out;
    for (const CyrillicLetter& l : cyrillic_order()) {
        // The Щ file carries the letter heading instead of a sample term.
        const std::string line = l.prefix == "shch_" ? "<h5>" + std::string(l.letter) + "</h5>"
                                                     : std::string(l.letter) + std::string("_термин I, 1"_w);
        out.push_back({std::string(l.prefix) + "Index_r.txt", rec(line)});
    }
    return out;
}

}  // namespace quillary::templates
