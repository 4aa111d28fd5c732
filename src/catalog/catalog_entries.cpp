// The catalog's entries: one per book folder of the folder list, and for a
// root catalog one per branch folder.
#include "catalog/catalog_entries.hpp"

#include <optional>

#include "catalog/catalog_job.hpp"
#include "catalog/search_page.hpp"
#include "catalog/records.hpp"
#include "catalog/title_part.hpp"
#include "classify/book_line.hpp"
#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

CatalogJob& job() { return state().catalog_job; }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

using text::holds;

void add_line(std::string_view line) { job().catalog_contents.emplace_back(text::used(line)); }

// What a book's parameter file tells the catalog.
struct BookKeys {
    bool file_found = false;    // the parameter file exists
    bool name_found = false;    // a line held "file_name_book_djvu="
    bool shift_found = false;   // a line held "shift="
    std::string book_file;      // the text after the first "=" of the first line with the name key
    bool index_wanted = false;  // "path_index=" stood on the line that completed the scan or before
    bool complete() const { return name_found && shift_found; }
};

// Lines are scanned until one completes the pair of the book name and
// "shift="; a commented line counts like any other. A missing file reads as
// empty (it is not created).
BookKeys scan_parameters(const std::string& path) {
    BookKeys keys;
    if (!platform::is_regular_file(path)) return keys;
    keys.file_found = true;
    TextRecords records(path);
    std::string line;
    while (records.next(line)) {
        if (!keys.name_found && holds(line, "file_name_book_djvu=")) {
            keys.name_found = true;
            keys.book_file = std::string(text::used(std::string_view(line).substr(line.find('=') + 1)));
        }
        if (!keys.index_wanted && holds(line, "path_index=")) keys.index_wanted = true;
        if (!keys.shift_found && holds(line, "shift=")) keys.shift_found = true;
        if (keys.complete()) return keys;
    }
    keys.index_wanted = false;
    return keys;
}

// The title between the first "<h4>" and the first "</h4>" of a line that is
// no contents heading; nullopt for any other line.
std::optional<std::string> title_for_language(std::string_view line) {
    if (holds(line, "CONTENTS") || holds(line, "ОГЛАВЛЕНИЕ"_w)) return std::nullopt;
    const std::size_t open = line.find("<h4>");
    const std::size_t close = line.find("</h4>");
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    if (close < open + 4) return std::string();
    return std::string(line.substr(open + 4, close - open - 4));
}

// What the parameter file of a book left out of the catalog really lacks:
// the messages before it blame the book name key whichever key is missing.
std::string missing_keys_line(const std::string& param_path, const BookKeys& keys) {
    if (!keys.file_found) return std::string("Нет файла параметров книги "_w) + param_path;
    std::string missing;
    if (!keys.name_found) missing = "file_name_book_djvu=";
    if (!keys.shift_found) missing += std::string(missing.empty() ? "" : " и "_w) + "shift=";
    const bool both = !keys.name_found && !keys.shift_found;
    return std::string("В файле параметров книги "_w) + param_path + std::string(both ? " нет строк "_w : " нет строки "_w) +
           missing;
}

void write_rejected(int outcome, const std::string& contents_path) {
    add_line("***   " + contents_path);
    add_line(rejection_reason(outcome));
}

// The keyword lines of a book: its title part, its contents after the four
// lines that follow the heading, and its subject index when searched.
void search_keywords(const std::string& description, TextRecords& contents, TextRecords* index) {
    classify::KeywordHits& hits = classify::state().keyword_hits;
    classify::start_book_keywords();
    hits.place_mark = 't';
    std::string text = description;
    classify::VERIFY_STRING_KEYWORD(text);

    hits.place_mark = 'c';
    int count = 0;
    while (contents.next(text))
        if (++count > 4) classify::VERIFY_STRING_KEYWORD(text);

    if (index) {
        hits.place_mark = 'i';
        while (index->next(text)) classify::VERIFY_STRING_KEYWORD(text);
    }
}

void write_keyword_lines(CatalogRun& run) {
    classify::KeywordHits& hits = classify::state().keyword_hits;
    for (int k = 0; k < hits.keyword_line_number && k < static_cast<int>(hits.keyword_lines.size()); ++k) {
        const std::string_view line = text::used(hits.keyword_lines[static_cast<std::size_t>(k)]);
        add_line(line);
        text::say_used(line);
        FORM_SEARCH_BOOK(line, " ", run.search_page);
    }
    classify::start_book_keywords();
}

