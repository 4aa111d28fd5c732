// The last steps of the catalog job: the search page opened in the word
// processor (to be saved as the search document), the result protocol, the
// offers of the two classifications, the editing reminder and the
// instructions for finishing the catalog with job 3.
#include "catalog/catalog_closing.hpp"

#include <array>

#include "catalog/book_list.hpp"
#include "catalog/catalog_publish.hpp"
#include "catalog/publish_detail.hpp"
#include "classify/topic_job.hpp"
#include "classify/year_job.hpp"
#include "classify/state.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::catalog {

using namespace quillary::literals;
using services::cat;

namespace {

constexpr std::string_view kWordRecord = "Path_to_word_processor.dat";
constexpr std::string_view kEndPath = " end_Path";

// Word processors that can save a page as a document, in the order tried.
constexpr std::array<std::string_view, 4> kWordProcessors = {"lowriter", "libreoffice", "soffice", "abiword"};

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

// LibreOffice's programs open an .htm file in its web view unless told to
// take it as a text document, which is what saves as .doc.
bool libreoffice_program(std::string_view program) {
    const std::string name = platform::name_of(program);
    return name == "lowriter" || name == "soffice" || name.starts_with("libreoffice");
}

// A y/n question asked until the answer's first character is "y" or "n".
bool yes(std::string_view question) {
    for (;;) {
        text::say_used(question);
        const std::string answer = platform::read_console_line(question);
        if (answer.starts_with('y')) return true;
        if (answer.starts_with('n')) return false;
    }
}

// The classification's catalog names, from the PDF folder's contents file:
// the class catalog of "X.txt" is "X.class.txt", its year catalog
// "X.class.year.txt".
std::string pdf_contents_stem() {
    const std::string name = pdf_contents_name();
    return name.ends_with(".txt") ? name.substr(0, name.size() - 4) : name;
}

std::string word_record_path() { return platform::in_folder(services::state().program_dir, kWordRecord); }

// What the record gives: the program it names, or that it is damaged (no
// " end_Path" after a path); neither when there is none to be had, and the
// record is then written.
struct WordRecord {
    bool damaged = false;
    std::string program;
};
WordRecord read_word_record() {
    text::refuse_utf8_text(word_record_path(), "файл записи пути к программе"_w);
    const auto lines = platform::try_read_lines(word_record_path());
    if (!lines) return {};
    const std::string line = lines->empty() ? std::string() : lines->front();
    const std::size_t marker = line.find(kEndPath);
    if (marker == std::string::npos && text::used_length(line) != 0) return {true, {}};
    return {false, services::program_path(line.substr(0, marker == std::string::npos ? 0 : marker))};
}

}  // namespace

void check_program_folder() {
    const WordRecord r = read_word_record();
    if (r.damaged || !r.program.empty()) return;
    const std::string& program_dir = services::state().program_dir;
    const std::string folder = program_dir.empty() ? platform::current_dir() : program_dir;
    if (const int error = platform::folder_write_error(folder); error != 0)
        refuse_library_folder("Папка программы"_w, folder, error,
                              cat(" В нее записывается "_w, kWordRecord,
                                  " - путь к текстовому процессору для страницы поиска книг."_w));
}

WordProcessor WIND_7_OR_10_XP() {
    const std::string record = word_record_path();
    const WordRecord r = read_word_record();
    if (r.damaged) {
        text::say_used(" Запись пути к текстовому процессору затерта (нет \" end_Path\"), он не запускается:"_w);
        text::print_line(record);
        return {};
    }
    if (!r.program.empty()) return {1, r.program};
    std::string program;
    for (const std::string_view name : kWordProcessors) {
        program = platform::find_on_path(std::string(name));
        if (!program.empty()) break;
    }
    const bool found = !program.empty();
    if (!found) program = "xdg-open";
    // Said once the record is written: a write that fails ends the run first.
    services::WRITE_PATH(record, "\"" + program + "\" end_Path ");
    if (!found) {
        text::print_line(cat(kWordRecord, ": текстовый процессор (lowriter, libreoffice, soffice, abiword) не найден, "
                                 "записан xdg-open"_w));
    } else {
        text::print_line(cat(kWordRecord, ": найдена программа "_w, program));
    }
    return {1, program};
}

