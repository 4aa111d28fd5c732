// Job 6, the library catalog: the job's steps, its questions, the kinds and
// names of a catalog, the scope question and the contents file's head.
#include "catalog/catalog_job.hpp"

#include <algorithm>
#include <optional>

#include "catalog/book_list.hpp"
#include "catalog/catalog_closing.hpp"
#include "catalog/catalog_entries.hpp"
#include "catalog/catalog_publish.hpp"
#include "catalog/records.hpp"
#include "catalog/search_page.hpp"
#include "classify/catalog_choice.hpp"
#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "services/print.hpp"
#include "services/tool_records.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

CatalogJob& job() { return state().catalog_job; }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

// A console text in one record, or whole when it is longer than one.
void say(std::string_view line) {
    if (line.size() <= 78) text::say_cut(line);
    else text::say_whole(line);
}

void say_all(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) say(line);
}

// The pause after the folder prompts: the phrase padded to 77 columns.
std::string enter_pause() {
    std::string text = "to continue press \"Enter\"";
    text.resize(77, ' ');
    return text;
}

bool ends_with_no_case(std::string_view text, std::size_t at, std::string_view what) {
    if (at + what.size() > text.size()) return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        const char c = text[at + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != what[i]) return false;
    }
    return true;
}

// ---- console texts of the job --------------------------------------------------

void window_hint() {
    say(" Установите размер DOS-окна, удобный для чтения большого числа строк"_w);
    say(" Сделайте это как обычно с помощью курсова.Высота окна на весь экран !"_w);
    platform::pause("-----Press ENTER to continue ---------");
}

void introduction() {
    say_all({
        " Имеется электронная библиотека, представляющая собой набор пар (файл"_w,
        "книги pdf или djvu и папка htm-интерфейса этой книги). Каталог библиотеки"_w,
        "формируется в виде закладок (bookmarks) файла \"Catalog Library.djvu\","_w,
        "который вместе с файлом \"Catalog Library.pdf\" кладется в папку библиотеки."_w,
    });
    colour(text::kLightCyanOnBlack);
    text::say_empty();
    say_all({
        "Методы формирования каталога библиотеки:"_w,
        " 1) ПРОСТОЙ каталог (s) - каталог всех книг, лежащих в одной папке."_w,
        "    Каждой книге папки (паре: файл книги и папка htm-интерфейса)"_w,
        "    соответствует одна строка каталога. Для небольшой библиотеки"_w,
        "    (до 500 книг) каталог составляется сразу для всей папки."_w,
        "    Для библиотеки, где больше 500 книг, каталог удобнее составлять"_w,
        "    по частям: для каждой тематической группы книг, заданной списком"_w,
        "    папок htm-интерфейса, формируется свой частичный каталог."_w,
        " 2) СЛОЖНЫЙ, или КОРНЕВОЙ, каталог (r) - каталог папки, в подпапках"_w,
        "    которой лежат тематические группы книг (разделы библиотеки)."_w,
        "    Каждый раздел имеет свой собственный каталог, который становится"_w,
        "    ветвью корневого каталога. Корневой каталог содержит строки книг,"_w,
        "    лежащих в самой корневой папке, и строки вызова каталогов ветвей."_w,
        "    Если в корневой папке книг нет, корневой каталог состоит только"_w,
        "    из строк вызова каталогов ветвей."_w,
        " 3) КАТАЛОГ ТЕМАТИЧЕСКОЙ ГРУППЫ КНИГ (b) - каталог папки-ветви, т.е."_w,
        "    раздела библиотеки. Он формируется в папке-ветви так же, как"_w,
        "    простой каталог; корневой каталог ссылается на его файл"_w,
        "    Catalog_Library.pdf в папке-ветви."_w,
        ""_w,
        " Тематическая папка (ветвь) наполняется книгами одним из двух способов:"_w,
        "  - по списку библиографических карточек книг, который составляется"_w,
        "    программами Ormisk, UltraEdit Portable и Velbrant: книги из списка"_w,
        "    вместе с их папками htm-интерфейса копируются в папку раздела;"_w,
        "  - копированием на книжную полку при выполнении функции"_w,
        "    \"Подготовка данных\": файл книги и папка htm-интерфейса попадают"_w,
        "    в папку полки E-BOOKS, указанную в диалоге."_w,
        ""_w,
        " Порядок работы со сложным каталогом:"_w,
        "  1. Сформировать каталоги всех папок-ветвей (вариант b) в каждой ветви."_w,
        "  2. Если каталог расширенный, для каждой ветви программой Sabrelon"_w,
        "     сформировать файл <ветвь>_keywords_without_duplicate_file.txt"_w,
        "     и положить его в корневую папку библиотеки."_w,
        "  3. Сформировать корневой каталог (вариант r) в корневой папке,"_w,
        "     указав список имен папок-ветвей через запятую."_w,
        " Какой каталог создается - простой, сложный или каталог группы книг -"_w,
        "важно знать в данном  случае:"_w,
    });
}

