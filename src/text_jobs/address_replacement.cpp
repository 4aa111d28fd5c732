// Job 4: replacing a book's relative page addresses ('1-15', page 15 of
// section 1) by global page numbers through a replacement table. Dialog 118
// chooses between making a table from the book's layout and applying one to a
// file or to a folder's files; every run of the job ends the program.
#include "text_jobs/address_replacement.hpp"

#include <algorithm>

#include "dialogs/routines.hpp"
#include "dialogs/fields.hpp"
#include "services/state.hpp"
#include "text/colours.hpp"
#include "text_jobs/detail.hpp"
#include "text_jobs/state.hpp"
#include "text_jobs/text_job_files.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::text_jobs {

using namespace quillary::literals;

namespace {

constexpr std::string_view kLogName = "Log_Replace.txt";

[[noreturn]] void end_run() { throw platform::Stop{platform::ExitStatus::ok}; }

std::string output_folder() {
    const TextJobsState& st = state();
    if (st.replace_output_ready) return st.replace_output_folder;
    return platform::in_folder(platform::current_dir(), "REPLACE");
}

// A table that can replace nothing (an empty file, a parameter file or a
// note picked by mistake) ends the run before anything is written: every
// text would come out unchanged under a "Файл обработан".
void refuse_table_without_entries(std::string_view path, const std::vector<std::string>& lines) {
    const bool any_entry = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        const ReplaceEntry e = parse_replace_entry(l);
        return e.has_separator && text::used_length(e.mask) > 0;
    });
    if (any_entry) return;
    const bool empty =
        std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return text::used_length(l) == 0; });
    detail::colour(text::kLightMagentaOnYellowHigh);
    text::say_used(std::string(" Файл таблицы замен "_w) + platform::absolute_path(path) + ":");
    text::say_used(empty ? " файл пуст: в нем нет ни одной строки замены."_w
                         : " в нем нет ни одной строки замены (текст маски, символ & и текст замены)."_w);
    text::say_used(" Строка замены: <Текст_маска>&<Текст_замены>, например: 1-15&22"_w);
    text::say_used(" Замены не выполнены, результаты не созданы. Работа программы завершена."_w);
    detail::colour(text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

void progress(int read, int count) {
    const int step = count / 10;
    if (step == 0 || read % step != 0) return;
    const int m = read / step;
    if (m >= 1 && m <= 10) detail::straight(detail::fmt(m * 10, 3) + "  %");
}

}  // namespace

void LOAD_ARRAY_TEXT(const ReplaceTable& table, std::string_view name, bool in_words) {
    TextJobsState& st = state();
    const std::string here = platform::current_dir();
    // Read before anything is made: a text that cannot be read leaves no
    // output folder and no log behind.
    const std::vector<std::string> records = read_text_records(platform::in_folder(here, name));
    const bool first = !st.replace_output_ready;
    std::optional<NewOutputFolder> made;
    if (first) {
        st.replace_output_folder = platform::in_folder(here, "REPLACE");
        made.emplace(st.replace_output_folder);
    }
    // The log is started by the run's first file and keeps every file's
    // messages; each file's part is put in place with its result.
    platform::OutputFile log(platform::in_folder(here, kLogName), !first);
    log.write_record(" File: " + std::string(name));
    platform::FileRewrite out(platform::in_folder(st.replace_output_folder, name));

    // The entries without "&" are logged for every processed line; found once
    // here, so that no line walks the whole table.
    std::vector<const ReplaceEntry*> no_separator;
    for (const ReplaceEntry& e : table.entries())
        if (!e.has_separator) no_separator.push_back(&e);

    const int count = static_cast<int>(records.size());
    int read = 0;
    for (const std::string& record : records) {
        ++read;
        if (detail::holds(record, "<") || detail::holds(record, "// ") || text::used_length(record) <= 1) {
            out.write_record(record);
            continue;
        }
        for (const ReplaceEntry* e : no_separator) {
            log.write_record(" In next Line no SEPARATORA :");
            log.write_record(e->text);
        }
        out.write_record(table.apply(record, in_words));
        if (!st.progress_heading_shown) {
            detail::type(" ");
            detail::type("Выполнено:"_w);
            st.progress_heading_shown = true;
        }
        progress(read, count);
    }
    out.commit();
    log.close();
    if (made) made->keep();
    st.replace_output_ready = true;
}