void search_document_step() {
    const WordProcessor word = WIND_7_OR_10_XP();
    colour(text::kLightCyanOnBlack);
    text::say_empty();
    text::say_cut("ПРОЦЕДУРА ПРЕОБРАЗОВАНИЯ ФАЙЛА HTM, ИМЕЮЩЕГО ССЫЛКИ НА КАРИНКИ, В ФАЙЛ DOC:"_w);
    text::say_cut("Картинки должны быть внедрены в файл doc для их надежного отображения."_w);
    text::say_cut("Для этого необходимо файл htm преобразовать в файл doc."_w);
    text::say_cut("Сейчас откроется файл Search...htm в программе WORD."_w);
    text::say_cut("ЗАДАЧА: 1)сохранить этот файл в формате .doc "_w);
    text::say_cut("        2)закрыть файл .doc "_w);
    colour(text::kLightGreenOnBlack);
    platform::pause("--then run the program WORD . -> Enter----");

    if (word.word_found == 1) {
        std::vector<std::string> argv = {word.program};
        if (libreoffice_program(word.program)) argv.push_back("--infilter=HTML (StarWriter)");
        argv.push_back(job_search_page_file());
        platform::RunOptions options;
        options.working_dir = job_library_folder();
        options.ends_with_the_run = false;  // the user saves the document in it
        const platform::ProcessResult run = platform::run_program(argv, options);
        if (!run.started) {
            text::say_used(" Не удалось запустить текстовый процессор:"_w);
            text::print_line(word.program);
            if (const auto u = services::unstartable_program(word_record_path())) services::say_unstartable(*u);
        } else if (run.exit_status != 0) {
            text::say_used(cat(" Текстовый процессор завершился с ошибкой (код "_w, std::to_string(run.exit_status), "):"));
            text::print_line(word.program);
        }
    }

    text::say_empty();
    colour(text::kYellowOnBlack);
    platform::pause("----End Save Search_for_books_in_the_library_catalog.doc-----------");
    for (int k = 0; k < 4; ++k) text::say_empty();
    colour(text::kLightCyanOnBlack);
}

void result_protocol() {
    const bool branch = job_kind() == CatalogKind::branch;
    const bool keywords = job_keyword_mode() == 1;
    const std::string page = job_search_page_file();
    const auto line = [](std::string_view text) { text::say_used(text); };

    line("РЕЗУЛЬТАТ РАБОТЫ ПРОГРАММЫ:"_w);
    text::say_empty();
    line(cat(branch ? "В  папке "_w : "В корневой папке "_w, job_library_folder(), ":"));
    // The page is named as written (the table's fixed name was another file's).
    line(cat("  1)  создан файл "_w, page, branch ? "" : ";"));
    if (!branch) line("  2)  созданa папка  Quick_Reference;"_w);
    line("  3)  создан файл Catalog_Library;"_w);
    line("  4)  создана папка Catalog_Library;"_w);
    line("          В эту папку записаны созданные файлы:"_w);
    line("        1. файл param_Catalog_Library.txt;"_w);
    line(keywords ? "        2.  файл content_Catalog_Library_keyword.txt ;"_w
                  : "        2. файл content_Catalog_Library.txt и записан в Catalog_Library;"_w);
    line(keywords ? "           В  файле  content_Catalog_Library_keyword.txt сформированы строки:"_w
                  : "           В  файле  content_Catalog_Library.txt сформированы строки:"_w);
    line(branch ? "         a) названия каталога раздела библиотеки "_w : "         a) названия каталога библиотеки "_w);
    if (!branch) {
        line("         b) вызова Краткая справка         - help_library.htm"_w);
        line("         c) вызова Поиск книг по каталогу и информации по всей библиотеке "_w);
    }
    line("         d) вызова Поиск книг по каталогу - (файл .htm)  "_w);
    if (!branch) line("         e) вызова Поиск ключевых слов    - Search and Replace.exe"_w);
    line(branch ? "         f) описания книг и ссылок на книги, расположенные в папке раздела."_w
                : "         f) описания книг и ссылок на книги, расположенные в корневой папке."_w);
    line(keywords ? "Таким образом, в content_Catalog_Library_keyword.txt сформирован текст каталога библиотеки."_w
                  : "Таким образом, в content_Catalog_Library.txt сформирован текст каталога библиотеки."_w);
}

