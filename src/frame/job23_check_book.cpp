// Jobs 2 and 3: the book's files and the folders the run writes, refused
// before the run's first write.
#include "frame/job23_check_book.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "frame/job1.hpp"
#include "frame/job23.hpp"
#include "frame/job23_checks.hpp"
#include "frame/job23_detail.hpp"
#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "services/closed_folder.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "tools/embed.hpp"

namespace quillary::frame {

using services::cat;
using services::in_folder;
using services::refuse_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

// Every volume's page links and start page name its file: an empty entry of
// volume_name_list=, a list that a later volumes= line blanked, or no list
// at all would make links that open no file, so the run stops here.
void check_volume_names(const params::ParameterFileNames& names) {
    const params::BookParameters& b = params::book();
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
        if (text::used_length(b.volume_name_list[static_cast<std::size_t>(v - 1)]) != 0) continue;
        refuse({parameter_line(names.lines.volume_name_list),
                names.lines.volume_name_list > 0
                    ? cat(" в volume_name_list= нет имени файла тома "_w, text::num(v), ".")
                    : cat(" volumes="_w, text::num(b.volumes),
                          ", но нет строки volume_name_list= с именами файлов томов."_w),
                " Перечислите файлы всех томов через запятую ниже строки volumes= ,"_w,
                " например: volume_name_list=T1.djvu,T2.djvu,T3.djvu"_w},
               {});
    }
}

// The run embeds the outline into a new copy of the book, beside the book
// (close_interface_run): asked for, for a local book whose outline is made.
bool run_embeds() {
    const params::BookParameters& b = params::book();
    return services::state().option_block.embed_request != 0 && b.is_local() && (b.volumes != 0 || b.makes_outline());
}

// The book a parameter file names is not where it is looked for (`lines`):
// what to do with a parameter file taken from another book, or where to put
// the book when it has moved (`put_back`), then the refusal's end (nothing
// is written yet).
[[noreturn]] void refuse_book_not_here(std::vector<RefusalLine> lines, const std::vector<std::string>& put_back) {
    lines.insert(lines.end(), {" Файл параметров годится только для той книги, которую он описывает."_w,
                               " Если он взят у другой книги как образец, назовите его по этой книге"_w,
                               " (param_<имя книги>.txt) и исправьте в нем строки name_base=,"_w,
                               " file_name_book_djvu= и имена текстов."_w});
    lines.insert(lines.end(), put_back.begin(), put_back.end());
    refuse(lines, nothing_changed);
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
            refuse_book_not_here({parameter_line(0),
                                  cat(" Format_doc=indirect: книга "_w, b.name_base,
                                      " - файлы-страницы DjVu, но папки с ними нет в папке интерфейса:"_w),
                                  cat(" ", platform::absolute_path(folder))},
                                 {std::string(
                                      " Если же книгу перенесли или переименовали, положите ее файлы-страницы"_w),
                                  cat(" в папку "_w, platform::name_of(folder), ".")});
        }
        if (!run_embeds()) return;
    }
    // `shown`: the key and the name as the parameter file gives them.
    const auto check = [&ib](int record, std::string_view shown, std::string_view name, std::string_view key) {
        const std::string path = in_folder(ib.books_folder, name);
        if (platform::is_regular_file(path)) return;
        refuse_book_not_here({parameter_line(record),
                              cat(" ", shown, ": такого файла нет рядом с папкой интерфейса,"_w),
                              " там, где его открывают страницы и куда пишется книга с закладками:"_w,
                              cat(" ", platform::absolute_path(path))},
                             {std::string(" Если же книгу перенесли или переименовали, положите ее в эту папку"_w),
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
    refuse({parameter_line(names.lines.name_base),
            cat(" name_base="_w, b.name_base, ": это файл параметров книги "_w, b.name_base, " (файл книги "_w,
                book_name, "),"),
            cat(" ее интерфейс пишется в папку "_w, b.name_base, ", а этот файл лежит в папке"_w),
            cat(" ", folder),
            cat(" Для книги этой папки выберите ее файл параметров param_"_w, folder_name, ".txt."),
            cat(" Если файл взят как образец, назовите его param_"_w, folder_name, ".txt"),
            " и исправьте в нем строки name_base=, file_name_book_djvu= и имена текстов."_w,
            cat(" Если же это папка книги "_w, b.name_base, ", назовите папку "_w, b.name_base, ".")},
           nothing_changed);
}

// The texts of the book the run will rewrite in place, as far as they are
// known before the first of them is: the parameter file when the run will
// mark it, and the contents and index texts it names (job 3 asks for the
// contents later, so only the index that file_name_index= names is known).
std::vector<std::string> texts_to_rewrite() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    std::vector<std::string> texts;
    const bool has_index = !ib.index_name.empty() || b.index_in_letter_files();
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

}  // namespace

void check_book_place(const params::ParameterFileNames& names) {
    check_volume_names(names);
    check_book_files(names);
    refuse_folder_of_another_book(names);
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

}  // namespace quillary::frame