// One book folder of the list: its entry, or the messages why it has none.
void book_entry(CatalogRun& run, const std::string& folder) {
    const std::string param_path = folder + "/param_" + folder + ".txt";
    const std::string contents_path = folder + "/content_" + folder + ".txt";
    const std::string index_path = folder + "/index_" + folder + ".txt";

    // The job takes the book name's line of the parameter file; the other keys
    // it looks for only to see that they are there.
    if (utf8_book_left_out(folder, {key_line_read(param_path, "file_name_book_djvu=")})) return;
    BookKeys keys = scan_parameters(param_path);
    if (!keys.complete()) {
        text::say_empty();
        text::TYPE_OEM("в этом файле не найден файл file_name_book_djvu"_w, 78);
        text::TYPE_OEM("не найден файл file_name_book_djvu"_w, 78);
        text::say_used(missing_keys_line(param_path, keys));
        platform::pause("---not found file-----------");
        return;
    }
    AutorTitleLine& at = state().autor_title_line;
    at.contents_file = contents_path;
    if (!platform::is_regular_file(contents_path)) {
        text::say_used(" >> Cannot find file " + contents_path);
        platform::pause("----Cannot find file----");
        return;
    }
    const bool index_present = keys.index_wanted && platform::is_regular_file(index_path);
    if (keys.index_wanted && !index_present) text::say_used(" >> Cannot find file " + index_path);
    const bool index_read = index_present && job().keyword_mode == 1 && job().index_search == 1;
    // The title part of the contents is read in both modes; its body (after
    // the four lines that follow the heading) and the index only for the
    // keyword lines.
    const bool keywords = job().keyword_mode == 1;
    const std::size_t heading = title_part_lines(contents_path);
    if (utf8_book_left_out(folder, {{contents_path, {1, heading}},
                                    {keywords ? contents_path : std::string(), {heading + 5, 0}},
                                    {index_read ? index_path : std::string(), {}}}))
        return;

    TextRecords contents(contents_path);
    at.line_count = 0;
    bool language_chosen = false;
    std::string line;
    std::string description;
    for (;;) {
        if (!contents.next(line)) {
            // The text ended before its heading: rejected like a title part
            // without one.
            write_rejected(title_part_ended(), contents_path);
            return;
        }
        if (!language_chosen) {
            if (const std::optional<std::string> title = title_for_language(line)) {
                classify::SELECT_LANGUAGE_KEYWORDS(*title);
                language_chosen = true;
            }
        }
        TitleStep step = AUTOR_TITLE1(line);
        if (step.outcome != kTitleGoOn) {
            write_rejected(step.outcome, contents_path);
            return;
        }
        if (step.title_done) {
            description = std::move(step.book_description);
            break;
        }
    }

    // The search page makes its own link of the name as it stands.
    const std::string book_line = classify::catalog_book_line({std::string(text::used(description)), keys.book_file});
    add_line(book_line);
    text::say_used(book_line);
    FORM_SEARCH_BOOK(text::used(description), classify::book_link(keys.book_file), run.search_page);

    if (job().keyword_mode != 1) return;
    std::optional<TextRecords> index;
    if (index_read) index.emplace(index_path);
    search_keywords(description, contents, index ? &*index : nullptr);
    write_keyword_lines(run);
}

// ---- branch entries ---------------------------------------------------------------

// Why a typed branch list is refused; empty when it is accepted.
enum class ListFault { none, empty, blank, empty_name, no_1251 };

ListFault branch_list_fault(std::string_view list) {
    if (text::used_length(list) == 0) return ListFault::empty;
    if (text::used(list).find(' ') != std::string_view::npos) return ListFault::blank;
    const std::string_view used = text::used(list);
    if (used.front() == ',' || used.back() == ',' || holds(used, ",,")) return ListFault::empty_name;
    return ListFault::none;
}

// The branch list typed at the console, in windows-1251, asked again until
// it is accepted.
std::string read_branch_list() {
    for (;;) {
        colour(text::kLightCyanOnBlack);
        text::say_cut(" Введите список названий папок-ветвей, где расположены "_w);
        text::say_cut(" файлы разделов библиотеки и их каталоги"_w);
        text::say_cut(" В названиях ЗАПРЕЩЕНЫ ПРОБЕЛЫ. в списке названия РАЗДЕЛЕНЫ ЗАПЯТОЙ"_w);
        const std::string typed = platform::read_line("список папок-ветвей"_w);
        std::string missing;
        const std::string list = platform::utf8_to_cp1251(typed, '?', &missing);
        ListFault fault = branch_list_fault(list);
        if (fault == ListFault::none && !missing.empty()) fault = ListFault::no_1251;
        switch (fault) {
            case ListFault::none:
                colour(text::kYellowOnBlack);
                return std::string(text::used(list));
            case ListFault::empty:
                colour(text::kLightMagentaOnYellow);
                text::say_cut("Ошибка, поле ввода пустое."_w);
                break;
            case ListFault::no_1251:
                colour(text::kLightMagentaOnYellow);
                text::print_line(std::string("В списке есть символы, которых нет в windows-1251 ("_w) +
                                 platform::code_points(missing) + ")");
                break;
            default:
                colour(text::kLightMagentaOnYellow);
                text::say_used("temp_branch=" + list);
                text::say_cut("Напоминаем в названиях запрещены пробелы. в списке названия рзделены ЗАПЯТОЙ"_w);
                if (fault == ListFault::empty_name) text::say_cut(" В списке есть пустое название (две запятые подряд или запятая в конце)."_w);
                break;
        }
    }
}