void creation_description() {
    colour(text::kYellowOnBlack);
    say_all({
        "В корневой папке библиотеки:"_w,
        " - файл Catalog_Library.djvu(pdf) - пустой документ, закладки которого"_w,
        "   после выполнения функции \"Создание Interface из архивных данных\""_w,
        "   станут каталогом библиотеки;"_w,
        " - папка htm-интерфейса каталога Catalog_Library (Catalog_Library_p),"_w,
        "   в которой программа создает файлы:"_w,
        "     param_Catalog_Library.txt   - файл параметров каталога;"_w,
        "     content_Catalog_Library.txt - текст каталога в формате оглавления."_w,
        "Строки файла content_Catalog_Library.txt:"_w,
        " - название каталога библиотеки;"_w,
        " - строки вызова краткой справки и файла поиска книг по каталогу;"_w,
        " - для каждой книги одна строка описания книги:"_w,
        "   * Автор(ы),НАЗВАНИЕ КНИГИ,Издатель, год изд., href=\"имя_файла_книги\""_w,
        "Строка описания книги бывает двух видов:"_w,
        " - простая: только строка описания книги со ссылкой на файл книги;"_w,
        " - расширенная: строка описания книги, за которой следуют строки"_w,
        "   ключевых слов, найденных в названии книги, ее оглавлении и"_w,
        "   предметном указателе:"_w,
        "   KEYWORDS: слово1 (t); слово2 (c); слово3 (i);"_w,
    });
    say_all({
        "В расширенном варианте программа проверяет название книги и ее оглавление,"_w,
        "а также, по желанию, ее предметный указатель (Subject Index) на наличие"_w,
        "ключевых слов из файла ключевых слов. Найденные слова записываются в"_w,
        "строки каталога после строки описания книги с отметкой места, где"_w,
        "слово найдено: (t) - в заглавии, (c) - в оглавлении, (i) - в указателе."_w,
        "Файл ключевых слов - текстовый файл, содержащий одну или несколько"_w,
        "строк ключевых слов. Ключевые слова в строке разделены символом \";\","_w,
        "после последнего слова строки также ставится \";\". Например:"_w,
        "   laser;optics;\"lens\";fiber&optics;"_w,
        "Ключевое слово, заключенное в двойные кавычки, должно стоять в тексте"_w,
        "отдельным словом: \"lens\" находит lens, но не находит lenses."_w,
        "Ключевые слова, соединенные символом \"&\", должны встречаться в тексте"_w,
        "все вместе: fiber&optics находит строку, где есть и fiber, и optics."_w,
        "Файлы ключевых слов бывают трех видов: на английском языке, на русском"_w,
        "языке, на английском и русском языках. Программа выбирает английский"_w,
        "или русский список по буквам названия каждой книги."_w,
        "Строка файла может содержать не больше 500 символов, файл - 100 строк."_w,
    });
}

// A 0/1 question read from the answer's first four characters; any other
// number, and an answer that is no number, asks both lines again.
int zero_or_one(std::string_view line1, std::string_view line2, std::string_view what) {
    for (;;) {
        say(line1);
        say(line2);
        const std::optional<int> value = classify::four_character_number(platform::read_console_line(what));
        if (value && (*value == 0 || *value == 1)) return *value;
    }
}

