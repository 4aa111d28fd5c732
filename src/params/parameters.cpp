// The parameter file reader and its shift-only twin.
#include "params/parameters.hpp"

#include <algorithm>

#include "params/missing_pages.hpp"
#include "params/shift_tables.hpp"
#include "params/spread_modes.hpp"
#include "params/unnumbered_pages.hpp"
#include "params/unused_page_lines.hpp"

#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/files.hpp"
#include "params/catalog_link.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::column;
using detail::find;
using detail::holds;
using detail::npos;
using detail::TableLine;

namespace {

BookParameters& the_book() {
    static BookParameters values;
    return values;
}

// The path without the double quotes a record or dialog puts around it.
std::string unquote(std::string_view path) {
    std::string_view p = text::used(path);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    if (!p.empty() && p.front() == '"') {
        p.remove_prefix(1);
        if (!p.empty() && p.back() == '"') p.remove_suffix(1);
    }
    return std::string(p);
}

// Both forms of a key, as the file may spell it.
bool holds_either(std::string_view line, std::string_view a, std::string_view b) {
    return holds(line, a) || holds(line, b);
}

// A number value after the first occurrence of `key` (XO_NUMBER's rules).
int number_after(std::string_view line, std::string_view key) {
    const int col = column(line, key);
    return detail::number(line, col + static_cast<int>(key.size()), text::used_length(line));
}

// volumes= blanks the volume names; a volume_name_list= line above it was
// read for nothing, and the pages would name no volume file.
void warn_volume_names_blanked(int names_record) {
    detail::say_where();
    detail::type(std::string("Строка "_w) + text::num(names_record) +
                 std::string(": volume_name_list= выше volumes= , имена томов стерты."_w));
    detail::type(" Поставьте строку volume_name_list= ниже строки volumes= ."_w);
}

// size_of_bookmark_block=: a block shorter than the index writers can cut
// is taken at their shortest, named with its line, so the echo shows the
// size the run really uses.
void read_bookmark_block(std::string_view line) {
    const int size = number_after(line, "size_of_bookmark_block=");
    book().size_of_bookmark_block = std::max(size, kShortestBookmarkBlock);
    if (size >= kShortestBookmarkBlock) return;
    detail::say_where();
    detail::type(std::string("size_of_bookmark_block="_w) + text::num(size) +
                 std::string(" : блок не может быть короче 3 строк, взято 3"_w));
}

// The parameter file's lines, and whether it is UTF-8 with more than ASCII
// in it (named on the console); a missing or unreadable file stops the run.
struct ParameterFileText {
    std::vector<std::string> lines;
    bool utf8_letters = false;
};
ParameterFileText read_parameter_file(const std::string& path) {
    bool found = false;
    try {
        found = platform::is_regular_file(path);
        if (found) {
            const std::string bytes = platform::read_file(path);
            // A byte-order mark before ASCII alone reads the same in both.
            const std::string_view text = std::string_view(bytes).substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
            return {platform::split_records(bytes), platform::is_utf8_text(text)};
        }
    } catch (const platform::FileError&) {
        found = true;
    }
    if (!found && platform::file_exists(path)) {
        // A folder, a named pipe or a device: never opened (a pipe would
        // wait for a writer), named for what it is.
        detail::blank_line();
        detail::colour(text::kWarningColour);
        detail::type("Файл параметров книги - не обычный файл (папка, канал или устройство):"_w);
        detail::type(path, static_cast<int>(path.size()));
        detail::type(" Укажите обычный текстовый файл. Запустите программу вновь."_w);
        detail::colour(text::kNormalColour);
    } else if (!found) {
        detail::blank_line();
        detail::colour(text::kWarningColour);
        detail::type("Не найден файл параметров книги:"_w);
        detail::type(path, static_cast<int>(path.size()));
        detail::type(" Проверьте путь к файлу. Запустите программу вновь."_w);
        detail::colour(text::kNormalColour);
    } else {
        const std::string quoted = "Error Reading in file \"" + path + "\"";
        detail::type(quoted, static_cast<int>(quoted.size()));
    }
    detail::pause_and_stop("press to continue ----Error Reading in file--- ");
}

// The work on one line of the file. Its refusals name the file and the line
// before they pause; a stop that has not named them yet does so on its way out.
template <class Work>
void on_the_line(const Work& work) {
    try {
        work();
    } catch (const platform::Stop&) {
        detail::say_where();
        throw;
    }
}

bool is_comment(std::string_view line) {
    const std::size_t p = find(line, "// ");
    return p == 0 || p == 1;
}

// What one read of the file keeps (GET_PARAMETERS and GET_SHIFT), the
// page-table lines too, for the lines the tables leave unused.
struct ReadState : detail::PageTableLines {
    bool path_cont_taken = false;
    bool shift_volumes_initialised = false;
    bool ishift_volumes_initialised = false;
    bool mode_volumes_initialised = false;
    int volume_names_record = 0;  // the last volume_name_list= line read, 0 before
};

TableLine table_line(std::string_view line, PageTable table = {}) {
    return {detail::current_record(), std::string(text::used(line)), std::move(table)};
}

// The start of a read: names blanked, default page-shift tables.
void start_read() {
    BookParameters& b = book();
    for (int v = 0; v < b.volumes && v < kMaxVolumes; ++v) b.volume_name_list[static_cast<std::size_t>(v)].clear();
    b.shift_table = {kDefaultShiftRow};
    // A volume that no per-volume shift= line names keeps the default table.
    for (PageTable& t : b.shift_table_vol) t = {kDefaultShiftRow};
}

void read_path_cont(std::string_view line, ReadState& st) {
    BookParameters& b = book();
    if (!st.path_cont_taken) b.index_page_naming = "name_base";
    const std::size_t p = find(line, "path_cont=");
    if (p == npos || st.path_cont_taken) return;
    b.path_cont = detail::value_from(line, p + 10);
    b.index_page_naming = "Index    ";
    st.path_cont_taken = true;
}

void read_volumes(std::string_view line) {
    if (!holds(line, "volumes=")) return;
    BookParameters& b = book();
    const int v = number_after(line, "volumes=");
    if (v < 0 || v > kMaxVolumes) {
        detail::blank_line();
        detail::colour(text::kWarningColour);
        detail::type("Ошибка в параметре volumes=: число томов должно быть от 0 до 20."_w);
        detail::line(line);
        detail::colour(text::kNormalColour);
        detail::pause_and_stop();
    }
    b.volumes = v;
    b.index_type = IndexType::letter_set;
    for (int k = 0; k < v; ++k) b.volume_name_list[static_cast<std::size_t>(k)].clear();
}

bool read_name_base(std::string_view line) {
    if (!holds(line, "volume_name_base=") && !holds(line, "name_base=")) return false;
    // The text after the line's first "=".
    const std::size_t eq = line.find('=');
    book().name_base = detail::value_from(line, eq + 1);
    return true;
}

void read_spread(std::string_view line) {
    if (holds(line, "spread=")) book().spread = holds_either(line, "spread=YES", "spread=yes") ? 1 : 0;
}

// Key "shift=" (column 1 or 2). GET_SHIFT takes "shift={" as a list and
// shows the default row of an empty value.
void read_shift(std::string_view line, ReadState& st, bool shift_reread) {
    const int col = column(line, "shift=");
    if (col != 1 && col != 2) return;
    BookParameters& b = book();
    if (holds(line, shift_reread ? "shift={" : "shift={(")) {
        FORM_PARAMETER_TABLE_SHIFT(line);
        st.shift.book.push_back(table_line(line, b.shift_table));
        return;
    }
    const int eq = col + 5;
    if (text::used_length(line) == eq) {
        b.shift_table = {kDefaultShiftRow};
        if (shift_reread) detail::straight("0  10000  0");
        st.shift.book.push_back(table_line(line, b.shift_table));
        return;
    }
    if (detail::has_roman(line)) {
        if (!st.shift_volumes_initialised) {
            INIT_VOLUME_PAGE_SHIFT();
            st.shift_volumes_initialised = true;
        }
        FORM_PARAMETER_TABLE_SHIFT_VOL(line);
        const int v = volume_of_line(line);
        st.shift.volume[static_cast<std::size_t>(v - 1)].push_back(table_line(line, b.shift_table));
        return;
    }
    b.shift_table = {{0, 10000, detail::number(line, eq + 1, text::used_length(line))}};
    st.shift.book.push_back(table_line(line, b.shift_table));
}

void read_shift_mode(std::string_view raw, ReadState& st) {
    const int col = column(raw, "shift_mode=");
    if (col != 1 && col != 2) return;
    BookParameters& b = book();
    const std::string line = REPLACE_NORM_SPREAD_TWO_PAGE_012(raw);
    if (holds(line, "shift_mode={(")) {
        FORM_PARAMETER_TABLE_MODE_SHIFT(line);
        b.shift_mode_book_table = b.shift_mode_table;
        b.shift_mode_book_table_set = true;
        st.modes.book.push_back(table_line(raw, b.shift_mode_table));
    } else if (detail::has_roman(line)) {
        if (!st.mode_volumes_initialised) {
            INIT_VOLUME_MODE_PAGE_SHIFT();
            st.mode_volumes_initialised = true;
        }
        FORM_PARAMETER_TABLE_MODE_SHIFT_VOL(line);
        const int v = volume_of_line(line);
        st.modes.volume[static_cast<std::size_t>(v - 1)].push_back(table_line(raw, b.shift_mode_table));
    } else if (text::used_length(raw) > col + 10) {
        // A mode without a list or a volume (shift_mode=spread) reaches
        // neither parser.
        st.values_not_read.push_back({table_line(raw), "shift_mode="});
    }
}

void read_not_numbered_pages(std::string_view line, ReadState& st) {
    const int col = column(line, "not_numbered_pages=");
    if (col < 1 || col > 3) return;
    BookParameters& b = book();
    if (detail::has_roman(line)) {
        if (!st.ishift_volumes_initialised) {
            INIT_VOLUME_INSERT_SHIFT();
            st.ishift_volumes_initialised = true;
        }
        b.not_numbered_pages_vol = 1;
        FORM_PARAMETER_TABLE_ISHIFT_VOL(line);
        const int v = volume_of_line(line);
        if (line.find('{') == npos) {
            // Without braces the volume's list is not read.
            st.values_not_read.push_back({table_line(line), "not_numbered_pages=", v});
            return;
        }
        st.unnumbered.volume[static_cast<std::size_t>(v - 1)].push_back(
            table_line(line, b.ishift_table_vol[static_cast<std::size_t>(v - 1)]));
    } else if (b.not_numbered_pages_from_file) {
        SHIFT_INSERT_NOT_NUMBERED_PAGES(line);
        st.unnumbered.book.push_back(table_line(line, b.ishift_table));
    }
}

void read_missing_pages(std::string_view line, ReadState& st) {
    std::size_t p = find(line, "missing_pages=");
    const std::size_t q = find(line, "missed_pages=");
    if (q < p) p = q;
    if (p == npos || p > 4) return;
    SAVE_LIST_DELETE(line, detail::has_roman(line));
    if (!st.missing_pages_read) st.first_missing = table_line(line);
    st.missing_pages_read = true;
    // SAVE_LIST_DELETE has refused a line without its volume in a book of volumes.
    if (const int v = volume_of_line(line); v != 0 && (detail::has_roman(line) || book().volumes > 0))
        st.missing[static_cast<std::size_t>(v - 1)].push_back(table_line(line));
}

// file_name_book_djvu=: the book file's name, and the document kind from its extension.
std::string read_book_file_name(std::string_view line) {
    const std::size_t p = find(line, "file_name_book_djvu=");
    std::string name = detail::value_from(line, p + 20);
    if (name.empty()) {
        detail::straight("Пусто в имени файла книги. Смотрите параметр: file_name_book_djvu= "_oem);
        detail::line(line);
        detail::pause_and_stop();
    }
    if (name.find('\r') != std::string::npos) {
        // Line ends of a lone carriage return inside a file that also has
        // "\n" ones: the next lines' text stands in the name.
        detail::straight("Имя файла книги содержит символ возврата каретки (CR): в файле параметров"_oem);
        detail::straight("строки разделены то CR, то LF. Сохраните его с одним видом концов строк."_oem);
        detail::pause_and_stop();
    }
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == npos ? std::string() : name.substr(dot);
    // The kind ignores letter case (".Djvu" too); the name stays as written.
    std::string kind = extension;
    for (char& c : kind)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    BookParameters& b = book();
    if (holds(kind, ".djvu")) {
        b.document = BookDocument(".djvu");
    } else if (holds(kind, ".pdf")) {
        b.document = BookDocument(".pdf ");
    } else {
        detail::line("text of row file parametrs =" + std::string(text::used(line)));
        detail::line("file extension=" + extension);
        detail::straight("Файл документа имеет расширение отличное от  \"djvu\" или \"pdf\"."_oem);
        detail::straight(" Таких файлов данная программа не обрабатывает."_oem);
        detail::straight("Исправьте    параметр \"file_name_book_djvu=\"  в  файле параметров."_oem);
        detail::straight(" Запустите программу вновь. Продолжение по \"Enter\""_oem);
        detail::pause_and_stop();
    }
    return name;
}

// "bookmarks=" that is not the end of "Vol_equal_bookmarks=".
std::size_t find_bookmarks_key(std::string_view line) {
    for (std::size_t p = find(line, "bookmarks="); p != npos; p = find(line, "bookmarks=", p + 1)) {
        const bool equal_key = p >= 10 && (line.substr(p - 10, 10) == "Vol_equal_" || line.substr(p - 10, 10) == "vol_equal_");
        if (!equal_key) return p;
    }
    return npos;
}

// Keys 1 to 40, in the order the reader tests them on each line.
void apply_keys(std::string_view line, ReadState& st, ParameterFileNames& names) {
    BookParameters& b = book();
    // A catalog name with a single double quote is refused there, with a pause.
    if (const int link = column(line, "Link_to_Catalog="); (link == 1 || link == 2) && detail::count(line, "\"") == 1)
        detail::say_where();
    read_catalog_link(line, 2);
    if (holds_either(line, "Locate_doc=local", "locate_doc=local")) b.Locate_doc = BookPlace::local;
    if (holds_either(line, "Locate_doc=remoute", "locate_doc=remoute")) b.Locate_doc = BookPlace::remote;
    if (holds_either(line, "Vol_equal_bookmarks=yes", "vol_equal_bookmarks=yes")) b.Vol_equal_bookmarks = 1;
    if (!st.path_cont_taken) {
        read_path_cont(line, st);
        if (st.path_cont_taken) names.lines.path_cont = detail::current_record();
    }
    if (const std::size_t p = find(line, "path_index="); p != npos) {
        b.path_index = detail::value_from(line, p + 11);
        names.lines.path_index = detail::current_record();
    }
    if (holds(line, "after_number_minus=yes")) b.after_number_minus = 1;
    if (holds(line, "miniature_pdf=yes")) b.miniature_pdf = 1;
    if (holds(line, "image=gif")) b.image = "gif";
    if (holds(line, "image=png")) b.image = "png";
    if (holds_either(line, "Document=djvu", "document=djvu")) b.document = BookDocument(".djvu");
    if (holds_either(line, "Document=pdf", "document=pdf")) b.document = BookDocument(".pdf ");
    if (holds_either(line, "Format_doc=bundled", "format_doc=bundled")) b.Format_doc = BookFormat::bundled;
    if (holds_either(line, "Format_doc=indirect", "format_doc=indirect")) b.Format_doc = BookFormat::indirect;
    if (holds(line, "Last_number=yes")) {
        b.Last_number = 1;
        b.hash_number = 0;
    }
    if (holds(line, "Write_downlist=yes")) b.Write_downlist = true;
    // A "yes" marker line means the step is done, however many there are.
    if (holds(line, "convert_string_of_index=") && holds(line, "yes")) b.convert_string_of_index = true;
    if (holds(line, "remove_leadering=") && holds(line, "yes")) b.remove_leadering = true;
    if (column(line, "#_number=yes") == 1) {
        b.hash_number = 1;
        b.Last_number = 0;
    }
    if (holds(line, "content_structure=0")) b.content_structure = 0;
    if (holds(line, "structure_type=1")) b.structure_type = 1;
    if (holds_either(line, "index_charset=ENG", "index_charset=eng")) b.index_charset = IndexCharset::eng;
    if (holds_either(line, "index_charset=RUS", "index_charset=rus")) b.index_charset = IndexCharset::rus;
    if (holds_either(line, "index_charset=ALL", "index_charset=all")) b.index_charset = IndexCharset::all;
    read_volumes(line);
    if (holds(line, "volumes=") && st.volume_names_record > 0) warn_volume_names_blanked(st.volume_names_record);
    if (holds_either(line, "index_type=SET", "index_type=set")) b.index_type = IndexType::letter_set;
    if (holds(line, "volume_name_list=")) {
        FORM_ARRAY_NAME_VOLUMES(line);
        st.volume_names_record = detail::current_record();
    }
    if (read_name_base(line)) names.lines.name_base = detail::current_record();
    if (holds(line, "call_page=onMouseOver")) b.call_page = 2;
    if (holds(line, "font=") &&
        (holds(line, "font=Courier new") || holds(line, "font=Courier New") || holds(line, "font=courier new")))
        b.font = 1;
    if (holds(line, "file_name_book_djvu=")) {
        names.file_name_book_djvu = read_book_file_name(line);
        names.lines.file_name_book_djvu = detail::current_record();
    }
    read_spread(line);
    if (holds(line, "two_page=")) b.two_page = holds_either(line, "two_page=YES", "two_page=yes") ? 1 : 0;
    if (holds(line, "displacement=")) b.displacement = number_after(line, "displacement=");
    if (const std::size_t p = find_bookmarks_key(line); p != npos)
        b.bookmarks = bookmarks_of(detail::number(line, static_cast<int>(p) + 11, text::used_length(line)));
    if (holds(line, "size_of_bookmark_block=")) read_bookmark_block(line);
    if (holds(line, "the maximum number of pages="))
        b.maximum_number_of_pages = number_after(line, "the maximum number of pages=");
    if (holds(line, "document_type=")) {
        b.document_type = document_type_of(number_after(line, "document_type="));
        names.lines.document_type = detail::current_record();
    }
    if (holds(line, "content_suppl=")) b.content_suppl = number_after(line, "content_suppl=");
    read_shift(line, st, false);
    read_shift_mode(line, st);
    read_not_numbered_pages(line, st);
    if (const std::size_t p = find(line, "file_name_index="); p != npos) {
        names.file_name_index = detail::value_from(line, p + 16);
        names.lines.file_name_index = detail::current_record();
    }
    read_missing_pages(line, st);
}

}  // namespace

