#include "classify/keyword_lists.hpp"

#include <algorithm>

#include "classify/files.hpp"
#include "classify/state.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"
#include "text/files.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;

constexpr int kMostLines = 100;
constexpr int kMostLineLength = 500;

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

[[noreturn]] void end_run(std::string_view pause_text) {
    platform::pause(pause_text);
    throw platform::Stop{platform::ExitStatus::error};
}

// The keys of a list line: the text between separators, blanks included; the
// text after the last ";" is not a key. The empty key is left out, said with
// the line `line_number` of the file `path`.
std::vector<ListedKey> split_line(std::string_view line, std::string_view path, int line_number) {
    std::vector<ListedKey> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) break;
        NamedKey key = split_named_key(line.substr(start, end - start));
        start = end + 1;
        if (is_empty_key(key.expression)) {
            say_key_left_out(LeftOut::empty_key, path, line_number);
            continue;
        }
        keys.push_back({std::move(key.name), compile_key(key.expression)});
    }
    return keys;
}

bool answer_yes(std::string_view question) {
    for (;;) {
        text::TYPE_OEM(question, 78);
        const std::string answer = platform::read_console_line("ответ y/n"_w);
        const char c = answer.empty() ? ' ' : answer.front();
        if (c == 'y' || c == 'Y') return true;
        if (c == 'n' || c == 'N') return false;
    }
}

void print_list(std::string_view heading, const KeywordList& list) {
    if (list.count() == 0) return;
    text::print_straight(heading);
    for (const std::string& line : list.lines) text::TYPE_OEM(line, std::max(1, text::used_length(line)));
}

}  // namespace

const std::vector<std::vector<ListedKey>>& KeywordList::keys() const {
    static const std::vector<std::vector<ListedKey>> none;
    return compiled ? compiled->keys : none;
}

KeywordList load_keyword_list(std::string_view path, const std::vector<std::string>& records) {
    KeywordList list;
    std::vector<int> file_lines;  // per list line, its line in the file
    int errors = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::string& record = records[r];
        const int length = text::used_length(record);
        if (length == 0) continue;
        if (list.count() + 1 > kMostLines) {
            colour(text::kLightRedOnBlack);
            text::TYPE_OEM("В файле ключевых слов больше 100 строк.Это недопустимо"_w, 78);
            text::TYPE_OEM("Файл может содержать 100 строк по 500 символов в строке"_w, 78);
            text::TYPE_OEM("Если строки содержат меньше чем по 500 символов, то переформатируйте файл"_w, 78);
            text::TYPE_OEM("Иначе уменьшите количество ключевых слов."_w, 78);
            end_run("---------the number of lines in the file more than 100--------------");
        }
        if (length > kMostLineLength) {
            text::print_straight("the number of characters per line=" + std::to_string(length));
            text::TYPE_OEM(record, length);
            text::print_straight("");
            text::TYPE_OEM("В этой строке больше 500 символов. Это недопустимо"_w, 78);
            end_run("-----the number of characters per line-----NEXT STOP--");
        }
        std::string line(text::used(record));
        text::BIG_TO_SMALL(line, length);
        if (line.find(";;") != std::string::npos) {
            colour(text::kLightRedOnBlack);
            text::TYPE_OEM(" Ошибка: в строке два символа \";;\" "_w, 78);
            text::print_straight(" the line=" + std::to_string(r + 1));
            ++errors;
            colour(text::kYellowOnBlack);
            text::TYPE_OEM(" Исправляем ошибку и продолжаем дальше "_w, 78);
            line.pop_back();  // mends a doubled ";" at the end only
            platform::pause(" ----Fix error------");
        }
        list.lines.push_back(std::move(line));
        file_lines.push_back(static_cast<int>(r + 1));
    }
    colour(text::kYellowOnBlack);
    text::TYPE_OEM(" Список ключевых слов, наличие которых будет проверятся"_w, 78);
    text::TYPE_OEM(" в заглавии каждой книги и в тексте ее оглавления."_w, 78);
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        std::string& line = list.lines[i];
        if (text::used(line).back() != ';') {
            colour(text::kLightRedOnBlack);
            text::TYPE_OEM(" СТРОКА:"_w, 78);
            text::TYPE_OEM(line, text::used_length(line));
            text::TYPE_OEM(" Ошибка: в строке нет символа \";\" после последнего ключевого слова"_w, 78);
            text::print_straight("At the end of the line=" + std::to_string(file_lines[i]) +
                                 " file keywords are not a symbol \";\"");
            ++errors;
            colour(text::kYellowOnBlack);
            platform::pause(" ----error------");
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) line[colon] = ';';
        // A key with an empty operand or with brackets out of place would be
        // found in every book, or taken for another key: the row is an error.
        if (check_key_syntax(file_lines[i], line, false) != 0) {
            ++errors;
            colour(text::kYellowOnBlack);
        }
    }
    text::print_straight("");
    if (errors != 0) {
        text::print_straight("Total error rows: " + std::to_string(errors));
        end_run("+++list_keyword++");
    }
    colour(text::kLightGreenOnBlack);
    text::TYPE_OEM(" Синтаксических ошибок в файле списка ключевых слов не обнаружено"_w, 78);
    // Keys are split and compiled once: their operator limits end the run
    // here, before any catalog file is written.
    auto compiled = std::make_shared<ListKeys>();
    std::vector<const CompiledKey*> in_order;
    for (std::size_t i = 0; i < list.lines.size(); ++i)
        compiled->keys.push_back(split_line(list.lines[i], path, file_lines[i]));
    for (std::size_t line = 0; line < compiled->keys.size(); ++line) {
        for (std::size_t j = 0; j < compiled->keys[line].size(); ++j) {
            compiled->place.emplace_back(static_cast<int>(line), static_cast<int>(j));
            in_order.push_back(&compiled->keys[line][j].expression);
        }
    }
    compiled->scan = KeyScan(in_order);
    list.compiled = std::move(compiled);
    return list;
}

