// Files, folders and the Open-file prompt.
#include "text/files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/codepage.hpp"
#include "platform/console.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/state.hpp"

namespace quillary::text {

using namespace quillary::literals;

void MAKE_DIR(std::string_view path) {
    int err = 0;
    try {
        err = platform::make_dir(path);
    } catch (const platform::FileError&) {
        err = EINVAL;
    }
    switch (err) {
        case 0:
        case ENOENT:
        case EEXIST:
            return;
        case ENOMEM:
            print_straight("Out of memory");
            return;
        case EACCES:
            print_straight("Permission denied. Directorys permission setting does not allow the specified access.");
            return;
        default:
            print_line(std::string("Invalid file or path name=") + std::string(path));
    }
}

std::string GET_DIR() {
    std::string dir;
    try {
        dir = platform::current_dir();
    } catch (const platform::FileError&) {
        dir.clear();
    }
    if (dir.empty()) print_straight("Failed to get current directory");
    return dir;
}

ChosenFile split_chosen_path(std::string path) {
    ChosenFile f;
    f.L = static_cast<int>(path.size());
    const std::size_t slash = path.find_last_of('/');
    f.K = slash == std::string::npos ? 1 : static_cast<int>(slash) + 2;
    f.LN = f.L - f.K + 1;
    const std::size_t point = path.find_last_of('.');
    if (point == std::string::npos) {
        f.KE = 1;
        f.LE = f.L + 1;
    } else {
        f.KE = static_cast<int>(point) + 2;
        f.LE = f.L - (static_cast<int>(point) + 1) + 1;
    }
    f.path = std::move(path);
    return f;
}

namespace {

void say_kept(std::string_view path, std::string_view kept) {
    say_used(std::string(" Прежний файл "_w) + platform::name_of(path) + std::string(" сохранен как "_w) +
             platform::name_of(kept));
}

}  // namespace

void write_keeping_earlier(std::string_view path, std::string_view content) {
    const std::string kept = platform::keep_earlier_text(path, content);
    try {
        platform::write_file(path, content);
    } catch (const platform::FileError&) {
        // Nothing was replaced: no second copy of the same text stays.
        if (!kept.empty()) platform::remove_file(kept);
        throw;
    }
    if (!kept.empty()) say_kept(path, kept);
}

namespace {

// A typed text's path as the run's record of rewritten texts holds it.
std::string absolute_text_path(const std::string& target) {
    if (target.starts_with('/')) return target;
    const std::string here = platform::current_dir();
    return here.empty() ? target : platform::in_folder(here, target);
}

std::size_t digest(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// True when `target` still holds the bytes this run last wrote there.
bool holds_own_rewrite(const std::string& target) {
    const std::string where = absolute_text_path(target);
    for (const auto& [path, written] : state().rewritten_typed_texts)
        if (path == where) return platform::is_regular_file(target) && digest(platform::read_file(target)) == written;
    return false;
}

void note_rewritten(const std::string& target, std::string_view content) {
    const std::string where = absolute_text_path(target);
    std::vector<std::pair<std::string, std::size_t>>& done = state().rewritten_typed_texts;
    for (auto& [path, written] : done)
        if (path == where) {
            written = digest(content);
            return;
        }
    done.emplace_back(where, digest(content));
}

}  // namespace

std::string replace_typed_text(std::string_view path, std::string_view content) {
    // The file edited is a link's target: its typed text is kept beside it.
    const std::string target = platform::user_text_target(path);
    const bool own = holds_own_rewrite(target);
    const std::string kept = own ? std::string() : platform::keep_earlier_text(target, content);
    try {
        platform::replace_file(target, content);
    } catch (const platform::FileError&) {
        if (!kept.empty()) platform::remove_file(kept);  // the text stays as typed
        throw;
    }
    // A text written with its own bytes is still the one typed.
    if (own || !kept.empty()) note_rewritten(target, content);
    if (!kept.empty()) say_kept(target, kept);
    return kept;
}

void replace_typed_texts(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> kept;
    std::vector<std::pair<std::string, std::string_view>> changed;  // the texts that are the run's own after it
    try {
        for (const auto& [name, content] : files) {
            const std::string target = platform::user_text_target(name);
            const bool own = holds_own_rewrite(target);
            std::string k = own ? std::string() : platform::keep_earlier_text(target, content);
            if (own || !k.empty()) changed.emplace_back(target, content);
            if (!k.empty()) kept.push_back(std::move(k));
        }
        platform::replace_user_texts(files);
    } catch (const platform::FileError&) {
        for (const std::string& k : kept) platform::remove_file(k);
        throw;
    }
    for (const auto& [target, content] : changed) note_rewritten(target, content);
    for (const std::string& k : kept) say_kept(k.substr(0, k.rfind(".old")), k);
}

std::string shortened_name(std::string_view path) {
    // One byte is one letter in windows-1251: the ends are never cut inside one.
    constexpr std::size_t kEnd = 40;
    if (path.size() <= 2 * kEnd + 20) return std::string(path);
    return std::string(path.substr(0, kEnd)) + "..." + std::string(path.substr(path.size() - kEnd));
}

bool refused_as_too_long(std::string_view path) {
    if (!platform::name_too_long(path)) return false;
    print_line(std::string("Имя слишком длинное: "_w) + shortened_name(path));
    print_line("В имени файла или папки не больше 255 байт (русская буква - 2 байта), во всем пути не больше 4095."_w);
    return true;
}

namespace {

// The Open-file prompt: its title and filter, then a path typed on the one
// input channel (absolute, or relative to the current folder). An empty line
// is Cancel. A confirmed choice makes the file's folder the current folder.
// As an Open-file dialog never returns a file that is not there, a name that
// names nothing (or that the system cannot take) is said and asked again,
// the current folder as it was; each line is read once, so the input ends
// the asking.
std::optional<std::string> open_file_prompt(std::string_view filter_description, std::string_view patterns,
                                            const ChosenFile& previous) {
    print_straight(std::string("Choose a file: ") + std::string(filter_description) + " (" + std::string(patterns) + ")");
    if (previous.L > 0) print_line(std::string("Previous choice: ") + previous.path);
    const auto ask_again = [] { print_line("Выберите существующий файл; пустая строка - отмена."_w); };
    for (;;) {
        // A name with characters that windows-1251 lacks is refused and asked
        // again: a stand-in character would name another file.
        std::string missing;
        const std::string typed = platform::read_line("имя файла при выборе файла"_w);
        const std::string line = platform::utf8_to_cp1251(typed, '?', &missing);
        if (!missing.empty()) {
            print_line(std::string("Имя не принято: "_w) + name_without_1251_form(used(typed)));
            continue;
        }
        std::string path(used(line));
        const std::size_t first = path.find_first_not_of(' ');
        if (first == std::string::npos) return std::nullopt;
        path.erase(0, first);
        // "\" would be taken for a folder separator by every reader of the
        // stored paths, so a name holding it cannot be used.
        if (path.find('\\') != std::string::npos) {
            print_straight("В пути есть символ \"\\\"; разделитель папок только \"/\", а в именах \"\\\" нельзя."_oem);
            print_line(std::string(" Переименуйте файл или папку: "_w) + path);
            continue;
        }
        if (path.front() != '/') {
            const std::string here = platform::current_dir();
            path = (here == "/" ? std::string() : here) + "/" + path;
        }
        if (refused_as_too_long(path)) {
            ask_again();
            continue;
        }
        const std::string folder = platform::folder_of(path);
        if (!platform::is_directory(folder)) {
            print_line(std::string("Папка не существует: "_w) + folder);
            ask_again();
            continue;
        }
        if (platform::names_nothing(path)) {
            print_line(std::string("Файл не найден: "_w) + platform::absolute_path(path));
            ask_again();
            continue;
        }
        platform::change_dir(folder);
        return path;
    }
}

}  // namespace

ChosenFile GET_NAME_FILE() {
    ChosenFile& last = state().last_name_file;
    std::optional<std::string> path = open_file_prompt("pdf,djvu,txt,html Files", "*.pdf;*.djvu;*.txt;*.html", last);
    if (!path) {
        print_straight("No file name specified");
        ChosenFile previous = last;
        previous.cancelled = true;
        return previous;
    }
    last = split_chosen_path(*path);
    return last;
}

ChosenFile GET_NAME_FILE1() {
    ChosenFile& last = state().last_name_file1;
    std::optional<std::string> path =
        open_file_prompt("djvu,pdf,htm,html,txt,exe Files", "*.pdf;*.txt;*.htm;*.html;*.djvu;*.exe", last);
    if (!path) {
        print_straight("No file name specified");
        ChosenFile previous = last;
        previous.cancelled = true;
        return previous;
    }
    last = split_chosen_path(*path);
    print_straight("");
    print_line("Open file " + last.path);
    return last;
}

std::optional<std::string> folder_of_answer(std::string_view path) {
    if (!platform::is_directory(path)) {
        const std::string folder = platform::folder_of(path);
        return folder.empty() ? "/" : folder;
    }
    if (platform::change_dir(path)) return platform::current_dir();
    say_used(std::string(" Папка недоступна: "_w) + std::string(path));
    return std::nullopt;
}

int NUMBER_OF_RECORDS_IN_FILE(std::string_view name) {
    if (!platform::file_exists(name)) return 0;
    return static_cast<int>(platform::read_lines(name).size());
}

bool saved_as_utf8(std::string_view path) {
    try {
        return platform::is_regular_file(path) && platform::is_utf8_text(platform::read_file(path));
    } catch (const platform::FileError&) {
        return false;
    }
}

namespace {

// A windows-1251 path as one shell word: single quotes, a quote inside as '\''.
std::string shell_word(std::string_view path) {
    std::string out = "'";
    for (const char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

void say_conversion_command(std::string_view path) {
    const std::string absolute = platform::absolute_path(path);
    say_used(" Команда, которая это сделает (символы, которых в windows-1251 нет,"_w);
    say_used(" она заменит похожими или знаком \"?\"):"_w);
    // iconv drops the byte-order mark under //TRANSLIT; it cannot write over
    // its input, so the result takes the file's name afterwards.
    const std::string converted = absolute + ".1251";
    print_line("iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT " + shell_word(absolute) + " > " + shell_word(converted) +
               " && mv " + shell_word(converted) + " " + shell_word(absolute));
}

namespace {

// The UTF-8 lines of a text file and their text; nothing for a file that
// cannot be read.
struct Utf8Text {
    platform::Utf8Lines found;
    std::string bytes;
};
Utf8Text utf8_text_of(std::string_view path) {
    try {
        if (!platform::is_regular_file(path)) return {};
        std::string bytes = platform::read_file(path);
        return {platform::utf8_lines(bytes), std::move(bytes)};
    } catch (const platform::FileError&) {
        return {};
    }
}

// Records of a text, split as utf8_lines splits them.
std::vector<std::string_view> records_of(std::string_view bytes) {
    const char end = bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos ? '\r' : '\n';
    std::vector<std::string_view> records;
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t to = bytes.find(end, from);
        if (to == std::string_view::npos) to = bytes.size();
        std::string_view record = bytes.substr(from, to - from);
        if (end == '\n' && record.ends_with('\r')) record.remove_suffix(1);
        records.push_back(record);
        from = to + 1;
    }
    return records;
}

// The lines of a mixed text named by number and shown readably (their UTF-8
// letters as windows-1251, every other byte as it stands), a few at most.
constexpr std::size_t kLinesNamed = 10;
void say_utf8_lines(const Utf8Text& text) {
    const std::vector<std::string_view> records = records_of(text.bytes);
    const std::vector<std::size_t>& lines = text.found.lines;
    for (std::size_t k = 0; k < lines.size() && k < kLinesNamed; ++k) {
        std::string_view record = records[lines[k] - 1];
        if (lines[k] == 1 && record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);
        say_used(std::string(" Строка "_w) + std::to_string(lines[k]) + ": " + platform::utf8_to_cp1251(record));
    }
    if (lines.size() > kLinesNamed)
        say_used(std::string(" и еще строк в UTF-8: "_w) + std::to_string(lines.size() - kLinesNamed) + ".");
    // A line that reads as well both ways is kept as windows-1251; iconv
    // would change it, so the user is told which it is.
    for (std::size_t k = 0; k < text.found.ties.size() && k < kLinesNamed; ++k) {
        const std::string_view record = records[text.found.ties[k] - 1];
        say_used(std::string(" Строка "_w) + std::to_string(text.found.ties[k]) + std::string(" читается и как windows-1251 ("_w) +
                 std::string(record) + std::string("), и как UTF-8 ("_w) + platform::utf8_to_cp1251(record) +
                 std::string("): она оставлена как есть."_w));
    }
    say_used(" Наберите эти строки заново в кодировке windows-1251 (или сохраните их так"_w);
    say_used(" в своем редакторе); команда iconv весь файл не исправит: его другие строки"_w);
    say_used(" уже в windows-1251."_w);
}

}  // namespace

std::vector<std::size_t> utf8_lines_read(std::string_view path, LinesRead read) {
    std::vector<std::size_t> lines = utf8_text_of(path).found.lines;
    std::erase_if(lines, [&](std::size_t line) { return !read.holds(line); });
    return lines;
}

void say_how_to_mend_utf8(std::string_view path, LinesRead read) {
    Utf8Text text = utf8_text_of(path);
    std::erase_if(text.found.lines, [&](std::size_t line) { return !read.holds(line); });
    if (text.found.any() && !text.found.throughout) {
        say_utf8_lines(text);
        return;
    }
    say_used(" Сохраните файл в кодировке windows-1251."_w);
    say_conversion_command(path);
    // A line that reads as well in windows-1251 is converted with the rest,
    // as the text around it is UTF-8; the user is shown both readings.
    const std::vector<std::string_view> records = records_of(text.bytes);
    for (std::size_t k = 0; k < text.found.ties.size() && k < kLinesNamed; ++k) {
        const std::string_view record = records[text.found.ties[k] - 1];
        say_used(std::string(" Строка "_w) + std::to_string(text.found.ties[k]) + std::string(" читается и как UTF-8 ("_w) +
                 platform::utf8_to_cp1251(record) + std::string("), и как windows-1251 ("_w) + std::string(record) +
                 std::string("): команда сделает ее такой, как в UTF-8."_w));
    }
}

bool saved_as_utf8_throughout(std::string_view path) { return utf8_text_of(path).found.throughout; }

void say_saved_as_utf8(std::string_view path, std::string_view expected, LinesRead read) {
    const bool throughout = saved_as_utf8_throughout(path);
    if (throughout) {
        say_used(std::string(" Файл "_w) + platform::absolute_path(path) +
                 std::string(" записан в кодировке UTF-8, а не windows-1251:"_w));
        say_used(" программа читает его как windows-1251, и его буквы стали бы другими."_w);
    } else {
        say_used(std::string(" В файле "_w) + platform::absolute_path(path) +
                 std::string(" есть строки в кодировке UTF-8, а не windows-1251"_w));
        say_used(" (вставленные из другого редактора): программа читает их как windows-1251,"_w);
        say_used(" и их буквы стали бы другими."_w);
    }
    if (!expected.empty())
        say_used(std::string(" Ожидался "_w) + std::string(expected) + std::string(": текст в кодировке windows-1251."_w));
    say_how_to_mend_utf8(path, read);
}

void refuse_utf8_text(std::string_view path, std::string_view expected) {
    if (!saved_as_utf8(path)) return;
    COLOR_PRINT_CONSOLE(0, kRefusalColour);
    say_saved_as_utf8(path, expected);
    say_refusal_end(" Файл не изменен."_w);
    COLOR_PRINT_CONSOLE(0, kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

std::string name_without_1251_form(std::string_view system_name) {
    bool utf8 = true;
    for (std::size_t i = 0; i < system_name.size() && utf8;) {
        const std::size_t start = i;
        utf8 = platform::decode_utf8(system_name, i) != 0xFFFD || i - start == 3;
    }
    // A byte that is not UTF-8 stays as it is: the name's windows-1251 reading.
    std::string missing;
    const std::string shown = platform::utf8_to_cp1251(system_name, '?', &missing);
    if (!utf8) return std::string("имя записано не в UTF-8 (в windows-1251 это \""_w) + shown + "\")";
    return std::string("в имени есть символы, которых нет в windows-1251 ("_w) + platform::code_points(missing) +
           "): " + shown;
}

namespace {

// The first bytes of `head`, past blanks, line ends and a UTF-8 byte-order
// mark, open a page of markup: "<html" or "<!DOCTYPE", case aside, and then a
// delimiter, so a text's "<html-заметки>" is no page.
bool opens_html_page(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    const std::size_t first = head.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return false;
    head.remove_prefix(first);
    const auto opens = [head](std::string_view tag, std::string_view delimiters) {
        if (head.size() < tag.size()) return false;
        for (std::size_t i = 0; i < tag.size(); ++i) {
            char c = head[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != tag[i]) return false;
        }
        return head.size() == tag.size() || delimiters.find(head[tag.size()]) != std::string_view::npos;
    };
    return opens("<html", "> \t\r\n\f\v") || opens("<!doctype", " \t\r\n\f\v");
}

}  // namespace

NonText non_text_kind(std::string_view head) {
    if (head.starts_with("AT&TFORM")) return NonText::djvu;
    if (head.starts_with("FORM") && head.size() >= 12) {
        const std::string_view form = head.substr(8, 4);
        if (form == "DJVU" || form == "DJVM" || form == "DJVI") return NonText::djvu;
    }
    if (head.starts_with("%PDF-")) return NonText::pdf;
    if (opens_html_page(head)) return NonText::html;
    if (head.find('\0') == std::string_view::npos) return NonText::none;
    // Binary data holds some 11 control bytes in 100, a UTF-16 text more; a
    // text, even one extracted from a book with its zone separators, few.
    std::size_t control = 0;
    for (const char c : head) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 && code != '\t' && code != '\n' && code != '\r' && code != '\f') ++control;
    }
    return control * 16 >= head.size() ? NonText::binary : NonText::none;
}

TextFill text_fill_of(std::string_view bytes) {
    if (bytes.empty()) return TextFill::empty;
    return shows_nothing(bytes) ? TextFill::blank : TextFill::text;
}

TextFill text_fill(std::string_view path) {
    // A text's first line settles it; a start that shows nothing may be
    // followed by the entries, so the whole file is read then.
    constexpr std::size_t kStart = 4096;
    const std::string start = platform::read_file_start(path, kStart);
    const TextFill fill = text_fill_of(start);
    if (fill == TextFill::text || start.size() < kStart) return fill;
    return text_fill_of(platform::read_file(path));
}

void note_run_file(std::string_view path, std::string_view what) {
    state().run_files.emplace_back(std::string(path), std::string(what));
}

namespace {

// What `path` is when it is no text to read or rewrite; "" for a text.
std::string non_text_description(std::string_view path) {
    for (const auto& [file, what] : state().run_files)
        if (platform::same_file(path, file)) return std::string("это "_w) + what;
    std::string head;
    try {
        head = platform::read_file_start(path, kTextCheckBytes);
    } catch (const platform::FileError&) {
        return {};
    }
    switch (non_text_kind(head)) {
        case NonText::djvu: return std::string("это книга в формате DjVu, а не текст"_w);
        case NonText::pdf: return std::string("это книга в формате PDF, а не текст"_w);
        case NonText::html: return std::string("это страница HTML, а не текст"_w);
        case NonText::binary:
            return std::string("это не текст: в нем есть нулевые байты (двоичный файл или текст в UTF-16)"_w);
        case NonText::none: break;
    }
    return {};
}

}  // namespace

void refuse_non_text(std::string_view path, std::string_view expected) {
    // A folder answered where a text is asked would be read as a missing text.
    const bool folder = platform::is_directory(path);
    if (!folder && !platform::is_regular_file(path)) return;
    const std::string description = folder ? std::string("это папка, а не файл"_w) : non_text_description(path);
    if (description.empty()) return;
    refuse_file(path, description, expected);
}

void refuse_unless_text(std::string_view path, std::string_view expected) {
    refuse_non_text(path, expected);
    refuse_utf8_text(path, expected);
}

void refuse_file(std::string_view path, std::string_view description, std::string_view expected) {
    const bool folder = platform::is_directory(path);
    const std::string shown = platform::absolute_path(path);
    COLOR_PRINT_CONSOLE(0, kRefusalColour);
    say_used(std::string(folder ? " Папка "_w : " Файл "_w) + shown + ":");
    say_used(" " + std::string(description) + ".");
    say_used(std::string(" Ожидался "_w) + std::string(expected) + std::string(": текст в кодировке windows-1251."_w));
    say_refusal_end(folder ? " Ничего не изменено."_w : " Файл не изменен."_w);
    COLOR_PRINT_CONSOLE(0, kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

void note_run_writes(std::vector<std::string> lines) { state().run_writes = std::move(lines); }

void say_run_writes() {
    for (const std::string& line : state().run_writes) say_used(line);
}

void say_refusal_end(std::string_view unchanged) {
    if (state().run_writes.empty()) {
        say_used(std::string(unchanged) + std::string(" Работа программы завершена."_w));
        return;
    }
    say_run_writes();
    say_used(" Работа программы завершена."_w);
}

std::string structured_copy_path(std::string_view text_path) {
    const std::string folder = platform::folder_of(text_path);
    const std::string name = platform::name_of(text_path);
    if (folder.empty()) return "TEMP/" + name;
    return (folder == "/" ? std::string() : folder) + "/TEMP/" + name;
}

std::string prepare_structured_copy_path(std::string_view text_path) {
    const std::string copy = structured_copy_path(text_path);
    const std::string folder = platform::folder_of(copy);
    // A TEMP that is a link would let the copies and their deletion reach
    // files elsewhere.
    if (platform::is_link(folder))
        throw platform::FileError(folder, platform::FileReason::temp_is_link);
    if (!platform::is_directory(folder)) MAKE_DIR(folder);
    return copy;
}

}  // namespace quillary::text