std::string_view ValidCharacters::before() const {
    return std::string_view(characters).substr(0, std::min(characters.size(), static_cast<std::size_t>(before_count)));
}

std::string_view ValidCharacters::after() const {
    const std::size_t start = static_cast<std::size_t>(before_count) + 1;
    if (start >= characters.size()) return {};
    return std::string_view(characters).substr(start, static_cast<std::size_t>(after_count));
}

BookParameters& book() { return the_book(); }

void reset_book() { the_book() = BookParameters{}; }

void count_file_pages(int volume, int pages, std::string name) {
    if (volume < 0 || volume > kMaxVolumes) return;
    BookFilePages& file = book().file_pages[static_cast<std::size_t>(volume)];
    file.pages = pages;
    file.last = std::clamp(pages, 0, 9999);
    file.name = std::move(name);
}

void store_generation_defaults() {
    BookParameters& b = book();
    b.bookmarks = Bookmarks::outline;
    b.catalog_link_on = 0;
    b.content_structure = 1;
    b.structure_type = 0;
    b.miniature_pdf = 0;
    b.after_number_minus = 0;
    b.hash_number = 0;
    b.Last_number = 0;
    b.size_of_bookmark_block = 240;
    b.image = "jpg";
    b.shift_table.clear();
    b.document = BookDocument();
    b.absolute_page_number = 0;
    b.book_bias = 0;
    b.content_suppl = 0;
    b.call_page = 1;
}

