// Job 1: the choice of the book file (or of one file per volume) and the
// checks of its name.

#include "frame/job1_book_file.hpp"
#include "services/closed_folder.hpp"
#include "services/print.hpp"
#include "services/tool_records.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"
#include "text/files.hpp"
#include "text/state.hpp"
#include "tools/commands.hpp"
#include "tools/companions/common.hpp"
#include "services/state.hpp"

namespace quillary::frame {

using services::cat;
using services::right;
using services::refuse_folder;

using namespace quillary::literals;

namespace {

constexpr char kEnDash = '\x96';
// A path of this many characters or more leaves no room for the names built
// from it.
constexpr std::size_t kPathRoom = 255;

void empty() { text::print_straight(""); }
void colour(int attribute) { text::COLOR_PRINT_CONSOLE(0, attribute); }

// ---- VERIFY_NAME's steps ---------------------------------------------------

[[noreturn]] void too_long(const std::string& path, std::size_t b) {
    text::print_straight("Path length=" + text::num(static_cast<long long>(b)));
    text::print_straight("The length of the file name=" + text::num(static_cast<long long>(path.size() - b)));
    text::print_straight("Path length + The length of the file name=" + text::num(static_cast<long long>(path.size())));
    text::print_line("The path to the file=" + path.substr(0, b));
    text::print_line("File name=" + path.substr(b));
    colour(text::kLightRedOnLightCyan);
    text::say_cut(" Длина длина пути к файлу с учетом длины имени файла больше 255 символов !!! "_w);
    text::say_cut("Допустимая длина пути 255. С таким именем будет создана папка. "_w);
    text::say_cut("Внутри этой папки будут создаваться файлы,которые будут использовать это имя"_w);
    text::say_cut("и + еще ~ 12 символов. Еще надо учитывать длину пути к создаваемой папке. "_w);
    text::TYPE_OEM(" В итоге длина пути к создаваемым файлам будет превышать 255 символов !!! "_w, 79);
    text::say_cut(" Поэтому сократите длину имени файла DJVU(PDF), если длина слишком большая "_w);
    text::say_cut(" иначе сократите длину пути к DJVU(PDF), переместив его поближе к корневой папке. "_w);
    text::TYPE_OEM(" После исправлений ЗАПУСТИТЕ ПРОГРАММУ сызнова "_w, 79);
    platform::pause("--------- ERROR. Too long filename----------------------------------------");
    throw platform::Stop{platform::ExitStatus::error};
}

void list_errors(const std::string& file_name, const std::vector<NameError>& errors) {
    empty();
    text::say_cut(" ПРОВЕРКА НАЛИЧИЯ НЕДОПУСТИМЫХ СИМВОЛОВ:"_w);
    empty();
    colour(text::kLightMagentaOnYellow);
    text::print_line(cat("     Исходное имя файла:  "_w, file_name));
    colour(text::kLightCyanOnBlack);
    empty();
    colour(text::kLightRedOnLightCyan);
    text::print_straight("Number of Error=" + text::num(static_cast<long long>(errors.size())));
    colour(text::kLightBlueOnLightCyan);
    text::say_cut("В имени файла имеются следующие недопустимые символы:"_w);
    colour(text::kDarkGreyOnWhite);
    for (const NameError& e : errors) {
        const char c = kIllegalNameCharacters[static_cast<std::size_t>(e.character - 1)];
        if (c == ' ') {
            text::print_straight(cat("SPACE(пробел)"_oem, " - illegal character"));
            continue;
        }
        text::print_line(cat(std::string(1, c), " - illegal character"));
        if (c == kEnDash) {
            empty();
            text::say_cut("Этот символ по разному отображается в кодировках Windows ('-') и Dos ('Ц')',"_w);
            text::say_cut("Это приводит к ошибкам поиска файлов"_w);
            text::say_cut("Поэтому надо заменить этот символ в имени файла"_w);
        }
    }
}

// The replacement characters, one per error, as the user accepts them.
std::string ask_replacements(const std::vector<NameError>& errors) {
    for (;;) {
        colour(text::kLightCyanOnBlack);
        text::say_cut("Введите подряд символы замены в порядке выведенного списка:"_w);
        colour(text::kYellowOnBlack);
        std::string line = platform::read_console_line("символы замены в имени файла"_w);
        text::OEM_ANSII(line, static_cast<int>(line.size()));
        line = std::string(text::used(line));
        if (line.size() != errors.size()) {
            text::print_straight("input the characters=" + text::num(static_cast<long long>(line.size())));
            text::print_straight("necessary=" + text::num(static_cast<long long>(errors.size())));
            colour(text::kLightCyanOnBlack);
            text::say_cut(" Введите символы повторно !"_w);
            continue;
        }
        // A "/" would move the file into another folder.
        if (line.find('/') != std::string::npos || line.find('\0') != std::string::npos) {
            colour(text::kLightCyanOnBlack);
            text::say_cut(" Символ \"/\" в имени файла недопустим. Введите символы повторно !"_w);
            continue;
        }
        colour(text::kYellowOnBlack);
        empty();
        text::print_straight(" Replacement Table;");
        for (std::size_t k = 0; k < errors.size(); ++k) {
            const char c = kIllegalNameCharacters[static_cast<std::size_t>(errors[k].character - 1)];
            text::print_line(cat("\"", std::string(1, c), "\"", " replaced by ", std::string(1, line[k])));
        }
        for (;;) {
            empty();
            colour(text::kLightCyanOnBlack);
            text::say_whole(" Внимание. Для переименования файла необходимо, чтобы он НЕ был ЗАНЯТ другой программой!"_w);
            text::say_whole("Такая замена устраивает (y), не устраивает и новая замена(r), не устраивает stop (s) y/r/s ?"_w);
            const std::string answer = platform::read_console_line("ответ y/r/s о замене"_w);
            const char c = answer.empty() ? ' ' : answer.front();
            if (c == 'y' || c == 'Y') return line;
            if (c == 'r' || c == 'R') break;
            if (c == 's' || c == 'S') throw platform::Stop{platform::ExitStatus::ok};
            text::say_cut("Ответ не верен"_w);
        }
    }
}

// ---- BEGIN_PROMT's steps ------------------------------------------------------

struct Choice {
    std::string path;       // full path
    std::string file_name;  // without folder
    std::string extension;  // from the name's last ".", 5 characters
    params::BookDocument document;
    std::string stem;       // the name without its extension
};

Choice split_choice(const std::string& path) {
    Choice c;
    c.path = path;
    c.file_name = platform::name_of(path);
    const std::size_t point = c.file_name.rfind('.');
    if (point == std::string::npos) {
        c.stem = c.file_name;
        c.extension = "     ";
    } else {
        c.stem = c.file_name.substr(0, point);
        c.extension = c.file_name.substr(point);
        c.extension.resize(5, ' ');
    }
    c.document = params::BookDocument(c.extension);
    return c;
}

// Job 1 writes beside the book: its interface folder (made there when new)
// and, when asked, the texts copied from a DjVu book's pages. A folder that
// cannot take them is said before anything is written or renamed. Volumes
// after the first go into the first one's interface folder.
void check_folders_written(const Choice& c, int volume) {
    const std::string book_folder = platform::folder_of(c.path);
    const std::string folder = book_folder.empty() ? platform::current_dir() : book_folder;
    const std::string root =
        volume > 1 ? std::string(text::used(params::book().name_base)) : c.stem + (c.document.is_pdf() ? "_p" : "");
    const std::string interface_folder = services::in_folder(folder, root);
    if (platform::is_directory(interface_folder)) {
        if (const int error = platform::folder_write_error(interface_folder); error != 0)
            refuse_folder(cat("Папка "_w, root), interface_folder, error, " В нее пишутся файлы-заготовки книги."_w);
    } else if (!platform::file_exists(interface_folder)) {
        if (const int error = platform::folder_write_error(folder); error != 0)
            refuse_folder("Папка книги"_w, folder, error, cat(" В ней создается папка "_w, root, " для файлов-заготовок."_w));
    }
    if (services::state().option_block.extract_text != 1 || !c.document.is_djvu()) return;
    if (const int error = platform::folder_write_error(folder); error != 0)
        refuse_folder("Папка книги"_w, folder, error,
                      " В нее копируется текст страниц книги: TITLE.txt, CONTENT.txt и INDEX.txt."_w);
}

// The programs job 1 runs for a book of this kind (djvused copies the pages'
// texts, djvmcvt makes the page files of a web book) and the companion its
// embedding script names: a record naming one that cannot be started is said
// before anything is written or renamed.
void check_tools_run(const Choice& c) {
    using services::Tool;
    const params::BookParameters& book = params::book();
    std::vector<Tool> tools;
    if (c.document.is_djvu() && services::state().option_block.extract_text == 1) tools.push_back(Tool::djvused);
    if (c.document.is_djvu() && book.is_indirect()) tools.push_back(Tool::djvmcvt);
    if (book.makes_outline()) tools.push_back(c.document.is_pdf() ? Tool::jpdfbookmarkse : Tool::embedbookmarks);
    services::refuse_unstartable_tools(tools);
}

// Why the chosen file is no book of the kind its extension names, told by its
// first bytes ("" for a book): a text, the parameter file or a PDF named
// .djvu picked at this prompt would otherwise be renamed and given a book
// folder of templates. A file that cannot be read passes: its reader names it.
std::string_view not_a_book(const Choice& c) {
    using companions::FileContent;
    const FileContent content = companions::content_of(c.path);
    switch (content) {
        case FileContent::unreadable: return {};
        case FileContent::empty: return " Файл пуст, это не книга DjVu или PDF:"_w;
        case FileContent::other: return " Это не книга DjVu или PDF (так говорят первые байты файла):"_w;
        case FileContent::djvu:
            if (c.document.is_pdf()) return " Файл назван как книга PDF, а в нем книга DjVu:"_w;
            return {};
        case FileContent::pdf:
            if (c.document.is_djvu()) return " Файл назван как книга DjVu, а в нем книга PDF:"_w;
            return {};
    }
    return {};
}

// The Open-file prompt until a file is chosen whose name passes the checks.
// `announce` shows the notice before every prompt.
Choice choose(void (*announce)(int), int volume) {
    int cancels = 0;
    for (;;) {
        announce(volume);
        // A blank name text: Cancel must not bring back an earlier choice.
        text::state().last_name_file = text::ChosenFile{};
        const text::ChosenFile chosen = text::GET_NAME_FILE();
        if (chosen.L <= 0 || chosen.path.empty()) {
            if (++cancels >= 2) {
                colour(text::kNormalColour);
                text::say_cut(" Файл книги не выбран. Работа программы завершена."_w);
                throw platform::Stop{platform::ExitStatus::ok};
            }
            colour(text::kLightRedOnLightCyan);
            text::say_cut(" Файл книги не выбран. Выберите файл еще раз; повторная отмена завершит работу."_w);
            colour(text::kLightBlueOnLightCyan);
            continue;
        }
        cancels = 0;
        if (!platform::is_regular_file(chosen.path)) {
            colour(text::kLightRedOnLightCyan);
            text::say_cut(platform::is_directory(chosen.path) ? " Это папка, а не файл книги:"_w : " Файл не найден:"_w);
            text::print_line(chosen.path);
            colour(text::kLightBlueOnLightCyan);
            continue;
        }
        // The interface folder takes the name without its extension, beside
        // the book: a name without one of the two parts leaves it no place.
        const Choice c = split_choice(chosen.path);
        if (c.stem.empty() || c.extension == "     ") {
            colour(text::kLightRedOnLightCyan);
            text::say_cut(" Имя файла книги должно состоять из имени и расширения (.djvu или .pdf):"_w);
            text::print_line(chosen.path);
            colour(text::kLightBlueOnLightCyan);
            continue;
        }
        if (const std::string_view why = not_a_book(c); !why.empty()) {
            colour(text::kLightRedOnLightCyan);
            text::say_cut(why);
            text::print_line(chosen.path);
            text::say_cut(" Файл оставлен как был. Выберите файл книги еще раз."_w);
            colour(text::kLightBlueOnLightCyan);
            continue;
        }
        check_folders_written(c, volume);
        if (volume <= 1) check_tools_run(c);
        if (VERIFY_NAME(chosen.path) == 1) continue;
        return c;
    }
}

void announce_volume(int volume) {
    colour(text::kLightMagentaOnLightCyan);
    empty();
    text::say_cut("В н и м а н и е. Открылось окно \"ОТКРЫТЬ\". Выберите файл <ИМЯ_ТОМА>.DJVU or PDF "_w);
    const std::string line = cat("Том номер "_w, right(volume, 2));
    text::TYPE_OEM(line, static_cast<int>(line.size()));
    colour(text::kLightBlueOnLightCyan);
    empty();
}

void announce_book(int) {
    colour(text::kLightMagentaOnLightCyan);
    empty();
    text::say_cut("В н и м а н и е. Открылось окно \"ОТКРЫТЬ\". Выберите файл <ИМЯ_КНИГИ>.DJVU or PDF "_w);
    colour(text::kLightBlueOnLightCyan);
    empty();
}

void set_root_and_path(const Choice& c) {
    params::BookParameters& book = params::book();
    book.name_base = c.stem + (c.document.is_pdf() ? "_p" : "");
    tools::book_path() = "\"" + c.path;
}

}  // namespace


std::vector<NameError> illegal_characters(std::string_view file_name) {
    std::vector<NameError> errors;
    for (std::size_t j = 0; j < kIllegalNameCharacters.size(); ++j)
        for (std::size_t i = 0; i < file_name.size(); ++i)
            if (file_name[i] == kIllegalNameCharacters[j])
                errors.push_back({static_cast<int>(j) + 1, static_cast<int>(i) + 1});
    return errors;
}

int VERIFY_NAME(std::string_view path_text) {
    const std::string path(text::used(path_text));
    colour(text::kYellowOnBlack);
    text::CONSOLE_SIZE(5000, 200);
    const std::size_t slash = path.rfind('/');
    const std::size_t b = slash == std::string::npos ? 0 : slash + 1;
    if (path.size() >= kPathRoom) too_long(path, b);
    const std::string folder = path.substr(0, b);
    const std::string file_name = path.substr(b);
    const int n = static_cast<int>(file_name.size());

    const std::vector<NameError> errors = illegal_characters(file_name);
    std::string corrected = file_name;
    if (!errors.empty()) {
        list_errors(file_name, errors);
        const std::string replacements = ask_replacements(errors);
        colour(text::kYellowOnBlack);
        for (std::size_t k = 0; k < errors.size(); ++k)
            corrected[static_cast<std::size_t>(errors[k].position - 1)] = replacements[k];
        empty();
        colour(text::kLightMagentaOnYellow);
        text::print_line(cat("     Исходное имя файла:  "_w, file_name));
        colour(text::kLightMagentaOnYellow);
        text::print_line(cat(" Имя файла после замены:"_w, corrected));
        colour(text::kYellowOnBlack);
        empty();
    }
    empty();

    const int kind = text::CYRILLIC_LATIN_MIXTURE(corrected, n, 0);
    std::string new_name = corrected;
    if (kind >= 2) {
        empty();
        text::say_cut(" ПРОВЕРКА НАЛИЧИЯ СИМВОЛОВ КИРРИЛИЦЫ:"_w);
        empty();
        colour(text::kLightRedOnLightCyan);
        text::say_cut(" В имени файла есть  символы кириллицы, что недопустимо"_w);
        colour(text::kLightCyanOnBlack);
        text::say_cut(" Поэтому будет произведена транслитерация имени."_w);
        new_name = text::TRANSLIT_EUROTEX_92(corrected, n);
        empty();
        text::say_cut(" ИМЯ ФАЙЛА ПОСЛЕ ТРВНСЛИТЕРАЦИИ:"_w);
        colour(text::kLightCyanOnBlack);
        text::print_line(new_name);
        empty();
        colour(text::kYellowOnBlack);
    }
    colour(text::kYellowOnBlack);
    if (errors.empty() && kind < 2) return 0;

    // The command the user would have typed is shown; the rename itself is
    // made here, and never over an existing file.
    if (kind < 2) text::print_line(cat("REN \"", file_name, "\" ", new_name));
    const std::string target = folder + new_name;
    bool renamed = false;
    bool target_exists = false;
    try {
        target_exists = platform::file_exists(target);
        renamed = !target_exists && platform::rename_file(path, target);
    } catch (const platform::FileError&) {
        renamed = false;
    }
    if (!renamed) {
        const std::string here = folder.empty() ? platform::current_dir() : platform::folder_of(path);
        if (const int error = platform::folder_write_error(here); error != 0 && !target_exists)
            refuse_folder("Папка книги"_w, here, error, " В ней файл книги переименовывается."_w);
        colour(text::kLightRedOnLightCyan);
        text::print_straight("Failed to rename file");
        if (target_exists) {
            text::say_cut(" Файл с исправленным именем уже существует:"_w);
            text::print_line(target);
            text::say_cut(" Переименуйте или удалите его и выберите файл книги снова."_w);
        } else {
            text::say_cut(" Проверьте, не занят ли файл другой программой,например,Acrobat Reader?"_w);
        }
        colour(text::kYellowOnBlack);
        platform::pause("---Failed to rename file-----");
        return 1;
    }
    colour(text::kLightMagentaOnYellow);
    text::print_line(cat("     Исходное имя файла:  "_w, file_name));
    colour(text::kLightRedOnLightCyan);
    text::print_line(cat(" Исправленное имя файла:  "_w, new_name));
    colour(text::kYellowOnBlack);
    empty();
    text::say_cut("После исправления имени файла повторяем запрос на ввод его имени:"_w);
    platform::pause("----exit verify_name -------");
    return 1;
}

void BEGIN_PROMT() {
    const services::OptionBlock& o = services::state().option_block;
    params::BookParameters& book = params::book();
    html::GeneratorState& g = html::state();

    if (o.index_language == 1) book.index_charset = params::IndexCharset::eng;
    if (o.index_language == 2) book.index_charset = params::IndexCharset::rus;
    if (o.index_language == 3) book.index_charset = params::IndexCharset::all;
    if (o.djvu_page_size == 1) book.spread = 0;
    if (o.djvu_page_size == 2 && book.two_page != 1) book.spread = 1;
    if (book.volumes == 0) book.document_type = params::document_type_of(services::state().bookmark_composition);

    services::PROMPT_PATH_TO_EMBEDBOOKMARKS();
    text::say_cut("Кроме файла  bookmarks.htm будет также сгенерирован и html-интерфейс."_w);
    text::say_cut("Html-интерфейс необходим для проверки правильности работы оглавления "_w);
    text::say_cut("и предметного указателя, на основе которых создается файл bookmarks.htm."_w);
    text::say_cut("   ");
    text::say_cut("   ");
    if (book.document_type == params::DocumentType::letter_set) book.index_type = params::IndexType::letter_set;

    if (book.volumes > 0) {
        for (int v = 1; v <= book.volumes && v <= params::kMaxVolumes; ++v) {
            const Choice c = choose(announce_volume, v);
            book.document = c.document;
            if (c.document.is_pdf()) g.html_file_prefix = "R_p_";
            if (v == 1) {
                set_root_and_path(c);
                if (c.document.is_pdf()) {
                    text::print_straight("        Так как документ .pdf,   его формат  выбираем как  MULTIPAGE."_oem);
                    book.Format_doc = params::BookFormat::bundled;
                    book.Locate_doc = params::BookPlace::local;
                }
            }
            book.volume_name_list[static_cast<std::size_t>(v - 1)] = c.file_name;
        }
        return;
    }
    const Choice c = choose(announce_book, 0);
    book.document = c.document;
    if (c.document.is_pdf()) {
        g.html_file_prefix = "R_p_";
        book.Locate_doc = params::BookPlace::local;
    }
    set_root_and_path(c);
    book.volume_name_list[0] = c.file_name;
}

std::string book_file_path() {
    // Only the enclosing quotes go: a quote inside a folder name is part of it.
    std::string path(text::used(tools::book_path()));
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    return path;
}

std::string book_folder() { return platform::folder_of(book_file_path()); }

std::string PATH_VOL(int volume) {
    if (volume < 1 || volume > params::kMaxVolumes) return {};
    std::string folder = book_folder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return "\"" + folder + std::string(text::used(params::book().volume_name_list[static_cast<std::size_t>(volume - 1)]));
}

}  // namespace quillary::frame
