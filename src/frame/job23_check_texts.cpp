// Jobs 2 and 3: the texts of the book, named by the parameter file or chosen
// at a prompt, refused before they are read or rewritten.
#include "frame/job23_check_texts.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/job23.hpp"
#include "frame/job23_checks.hpp"
#include "frame/job23_detail.hpp"
#include "html/generator.hpp"
#include "html/pages.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "subject_index/repair.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::frame {

using services::cat;
using services::in_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

// The book file and the parameter file are no texts of the book: a prompt or
// a path_cont= that names one of them is refused (text::refuse_unless_text).
void note_own_files() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    text::note_run_file(ib.param_path, "файл параметров этого задания"_w);
    text::note_run_file(in_folder(ib.books_folder, ib.book_name), "файл книги этого задания"_w);
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
        const std::string name(text::used(b.volume_name_list[static_cast<std::size_t>(v - 1)]));
        if (!name.empty()) text::note_run_file(in_folder(ib.books_folder, name), "файл тома этой книги"_w);
    }
}

// A text of the book outside the parameter file's folder ends the run before
// it is rewritten, naming both folders: the pages and bookmarks.htm go to the
// parameter file's folder, and the editor finds the contents there by name.
void refuse_text_elsewhere(const std::string& path, std::string_view said_first) {
    // A name without a folder lies in the current one.
    const auto folder_of = [](std::string_view file) {
        const std::string folder = platform::folder_of(file);
        return folder.empty() ? std::string(".") : folder;
    };
    const std::string param_folder = folder_of(interface_build().param_path);
    const std::string text_folder = folder_of(path);
    if (platform::same_file(text_folder, param_folder)) return;
    refuse({said_first, platform::absolute_path(text_folder), " а файл параметров книги лежит в папке"_w,
            platform::absolute_path(param_folder),
            " Страницы интерфейса и bookmarks.htm пишутся в папку файла параметров,"_w,
            " и тексты книги должны лежать в ней же. Скопируйте туда файл"_w,
            cat(" "_w, platform::name_of(path), " и запустите задание снова."_w)},
           file_unchanged);
}

// What a file that the run writes into the book folder is, by its name ("" for
// any other file): such a file read as a text of the book would be built into
// the pages and outline it is then overwritten by. Only these names: a text
// the user named "R_notes.txt" is a text like any other.
std::string_view run_output_description(std::string_view path) {
    if (platform::is_directory(path)) return {};
    const std::string folder = platform::folder_of(path);
    const std::string param_folder = platform::folder_of(interface_build().param_path);
    if (!platform::same_file(folder.empty() ? "." : folder, param_folder.empty() ? "." : param_folder)) return {};
    const std::string name = platform::name_of(path);
    // The per-volume outlines are pages, refused as such by their first bytes;
    // their names are left alone, as job 8 saves a book's outline as the text
    // bookmarks_<book>.txt that may become a contents text.
    const auto page = [&name](std::string_view prefix) { return name.starts_with(prefix) && name.ends_with(".htm"); };
    if (name == "bookmarks.htm") return "это закладки книги, которые пишет это задание"_w;
    if (name == "bookmarks.txt") return "это закладки книги в текстовом виде, которые пишет это задание"_w;
    if (name == "hyperlink.htm") return "это страница ссылок интерфейса, которую пишет это задание"_w;
    if (page("Init_")) return "это стартовая страница интерфейса, которую пишет это задание"_w;
    if (page("Read_")) return "это страница чтения книги, которую пишет это задание"_w;
    if (page("R_")) return "это страница интерфейса, которую пишет это задание"_w;
    if (name == "Error_value_of_a_page.txt")
        return "это отчет об ошибочных номерах страниц, который пишет это задание"_w;
    if (name == "Error_number_volume.txt") return "это отчет о номерах страниц без тома, который пишет это задание"_w;
    return {};
}

