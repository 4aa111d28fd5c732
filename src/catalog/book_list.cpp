// Job 10: the list of books of a library.
#include "catalog/book_list.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "catalog/records.hpp"
#include "catalog/title_part.hpp"
#include "classify/book_line.hpp"
#include "text/colours.hpp"
#include "text/escape.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "services/closed_folder.hpp"
#include "services/print.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

// What the job does, shown before the Open-file prompt.
constexpr std::string_view kExplanation[] = {
    " Имеется электронная библиотека, представляющая собой набор пар (файл"_w,
    "книги pdf или djvu и папка htm-интерфейса этой книги). Программа читает"_w,
    "титульную часть файла content_....txt каждой книги и составляет список книг."_w,
    "     Результат работы программы в текстовом файле List_books_xxxx.txt,"_w,
    "     и в файле List_books_xxxx.htm,"_w,
    "где xxxx имя папки с библиотекой. Этот файл записывается в папку xxxx."_w,
    "Каждой книге в списке соответствует одна строка."_w,
    "Формат строки:"_w,
    "* Автор(ы),НАЗВАНИЕ КНИГИ,Издатель, год изд.,href=\"имя_файла_книги.pdf(djvu)\""_w,
    "Папки Catalog_Library, Quick_Reference и папки с именем на \"@\" не читаются."_w,
};

constexpr std::string_view kBookNameKey = "file_name_book_djvu=";


std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The book file name of a parameter file: the text after the first "=" of
// the first line that holds the key anywhere; nullopt when none does.
std::optional<std::string> book_file_name(std::string_view param_path) {
    TextRecords records(param_path);
    std::string line;
    while (records.next(line)) {
        if (line.find(kBookNameKey) == std::string::npos) continue;
        return std::string(without_trailing_blanks(std::string_view(line).substr(line.find('=') + 1)));
    }
    return std::nullopt;
}

// A missing book file; a name the system cannot take names no file.
bool book_file_present(const std::string& name) {
    try {
        return !name.empty() && platform::file_exists(name);
    } catch (const platform::FileError&) {
        return false;
    }
}

// The job's running counts and files.
struct ListRun {
    std::string page_name;  // "List_books_<lib>", the page's title
    platform::OutputFile books;
    platform::OutputFile page;
    platform::OutputFile folders;
    int book_lines = 0;
    int errors = 0;
    std::vector<std::string> book_names;  // in the order the parameter files were read
};

void record_rejection(ListRun& run, int outcome, const std::string& contents_path) {
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    ++run.errors;
    run.books.write_record(" ");
    run.books.write_record("***   " + contents_path);
    run.books.write_record(rejection_reason(outcome));
    run.books.write_record(" ");
}

void list_folder_books(ListRun& run, const std::string& folder, int position) {
    const std::string folder_line = text::right_aligned(position, 5) + "  " + folder;
    text::print_line(folder_line);
    run.folders.write_record(" " + folder_line);

    const std::string param_path = folder + "/param_" + folder + ".txt";
    const std::string contents_path = folder + "/content_" + folder + ".txt";
    // The job reads the book name's line of the parameter file and the title
    // part of the contents: a line in UTF-8 elsewhere leaves the book in.
    if (utf8_book_left_out(folder, {key_line_read(param_path, kBookNameKey),
                                    {contents_path, {1, title_part_lines(contents_path)}}}))
        return;
    if (!platform::is_regular_file(param_path)) {
        text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
        text::print_line(">> Cannot find file " + param_path);
        ++run.errors;
        run.books.write_record("----not found-----" + param_path);
        return;
    }
    const std::optional<std::string> book_file = book_file_name(param_path);
    if (!book_file) {
        text::print_line(">> No " + std::string(kBookNameKey) + " line in " + param_path);
        return;
    }
    run.book_names.push_back(*book_file);

    if (!platform::is_regular_file(contents_path)) {
        text::print_line(">> Cannot find file " + contents_path);
        platform::pause("----Cannot find file----");
        return;
    }
    const TitlePart title = read_title_part(contents_path);
    if (title.outcome != kTitleGoOn) {
        record_rejection(run, title.outcome, contents_path);
        return;
    }
    // The list is for people only: the title part's hard blanks show as blanks.
    const BookLine line{text::shown_hard_blanks(title.book_description), *book_file};
    if (++run.book_lines == 1) CONVERT_TEXT_LINE_TO_HTM_LINE({}, run.page_name, run.page, 1);
    run.books.write_record(classify::book_list_line(line));
    CONVERT_TEXT_LINE_TO_HTM_LINE(line, run.page_name, run.page, 2);
}

}  // namespace

std::optional<std::string> choose_library_folder(std::string_view refusal) {
    for (int cancels = 0; cancels < 2;) {
        const text::ChosenFile chosen = text::GET_NAME_FILE1();
        if (chosen.cancelled) {
            if (++cancels == 1) text::say_cut(" Файл не указан. Укажите любой файл библиотеки (повторная отмена - выход)."_w);
            continue;
        }
        // A library of book folders only has no file to point at: the
        // folder answered is the library itself.
        if (std::optional<std::string> folder = text::folder_of_answer(chosen.path)) return folder;
    }
    text::say_cut(refusal);
    return std::nullopt;
}