void keyword_questions() {
    colour(text::kLightCyanOnBlack);
    text::say_empty();
    job().keyword_mode = zero_or_one("УКАЖИТЕ тип формата строки, введя одно из чисел:"_w,
                                     "Строка каталога библиотеки с ключевыми словами (1) или без (0) ?"_w,
                                     "режим ключевых слов (1/0)"_w);
    colour(text::kYellowOnBlack);
    if (job().keyword_mode == 1) say(" Принято: Формирование списка ключевых слов для каждой книги."_w);
    else say(" Принято: Только строка описания книги, ключевые слова отсутствуют."_w);
    colour(text::kLightCyanOnBlack);
    if (job().keyword_mode != 1) return;

    classify::FORM_LIST_KEYWORD();
    colour(text::kLightCyanOnBlack);
    job().index_search = zero_or_one("УКАЖИТЕ надо ли искать ключевые слова в Subject Index, введя одно из чисел:"_w,
                                     "Надо просматривать Subject Index (1) или нет (0) ?"_w, "поиск в Subject Index (1/0)"_w);
    colour(text::kYellowOnBlack);
    if (job().index_search == 1) say(" Принято: Поиск ключевых слов в файлах Subject Index."_w);
    else say(" Принято: При поиске ключевых слов файлы  Subject Index пропускаем."_w);
}

// The branch catalog's name entry: the answer is read and not used, since the
// root catalog's branch entries expect every catalog to be "Catalog_Library".
void branch_name_entry() {
    colour(text::kWarningColour);
    say_all({
        " В данном случае выбрана опция формирования каталога в ветви дерева"_w,
        "Поэтому необходимо задать его имя. Допустимая длина имени 50 символов."_w,
        "В имени запрещены пробелы"_w,
        "Рекомендуем взять в качестве имеии каталога имя папки-ветви библиотеки."_w,
    });
    colour(text::kLightCyanOnBlack);
    say(" Введите имя каталога:"_w);
    platform::read_console_line("имя каталога"_w);
    text::print_straight(catalog_name);
}

void folder_prompt() {
    const CatalogKind kind = job().catalog_kind;
    if (kind == CatalogKind::unmarked) return;
    if (kind == CatalogKind::simple) {
        colour(text::kYellowOnBlack);
        text::say_empty();
        colour(text::kLightCyanOnBlack);
        say("Найдите папку, где лежат  файлы библиотеки, подлежащие обработке"_w);
    } else if (kind == CatalogKind::root) {
        colour(text::kLightCyanOnBlack);
        text::say_empty();
        say("Найдите КОРНЕВУЮ ПАПКУ бибоиотеки, где лежат  файлы, подлежащие обработке"_w);
    } else {
        say(" no_keyword ENTRY");
        text::print_straight("yes_no_keyword=" + std::to_string(job().keyword_mode));
        platform::pause("-------SECOND ENTRY ?? -----------");
        colour(text::kYellowOnBlack);
        text::say_empty();
        say("Найдите ПАПКУ-ВЕТВЬ библиотеки, где лежат  файлы, подлежащие обработке"_w);
    }
    say("и укажите на любой файл: pdf, djvu"_w);
    text::say_empty();
    colour(kind == CatalogKind::branch ? text::kLightCyanOnBlack : text::kYellowOnBlack);
    platform::pause(enter_pause());
    if (kind != CatalogKind::simple) colour(text::kYellowOnBlack);
}

// The part's folder list: asked again after a Cancel, for a folder (the
// prompt itself asks again for a name of no file; the list is never created),
// for a list saved as UTF-8 and for a name that gives no part name; false
// after a second Cancel in a row.
bool choose_part_list(PartName& part) {
    for (int cancels = 0;;) {
        const text::ChosenFile chosen = text::GET_NAME_FILE();
        if (chosen.cancelled) {
            if (++cancels == 2) return false;
            say(" Файл не указан. Укажите файл списка папок (повторная отмена - выход)."_w);
            continue;
        }
        cancels = 0;
        if (!platform::is_regular_file(chosen.path)) {
            say(" Это не файл, укажите файл списка папок:"_w);
            text::say_used(chosen.path);
            continue;
        }
        // Its folder names would be read as other letters and found nowhere.
        if (text::saved_as_utf8(chosen.path)) {
            text::say_saved_as_utf8(chosen.path, "файл списка папок"_w);
            say(" Укажите файл списка папок снова, когда он будет сохранен так."_w);
            continue;
        }
        part = part_name_of(chosen.path);
        if (part.refused) {
            say(" У файла нет имени перед .txt, а оно станет именем каталога. Укажите другой файл:"_w);
            text::say_used(chosen.path);
            continue;
        }
        job().part_list_file = chosen.path;
        return true;
    }
}