void classification_offers() {
    text::say_empty();
    colour(text::kYellowOnBlack);
    // One text that the console printer breaks every 78 characters.
    const std::string_view advice =
        " Чтобы сделать каталог более наглядным, необходимо строки вызова книг структу-"
        "рировать по темам: вставить в текст каталога заголовки рубрик иерархического  "
        "классификатора, пронумерованные так же, как заголовки оглавления книги (рим-  "
        "ские и арабские цифры, индексы вида 1.2.3), и разместить под каждой рубрикой  "
        "строки книг этой темы.  Рекомендуем функцию 'Классификация строк каталога'."_w;
    text::TYPE_OEM(advice, static_cast<int>(advice.size()));
    text::say_empty();
    colour(text::kLightCyanOnBlack);
    if (yes(" Надо ли сейчас приступить к классификации строк каталога - y(es)/n(o)?"_w))
        classify::CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();

    colour(text::kLightGreenOnBlack);
    text::say_cut("Часто читателю наиболее интересны  книги,изданные в последнее время."_w);
    text::say_cut("В тематических разделах книги можна ранжировать по времени их издания. "_w);
    text::say_used("Для этой цели предназначена функия year_classification_of_string_library_catalog."_w);
    colour(text::kYellowOnBlack);
    text::say_cut(" Так как сейчас была выполнена тематическая классификация строк каталога,"_w);
    text::say_cut(" то функионально возможна опция ранжирования книг по времени их издания. "_w);
    colour(text::kLightCyanOnBlack);
    text::say_empty();
    if (yes(" Ранжировать ли книги по времени их издания. - y(es)/n(o)?"_w))
        classify::YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();
}

void final_instructions() {
    const classify::ClassifyState& c = classify::state();
    const bool topic = c.entrance_flags.entrance_classification;
    const bool year = c.entrance_flags.entrance_year;
    colour(text::kLightGreenOnBlack);
    text::say_empty();
    text::say_cut(" Конечно, еще надо отредактировать соответствующим образом строки, касающиеся  "_w, 79);
    text::say_cut(" названия библиотеки, авторства и прочие оформления"_w);
    colour(text::kLightCyanOnBlack);
    text::say_empty();
    // The file to edit next, as the classifications name their catalogs.
    const std::string stem = pdf_contents_stem();
    const auto edit = [&](std::string_view suffix) {
        text::say_used(cat("Выполните нужное редактирование "_w, stem, suffix));
    };
    if (topic && year) edit(".class.year.txt ");
    if (topic && !year) edit(".class.txt ");
    if (!topic && !year) edit(".txt ");
    if (year && c.class_position == 0) edit(".year.txt ");

    colour(text::kLightRedOnLightGreen);
    const bool branch = job_kind() == CatalogKind::branch;
    text::say_used(branch ? "После завершения программы Quillary необходим:"_w
                          : " После завершения программы Quillary необходимо:"_w);
    text::say_used("1. Запуск еще раз Quillary с функцией \"Создание Interface из архивных данных\""_w);
    text::say_used("   без опции \"Данные скорректированы и настроеныю Внедрение Bookmarks\""_w);
    text::say_used("   При выполнении программы выбрать нужный файл Content_Catalog_Library...,"_w);
    text::say_used("   если их несколько."_w);
    text::say_used("2. Удалить файл Catalog_Library.pdf"_w);
    text::say_used("3. файл  Catalog_Library.new.pdf переименовать в Catalog_Library.pdf"_w);
    if (branch) {
        text::say_used("4. Папку <имя_папки>, где расположена папка Catalog_Library_p, надо"_w);
        text::say_used("   перенести в корневую папку библиотеки."_w);
        text::say_used("5. При формировании корневого каталога библиотеки это <имя_папки> надо"_w);
        text::say_used("   внести в список имен ветвей каталога для того, что в каталоге"_w);
        text::say_used("   была сформирована строка обращения к настоящему каталогу:"_w);
        text::say_used("   * Каталог раздела <xxxx> href=\"<xxxx>/Catalog_Library.pdf\""_w);
    }
    platform::pause("-----EXIT-------");
}

}  // namespace quillary::catalog