// A text of the book, before it is read or rewritten: one of the run's own
// outputs, or a file that is no text (text::refuse_unless_text), ends the run.
void refuse_unless_book_text(const std::string& path, std::string_view what) {
    if (const std::string_view own = run_output_description(path); !own.empty()) text::refuse_file(path, own, what);
    text::refuse_unless_text(path, what);
}

// A text that the parameter file names (`shown`: its key and value, or what
// stands for a missing key) and that is not there: read as nothing, it would
// give an empty page, or an index dropped from a book called done. The run
// ends before it writes anything, saying which line to change (`key`), and
// for an index how to build the book without it.
[[noreturn]] void refuse_missing_text(int record, std::string_view shown, const std::string& path,
                                      std::string_view key, bool index) {
    std::vector<RefusalLine> lines = {parameter_line(record), cat(" ", shown, ": такого файла нет:"_w),
                                      cat(" ", platform::absolute_path(path))};
    // Without its line (no path_cont=: the contents' usual name was read) the key is to be written.
    if (record > 0) lines.push_back(cat(" Положите файл туда или исправьте строку "_w, key, "."));
    else lines.push_back(cat(" Положите файл туда или впишите строку "_w, key, "<файл оглавления>."_w));
    if (index) lines.push_back(" Чтобы строить книгу без указателя, уберите строку file_name_index=."_w);
    refuse(lines, nothing_changed);
}

// The book's index, the text that file_name_index= names beside the
// parameter file; "" for a book without one.
std::string named_index() {
    const InterfaceBuild& ib = interface_build();
    if (ib.index_name.empty()) return {};
    return platform::in_folder(platform::folder_of(ib.param_path), ib.index_name);
}

// Job 2's path_cont= naming the book's index (the text that file_name_index=
// or path_index= names): read as the contents, it would be rewritten as one
// and the index page overwritten by a contents page. The run ends before
// anything is written. Without a path_cont= line the contents has its usual
// name, and an index line naming that text is refused as the contents
// (refuse_contents_as_index).
void refuse_index_as_contents(const params::ParameterFileNames& names, const std::string& contents) {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    if (ib.index_name.empty() || text::used(b.path_cont).empty()) return;
    std::string naming;
    if (platform::same_file(contents, named_index()))
        naming = cat("file_name_index=", ib.index_name);
    else if (!text::used(b.path_index).empty() && platform::same_file(contents, std::string(text::used(b.path_index))))
        naming = cat("path_index=", text::used(b.path_index));
    else
        return;
    refuse({parameter_line(names.lines.path_cont),
            cat(" path_cont=", text::used(b.path_cont), ": это файл предметного указателя книги,"_w),
            cat(" его называет строка "_w, naming, ":"), cat(" ", platform::absolute_path(contents)),
            " Впишите в строку path_cont= файл оглавления книги."_w},
           nothing_changed);
}

// What a text linked from `text` as {==name==} (`linked`: "name.txt") is, for
// the message that refuses it.
std::string linked_text_description(const std::string& text, const std::string& linked) {
    return cat("связанный текст {=="_w, linked.substr(0, linked.size() - 4), "==} файла "_w, platform::name_of(text));
}

// The letter files of an index set: those the repair reads and those the
// letter pages read. Each, and the texts it links, is refused when saved as
// UTF-8 before the repair rewrites any of them.
void refuse_utf8_letter_set() {
    const params::BookParameters& b = params::book();
    if (!b.index_in_letter_files()) return;
    const std::string folder = platform::folder_of(interface_build().param_path);
    std::vector<std::string> names = subject_index::letter_set_files();
    for (std::string& name : html::letter_texts(b.name_base))
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    for (const std::string& name : names) {
        const std::string path = platform::in_folder(folder, name);
        text::refuse_utf8_text(path, "файл буквы предметного указателя"_w);
        refuse_utf8_linked_texts(path);
    }
}