BookDocument::BookDocument(std::string_view extension) : extension_(extension), kind_(BookKind::other) {
    std::string word(text::used(extension));
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (word == ".djvu") kind_ = BookKind::djvu;
    if (word == ".pdf") kind_ = BookKind::pdf;
}

std::string_view place_word(BookPlace place) {
    switch (place) {
        case BookPlace::local: return "local  ";
        case BookPlace::remote: return "remoute";
        case BookPlace::unknown: break;
    }
    return {};
}

std::string_view format_word(BookFormat format) {
    switch (format) {
        case BookFormat::bundled: return "bundled ";
        case BookFormat::indirect: return "indirect";
        case BookFormat::unset: break;
    }
    return "        ";
}

DocumentType document_type_of(int number) { return static_cast<DocumentType>(number); }

int document_type_number(DocumentType type) { return static_cast<int>(type); }

Bookmarks bookmarks_of(int number) { return static_cast<Bookmarks>(number); }

int bookmarks_number(Bookmarks mode) { return static_cast<int>(mode); }

std::string_view charset_word(IndexCharset charset) {
    switch (charset) {
        case IndexCharset::eng: return "eng";
        case IndexCharset::rus: return "rus";
        case IndexCharset::all: return "all";
        case IndexCharset::unset: break;
    }
    return "   ";
}

