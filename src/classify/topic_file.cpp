#include "classify/topic_file.hpp"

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

constexpr int kLongestTopicLine = 500;

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }
void show(std::string_view line) { text::TYPE_OEM(line, std::max(78, static_cast<int>(line.size()))); }

void first_help() {
    for (std::string_view line : {
             "Дано два файла: "_w,
             "1) каталог библиотеки, в котором каждой книге отвечает строка вида"_w,
             "   * Авторы, Название, Издательство, href=\"файл книги\""_w,
             "   или та же строка, за которой следуют строки ключевых слов книги,"_w,
             "   начинающиеся словом KEYWORDS: (так пишет каталог задание 6);"_w,
             "2) файл ключевых слов, разделенных по темам. Строка темы начинается"_w,
             "   названием темы и символом \":\", далее ключевые слова темы, каждое"_w,
             "   заканчивается символом \";\". Строка без \":\" продолжает список"_w,
             "   ключевых слов темы, начатой выше. Например, строка"_w,
             "ИНТЕРФЕРЕНЦИЯ:Зеркала Френеля;Интерференция волн;Резонанс Фано;Спекл;"_w,
             "   даст в выходном файле структуру"_w,
             "{_3 ИНТЕРФЕРЕНЦИЯ"_w,
             "   {_4 Резонанс Фано"_w,
             "       строки книг, в которых найдено ключевое слово"_w,
             "   {_4 Спекл"_w,
             "       строки книг, в которых найдено ключевое слово"_w,
             "Книги, в которых не найдено ни одного ключевого слова, образуют"_w,
             "структура '{_3 NO KEYWORDS: Books other subjects', куда включается."_w,
         })
        show(line);
    platform::pause("-----Press ENTER to continue ---------");
}

void second_help() {
    for (std::string_view line : {
             " КЛЮЧЕВОЕ СЛОВО это набор символов, которые в естесственом языке"_w,
             " обозначают понятие: слово или основа слова, которая ищется в строке"_w,
             " книги как часть текста. Слово в двойных кавычках ищется как целое"_w,
             " слово: ключ \"том\" различает том и томография, ключ \"air\" различает"_w,
             " air и air-box. Ключи, соединенные символом \"&\", должны встретиться"_w,
             " все вместе; часть после \"&^\" встретиться не должна."_w,
             " Строки каталога группируются в одном из двух режимов:"_w,
             " 1). содержимое файлов не перескается, "_w,
             "     книга попадает в группу первого найденного в ней ключевого слова;"_w,
             " 2). любая строка может присутствовать в нескольких группах,"_w,
             "     книга попадает в группу каждого найденного в ней ключевого слова."_w,
         })
        show(line);
    text::print_straight("");
}

int read_choice(std::string_view what) {
    const std::string answer = platform::read_console_line(what);
    return answer.empty() ? ' ' : answer.front();
}

[[noreturn]] void no_separator_stop(std::string_view line) {
    text::print_straight("j= " + std::to_string(text::used_length(line)));
    text::print_line(text::used(line));
    show(" Ошибка: в строке нет символа \";\""_w);
    show(" Напоминаем формат строки файла ключевых слов: "_w);
    show("1) строка файла  может содержать несколько ключевых слов разделенных"_w);
    show("   символом \";\" Например, key1;key2;key3;key4"_w);
    platform::pause("-- Error--");
    throw platform::Stop{platform::ExitStatus::error};
}

// The pre-scan of the chosen file: checks each line and counts.
void prescan(TopicFileChoice& choice) {
    choice.q_string = 0;
    for (const std::string& record : choice.records) {
        if (text::used_length(record) == 0) continue;
        CHECK_LENGTH_KEYWORD(text::used(record));
        if (record.find(';') == std::string::npos) no_separator_stop(record);
        ++choice.q_string;
        choice.max_q_key_string = std::max(choice.max_q_key_string, static_cast<int>(std::count(record.begin(), record.end(), ';')));
    }
    text::print_straight("q_string= " + std::to_string(choice.q_string));
    text::print_straight("max_q_key_string= " + std::to_string(choice.max_q_key_string));
    text::print_straight("");
}

}  // namespace