void FORM_LIST_KEYWORD() {
    KeywordTable& table = state().keyword_table;
    table = KeywordTable{};
    text::CONSOLE_SIZE(5000, 80);
    colour(text::kYellowOnBlack);
    text::print_straight("");
    colour(text::kLightGreenOnBlack);
    text::TYPE_OEM("Необходим файл ВСЕХ ключевых слов, описывающих данную область знаний,"_w, 78);
    text::TYPE_OEM("по которым отбираются книги библиотеки. Файлы ключевых слов бывают"_w, 78);
    text::TYPE_OEM("трех видов:"_w, 78);
    text::TYPE_OEM("  1 - понятия на английском языке;"_w, 78);
    text::TYPE_OEM("  2 - понятия на русском языке;"_w, 78);
    text::TYPE_OEM("  3 - понятия на английском и русском языках."_w, 78);
    text::print_straight("");
    colour(text::kLightCyanOnBlack);

    struct File {
        KeywordList* list;
        std::string_view question;  // empty: always asked for
        std::string_view prompt;
    };
    const File files[] = {
        {&table.english_list, {}, "Выберите Имя англо-язычного файла, размер строки <= 500"_w},
        {&table.russian_list, "Надо ли вводить ключевые слоа на русском языке - y(es)/ n(o)"_w,
         "Выберите Имя русско-язычного файла, размер строки <= 500"_w},
        {&table.mixed_list, "Надо ли вводить ключевые слоа на русском+английском языках - y(es)/ n(o)"_w,
         "Выберите Имя файла, где понятия предствлены на английском и русском языках"_w},
    };
    for (const File& file : files) {
        if (!file.question.empty() && !answer_yes(file.question)) continue;
        colour(text::kLightCyanOnBlack);
        text::TYPE_OEM(file.prompt, 78);
        platform::pause(" press \"Enter\" ");
        const std::string path = choose_file_or_end();
        text::refuse_unless_text(path, "файл ключевых слов"_w);
        *file.list = load_keyword_list(path, read_user_records(path));
    }
    table.working_list = table.english_list;

    text::TYPE_OEM(" Надо ли ПЕЧАТЬ ФАЙЛОВ КЛЮЧЕВЫХ СЛОВ - y(es) "_w, 78);
    const std::string answer = platform::read_console_line("ответ y(es)"_w);
    if (answer.empty() || answer.front() != 'y') return;
    text::TYPE_OEM(" ПЕЧАТЬ ФАЙЛОВ КЛЮЧЕВЫХ СЛОВ "_w, 78);
    print_list("-------English---------", table.english_list);
    print_list("-------Russian---------", table.russian_list);
    print_list("-------English+Russian---------", table.mixed_list);
    print_list("------- FILES DEFAULT---------", table.working_list);
}