void REPLACE_ON_TABLE() {
    const services::ReplaceAddressing& r = services::state().replace_addressing;
    detail::type(" ");
    detail::type(" Программа читает строку текста, просматривает таблицу замен и "_w);
    detail::type(" Текст_маска заменяет на Текст_замены. Синтаксис  строки таблицы замен :  "_w);
    detail::type("   <Текст_маска> <символ &> <Текст_замены>"_w);
    detail::type(" Программа работает медленно, так для каждой строки просматривает всю таблицу."_w);
    detail::type("Внимание: Предполагается,что в исследуемой строке Текст_маска окаймлен с двух "_w);
    detail::type("         ограничителей : < ><,><;> "_w);
    detail::type("Это для того,чтобы различать тексты масок типа '1-5','11-5','1-55'."_w);
    detail::type(" ");
    // The example table and text lie in the program's data folder.
    text::say_whole(std::string("В папке "_w) + platform::in_folder(platform::program_data_dir(), "examples") +
               std::string(" пример для замены текста  из СПРАВОЧНИКа ПО МАТЕМАТИКЕ,  Л.Сорвин,Н.Сорвин"_w));
    detail::type(" ");

    detail::type("Select File Таблицу замен,type : *.txt ,max records=50 byte!"_w);
    detail::type(" Число строк не более 5000!"_w);
    platform::pause("Press ENTER to continue");
    const std::string table_path = choose_file();
    text::refuse_unless_text(table_path, "файл таблицы замен"_w);
    std::vector<std::string> lines = read_text_records(table_path);

    detail::type(" ");
    detail::type("Первые 10 строк файла 'Таблицы замен':"_w);
    detail::type(" ");
    for (std::size_t i = 0; i < lines.size() && i < 10; ++i) text::say_whole(lines[i]);
    refuse_table_without_entries(table_path, lines);

    for (const std::string_view l :
         {" При замене относительной адресации на глобальную, например,"_w,
          " относительного  адреса 1-15 на глобальный адрес 22, удобно,"_w,
          " осуществляя замену сохранять в комментариях относительный адрес."_w,
          " Если относительный адрес заключить в круглые скобки, то "_w,
          " программа Quillary не будет рассматривать такие числа как номера"_w,
          " страниц. Для данного примера замена могла выглядеть следующим"_w,
          " образом : 1-15 заменяем на 22 (1-15) ."_w,
          " Такая форма замены дает возможность легко проверять правильность"_w,
          " осуществляемых замен при вызове соответствующей страницы книги."_w,
          " В данном примере при вызове 22 страницы должны увидеть на ней "_w,
          " напечатанным номер 1-15"_w})
        detail::type(l);
    detail::type(" ");
    char answer = ' ';
    while (answer != 'y' && answer != 'n') {
        detail::type(" Надо ли сохранять относительный адрес в комментариях - y(es)/n(o) ?"_w);
        detail::type(" ");
        const std::string typed = platform::read_console_line("ответ y/n"_w);
        answer = typed.empty() ? ' ' : typed.front();
    }
    if (answer == 'y')
        for (std::string& l : lines) l = ADD_COMMENT_TO_REPLACE_TABLE(l);
    const ReplaceTable table(lines);

    if (r.one_file) {
        text::say_whole("Select File, Файл, где производить замену :*.txt, records<=2048 byte!"_w);
        detail::type(" ");
        platform::pause("Press ENTER to continue");
        const std::string path = choose_file();
        text::refuse_unless_text(path, "текстовый файл для замены адресов"_w);
        LOAD_ARRAY_TEXT(table, platform::name_of(path), r.in_words);
        detail::type("Файл обработан. Путь к результату:"_w);
        detail::line(output_folder());
        platform::pause("Press ENTER to continue");
        end_run();
    }

    const FileGroup group = SELECT_FILE();
    const std::string table_name = platform::name_of(table_path);
    const std::string table_stem = table_name.substr(0, std::min(table_name.size(), table_name.find_last_of('.')));
    const auto skipped = [&table_stem](std::string_view name) {
        return name.empty() || name.starts_with("param_") || detail::holds(name, "dir.txt") ||
               detail::holds(name, kLogName) || (!table_stem.empty() && name.starts_with(table_stem));
    };
    for (const std::string& name :
         texts_to_process(group, skipped,
                          "файлы param_*, dir.txt, Log_Replace.txt и таблицу замен задание пропускает."_w,
                          "текстовый файл для замены адресов"_w)) {
        text::say_whole(name);
        LOAD_ARRAY_TEXT(table, name, r.in_words);
    }
    detail::type("Все файлы из заданной папки обработаны. Путь к результатам:"_w);
    detail::line(output_folder());
    platform::pause("Press ENTER to continue");
    end_run();
}