// ---- a catalog of no book -------------------------------------------------------

// A folder the book loop would take as a book's: not the catalog's own nor
// one marked "@", holding the book's parameter file param_<folder>.txt.
bool is_book_folder(const std::string& library, std::string_view name) {
    if (skipped_record(name)) return false;
    const std::string folder = platform::in_folder(library, name);
    return platform::is_directory(folder) &&
           platform::is_regular_file(platform::in_folder(folder, "param_" + std::string(name) + ".txt"));
}

// The lines of why, a path (one that begins with two blanks) on a line of
// its own however long, then what was written.
[[noreturn]] void refuse_catalog_of_no_book(std::initializer_list<std::string_view> why, std::string_view unchanged) {
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    for (std::string_view line : why) {
        if (line.starts_with("  ")) text::print_line(line);
        else text::say_used(line);
    }
    text::say_used(unchanged);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

// A library folder that holds no book folder makes no catalog.
void refuse_folder_without_books(const std::string& library, std::string_view written) {
    for (const std::string& folder : platform::list_folder(library))
        if (is_book_folder(library, folder)) return;
    const std::string path = services::cat("  ", platform::absolute_path(library));
    refuse_catalog_of_no_book({" В этой папке нет ни одной книги - ни одной папки htm-интерфейса книги"_w,
                               " с ее файлом параметров param_<имя папки>.txt:"_w, path,
                               " Каталог без книг не составляется. Укажите любой файл в папке библиотеки,"_w,
                               " где лежат файлы книг и папки их htm-интерфейса. Каталог папки, в которой"_w,
                               " лежат только папки-ветви с книгами, - сложный (ответ r)."_w},
                              written);
}

// A catalog of no book is not made, and nothing is written: the folder of
// the file picked is a folder the job makes itself (a file of
// Catalog_Library picked), or, but for a root catalog whose branches may hold
// every book, a folder that holds no book folder.
void refuse_library_without_books(const std::string& library) {
    const std::string absolute = platform::absolute_path(library);
    const std::string name = platform::name_of(absolute);
    if (name.find("Catalog_Library") != std::string::npos || name.find("Quick_Reference") != std::string::npos) {
        const std::string own = services::cat(" Папка "_w, name, " - папка, которую задание делает само"_w);
        const std::string where = services::cat("  ", platform::folder_of(absolute));
        const std::string path = services::cat("  ", absolute);
        refuse_catalog_of_no_book({own, " для каталога, а не папка библиотеки: книг в ней нет, и каталог"_w,
                                   " в ней не составляется:"_w, path,
                                   " Укажите любой файл в папке библиотеки, где лежат файлы книг и папки"_w,
                                   " их htm-интерфейса, - например, в папке над ней:"_w, where},
                                  " Ничего не записано."_w);
    }
    // A simple catalog may be asked for as an empty base catalog, which holds
    // no book by design: its folder is judged after the scope question.
    if (job().catalog_kind == CatalogKind::root || job().catalog_kind == CatalogKind::simple) return;
    refuse_folder_without_books(library, " Ничего не записано."_w);
}

// A part whose folder list names no book folder of the library makes no
// catalog either; the listing of the library's folders is written by then.
void refuse_part_without_books(const std::string& library) {
    TextRecords list(job().part_list_file);
    for (std::string record; list.next(record);) {
        while (!record.empty() && record.back() == '\r') record.pop_back();
        if (is_book_folder(library, record)) return;
    }
    const std::string list_path = services::cat("  ", platform::absolute_path(job().part_list_file));
    const std::string path = services::cat("  ", platform::absolute_path(library));
    refuse_catalog_of_no_book({" В списке папок нет ни одной папки книги этой библиотеки - папки"_w,
                               " htm-интерфейса с файлом параметров param_<имя папки>.txt:"_w, list_path,
                               " Каталог без книг не составляется. Впишите в список имена папок книг"_w,
                               " из папки библиотеки:"_w, path},
                              " Записан только список папок библиотеки Folder_Library.txt."_w);
}

void report_current_folder() {
    const std::string here = platform::current_dir();
    text::print_straight("Current directory is: ");
    if (here.empty()) {
        text::print_straight("Failed to get current directory");
        return;
    }
    text::say_used(here.substr(0, 50));
}

// The contents text and the search page with every entry;
// the page and Processed_folder.txt take their names only when complete.
void write_catalog() {
    CatalogJob& j = job();
    set_search_page_names();
    platform::OutputFile processed("Processed_folder.txt");
    platform::OutputFile page(j.search_page_htm);
    search_page_head(page);
    write_catalog_head();

    CatalogRun run{page, processed};
    catalog_book_entries(run);
    if (j.catalog_kind == CatalogKind::root) catalog_branch_entries(run);

    search_page_tail(page);
    end_catalog_contents();
    page.close();
    processed.close();
}

}  // namespace