TopicFileChoice DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_LISTKEYWORD() {
    TopicFileChoice choice;
    colour(text::kYellowOnBlack);
    text::CONSOLE_SIZE(5000, 180);
    if (!state().entrance_flags.entrance_catalog) {
        colour(text::kLightCyanOnBlack);
        show(" Установите размер DOS-окна, удобный для чтения большого числа строк"_w);
        show(" Сделайте это как обычно с помощью курсова.Высота окна на весь экран !"_w);
        platform::pause("-----Press ENTER to continue ---------");
    }
    colour(text::kYellowOnBlack);
    first_help();
    second_help();
    for (;;) {
        for (;;) {
            colour(text::kLightCyanOnBlack);
            show(" ВЫБЕРИТЕ РЕЖИМ КЛАССИФИКАЦИИ  строк, указав \"1\" или \"2\""_w);
            const int c = read_choice("способ группировки (1/2)"_w);
            if (c == '1' || c == '2') {
                choice.grouping_mode = c - '0';
                break;
            }
        }
        colour(text::kYellowOnBlack);
        show(" И далее  "_w);
        colour(text::kLightGreenOnBlack);
        show("Необходим файл ключевых слов, РАЗДЕЛЕННЫХ по НЕКОТОРЫМ ТЕМАМ ДАННОЙ ОБЛАСТИ"_w);
        show("ЗНАНИЙ,к которой принадлежит данная библиотечная коллекция книг, например, к  оптике,электронике и т.п."_w);
        colour(text::kLightCyanOnBlack);
        text::print_straight("");
        show("ВЫБЕРИТЕ ИМЯ такого файла, размер строки <= 500"_w);
        platform::pause(" press \"Enter\" ");
        choice.path = choose_file_or_end();
        const std::size_t slash = choice.path.rfind('/');
        text::print_line("Name_File_txt_in1= " + choice.path.substr(slash == std::string::npos ? 0 : slash + 1));
        text::print_straight("");
        text::refuse_unless_text(choice.path, "файл ключевых слов, разделенных по темам"_w);
        colour(text::kYellowOnBlack);
        choice.records = read_user_records(choice.path);
        prescan(choice);

        colour(text::kLightGreenOnBlack);
        show(" Классификация книг на основе информации:"_w);
        show(" 1) только в названии книги;"_w);
        show(" 2) в названии книги  и в списке ключевых слов оглавления;"_w);
        show(" ВЫБЕРИТЕ вариант классификации  1 или 2 ? "_w);
        const int c = read_choice("область поиска (1/2)"_w);
        if (c == '1' || c == '2') {
            text::print_straight("");
            choice.title_only = c == '1';
            show(c == '1' ? "Классификация  только  на основе  названия книги;"_w
                          : "При классификации учтываются название книги и список ключевых слов оглавления."_w);
            colour(text::kYellowOnBlack);
            platform::pause("--- ENTER to continue ---");
            return choice;
        }
    }
}

std::vector<TopicLine> load_topic_table(std::string_view path, const std::vector<std::string>& records) {
    std::vector<TopicLine> table;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::string& record = records[r];
        const int length = text::used_length(record);
        if (length == 0) continue;
        if (record.find(';') == std::string::npos) no_separator_stop(record);
        if (length > kLongestTopicLine) {
            text::print_straight("the number of characters per line= " + std::to_string(length));
            text::print_line(text::used(record));
            text::print_straight("");
            show("В этой строке больше 500 символов. Это недопустимо"_w);
            platform::pause("-----the number of characters per line-----NEXT STOP--");
            throw platform::Stop{platform::ExitStatus::error};
        }
        TopicLine line;
        line.file_line = static_cast<int>(r + 1);
        line.text = std::string(text::used(record));
        text::BIG_TO_SMALL(line.text, length);
        table.push_back(std::move(line));
    }
    for (std::size_t k = 0; k < table.size(); ++k) {
        TopicLine& line = table[k];
        if (line.text.back() != ';') {
            show(" СТРОКА:"_w);
            text::TYPE_OEM(line.text, static_cast<int>(line.text.size()));
            show(" Ошибка: в строке нет символа \";\" после последнего ключевого слова"_w);
            platform::pause("====Error==classification");
        }
        // The line as the syntax check reads it, the topic name's ":" kept.
        const std::string checked = line.text;
        SYNTAX_CHECKING_KEYWORD_OPERATOR_OR(line.file_line, checked);
        const std::size_t colon = line.text.find(':');
        if (colon != std::string::npos) {
            line.topic_head = true;
            line.text[colon] = ';';
        }
        std::size_t start = 0;
        for (std::size_t end = line.text.find(';'); end != std::string::npos; end = line.text.find(';', start)) {
            NamedKey named = split_named_key(std::string_view(line.text).substr(start, end - start));
            TopicKey key;
            key.key_name = std::move(named.name);
            key.key_expression = std::move(named.expression);
            key.key_length = static_cast<int>(key.key_expression.size());
            key.empty = is_empty_key(key.key_expression);
            const bool is_topic_name = line.topic_head && line.keys.empty();
            // The key the check named: a head line's first key with the topic name before it.
            // An operator key without brackets is only warned about: it is evaluated as
            // written (lens&mirror), as the help page shows; a bracket out of place or an
            // empty operand leaves the key out.
            const std::size_t checked_from = line.topic_head && line.keys.size() == 1 ? 0 : start;
            key.refused = !is_topic_name &&
                          key_syntax_fault(std::string_view(checked).substr(checked_from, end - checked_from), false) !=
                              KeyFault::none;
            start = end + 1;
            if (key.refused) {
                // A faulty key would match books it does not describe (an empty
                // operand every book): it is left out, as the check reported it.
                say_key_left_out(LeftOut::syntax_fault, path, line.file_line);
            } else if (key.empty && !is_topic_name) {
                // A key of blanks would match every book, under a heading of blanks.
                say_key_left_out(LeftOut::empty_key, path, line.file_line);
            } else if (!is_topic_name) {
                key.compiled = compile_key(key.key_expression);
            }
            line.keys.push_back(std::move(key));
        }
    }
    return table;
}

}  // namespace quillary::classify