void CONVERT_TEXT_LINE_TO_HTM_LINE(const BookLine& line, std::string_view name, platform::OutputFile& page,
                                   int mode) {
    switch (mode) {
        case 1:
            page.write_record("<html>");
            page.write_record("<head>");
            page.write_record("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
            page.write_record("<title>" + text::book_list_shown_text(name) + ".htm </title>");
            page.write_record("</head>");
            page.write_record("<body>");
            page.write_record(
                "<p><b><font color=\"#008000\"><span lang=\"ru\">Для подключения функции поиска используйте "
                "</span>CNTL+F</font></b></p>"_w);
            return;
        case 2:
            page.write_record(classify::book_list_page_line(line));
            return;
        case 3:
            page.write_record("</body>");
            page.write_record("</html>");
            return;
        default:
            return;
    }
}

void refuse_library_folder(std::string_view what, std::string_view folder, int error, std::string_view goes_there) {
    services::refuse_folder(what, folder, error, goes_there, " Файлы библиотеки не изменены."_w);
}

void check_library_folder(std::string_view folder, std::string_view goes_there) {
    if (const int error = platform::folder_write_error(folder); error != 0)
        refuse_library_folder("Папка библиотеки"_w, folder, error, goes_there);
}

bool skipped_folder(std::string_view name) {
    return name.find("Catalog_L") != std::string_view::npos || name.find("Quick_Reference") != std::string_view::npos ||
           name.starts_with('@');
}

std::vector<std::string> library_folders(std::string_view folder) {
    // Names without a windows-1251 form are missing from the platform's
    // listing; the job names them so that no book folder vanishes unseen.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(platform::fs_path(folder), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') || platform::utf8_to_cp1251_exact(name)) continue;
        if (!entry.is_directory(ec)) continue;
        text::print_line(std::string("Папка пропущена: "_w) + text::name_without_1251_form(name));
    }
    std::vector<std::string> folders;
    for (std::string& name : platform::list_folder(folder)) {
        if (name.starts_with('.')) continue;
        if (platform::is_directory(platform::in_folder(folder, name))) folders.push_back(std::move(name));
    }
    return folders;
}

void FORM_LIST_BOOKS_LIBRARY() {
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::CONSOLE_SIZE(5000, 80);
    for (std::string_view line : kExplanation) text::say_cut(line);

    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    text::print_straight("");
    text::say_cut("Найдите папку, где лежат  файлы библиотеки, подлежащие обработке"_w);
    text::say_cut("и укажите на любой файл: pdf, djvu"_w);
    std::string first_pause = "to continue press \"Enter\"";
    first_pause.resize(77, ' ');
    platform::pause(first_pause);
    if (!choose_library_folder(" Файл не указан: список книг не составляется."_w)) return;

    const std::string library = text::GET_DIR();
    const std::string lib = platform::name_of(library);
    ListRun run;
    run.page_name = "List_books_" + lib;
    const std::string books_name = run.page_name + ".txt";
    const std::string page_name = run.page_name + ".htm";
    const std::string folders_name = "List_folders_" + lib + ".txt";
    check_library_folder(library, services::cat(" В нее пишутся "_w, books_name, ", ", page_name, " и "_w, folders_name, "."));
    platform::pause("---to continue press \"Enter\"----");
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);

    const std::vector<std::string> folders = library_folders(".");
    run.books.open(books_name);
    run.page.open(page_name);
    run.folders.open(folders_name);

    int position = 0;
    for (const std::string& folder : folders) {
        text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
        ++position;
        if (skipped_folder(folder)) continue;
        list_folder_books(run, folder, position);
    }

    if (!run.book_names.empty()) {
        run.books.write_record(" ");
        text::print_straight("");
        text::print_straight("");
        text::say_cut(" В обрабатываемой папке отсутствуют следующие файлы-книги"_w);
        run.books.write_record("THE PROCESS FOLDERS ARE MISSING THE FOLLOWING FILES:");
        for (const std::string& name : run.book_names) {
            if (book_file_present(name)) continue;
            run.books.write_record(name);
            text::print_line(name);
        }
    }
    CONVERT_TEXT_LINE_TO_HTM_LINE({}, run.page_name, run.page, 3);
    run.books.close();
    run.page.close();
    run.folders.close();

    // The result files are named once they are written: a write that fails
    // ends the run before this, naming its file.
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::say_cut("  Результат работы программы в файлах:"_w);
    text::print_line(books_name);
    text::print_line(page_name);
    text::print_straight("");
    text::say_cut("  Дополнительная информация о папках htm-интерфейса библиотеки:"_w);
    text::print_line(folders_name);
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(text::kLightGreenOnBlack, 0);
    text::TYPE_OEM("Внимание: файл List_books...htm позволяет просматривать файлы книг библиотеки !"_w, 79);
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    text::print_straight("");
    if (run.errors != 0) {
        text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
        text::print_straight("");
        text::say_cut(" В обрабатываемой папке есть ошибки. Прочтите файл:"_w);
        text::print_line(books_name);
        text::say_cut(std::string("Число файлов с ошибками в титульной части :"_w) + std::to_string(run.errors));
        platform::pause("------------End of Ormisk------------------");
    }
    text::say_cut(" Результат в 3-х файлах:"_w);
    text::print_line(books_name);
    text::print_line(page_name);
    text::print_line(folders_name);
    text::print_straight("");
    platform::pause("------RESULT--- exit -----");
}

}  // namespace quillary::catalog