// ---- kinds, names and scope ----------------------------------------------------

CatalogKind catalog_kind_of(std::string_view answer) {
    switch (answer.empty() ? ' ' : answer.front()) {
        case 's': case 'S': return CatalogKind::simple;
        case 'r': case 'R': return CatalogKind::root;
        case 'b': case 'B': return CatalogKind::branch;
        default: return CatalogKind::unmarked;
    }
}

void set_catalog_title_lines() {
    CatalogJob& j = job();
    if (j.catalog_kind == CatalogKind::branch) {
        j.catalog_title_line = "<h4>" + std::string(catalog_name) + "</h4>";
        j.catalog_compiler_line = "<h5>Каталог раздела </h5>"_w;
    } else {
        j.catalog_title_line = "<h4>Название библиотеки</h4>"_w;
        j.catalog_compiler_line = "<h5>   составитель     </h5>"_w;
    }
}

void set_contents_names() {
    CatalogJob& j = job();
    const std::string tail = j.keyword_mode == 1 ? "_keyword.txt" : ".txt";
    j.catalog_contents_name = "content_" + std::string(catalog_name) + tail;
    j.catalog_contents_name_p = "content_" + std::string(catalog_name) + "_p" + tail;
}

void set_search_page_names() {
    CatalogJob& j = job();
    switch (j.catalog_kind) {
        case CatalogKind::simple:
            j.search_page_name = std::string(text::used(classify::state().catalog_part.name)) + "_catalog._Search_for_books";
            break;
        case CatalogKind::branch: j.search_page_name = "Branch_catalog._Search_for_books"; break;
        default: j.search_page_name = "Root_catalog._Search_for_books"; break;
    }
    j.search_page_htm = j.search_page_name + ".htm";
    j.search_page_doc = j.search_page_name + ".doc";
}

PartName part_name_of(std::string_view list_path) {
    const std::string name = platform::name_of(list_path);
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (!ends_with_no_case(name, at, ".txt")) continue;
        if (at == 0) return {"", true};
        return {name.substr(0, at), false};
    }
    return {name, name.empty()};
}

bool skipped_record(std::string_view record) {
    return record.find("Quick_Reference") != std::string_view::npos ||
           record.find("Catalog_Library") != std::string_view::npos || record.starts_with('@') ||
           text::used_length(record) == 0;
}