// A branch's keyword file: its first line ("pbs=" and a number) is checked
// and passed over, every further line is copied.
void copy_branch_keywords(CatalogRun& run, const std::string& path) {
    if (!platform::is_regular_file(path)) return;
    TextRecords records(path);
    std::string line;
    if (!records.next(line)) return;
    const std::size_t pbs = line.find("pbs=");
    const int from = pbs == std::string::npos ? 4 : static_cast<int>(pbs) + 5;
    text::XO_NUMBER(line, from, std::max(from, text::used_length(line)));
    while (records.next(line)) {
        const std::string_view copied = text::used(line);
        add_line(copied);
        text::say_used(copied);
        FORM_SEARCH_BOOK(copied, " ", run.search_page);
    }
}

// The first name of a list of several has no keyword file: the user says why.
// Returns whether the file is to be read after all.
bool keyword_file_will_come(const std::string& keyword_file, const std::string& name) {
    text::say_used(" >> Cannot find file " + keyword_file);
    text::say_used(name);
    text::say_cut("Причины отсутствия это файла могут быть две:"_w);
    text::say_cut("1) каталог ветви простой, без списка ключевых слов"_w);
    text::say_cut("2) каталог расширенный, но забыли запустить программу"_w);
    text::say_cut("Sabrelon, чтобы"_w);
    text::say_cut("сформировать этот файл"_w);
    colour(text::kLightCyanOnBlack);
    for (;;) {
        text::say_cut("Выберите вариант причины 1/2"_w);
        colour(text::kYellowOnBlack);
        const std::string answer = platform::read_console_line("ответ 1/2"_w);
        const char c = answer.empty() ? ' ' : answer.front();
        if (c == '1') return false;
        if (c == '2') break;
    }
    text::say_cut("Пока ПАУЗА, выполняйте программу"_w);
    text::say_cut("Sabrelon, затем"_w);
    text::say_cut("Затем сформипрванный файл положите в корневу папку:"_w);
    text::say_used(platform::current_dir());
    text::say_cut("потом продолжйте работу"_w);
    platform::pause("---------Sabrelon---------");
    return true;
}

// The records of the folder list: a part's list file, or the library's
// listing. The "\r"s that end a record are no part of a folder's name: an
// editor that doubles carriage returns ends its lines with "\r\r\n".
std::vector<std::string> folder_list() {
    std::vector<std::string> records;
    if (classify::state().catalog_part.flag == 1) {
        TextRecords list(job().part_list_file);
        for (std::string record; list.next(record);) records.push_back(std::move(record));
    } else {
        records = platform::read_lines("Folder_Library.txt");
    }
    for (std::string& record : records)
        while (!record.empty() && record.back() == '\r') record.pop_back();
    return records;
}

}  // namespace

void catalog_book_entries(CatalogRun& run) {
    const CatalogJob& j = job();
    const std::vector<std::string> records = folder_list();
    int position = 0;
    for (const std::string& record : records) {
        ++position;
        if (j.catalog_empty == 1) return;
        if (skipped_record(record)) continue;
        text::say_empty();
        const std::string logged = text::right_aligned(position, 5) + "  " + record;
        text::say_used(logged);
        run.processed.write_record(" " + logged);
        book_entry(run, record);
    }
}

void catalog_branch_entries(CatalogRun& run) {
    const CatalogJob& j = job();
    text::say_empty();
    colour(text::kLightBlueOnLightGreen);
    text::say_cut(" Начало формирования строк вызова каталогов из папок-ветвей корневого каталога:"_w, 79);
    text::say_used(platform::current_dir());
    if (j.keyword_mode == 1) {
        text::say_cut(" Поскольку корневой каталог формируется в расширенном формате"_w);
        text::say_cut("в корневой папке для каждой папки-ветви должен присутствовать файл:"_w);
        text::say_cut(" \"имя_папкм__keywords_without_duplicate_file.txt\" "_w);
    }
    std::string list = read_branch_list();
    const bool several = list.find(',') != std::string::npos;
    if (!several) list.insert(0, ",");

    classify::KeywordHits& hits = classify::state().keyword_hits;
    while (!list.empty()) {
        const std::size_t comma = list.rfind(',');
        const std::string name = comma == std::string::npos ? list : list.substr(comma + 1);
        const bool first_of_several = several && comma == std::string::npos;
        list.erase(comma == std::string::npos ? 0 : comma);

        const std::string entry_text = std::string("Каталог раздела библиотеки "_w) + name;
        const std::string link = classify::book_link(name + "/" + std::string(catalog_name) + ".pdf");
        add_line(entry_text + link);
        FORM_SEARCH_BOOK(entry_text, link, run.search_page);
        if (j.keyword_mode != 1) continue;

        hits.keyword_line_number = 1;
        hits.keyword_column = 1;
        const std::string keyword_file = name + "_keywords_without_duplicate_file.txt";
        if (!platform::is_regular_file(keyword_file)) {
            if (!first_of_several) {
                text::say_used(" >> Cannot find file " + keyword_file);
                platform::pause("----Cannot find file----");
                throw platform::Stop{platform::ExitStatus::error};
            }
            if (!keyword_file_will_come(keyword_file, name)) continue;
        }
        copy_branch_keywords(run, keyword_file);
    }
}

}  // namespace quillary::catalog