void SELECT_LANGUAGE_KEYWORDS(std::string_view title) {
    KeywordTable& table = state().keyword_table;
    const int kind = text::CYRILLIC_LATIN_MIXTURE(title, static_cast<int>(title.size()), 1);
    if (kind != 1 && kind != 2) return;
    text::TYPE_OEM(title, std::max(1, static_cast<int>(title.size())));
    text::print_straight(kind == 1 ? "title_book=LATIN" : "title_book=RUSSIAN");
    table.working_list = kind == 1 ? table.english_list : table.russian_list;
}

void start_book_keywords() {
    KeywordHits& hits = state().keyword_hits;
    const KeywordList& list = state().keyword_table.working_list;
    hits.found_flags.assign(list.compiled ? list.compiled->place.size() : 0, false);
    hits.keyword_lines.assign(1, std::string());
    hits.keyword_line_number = 1;
    hits.keyword_column = 1;
}

void append_keyword_entry(std::string_view shown_name) {
    KeywordHits& hits = state().keyword_hits;
    const int n = text::used_length(shown_name);
    if (n == 0) return;  // a nameless expression is marked found and shows nothing
    if (hits.keyword_column == 1 && hits.keyword_line_number == 1) {
        hits.keyword_lines[0] = "KEYWORDS: ";
        hits.keyword_column = 12;
    }
    // The quotes still count here, so a quoted word may wrap two columns early.
    if (n + hits.keyword_column + 6 > 78) {
        ++hits.keyword_line_number;
        hits.keyword_lines.emplace_back("--- ");
        hits.keyword_column = 5;
    }
    std::string name(shown_name);
    int quotes = 0;
    for (char& c : name) {
        if (c == '"' && quotes < 2) {
            c = ' ';
            ++quotes;
        }
    }
    if (quotes == 2) name.erase(0, name.find_first_not_of(' '));
    const int m = text::used_length(name);
    if (m == 0) return;
    std::string& current = hits.keyword_lines.back();
    text::pad_to(current, hits.keyword_column - 1);
    current.resize(static_cast<std::size_t>(hits.keyword_column - 1));
    current += name.substr(0, static_cast<std::size_t>(m)) + " (" + hits.place_mark + "); ";
    hits.keyword_column += m + 6;
}

void VERIFY_STRING_KEYWORD(std::string& text) {
    KeywordHits& hits = state().keyword_hits;
    const KeywordList& list = state().keyword_table.working_list;
    text::BIG_TO_SMALL(text, static_cast<int>(text.size()));
    if (!list.compiled) return;
    const ListKeys& keys = *list.compiled;
    // The caller's text comes back lower-cased only; the search reads it as typed.
    std::string typed;
    std::string_view searched = text::used(text);
    if (searched.find(text::kHardBlank) != std::string_view::npos) {
        typed = typed_text(searched);
        searched = text::used(typed);
    }
    if (hits.found_flags.size() != keys.place.size()) start_book_keywords();
    // Only the keys whose words occur in the text are evaluated, in list order.
    static std::vector<int> candidates;
    keys.scan.candidates(searched, candidates);
    for (const int k : candidates) {
        // A key recorded for the book is not evaluated again.
        if (hits.found_flags[static_cast<std::size_t>(k)]) continue;
        const auto [line, j] = keys.place[static_cast<std::size_t>(k)];
        const ListedKey& key = keys.keys[static_cast<std::size_t>(line)][static_cast<std::size_t>(j)];
        if (!matches(key.expression, searched)) continue;
        hits.found_flags[static_cast<std::size_t>(k)] = true;
        append_keyword_entry(key.name);
    }
}

}  // namespace quillary::classify
