// Jobs 2 and 3: the refusals made before the run's first write (the
// parameter file, the book files and their folder, the texts named and
// chosen, what the run writes). The order is job23_checks.hpp's.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/job1.hpp"
#include "frame/job23.hpp"
#include "frame/job23_checks.hpp"
#include "frame/job23_detail.hpp"
#include "html/generator.hpp"
#include "html/pages.hpp"
#include "params/page_tables.hpp"
#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "services/closed_folder.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "subject_index/repair.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/embed.hpp"

namespace quillary::frame {

using services::cat;
using services::in_folder;
using services::refuse_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

// A parameter file saved as UTF-8 (its reader asks platform::is_utf8_text,
// as every reader of a text does) reads its Russian letters as other ones:
// the pages would be named after them and the book file not found at the
// end. The run ends before it writes. A file of ASCII bytes alone, a
// byte-order mark before them or not, reads the same in both and goes on.
void refuse_utf8_parameter_file(const params::ParameterFileNames& names) {
    if (!names.utf8_letters) return;
    const std::string& path = interface_build().param_path;
    colour(124);
    const bool throughout = text::saved_as_utf8_throughout(path);
    if (throughout)
        text::say_used(cat(" Файл параметров "_w, platform::absolute_path(path), " записан в кодировке UTF-8:"_w));
    else
        text::say_used(cat(" В файле параметров "_w, platform::absolute_path(path), " есть строки в кодировке UTF-8:"_w));
    text::say_used(" русские буквы в нем (имена книги, томов и текстов) читаются как другие буквы,"_w);
    text::say_used(" и страницы интерфейса были бы названы по ним, а книга не найдена."_w);
    if (throughout) {
        text::say_used(" Сохраните файл параметров в кодировке windows-1251 и запустите задание снова."_w);
        text::say_conversion_command(path);
    } else {
        text::say_how_to_mend_utf8(path);
    }
    text::say_refusal_end(" Файл не изменен."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

// name_base= names the pages and the interface folder, and the run writes its
// markers into param_<name_base>.txt: a parameter file copied from another
// book as a template would make that book's pages here and write into that
// book's parameter file. It must be param_<its name_base>.txt; a blank or
// missing name_base= is check_name_base's.
void refuse_parameter_file_of_another_book(const params::ParameterFileNames& names, std::string_view book_name) {
    const params::BookParameters& b = params::book();
    if (names.lines.name_base == 0 || text::used_length(b.name_base) == 0) return;
    const std::string& path = interface_build().param_path;
    const std::string root = parameter_file_root(path);
    if (root == b.name_base) return;
    const std::string own = cat("param_", b.name_base, ".txt");
    colour(124);
    say_parameter_line(names.lines.name_base);
    text::say_used(cat(" name_base="_w, b.name_base, ": это файл параметров книги "_w, b.name_base,
                       book_name.empty() ? std::string() : cat(" (файл книги "_w, book_name, ")"), ","));
    if (!root.empty()) {
        text::say_used(cat(" а он взят как файл параметров книги "_w, root, " ("_w, platform::name_of(path), ")."));
        text::say_used(cat(" Если это образец для книги "_w, root, ", исправьте в нем строку на name_base="_w, root));
        text::say_used(" и строки с именами файла книги и ее текстов (file_name_book_djvu= и другие)."_w);
    } else {
        text::say_used(cat(" а называется "_w, platform::name_of(path), ": файл параметров этой книги - "_w, own, "."));
        text::say_used(cat(" Назовите его "_w, own, " или исправьте в нем строку name_base=."_w));
    }
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

// ---- page-table lines left unused ---------------------------------------------

// The numeral of volume v (I to XX), as per-volume lines write it.
std::string numeral(int v) {
    const std::string_view tag = params::shift_volume_tag[static_cast<std::size_t>(v - 1)];
    return std::string(tag.substr(1, tag.size() - 2));
}

// The value of a line after the first occurrence of its key, without the
// blanks around it.
std::string value_after(std::string_view line, std::string_view key) {
    const std::size_t p = line.find(key);
    std::string_view value = p == std::string_view::npos ? std::string_view() : text::used(line.substr(p + key.size()));
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return std::string(value);
}

// A list written as the value of a per-volume line: in braces.
std::string in_braces(std::string value) { return value.starts_with("{") ? value : cat("{", value, "}"); }

// A line to copy into the parameter file, on a record of its own.
void say_line_to_write(std::string_view line) { text::print_line(cat("  ", line)); }

// Why each range of a missing_pages= or not_numbered_pages= list cannot be
// used as written, then the line to write instead (or what to mend in it).
void say_unusable_ranges(const params::UnusedPageLine& u) {
    using Kind = params::PageRangeFault::Kind;
    for (const params::PageRangeFault& f : u.range_faults) {
        const std::string range = cat(" \"", f.written, "\": "_w);
        switch (f.kind) {
            case Kind::reversed:
                text::say_used(cat(range, "первая страница диапазона больше последней:"_w));
                text::say_used("  в таком диапазоне нет ни одной страницы, и он не учитывается."_w);
                break;
            case Kind::page_zero:
                text::say_used(cat(range, "страницы 0 нет: страницы книги нумеруются с 1."_w));
                break;
            case Kind::beyond_last_page:
                text::say_used(cat(range, "номер страницы больше 9999, наибольшего номера:"_w));
                text::say_used("  номер страницы - от одной до четырех цифр."_w);
                break;
            case Kind::pairs_out_of_order:
                text::say_used(cat(range, "пары идут не по возрастанию номеров страниц:"_w));
                text::say_used("  страницы между ними не получили бы своих ненумерованных страниц."_w);
                break;
        }
    }
    if (!u.instead.empty()) {
        text::say_used(" Напишите вместо нее:"_w);
        say_line_to_write(u.instead);
    } else {
        text::say_used(" Напишите номера страниц так, как они напечатаны в книге (от 1 до 9999)."_w);
    }
}

// Which line of the file a page-table line is and why the tables leave it
// unused, then what to write instead.
void say_unused_page_line(const params::UnusedPageLine& u) {
    using Why = params::UnusedPageLine::Why;
    const params::BookParameters& b = params::book();
    const std::string volume = u.volume > 0 ? numeral(u.volume) : std::string();
    say_parameter_line(u.record);
    text::print_line(cat(" ", u.text));
    switch (u.why) {
        case Why::plain_shift_in_volumes: {
            text::say_used(cat(" В книге из томов (volumes="_w, text::num(b.volumes),
                               ") сдвиг страниц берется только из строк"_w));
            text::say_used(" shift= с номером тома, а эта строка без тома не учитывается:"_w);
            text::say_used(" ссылки всех томов вели бы не на те страницы."_w);
            text::say_used(" Напишите вместо нее сдвиг для каждого тома:"_w);
            const std::string value = value_after(u.text, "shift=");
            for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
                say_line_to_write(cat("shift=", numeral(v), ",", value));
            break;
        }
        case Why::rows_beside_missing_pages: {
            const std::string shift = text::num(u.first_row_shift);
            const bool own = u.volume == 0 || params::volume_of_line(u.other_text) == u.volume;
            if (own) {
                text::say_used(cat(" Рядом со строкой missing_pages= (строка "_w, text::num(u.other_record),
                                   ") таблица сдвигов"_w, volume.empty() ? "" : cat(" тома "_w, volume)));
            } else {
                text::say_used(cat(" Строки missing_pages= (первая - строка "_w, text::num(u.other_record),
                                   ") перестраивают"_w));
                text::say_used(cat(" таблицы сдвигов всех томов, и таблица тома "_w, volume));
            }
            text::say_used(cat(" строится заново от сдвига ее первой строки ("_w, shift, "):"));
            text::say_used(" остальные строки этой таблицы не учитываются."_w);
            text::say_used(" Впишите пропущенные страницы в строки таблицы shift= и уберите"_w);
            text::say_used(" строки missing_pages=, или оставьте рядом с missing_pages= один сдвиг:"_w);
            say_line_to_write(volume.empty() ? cat("shift=", shift) : cat("shift=", volume, ",", shift));
            break;
        }
        case Why::repeated:
            text::say_used(cat(" Ниже, в строке "_w, text::num(u.other_record), ", тот же параметр"_w,
                               volume.empty() ? "" : cat(" тома "_w, volume), " задан снова:"_w));
            text::print_line(cat(" ", u.other_text));
            text::say_used(" Действует только последняя строка, а эта не учитывается."_w);
            text::say_used(" Оставьте одну из двух строк."_w);
            break;
        case Why::plain_beside_volume_lines:
            if (u.key == "shift_mode=") {
                text::say_used(" У каждого тома есть своя строка shift_mode= с номером тома,"_w);
                text::say_used(" а эта строка без тома не учитывается. Уберите ее или перенесите"_w);
                text::say_used(" ее интервалы в строки тех томов, к которым они относятся, например:"_w);
            } else {
                text::say_used(cat(" В файле есть строки "_w, u.key, " с номером тома: каждый том"_w));
                text::say_used(" берет их только из своей строки, а эта строка без тома"_w);
                text::say_used(" не учитывается. Напишите ее список в строке того тома,"_w);
                text::say_used(" к которому он относится, например:"_w);
            }
            say_line_to_write(cat(u.key, "I,", in_braces(value_after(u.text, u.key))));
            break;
        case Why::value_not_read:
            if (u.key == "shift_mode=") {
                text::say_used(" Строка shift_mode= без списка интервалов и без номера тома"_w);
                text::say_used(" не учитывается. Для всей книги напишите spread=yes или two_page=yes,"_w);
                text::say_used(" для части страниц - список интервалов, например:"_w);
                say_line_to_write("shift_mode={(1,120,norm),(121,400,spread)}");
            } else {
                text::say_used(cat(" Список ненумерованных страниц тома "_w, volume,
                                   " не прочитан: он пишется в фигурных скобках:"_w));
                const std::string tag = cat("=", volume, ",");
                say_line_to_write(cat(u.key, volume, ",", in_braces(value_after(u.text, tag))));
            }
            break;
        case Why::unusable_range:
            say_unusable_ranges(u);
            break;
    }
    text::say_used(" ");
}

// A line of the parameter file that would move page numbers but that the
// page tables leave unused (params::UnusedPageLine): the links would be off
// without a word. Every such line is named with what to write instead, and
// the run ends before it writes.
void refuse_unused_page_lines(const params::ParameterFileNames& names) {
    if (names.unused_page_lines.empty()) return;
    colour(124);
    text::say_used(" Строки файла параметров, которые сдвигают номера страниц, но не действуют:"_w);
    colour(425);
    for (const params::UnusedPageLine& u : names.unused_page_lines) say_unused_page_line(u);
    colour(124);
    text::say_used(" Исправьте файл параметров и запустите задание снова."_w);
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

// Every volume's page links and start page name its file: an empty entry of
// volume_name_list=, a list that a later volumes= line blanked, or no list
// at all would make links that open no file, so the run stops here.
void check_volume_names(const params::ParameterFileNames& names) {
    const params::BookParameters& b = params::book();
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
        if (text::used_length(b.volume_name_list[static_cast<std::size_t>(v - 1)]) != 0) continue;
        colour(124);
        say_parameter_line(names.lines.volume_name_list);
        if (names.lines.volume_name_list > 0)
            text::say_used(cat(" в volume_name_list= нет имени файла тома "_w, text::num(v), "."));
        else
            text::say_used(cat(" volumes="_w, text::num(b.volumes),
                               ", но нет строки volume_name_list= с именами файлов томов."_w));
        text::say_used(" Перечислите файлы всех томов через запятую ниже строки volumes= ,"_w);
        text::say_used(" например: volume_name_list=T1.djvu,T2.djvu,T3.djvu"_w);
        colour(425);
        throw platform::Stop{platform::ExitStatus::error};
    }
}

// The run embeds the outline into a new copy of the book, beside the book
// (close_interface_run): asked for, for a local book whose outline is made.
bool run_embeds() {
    const params::BookParameters& b = params::book();
    return services::state().option_block.embed_request != 0 && b.is_local() && (b.volumes != 0 || b.bookmarks == 1);
}

// The book a parameter file names is not where it is looked for: what to do
// with a parameter file taken from another book, or where to put the book
// when it has moved (`put_back`, console lines); then the refusal's end
// (nothing is written yet).
[[noreturn]] void refuse_book_not_here(const std::vector<std::string>& put_back) {
    text::say_used(" Файл параметров годится только для той книги, которую он описывает."_w);
    text::say_used(" Если он взят у другой книги как образец, назовите его по этой книге"_w);
    text::say_used(" (param_<имя книги>.txt) и исправьте в нем строки name_base=,"_w);
    text::say_used(" file_name_book_djvu= и имена текстов."_w);
    for (const std::string& line : put_back) text::say_used(line);
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

// A local book's parameter file names the book's file and its volumes'
// files, which lie beside the interface folder: its pages open them there and
// the embedding writes its new copy there. A name that is not there is a
// parameter file of another book (a template kept under its own name) or a
// book moved or renamed, and the run ends before it writes anything. A book
// of DjVu page files (Format_doc=indirect) is opened from its page-set folders
// in the interface folder; its named file (the book they were made from, or
// an indirect book's index file) is read only by the embedding.
void check_book_files(const params::ParameterFileNames& names) {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    if (!b.is_local()) return;
    const bool page_sets = b.document.is_djvu() && b.is_indirect();
    if (page_sets) {
        const std::string param_folder = platform::folder_of(ib.param_path);
        const std::string here = param_folder.empty() ? platform::current_dir() : param_folder;
        for (int v = b.volumes == 0 ? 0 : 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
            const std::string folder = page_set_folder(here, v);
            if (platform::is_directory(folder)) continue;
            colour(124);
            say_parameter_line(0);
            text::say_used(cat(" Format_doc=indirect: книга "_w, b.name_base,
                               " - файлы-страницы DjVu, но папки с ними нет в папке интерфейса:"_w));
            text::say_used(cat(" ", platform::absolute_path(folder)));
            refuse_book_not_here({std::string(" Если же книгу перенесли или переименовали, положите ее файлы-страницы"_w),
                                  cat(" в папку "_w, platform::name_of(folder), ".")});
        }
        if (!run_embeds()) return;
    }
    // `shown`: the key and the name as the parameter file gives them.
    const auto check = [&ib](int record, std::string_view shown, std::string_view name, std::string_view key) {
        const std::string path = in_folder(ib.books_folder, name);
        if (platform::is_regular_file(path)) return;
        colour(124);
        say_parameter_line(record);
        text::say_used(cat(" ", shown, ": такого файла нет рядом с папкой интерфейса,"_w));
        text::say_used(" там, где его открывают страницы и куда пишется книга с закладками:"_w);
        text::say_used(cat(" ", platform::absolute_path(path)));
        refuse_book_not_here({std::string(" Если же книгу перенесли или переименовали, положите ее в эту папку"_w),
                              cat(" или исправьте строку "_w, key, " (имя файла, без папки)."_w)});
    };
    check(names.lines.file_name_book_djvu, cat("file_name_book_djvu=", ib.book_name), ib.book_name,
          "file_name_book_djvu=");
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
        const std::string name(text::used(b.volume_name_list[static_cast<std::size_t>(v - 1)]));
        if (name == ib.book_name) continue;
        check(names.lines.volume_name_list, cat("volume_name_list=, том "_w, text::num(v), " - ", name), name,
              "volume_name_list=");
    }
}

// name_base= names the interface folder, and the parameter file lies in it:
// the run writes its pages beside the parameter file. In a folder of another
// name it would write one book's interface into another book's folder (books
// of a library often share one folder, so the book named beside it proves
// nothing), and the embedding would replace that book's new copy.
void refuse_folder_of_another_book(const params::ParameterFileNames& names) {
    const params::BookParameters& b = params::book();
    const std::string& path = interface_build().param_path;
    const std::string param_folder = platform::folder_of(path);
    const std::string folder = platform::absolute_path(param_folder.empty() ? platform::current_dir() : param_folder);
    const std::string folder_name = platform::name_of(folder);
    if (folder_name == b.name_base) return;
    const std::string book_name(text::used(interface_build().book_name));
    colour(124);
    say_parameter_line(names.lines.name_base);
    text::say_used(cat(" name_base="_w, b.name_base, ": это файл параметров книги "_w, b.name_base, " (файл книги "_w,
                       book_name, "),"));
    text::say_used(cat(" ее интерфейс пишется в папку "_w, b.name_base, ", а этот файл лежит в папке"_w));
    text::say_used(cat(" ", folder));
    text::say_used(cat(" Для книги этой папки выберите ее файл параметров param_"_w, folder_name, ".txt."));
    text::say_used(cat(" Если файл взят как образец, назовите его param_"_w, folder_name, ".txt"));
    text::say_used(" и исправьте в нем строки name_base=, file_name_book_djvu= и имена текстов."_w);
    text::say_used(cat(" Если же это папка книги "_w, b.name_base, ", назовите папку "_w, b.name_base, "."));
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

// The texts of the book the run will rewrite in place, as far as they are
// known before the first of them is: the parameter file when the run will
// mark it, and the contents and index texts it names (job 3 asks for the
// contents later, so only the index that file_name_index= names is known).
std::vector<std::string> texts_to_rewrite() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    std::vector<std::string> texts;
    const bool has_index = !ib.index_name.empty() || b.index_type == "set";
    if (!b.remove_leadering || (!b.convert_string_of_index && has_index)) texts.push_back(ib.param_path);
    const auto named = [&texts](std::string_view recorded, std::string_view usual) {
        const std::string path(text::used(recorded).empty() ? usual : text::used(recorded));
        if (!path.empty() && (platform::file_exists(path) || platform::is_link(path))) texts.push_back(path);
    };
    if (services::state().option_block.job == 2) {
        named(b.path_cont, default_contents_text());
        if (!ib.index_name.empty()) named(b.path_index, ib.index_name);
    } else if (!ib.index_name.empty()) {
        named("", platform::in_folder(platform::folder_of(ib.param_path), ib.index_name));
    }
    return texts;
}

// What the run will write, checked before it writes anything: the book's
// folder and its TEMP take files, the folder that holds the book and the
// interface folder takes job 3's Path_to_param.dat and an embedding's new
// book, and every text it will rewrite may be rewritten (a link out of its
// folder is refused now, FileError naming it, rather than after the texts
// before it were rewritten).
void check_what_the_run_writes() {
    const InterfaceBuild& ib = interface_build();
    const std::string book_folder = platform::folder_of(ib.param_path);
    const std::string folder = book_folder.empty() ? platform::current_dir() : book_folder;
    if (const int error = platform::folder_write_error(folder); error != 0)
        refuse_folder("Папка книги"_w, folder, error,
                      " В нее пишутся страницы интерфейса, bookmarks.htm и папка TEMP."_w);
    const std::string temp = platform::in_folder(folder, "TEMP");
    if (platform::is_directory(temp) && !platform::is_link(temp)) {
        if (const int error = platform::folder_write_error(temp); error != 0)
            refuse_folder("Папка TEMP книги"_w, temp, error, " В нее пишутся рабочие копии оглавления и указателя."_w);
    }
    const bool job3 = services::state().option_block.job == 3;
    if (job3 || run_embeds()) {
        const std::string books = platform::absolute_path(ib.books_folder.empty() ? "." : ib.books_folder);
        if (const int error = platform::folder_write_error(books); error != 0) {
            const params::BookParameters& b = params::book();
            const std::string first = b.volumes == 0 ? ib.book_name : std::string(text::used(b.volume_name_list[0]));
            const std::string result = platform::name_of(
                tools::embedded_result_name(first, b.document.is_pdf() ? ".pdf" : ".djvu"));
            const std::string book = b.volumes == 0 ? cat(" книга с закладками "_w, result)
                                                    : cat(" тома книги с закладками ("_w, result, "...)");
            std::string goes_there = cat(" В нее пишется"_w, book, ".");
            if (job3)
                goes_there = run_embeds() ? cat(" В нее пишутся Path_to_param.dat и"_w, book, ".")
                                          : std::string(" В нее пишется Path_to_param.dat, ссылка на файл параметров."_w);
            refuse_folder("Папка файла книги"_w, books, error, goes_there);
        }
    }
    for (const std::string& path : texts_to_rewrite()) {
        const std::string target = platform::user_text_target(path);
        const std::string target_folder = platform::folder_of(target);
        if (target_folder.empty() || target_folder == folder) continue;
        if (const int error = platform::folder_write_error(target_folder); error != 0)
            refuse_folder(cat("Папка файла "_w, platform::name_of(target)), target_folder, error,
                          cat(" Файл "_w, path, " переписывается на месте."_w));
    }
}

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
    colour(124);
    text::say_used(said_first);
    text::say_used(platform::absolute_path(text_folder));
    text::say_used(" а файл параметров книги лежит в папке"_w);
    text::say_used(platform::absolute_path(param_folder));
    text::say_used(" Страницы интерфейса и bookmarks.htm пишутся в папку файла параметров,"_w);
    text::say_used(" и тексты книги должны лежать в ней же. Скопируйте туда файл"_w);
    text::say_used(cat(" "_w, platform::name_of(path), " и запустите задание снова."_w));
    text::say_refusal_end(" Файл не изменен."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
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
    colour(124);
    say_parameter_line(record);
    text::say_used(cat(" ", shown, ": такого файла нет:"_w));
    text::say_used(cat(" ", platform::absolute_path(path)));
    // Without its line (no path_cont=: the contents' usual name was read) the key is to be written.
    if (record > 0) text::say_used(cat(" Положите файл туда или исправьте строку "_w, key, "."));
    else text::say_used(cat(" Положите файл туда или впишите строку "_w, key, "<файл оглавления>."_w));
    if (index) text::say_used(" Чтобы строить книгу без указателя, уберите строку file_name_index=."_w);
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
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
    colour(124);
    say_parameter_line(names.lines.path_cont);
    text::say_used(cat(" path_cont=", text::used(b.path_cont), ": это файл предметного указателя книги,"_w));
    text::say_used(cat(" его называет строка "_w, naming, ":"));
    text::say_used(cat(" ", platform::absolute_path(contents)));
    text::say_used(" Впишите в строку path_cont= файл оглавления книги."_w);
    text::say_refusal_end(" Ничего не изменено."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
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
    if (b.index_type != "set") return;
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

void check_parameter_file(const params::ParameterFileNames& names) {
    const InterfaceBuild& ib = interface_build();
    refuse_utf8_parameter_file(names);
    refuse_parameter_file_of_another_book(names, ib.book_name);
    if (ib.book_name.empty()) {
        colour(124);
        text::say_used(" В файле параметров нет имени файла книги (строки file_name_book_djvu=):"_w);
        text::say_used(ib.param_path);
        colour(425);
        throw platform::Stop{platform::ExitStatus::error};
    }
    refuse_unused_page_lines(names);
}

void check_book_place(const params::ParameterFileNames& names) {
    check_volume_names(names);
    check_book_files(names);
    refuse_folder_of_another_book(names);
}

void check_named_texts(const params::ParameterFileNames& names) {
    note_own_files();
    if (services::state().option_block.job == 2) check_recorded_texts(names);
    else check_named_index(names);
    refuse_utf8_letter_set();
}

void check_run_writes() {
    const InterfaceBuild& ib = interface_build();
    check_what_the_run_writes();
    if (!run_embeds()) return;
    // The programs the embedding runs: djvused checks a DjVu book, a companion embeds.
    using services::Tool;
    services::refuse_unstartable_tools(params::book().document.is_pdf() ? std::vector<Tool>{Tool::jpdfbookmarkse}
                                                                       : std::vector<Tool>{Tool::djvused, Tool::embedbookmarks});
    tools::refuse_books_not_whole(ib.books_folder, ib.book_name);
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
    colour(124);
    text::say_saved_as_utf8(file, expected);
    text::say_used(" Выберите файл снова, когда он будет сохранен так; пустая строка - отмена."_w);
    colour(425);
    return true;
}

bool index_chosen_as_contents(const std::string& contents) {
    const std::string index = named_index();
    if (index.empty() || !platform::same_file(contents, index)) return false;
    colour(124);
    text::say_used(cat(" Файл "_w, platform::absolute_path(contents), ":"));
    text::say_used(" это файл предметного указателя этой книги (строка file_name_index=),"_w);
    text::say_used(" а не оглавление. Выберите файл оглавления; пустая строка - отмена."_w);
    colour(425);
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
    colour(124);
    text::say_used(cat(" Файл предметного указателя "_w, platform::absolute_path(index)));
    text::say_used(cat(" дал бы страницу "_w, page, ", а страница оглавления ссылается на "_w, linked, ","));
    text::say_used(cat(" названную по строке file_name_index="_w, named, " файла параметров."_w));
    if (job2)
        text::say_used(" Пусть строки path_index= и file_name_index= называют один файл (по имени, без папки)."_w);
    else
        text::say_used(cat(" Выберите файл "_w, named, " или исправьте строку file_name_index= (имя файла, без папки)."_w));
    text::say_refusal_end(" Файл не изменен."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

void refuse_empty_text(const std::string& path, params::TextKind kind) {
    if (!platform::is_regular_file(path)) return;
    const text::TextFill fill = text::text_fill(path);
    if (fill == text::TextFill::text) return;
    const bool index = kind == params::TextKind::index;
    const std::string_view emptiness =
        fill == text::TextFill::empty ? " пуст:"_w : " не содержит ничего, кроме пробелов:"_w;
    colour(124);
    text::say_used(cat(index ? " Файл предметного указателя"_w : " Файл оглавления"_w, emptiness));
    // The path on a line of its own, so that a long one is not cut inside a name.
    text::say_used(cat(" ", platform::absolute_path(path)));
    if (index) {
        text::say_used(" В нем нет ни одной строки, а страница оглавления ссылается на его страницу:"_w);
        text::say_used(" страница указателя и закладки книги остались бы без него."_w);
        text::say_used(" Впишите указатель в файл или уберите строку file_name_index="_w);
        text::say_used(" из файла параметров и запустите задание снова."_w);
    } else {
        text::say_used(" Страницы интерфейса и закладки книги строятся по строкам оглавления,"_w);
        text::say_used(" а в нем нет ни одной: делать нечего, интерфейс не создан."_w);
        text::say_used(" Впишите оглавление в файл и запустите задание снова."_w);
    }
    text::say_refusal_end(" Файл не изменен."_w);
    colour(425);
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::frame