void OPEN_ALL_OR_PART_LYBRARY() {
    classify::CatalogPart& part = classify::state().catalog_part;
    text::say_empty();
    text::say_empty();
    colour(text::kLightGreenOnBlack);
    say_all({
        "Можно формировать каталог сразу для всей библиотеки или формиовать его"_w,
        "по частям: для каждой тематической группы книг отдельно. Группа книг"_w,
        "задается текстовым файлом - списком папок htm-интерфейса книг этой"_w,
        "группы (по одному имени папки в строке)."_w,
        "Частичные каталоги потом можно объединить в один каталог программой"_w,
        "Cardwen."_w,
        "Формирование большого каталога (больше 500 книг) по частям особенно"_w,
        "выгодно для расширенного каталога, с ключевыми словами: для каждой"_w,
        "группы книг используется свой, меньший, файл ключевых слов, и поиск"_w,
        "ключевых слов в названиях, оглавлениях и предметных указателях книг"_w,
        "идет намного быстрее."_w,
        "Список папок группы составляется программами Ormisk, UltraEdit Portable"_w,
        "и Tusovar: Ormisk составляет список папок библиотеки, в UltraEdit"_w,
        "Portable из него выбираются строки нужной группы, Tusovar проверяет,"_w,
        "что все папки списка есть в библиотеке."_w,
        "Можно также составить пустой базовый каталог (без книг), к которому"_w,
        "потом присоединяются частичные каталоги. Файл Folder_Library.txt"_w,
        "содержит список всех папок библиотеки и годится как образец списка."_w,
    });
    colour(text::kLightCyanOnBlack);
    say(" Каталог составляется для всей библиотеки ( all) или ее части (part) ?"_w);
    say(" ОТВЕТ одна из букв:  a(ll) или p(art) ?"_w);
    const std::string answer = platform::read_console_line("ответ a(ll)/p(art)"_w);
    const char scope = answer.empty() ? ' ' : answer.front();
    part.flag = 0;
    job().catalog_empty = 0;
    if (scope == 'a') {
        for (;;) {
            say(" Какой создается каталог: ?"_w);
            say("Нормальный n(normal) или базовй для создания каталога по частям e(mpty)- n/e ?"_w);
            const std::string kind = platform::read_console_line("ответ n(ormal)/e(mpty)"_w);
            const char c = kind.empty() ? ' ' : kind.front();
            if (c == 'n' || c == 'e') {
                job().catalog_empty = c == 'e' ? 1 : 0;
                return;
            }
        }
    }
    if (scope != 'p') return;

    part.flag = 1;
    colour(text::kYellowOnBlack);
    say_all({
        "  При  объединении нескольких различных(по тематике) каталогов, возникает"_w,
        "необходимость различать их файлы. Поэтому частичному каталогу нужно"_w,
        "имя длиной не больше 50 символов. Лучше всего, если это имя темы"_w,
        "группы книг, например: Лазеры, Оптика, Акустика."_w,
        "Имя частичного каталога берется из имени текстового файла, который"_w,
        "содержит список папок htm-интерфейса книг группы: имя файла без .txt"_w,
        "становится префиксом имени каталога и файла поиска книг."_w,
        "Этот текстовый файл должен лежать в папке библиотеки, длина его имени"_w,
        "не больше 50 символов. В каждой строке файла - имя одной папки"_w,
        "htm-интерфейса; строки, начинающиеся символом \"@\", и пустые строки"_w,
        "пропускаются."_w,
    });
    text::say_empty();
    say_all({
        " ЕЩЕ РАЗ напоминаем,что файл, содержащий список папок, должен НАХОДИТСЯ В БИБЛИОТЕКЕ"_w,
        " (в той же папке, где лежат файлы книг и папки их htm-интерфейса)."_w,
        " Если такого файла еще нет, ответьте n и подготовьте его."_w,
    });
    platform::pause("----check the availability of the said text file---");
    for (;;) {
        colour(text::kLightCyanOnBlack);
        say("Файл, содержащий список папок htm-интерфейса есть y(yes) или нет n(o) - y/n"_w);
        colour(text::kYellowOnBlack);
        const std::string have = platform::read_console_line("ответ y/n"_w);
        const char c = have.empty() ? ' ' : have.front();
        if (c == 'y') break;
        if (c == 'n') {
            say(" из-за отсутствия искомого файла, останов программы."_w);
            platform::pause("------stop-------");
            throw platform::Stop{platform::ExitStatus::ok};
        }
    }
    colour(text::kLightCyanOnBlack);
    say("Выберите Имя файла - частичного списка папок htm-интерфейса описания книг' - *.txt,"_w);
    colour(text::kNormalColour);
    say(" Внимание: Это имя файла будет префиксом имени каталога."_w);
    platform::pause(" press \"Enter\" ");

    PartName chosen;
    if (!choose_part_list(chosen)) {
        say(" Файл списка папок не указан: каталог не составляется."_w);
        throw platform::Stop{platform::ExitStatus::ok};
    }
    std::string name = chosen.name;
    text::say_used("name_catalog=" + name);
    platform::pause("----xxxxx------------");
    if (name.size() > 50) {
        colour(text::kLightCyanOnBlack);
        say("Длина имени частичного списка папок htm-интерфейса описания книг больше 50'"_w);
        say("Переименование файла и продолжение работы. Пауза"_w);
        platform::pause("------Rename-------------");
        colour(text::kNormalColour);
        name.resize(50);
    }
    part.name = std::string(text::used(name));
    colour(text::kYellowOnBlack);
}

// ---- the contents file ----------------------------------------------------------