namespace {

// The first failed check of dialog 118's values: its message and banner.
struct Refusal {
    std::string message;
    std::string_view banner;
    bool names_list;  // preceded by the first-pages text once a list was examined
};

constexpr std::string_view kBanner = "           --- Error.          Press ENTER to continue---";
// The counts' fields hold five characters.
constexpr std::size_t kCountWidth = 5;

std::string in_field(std::string_view label) {
    return std::string("В поле \""_w) + std::string(label) + "\" ";
}

// A count typed in its field that cannot be one: longer than the field, below
// zero, or no number (0 has the dialog's own message).
std::optional<Refusal> count_refusal(std::string_view text, int value, std::string_view label) {
    const std::string_view typed = text::used(text);
    if (typed.size() > kCountWidth)
        return Refusal{in_field(label) + std::string("больше пяти знаков: "_w) + std::string(typed), kBanner, false};
    int read = 0;
    if (value < 0 || (!typed.empty() && !dialogs::read_field_number(typed, read)))
        return Refusal{in_field(label) + std::string("должно быть целое число больше 0: "_w) + std::string(typed),
                       kBanner, false};
    return std::nullopt;
}

// The sections' first pages must lie in the book, in increasing order.
std::optional<Refusal> first_pages_refusal(std::string_view list, const std::vector<text::DigitRun>& runs,
                                           const std::vector<long long>& first_pages, int pages_in_book) {
    const std::string field = in_field("Номера первых страниц разделов  в глобальной нумерации"_w);
    for (std::size_t k = 0; k < first_pages.size(); ++k) {
        const std::string number = text::piece(list, runs[k].first, runs[k].last);
        if (first_pages[k] == 0)
            return Refusal{field + std::string("номер 0: страницы книги нумеруются с 1"_w), kBanner, false};
        if (first_pages[k] > pages_in_book)
            return Refusal{field + std::string("номер "_w) + number +
                               std::string(" больше числа страниц в книге ("_w) + std::to_string(pages_in_book) + ")",
                           kBanner, false};
        if (k > 0 && first_pages[k] <= first_pages[k - 1])
            return Refusal{field + std::string("номера не возрастают: "_w) + number + std::string(" после "_w) +
                               text::piece(list, runs[k - 1].first, runs[k - 1].last),
                           kBanner, false};
    }
    return std::nullopt;
}

// The table file a name typed in field 1077 gives: an absolute name is that
// path, any other lies in the current folder; ".txt" appended.
std::string table_path_of(std::string_view name) {
    const std::string file = std::string(name) + ".txt";
    return name.starts_with('/') ? file : platform::in_folder(platform::current_dir(), file);
}

// A table name must make a file name: no control characters (they would end
// up in the name and on the console), and a folder that exists.
std::optional<Refusal> table_name_refusal(std::string_view name) {
    const std::string field = in_field("Имя файла замен"_w);
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127)
            return Refusal{field + std::string("управляющий символ с кодом "_w) + std::to_string(code) +
                               std::string(": в имени файла его быть не может"_w),
                           kBanner, false};
    }
    const std::string folder = platform::folder_of(table_path_of(name));
    if (!folder.empty() && !platform::is_directory(folder))
        return Refusal{field + std::string("нет такой папки: "_w) + folder, kBanner, false};
    return std::nullopt;
}

