// Apart from the hint lines and two empty lines every record is a comment for
// the parameter reader ("//" after the leading blank), so the table changes
// nothing until the user edits it. The hint lines must hold no key text, since
// the reader finds keys anywhere in a line.
#include "templates/reference_table.hpp"

#include <stdexcept>

#include "platform/codepage.hpp"

namespace quillary::templates {

using namespace quillary::literals;

namespace {

constexpr std::size_t kKeyWidth = 24;
constexpr std::size_t kValueWidth = 13;
constexpr std::size_t kCommentWidth = 49;
constexpr std::size_t kInnerWidth = kKeyWidth + 1 + kValueWidth + 1 + kCommentWidth;  // 88
constexpr std::size_t kLevelWidth = 16;
constexpr std::size_t kKeywordWidth = kInnerWidth - kLevelWidth - 1;  // 71

std::string cell(std::string_view text, std::size_t width) {
    if (text.size() > width) throw std::logic_error("reference table: a cell does not fit: " + std::string(text));
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

// Splits a text into lines of at most `width` characters at blanks.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j == i) break;
        const std::string_view word = text.substr(i, j - i);
        if (!current.empty() && current.size() + 1 + word.size() > width) {
            lines.push_back(current);
            current.clear();
        }
        if (!current.empty()) current += ' ';
        current += word;
        i = j;
    }
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

// Splits a text at "\n".
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

class Table {
public:
    // A record as it stands, after the leading blank.
    void plain(std::string_view text) { out_.push_back(" " + std::string(text)); }

    // A key row: key, value (lines split at "\n") and comment (wrapped), in
    // columns of 24, `value_width` and the rest of the 88 inner characters.
    void row(std::string_view key, std::string_view value, std::string_view comment,
             std::size_t value_width = kValueWidth) {
        const std::size_t comment_width = kInnerWidth - kKeyWidth - 1 - value_width - 1;
        const std::vector<std::string> values = split(value);
        const std::vector<std::string> comments = wrap(comment, comment_width);
        const std::size_t n = std::max(values.size(), comments.size());
        for (std::size_t k = 0; k < n; ++k) {
            boxed(cell(k == 0 ? key : std::string_view(), kKeyWidth) + "|" +
                  cell(k < values.size() ? values[k] : std::string(), value_width) + "|" +
                  cell(k < comments.size() ? comments[k] : std::string(), comment_width));
        }
    }
    // A line across the whole box.
    void wide(std::string_view text) {
        for (const std::string& line : wrap(text, kInnerWidth)) boxed(cell(line, kInnerWidth));
    }
    void wide_as_is(std::string_view text) { boxed(cell(text, kInnerWidth)); }
    void rule(char c) {
        boxed(std::string(kKeyWidth, c) + "|" + std::string(kValueWidth, c) + "|" + std::string(kCommentWidth, c));
    }
    void level(std::string_view name, std::string_view keywords) {
        // Keyword lists are cut after a comma, so that no quoted keyword is split.
        std::vector<std::string> lines;
        std::string current;
        std::size_t start = 0;
        while (start < keywords.size()) {
            std::size_t comma = keywords.find(',', start);
            const std::size_t end = comma == std::string_view::npos ? keywords.size() : comma + 1;
            const std::string_view item = keywords.substr(start, end - start);
            if (!current.empty() && current.size() + item.size() > kKeywordWidth) {
                lines.push_back(current);
                current.clear();
            }
            current += item;
            start = end;
        }
        if (!current.empty()) lines.push_back(current);
        for (std::size_t k = 0; k < lines.size(); ++k)
            boxed(cell(k == 0 ? name : std::string_view(), kLevelWidth) + "|" + cell(lines[k], kKeywordWidth));
    }
    void level_rule() { boxed(std::string(kLevelWidth, '-') + "|" + std::string(kKeywordWidth, '-')); }
    void bottom() { boxed(std::string(kInnerWidth, '_')); }