std::string search_call_line() {
    const CatalogJob& j = job();
    const bool whole = j.catalog_kind == CatalogKind::unmarked ||
                       (j.catalog_kind == CatalogKind::simple && classify::state().catalog_part.flag == 0);
    if (whole) return std::string("*---  Поиск книг по каталогу. href='"_w) + j.search_page_doc + "'";
    return std::string("*---  Поиск книг в папке этого раздела.  href='"_w) + j.search_page_doc + "'";
}

void write_catalog_head() {
    CatalogJob& j = job();
    const bool branch = j.catalog_kind == CatalogKind::branch;
    std::vector<std::string>& lines = j.catalog_contents;
    lines.clear();
    lines.emplace_back(text::used(j.catalog_title_line));
    lines.emplace_back(text::used(j.catalog_compiler_line));
    // The creation line keeps its field: 36 characters and five blanks.
    std::string date = j.catalog_date_line;
    date.resize(41, ' ');
    lines.push_back(date);
    lines.emplace_back("*");
    if (!branch) lines.emplace_back("*---  Краткая справка href='Quick_Reference/help_library.htm'"_w);
    lines.push_back(search_call_line());
    if (!branch)
        lines.emplace_back(
            "*---  Поиск информации по всем оглавлениям и предметным указателям. href='Quick_Reference/Run_search.exe'"_w);
    lines.emplace_back("*");
    lines.emplace_back("<h4>TABLE OF CONTENTS</h4>  ");
}

void end_catalog_contents() { job().catalog_contents.emplace_back("// @"); }

// ---- the job ----------------------------------------------------------------------

void FORMING_LIBRARY_CATALOG() {
    CatalogJob& j = job();
    // Start values.
    classify::state().catalog_part = {0, "Library"};
    classify::ClassifyState& keywords = classify::state();
    keywords.entrance_flags.entrance_catalog = true;
    keywords.keyword_table.working_list = {};
    keywords.keyword_hits = {};

    // Console, date line, paths.
    colour(text::kYellowOnBlack);
    text::CONSOLE_SIZE(5000, 180);
    j.catalog_date_line = DATE_XO();
    LIBRATY_CATALOG();

    window_hint();
    introduction();

    // The kind.
    colour(text::kNormalColour);
    say("Создаваемый каталог простой, сложный, каталог тематической группы книг: ? "_w);
    say("простой - s(imple), сложный - r(oot), группы книг -b(ranch)    -  s/r/b ? "_w);
    j.catalog_kind = catalog_kind_of(platform::read_console_line("ответ s/r/b"_w));
    colour(text::kWarningColour);
    if (j.catalog_kind == CatalogKind::branch) branch_name_entry();
    set_catalog_title_lines();

    creation_description();
    keyword_questions();
    set_contents_names();

    // The library folder and its folder list.
    folder_prompt();
    std::optional<std::string> library = choose_library_folder(" Файл не указан: каталог не составляется."_w);
    if (!library) return;
    refuse_library_without_books(*library);
    check_catalog_folders();
    check_program_folder();
    // The embedding scripts of the catalog name the companions; djvused
    // checks the catalog documents.
    services::refuse_unstartable_tools(
        {services::Tool::embedbookmarks, services::Tool::jpdfbookmarkse, services::Tool::djvused});
    colour(text::kLightCyanOnBlack);
    platform::pause(enter_pause());
    colour(text::kYellowOnBlack);
    j.library_folder = std::move(*library);
    platform::write_file("Folder_Library.txt", platform::join_records(library_folders(".")));

    // The scope. A part list chosen in another folder makes that
    // folder current; the copies and the catalog belong to the library.
    if (j.catalog_kind == CatalogKind::simple) OPEN_ALL_OR_PART_LYBRARY();
    if (classify::state().catalog_part.flag == 1) refuse_part_without_books(j.library_folder);
    else if (j.catalog_kind == CatalogKind::simple && j.catalog_empty == 0)
        refuse_folder_without_books(j.library_folder, " Записан только список папок библиотеки Folder_Library.txt."_w);
    platform::change_dir(j.library_folder);

    // The catalog documents, Quick_Reference and the two icons.
    place_reader_aids();
    report_current_folder();
    write_catalog();

    catalog_closing_steps(platform::join_records(j.catalog_contents));
    search_document_step();
    result_protocol();
    classification_offers();
    final_instructions();
}

}  // namespace quillary::catalog