// Job 3 asks for the index later, but the choice must be the file that
// file_name_index= names beside the parameter file (refuse_text_elsewhere,
// refuse_index_of_another_page): a missing or empty one is refused now,
// before the contents pages are written.
void check_named_index(const params::ParameterFileNames& names) {
    const InterfaceBuild& ib = interface_build();
    if (ib.index_name.empty()) return;
    const std::string index = named_index();
    if (platform::names_nothing(index))
        refuse_missing_text(names.lines.file_name_index, cat("file_name_index=", ib.index_name), index,
                            "file_name_index=", true);
    refuse_empty_text(index, params::TextKind::index);
    text::refuse_utf8_text(index, "файл предметного указателя"_w);
    refuse_utf8_linked_texts(index);
}

// Job 2 knows its texts now: each is checked before the first of them, or
// the parameter file, is rewritten.
void check_recorded_texts(const params::ParameterFileNames& names) {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    const auto path_of = [](std::string_view recorded, std::string_view usual) {
        return std::string(text::used(recorded).empty() ? usual : text::used(recorded));
    };
    const std::string contents = path_of(b.path_cont, default_contents_text());
    if (platform::names_nothing(contents)) {
        if (text::used(b.path_cont).empty())
            refuse_missing_text(0, cat("нет строки path_cont=, и файл оглавления - "_w, contents), contents,
                                "path_cont=", false);
        refuse_missing_text(names.lines.path_cont, cat("path_cont=", text::used(b.path_cont)), contents,
                            "path_cont=", false);
    }
    refuse_unless_book_text(contents, "файл оглавления"_w);
    refuse_index_as_contents(names, contents);
    refuse_text_elsewhere(contents, " Строка path_cont= называет файл оглавления из папки"_w);
    refuse_empty_text(contents, params::TextKind::contents);
    refuse_utf8_linked_texts(contents);
    if (ib.index_name.empty()) return;
    const auto check_index = [&contents](const std::string& index, std::string_view said_first) {
        refuse_unless_book_text(index, "файл предметного указателя"_w);
        refuse_contents_as_index(index, contents);
        refuse_text_elsewhere(index, said_first);
    };
    // Where path_index= stands the index is read from it, but the contents
    // page links the page named after file_name_index=: a book, a folder or
    // the parameter file named there would give a link to no page.
    if (!text::used(b.path_index).empty())
        check_index(ib.index_name, " Строка file_name_index= называет файл предметного указателя из папки"_w);
    const std::string index = path_of(b.path_index, ib.index_name);
    if (platform::names_nothing(index)) {
        if (text::used(b.path_index).empty())
            refuse_missing_text(names.lines.file_name_index, cat("file_name_index=", ib.index_name), index,
                                "file_name_index=", true);
        refuse_missing_text(names.lines.path_index, cat("path_index=", text::used(b.path_index)), index,
                            "path_index=", true);
    }
    check_index(index, text::used(b.path_index).empty()
                           ? " Строка file_name_index= называет файл предметного указателя из папки"_w
                           : " Строка path_index= называет файл предметного указателя из папки"_w);
    refuse_index_of_another_page(index);
    refuse_empty_text(index, params::TextKind::index);
    refuse_utf8_linked_texts(index);
}

}  // namespace

void check_named_texts(const params::ParameterFileNames& names) {
    note_own_files();
    if (services::state().option_block.job == 2) check_recorded_texts(names);
    else check_named_index(names);
    refuse_utf8_letter_set();
}

void check_chosen_text(const std::string& path, std::string_view what) {
    refuse_unless_book_text(path, what);
    // The prompt made the chosen file's folder current, and the pages follow
    // it: a text from elsewhere would split the interface between two
    // folders, and the embedding looks for the outline in the parameter
    // file's folder.
    refuse_text_elsewhere(path, cat(" Выбран "_w, what, " из папки"_w));
}

void refuse_utf8_linked_texts(const std::string& text) {
    for (const std::string& linked : html::linked_texts(text))
        text::refuse_utf8_text(linked, linked_text_description(text, linked));
}