std::optional<Refusal> check_layout(const services::ReplaceAddressing& r, std::vector<long long>& first_pages) {
    TextJobsState& st = state();
    const std::string_view pages_label = "Количество страниц в книге"_w;
    const std::string_view sections_label = "Количество разделов, имеющих собственную нумерацию"_w;
    if (auto refusal = count_refusal(r.pages_in_book_text, r.pages_in_book, pages_label)) return refusal;
    if (r.pages_in_book == 0) return Refusal{std::string("Число  страниц в DJVU файле равно 0"_w), kBanner, true};
    if (r.page_separator.empty() || r.page_separator.front() == ' ')
        return Refusal{std::string("Не задан разделительный символ."_w), kBanner, false};
    if (auto refusal = count_refusal(r.section_count_text, r.section_count, sections_label)) return refusal;
    if (r.section_count == 0) return Refusal{std::string("Число  разделов равно 0"_w), kBanner, true};
    const std::string_view list = text::used(r.section_first_pages_text);
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(list, 1, static_cast<int>(list.size()));
    st.first_pages_examined = static_cast<int>(list.size());
    first_pages.clear();
    for (const text::DigitRun& run : runs) {
        long long value = 0;
        for (int i = run.first; i <= run.last; ++i) value = std::min(value * 10 + (text::at(list, i) - '0'), 999'999'999LL);
        first_pages.push_back(value);
    }
    if (static_cast<int>(runs.size()) != r.section_count)
        return Refusal{std::string("Число элементов списка номеров первых страниц  не равно числу разделов"_w), kBanner,
                       true};
    if (auto refusal = first_pages_refusal(list, runs, first_pages, r.pages_in_book)) return refusal;
    if (text::used_length(r.table_file_name) == 0)
        return Refusal{std::string("Пусто в поле ввода имени файла"_w), "---                 Error. Press ENTER to continue---",
                       false};
    return table_name_refusal(text::used(r.table_file_name));
}

}  // namespace

void RAPLACE_WITH_TABLE() {
    // After a refusal the dialog comes back with what the user typed.
    for (bool again = false;; again = true) {
        detail::colour(text::kLightBlueOnLightCyan);
        if (again) dialogs::show_dialog5_again();
        else dialogs::DODIALOG5();
        detail::type(" ");
        const services::ReplaceAddressing& r = services::state().replace_addressing;
        if (r.from_file) {
            REPLACE_ON_TABLE();
            return;
        }
        const int examined_before = state().first_pages_examined;
        std::vector<long long> first_pages;
        if (const std::optional<Refusal> refusal = check_layout(r, first_pages)) {
            detail::type(" ");
            detail::colour(text::kLightMagentaOnYellowHigh);
            if (refusal->names_list && examined_before >= 0)
                detail::line(text::piece(r.section_first_pages_text, 1, examined_before));
            text::say_wrapped(refusal->message, 78);
            platform::pause(refusal->banner);
            detail::colour(text::kLightBlueOnLightCyan);
            continue;
        }
        const std::string path = table_path_of(text::used(r.table_file_name));
        // A file of that name may be the user's edited table or another of
        // the program's own (the current folder is the program folder).
        const std::string table =
            platform::join_records(make_replace_table(r.pages_in_book, first_pages, r.page_separator.front()));
        text::write_keeping_earlier(path, table);
        detail::type("Файл таблицы замен сформирован. Путь к файлу:"_w);
        detail::line(path);
        text::say_whole("Проверьте файл,если нужно, отредактируйте, и положите его в папку, где расположены файлы, подлежащие обработке."_w);
        platform::pause("---    Press ENTER to  stop  ---");
        end_run();
    }
}

}  // namespace quillary::text_jobs