std::string_view index_type_word(IndexType type) { return type == IndexType::letter_set ? "set" : "   "; }

std::string param_file_name() { return "param_" + book().name_base + ".txt"; }

ParameterFileNames GET_PARAMETERS(std::string_view path_text) {
    BookParameters& b = book();
    start_read();
    b.missing = MissingPages{};
    const std::string path = unquote(path_text);
    const ParameterFileText file = read_parameter_file(path);
    const std::vector<std::string>& lines = file.lines;

    detail::ReadingPlace place(path);
    ReadState st;
    ParameterFileNames names;
    names.utf8_letters = file.utf8_letters;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (is_comment(line)) continue;
        detail::reading_record(static_cast<int>(k) + 1);
        on_the_line([&] { apply_keys(line, st, names); });
    }
    names.lines.volume_name_list = st.volume_names_record;
    names.unused_page_lines = unused_page_lines(st);
    if (st.missing_pages_read) {
        EXTRACT_INIT_SHIFT_AND_TXT_PAR();
        INIT_VOLUME_PAGE_SHIFT();
        std::vector<UnusedPageLine> unusable;
        on_the_line([&] { unusable = SHIFT_MISSED_PAGES(); });  // names the record of each list it reads
        std::vector<UnusedPageLine>& out = names.unused_page_lines;
        out.insert(out.end(), std::make_move_iterator(unusable.begin()), std::make_move_iterator(unusable.end()));
        std::stable_sort(out.begin(), out.end(),
                         [](const UnusedPageLine& a, const UnusedPageLine& c) { return a.record < c.record; });
    }
    return names;
}

int GET_SHIFT(std::string_view path_text) {
    BookParameters& b = book();
    start_read();
    const std::string path = unquote(path_text);
    const std::vector<std::string> lines = read_parameter_file(path).lines;

    detail::ReadingPlace place(path);
    ReadState st;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (is_comment(line)) continue;
        detail::reading_record(static_cast<int>(k) + 1);
        on_the_line([&] {
            read_path_cont(line, st);
            read_volumes(line);
            if (holds(line, "volume_name_list=")) FORM_ARRAY_NAME_VOLUMES(line);
            read_name_base(line);
            read_shift(line, st, true);
            read_spread(line);
        });
    }
    return b.shift_table.empty() ? 0 : b.shift_table.front().value;
}

}  // namespace quillary::params