    std::vector<std::string> take() { return std::move(out_); }

private:
    void boxed(const std::string& inner) { plain("//  |" + inner + "|"); }
    std::vector<std::string> out_;
};

// A ready-made line: the commented key line, padded, then its explanation.
std::string ready_made(std::string_view key_line, std::string_view explanation) {
    std::string s(key_line);
    if (s.size() < 40) s.resize(40, ' ');
    else s += "  ";
    return s + std::string(explanation);
}

void ready_made_lines(Table& t) {
    t.plain(ready_made("// missing_pages=ч1,ч2,..чN"_w, "ч* - номер пропущенной страницы"_w));
    t.plain(ready_made("// not_numbered_pages=(ч1,ч2),(.,.)"_w,
                       "после страницы ч1 вставлены ч2 ненумерованных страниц"_w));
    t.plain(ready_made(
        "// shift_mode={(начало1,конец1,способ),(начало2,конец2,способ)...,(началоN,конецN, способ)}"_w,
        "начало и конец интервала и способ: norm, spread или two_page"_w));
    t.plain(ready_made("// shift={(начало1,конец1,сдвиг1),(начало2,конец2,сдвиг2)...,(началоN,конецN, сдвигN)}"_w,
                       "вместе с shift_mode: те же интервалы, но со сдвигом вместо способа"_w));
    t.plain(ready_made("// content_structure=0", "блокирует автоматическое структурирование оглавления"_w));
    t.plain(ready_made("// call_page=onMouseOver", "страница открывается при наведении указателя на ссылку"_w));
    t.plain(ready_made("// vol_equal_bookmarks=yes", "файл bookmarks.htm одинаков для всех томов"_w));
}

void hint_lines(Table& t) {
    t.plain("");
    t.plain("Если таблица ниже выглядит искаженной, выберите в редакторе шрифт courier,"_w);
    t.plain("кодировку cyrillic и размер 10 или прочитайте этот текст программой"_w);
    t.plain("Notepad.exe  или WordPad.exe."_w);
    t.plain("");
}

void key_table(Table& t) {
    t.row("имя параметра"_w, "значение"_w, "комментарий"_w);
    t.rule('_');
    t.wide("Ключ пишется в начале строки (допускается один пробел перед ним), значение - сразу за "
           "знаком =, без пробелов вокруг него. Строки, начинающиеся с // , программа пропускает: "
           "чтобы включить ключ из этого списка, удалите // перед ним."_w);
    t.rule('-');
    t.row("file_name_book_djvu=", "имя файла"_w,
          "имя файла книги DJVU(PDF) с расширением; для многотомника - имя файла первого тома. "
          "Строку записывает программа при подготовке данных. В имени файла не должно быть пробелов, "
          "запятых и других недопустимых символов, а также букв кириллицы"_w);
    t.rule('-');
    t.row("volumes=", "число"_w,
          "количество томов многотомника, от 1 до 20; строка начинается с первой позиции. Пример: "
          "volumes= 3. Без этого ключа книга считается однотомной"_w);
    t.rule('-');
    t.row("probably no pages =", "список"_w,
          "номера страниц, которых, вероятно, нет в файле книги; строку дописывает программа при "
          "создании Interface, ее надо проверить и перенести в missing_pages. Пример строки: "
          "probably no pages = 14, 15, 102"_w);
    t.rule('-');
    t.row("missing_pages=", "{ч1,ч2,..чN }"_w, "ч* - номер пропущенной страницы (ее нет в файле DJVU(PDF)). Пример: missing_pages={15,16,120 } "
          "- страниц 15, 16 и 120 в файле нет; номера следующих за ними страниц программа сдвигает "
          "сама"_w);
    t.row("missing_pages=Том,"_w, "{ч1,ч2,..чN }"_w,
          "для многотомника: Том - римский номер тома от I до XX, например missing_pages=I,{ч1,ч2,..чN }"_w);
    t.rule('-');
    t.row("not_numbered_pages=", "(ч1,ч2),(.,.)"_w,
          "после страницы ч1 вставлены ч2 ненумерованных страниц; для многотомника "
          "not_numbered_pages=I,{(ч1,ч2),(.,.) }. Пример: (12,2),(40,1) - после страницы 12 "
          "две ненумерованные страницы (например, вклейки), после страницы 40 - одна"_w);
    t.rule('-');
    t.wide("Книга сканирована неравномерно (часть страниц файла - развороты, часть - одиночные страницы): "
           "используются два ключа, shift_mode= и shift"_w);
    t.row("shift_mode=", "{(*,*,mode),\n ... ,\n(*,*,mode)}",
          "два числа - начало и конец интервала страниц, в котором действует способ mode: norm, "
          "spread или two_page. norm - страница файла равна странице книги, spread - развороту "
          "книги, two_page - двум страницам книги в порядке нечет - чет"_w,
          15);
    t.row("shift_mode=Том,"_w, "Том,{(*,*,mode)\n...}"_w,
          "для многотомника: Том - римский номер тома от I до XX"_w, 15);
    t.wide("Примеры:"_w);
    t.wide_as_is("shift_mode={(1,28,spread),(29,70,norm ),(71,1000,spread)}");
    t.wide_as_is("shift={(1,28,9),(29,70,-6 ),(71,1000,30)}");
    t.wide("Для многотомника:"_w);
    t.wide_as_is("shift_mode=VII,{(1,28,spread),(29,70,norm ),(71,1000,spread)}");
    t.wide_as_is("shift=VII,{(1,28,9),(29,70,-6 ),(71,1000,30)}");
    t.rule('-');
    t.row("size_of_bookmark_block=", "число"_w,
          "число учитываемых строк указателя в одном блоке закладок, от 25 до 255; по умолчанию 240 "
          "(250, когда указатель - один файл). Чем больше блок, тем меньше закладок верхнего уровня "
          "у указателя"_w);
    t.rule('-');
    t.row("volume_name_list=", "имена файлов"_w, "имена файлов томов через запятую, без пробелов. Пример: T1.djvu,T2.djvu,T3.djvu. "
          "Строку записывает программа при подготовке данных"_w);
    t.rule('-');
    t.row("Link_to_Catalog=", "\"unc\" или\nпусто"_w,
          "ключ (или команда в тексте оглавления) строит ссылку на каталог библиотеки при "
          "генерации bookmarks.htm; unc - путь к файлу каталога в формате DJVU, например "
          "\"Catalog_Library.djvu\" (в папке книги) или \"../Catalog_Library.djvu\" (в папке выше); "
          "при пустом значении программа берет путь \"Catalog_Library.djvu\""_w);
    t.wide_as_is("Пример: Link_to_Catalog=\"../Catalog_Library.djvu\""_w);
    t.row("// Link_to_Catalog", "", "команда в тексте оглавления: ссылка на каталог по умолчанию"_w);
    t.row("// Link_to_Catalog\"unc\"", "", "команда с путем к файлу каталога в кавычках"_w);
    t.rule('-');
    t.row("name_base=", "текст"_w, "сокращенное имя файла документа; из него строятся имена папки интерфейса и файлов "
          "param_, content_ и index_"_w);
    t.row("volume_name_base=", "текст"_w, "сокращенное имя файла документа для многотомника"_w);
    t.rule('-');
    t.row("index_charset=", "eng или rus"_w, "для многотомника или большого файла указателя: eng - английский указатель, rus - "
          "русский, all - оба"_w);
    t.row("index_type=", "set", "указатель - алфавитное множество файлов; для многотомника или большого указателя. Строку "
          "записывает программа при подготовке данных"_w);
    t.row("file_name_index=", "имя файла"_w, "для однотомника, только когда есть файл указателя, например index_opt.txt"_w);
    t.rule('-');
    t.row("displacement=", "число"_w, "смещение номеров страниц; используется только при обработке файла оглавления"_w);
    t.rule('-');
    t.row("spread=", "yes",
          "страница документа - разворот книги; shift = Display_window - K, где K = Print_page/2 "
          "для четного Print_page и K = (Print_page - 1)/2 для нечетного. Пример: Print_page=15, "
          "Display_window=10: K=7, shift=3"_w);
    t.row("miniature_pdf=", "yes",
          "в папке images есть титульная картинка документа PDF, она заменяет экран описания; имя "
          "картинки - имя файла книги, тип задает image"_w);
    t.row("bookmarks=", "1", "генерировать bookmarks.htm для внедрения закладок в книгу (для DJVU - программой "
          "quillary-embed-djvu, для PDF - программой quillary-embed-pdf через файл bookmarks.txt)"_w);
    t.row("two_page=", "yes",
          "на странице документа две страницы книги; формула та же, но K = (Print_page - 1)/2+1 "
          "для нечетного Print_page. Пример: Print_page=15, Display_window=10: K=8, shift=2"_w);
    t.rule('-');
    t.row("shift=", "число или\nсписок"_w, "разность между номером страницы в файле DJVU(PDF) и номером той же страницы в книге: "
          "если странице 1 книги соответствует страница 7 файла, то shift=6. Пример: -5 или "
          "{(0,16,5),(17,791,6)}; список задает сдвиги по интервалам страниц книги"_w,
          17);
    static constexpr std::array<std::string_view, 10> kRoman = {"I", "II", "III", "IV", "V",
                                                                "VI", "VII", "VIII", "IX", "X"};
    for (std::string_view roman : kRoman)
        t.row("shift=" + std::string(roman) + ",", "число/список"_w, std::string("сдвиг для тома "_w) + std::string(roman), 17);
    t.wide("и так далее до shift=XX, (до 20 томов)"_w);
    t.rule('-');
    t.row("font=", "\"Courier New\"", "шрифт страниц интерфейса; без этого ключа - шрифт браузера"_w);
    t.rule('-');
    t.wide("Следующие строки помещаются только в файлы оглавления или указателя:"_w);
    t.row("// <", "тег  html"_w, "строка html-текста, которая переносится в страницу интерфейса без изменений"_w);
    t.row("// displacement=", "число"_w, "смещение номеров страниц следующих строк текста"_w);
    t.row("// absolute_page_number=", "1 или 0"_w, "1 - далее номера страниц файла, 0 - номера книги"_w);
    t.row("// book_bias=", "число"_w, "добавляется к номерам страниц следующих строк; действует до следующей такой команды"_w);
    t.row("// increment_bias=", "число"_w, "увеличивает book_bias на это число для следующих строк текста"_w);
    t.rule('-');
    t.row("^имя файла^"_w, "имя файла"_w,
          "вставляет рисунок в страницу оглавления или указателя; имя без расширения; тип "
          "рисунка jpg по умолчанию или заданный image"_w);
    t.row("image=", "gif или png"_w, "тип рисунков ^имя файла^; по умолчанию image=jpg"_w);
    t.rule('-');
    t.row("content_suppl=", "число"_w,
          "число дополнительных файлов текста оглавления; используется при структурировании оглавления. "
          "Дополнительные тексты подключаются строками {==имя файла==}"_w);
    t.rule('-');
    t.row("Last_number=", "yes",
          "при обработке оглавления номерами страниц считаются только последние числа строки"_w);
    t.row("// Last_number=yes", "", "восстанавливает это соглашение (команда в тексте оглавления или "
          "указателя)"_w);
    t.row("// Last_number=no", "", "блокирует его"_w);
    t.rule('-');
    t.row("#_number=", "yes",
          "номерами страниц считаются только числа, перед которыми стоит # (любые целые "
          "положительные)"_w);
    t.row("// #_number=yes", "", "восстанавливает это соглашение (команда в тексте оглавления или "
          "указателя)"_w);
    t.row("// #_number=no", "", "блокирует его"_w);
    t.rule('-');
    t.row("Locate_doc=", "local/remoute",
          "remoute - интерфейс читает документ на Web-сайте; по умолчанию local - документ на "
          "локальном диске. Для remoute программа создает папку файлов страниц и, если надо, список "
          "файлов для загрузки"_w);
    t.row("Format_doc=", "bundled или\nindirect"_w,
          "bundled - книга из N страниц, один или несколько томов; indirect - набор из N "
          "страниц, один или несколько (multipage в терминах PDF), хранящийся как набор файлов "
          "страниц в отдельной папке"_w);
    t.rule('_');
}

void level_table(Table& t) {
    t.wide("Ключевые слова, перечисленные ниже, программа принимает как равносильные"_w);
    t.wide("следующим номерам уровней структуры оглавления:"_w);
    t.level_rule();
    t.level("Уровень"_w, "Ключевые слова"_w);
    t.level_rule();
    t.level("Уровень 1"_w,
            "'Volume','VOLUME','Том ','ТОМ ','Book ','BOOK ','Книга ','КНИГА ','Словарь ','СЛОВАРЬ ',"
            "'{_Т','}_Т','{_1','}_1'"_w);
    t.level_rule();
    t.level("Уровень 2"_w, "'Part ','PART ','Часть','ЧАСТЬ','Буква','БУКВА','{_Ч','}_Ч','{_2','}_2'"_w);
    t.level_rule();
    t.level("Уровень 3"_w, "'Раздел','РАЗДЕЛ','Section','SECTION','Секция','СЕКЦИЯ','{_С','}_С', ,'{_3','}_3'"_w);
    t.level_rule();
    t.level("Уровень 4"_w,
            "'Глава','ГЛАВА','Chapter','CHAPTER','Сегмент','СЕГМЕНТ','Дополнение','ДОПОЛНЕНИЕ',"
            "'Supplement','SUPPLEMENT','Лекция','ЛЕКЦИЯ','List','LIST','Список','СПИСОК','Lecture',"
            "'LECTURE','{_Г','}_Г', ,'{_4','}_4'"_w);
    t.level_rule();
    t.level("Уровень 5"_w, "'{_П','}_П', '{_5','}_5'"_w);
    t.level_rule();
}

void notes(Table& t) {
    t.wide("Ключевое слово должно быть первым словом строки оглавления. Уровень слова по "
           "умолчанию меняется, если перед ним поставить ключевое слово нужного уровня, лучше "
           "одно из '{_Т','{_Ч','{_С','{_Г','{_П' или '{_1','{_2','{_3','{_4','{_5'."_w);
    t.wide("Пример: строка '{_2 Глава 5. Усилители ....... 120' делает главу 5 разделом второго "
           "уровня."_w);
    t.wide("Блоки уровней можно расставить и вручную, строками // [ и // ] в тексте оглавления."_w);
    t.wide("Ключевые слова '}_Т','}_Ч','}_С','}_Г','}_П' или '}_1' ... '}_5' закрывают блок "
           "своего уровня, а строка '// @' закрывает все открытые блоки."_w);
    t.wide_as_is("");
    t.wide("Дополнения последних версий: ключевые слова {_1 ... (их проще набирать, чем "
           "буквенные), предварительное редактирование текстов оглавления и указателя и "
           "формирование строки книги в каталоге библиотеки. После них программа записывает "
           "в этот файл строки:"_w);
    t.wide_as_is("   form_Line_of_Library=yes  (строка книги в каталоге сформирована)"_w);
    t.wide_as_is("   remove_leadering=yes      (оглавление отредактировано)"_w);
    t.wide_as_is("   convert_string_of_index=yes  (указатель подготовлен)"_w);
    t.wide_as_is("");
    t.wide("Совет 1. Если запуск 'Создание Interface из текущих данных' завершился, не создав ни "
           "одного файла, запустите его снова, включив блокировку предварительной обработки "
           "текстов оглавления и указателя (панель 'Из текущих данных'; там же можно повторить "
           "предварительную обработку)."_w);
    t.wide_as_is("");
    t.wide("Совет 2. Чтобы только отредактировать оглавление, не создавая интерфейс, поместите "
           "в текст оглавления строку комментария // only_edit_text"_w);
    t.wide_as_is("");
    t.wide("Совет 3. В текстах многотомника номер страницы помечается номером тома: I, 12 или "
           "II, 305 (римская цифра, запятая, пробел и номер страницы)."_w);
    t.wide_as_is("");
    t.wide("Совет 4. Если номера страниц книги и файла расходятся не везде одинаково, задайте "
           "shift списком интервалов или перечислите пропущенные и ненумерованные страницы "
           "ключами missing_pages и not_numbered_pages."_w);
    t.bottom();
}

}  // namespace

std::vector<std::string> COMMENT() {
    Table t;
    ready_made_lines(t);
    hint_lines(t);
    t.plain("//                *   *   *   Список управляющих параметров   *   *   * "_w);
    t.plain("//" + std::string(92, ' '));
    t.plain("//  " + std::string(90, '_'));
    key_table(t);
    level_table(t);
    notes(t);
    return t.take();
}

}  // namespace quillary::templates