bool utf8_text_said(const std::string& path, std::string_view what) {
    std::string file;
    std::string expected(what);
    if (text::saved_as_utf8(path)) {
        file = path;
    } else {
        for (const std::string& linked : html::linked_texts(path)) {
            if (!text::saved_as_utf8(linked)) continue;
            file = linked;
            expected = linked_text_description(path, linked);
            break;
        }
    }
    if (file.empty()) return false;
    colour(text::kRefusalColour);
    text::say_saved_as_utf8(file, expected);
    text::say_used(" Выберите файл снова, когда он будет сохранен так; пустая строка - отмена."_w);
    colour(text::kNormalColour);
    return true;
}

bool index_chosen_as_contents(const std::string& contents) {
    const std::string index = named_index();
    if (index.empty() || !platform::same_file(contents, index)) return false;
    colour(text::kRefusalColour);
    text::say_used(cat(" Файл "_w, platform::absolute_path(contents), ":"));
    text::say_used(" это файл предметного указателя этой книги (строка file_name_index=),"_w);
    text::say_used(" а не оглавление. Выберите файл оглавления; пустая строка - отмена."_w);
    colour(text::kNormalColour);
    return true;
}

void refuse_contents_as_index(const std::string& index, const std::string& contents) {
    // Taken as the index, the contents would be rewritten as one and its
    // lines shown as the book's subject index.
    if (platform::same_file(index, contents))
        text::refuse_file(index, "это файл оглавления этого задания"_w, "файл предметного указателя"_w);
}

void refuse_index_of_another_page(const std::string& index) {
    // The contents page links the index page named after file_name_index=;
    // an index read under another name would get a page nothing links to.
    // A missing index is its reader's to name.
    if (!platform::is_regular_file(index)) return;
    const std::string& named = interface_build().index_name;
    const text::ChosenFile split = text::split_chosen_path(index);
    const std::string page = html::NAME_WRITE(index, split.K, split.LN);
    const std::string linked = html::NAME_WRITE(named, 1, static_cast<int>(named.size()));
    if (page == linked) return;
    const bool job2 = services::state().option_block.job == 2;
    refuse({cat(" Файл предметного указателя "_w, platform::absolute_path(index)),
            cat(" дал бы страницу "_w, page, ", а страница оглавления ссылается на "_w, linked, ","),
            cat(" названную по строке file_name_index="_w, named, " файла параметров."_w),
            job2 ? std::string(
                       " Пусть строки path_index= и file_name_index= называют один файл (по имени, без папки)."_w)
                 : cat(" Выберите файл "_w, named, " или исправьте строку file_name_index= (имя файла, без папки)."_w)},
           file_unchanged);
}

void refuse_empty_text(const std::string& path, params::TextKind kind) {
    if (!platform::is_regular_file(path)) return;
    const text::TextFill fill = text::text_fill(path);
    if (fill == text::TextFill::text) return;
    const bool index = kind == params::TextKind::index;
    const std::string_view emptiness =
        fill == text::TextFill::empty ? " пуст:"_w : " не содержит ничего, кроме пробелов:"_w;
    // The path on a line of its own, so that a long one is not cut inside a name.
    std::vector<RefusalLine> lines = {cat(index ? " Файл предметного указателя"_w : " Файл оглавления"_w, emptiness),
                                      cat(" ", platform::absolute_path(path))};
    if (index)
        lines.insert(lines.end(), {" В нем нет ни одной строки, а страница оглавления ссылается на его страницу:"_w,
                                   " страница указателя и закладки книги остались бы без него."_w,
                                   " Впишите указатель в файл или уберите строку file_name_index="_w,
                                   " из файла параметров и запустите задание снова."_w});
    else
        lines.insert(lines.end(), {" Страницы интерфейса и закладки книги строятся по строкам оглавления,"_w,
                                   " а в нем нет ни одной: делать нечего, интерфейс не создан."_w,
                                   " Впишите оглавление в файл и запустите задание снова."_w});
    refuse(lines, file_unchanged);
}

}  // namespace quillary::frame
