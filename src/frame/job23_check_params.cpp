// Jobs 2 and 3: the parameter file refused before the run's first write.
#include "frame/job23_check_params.hpp"

#include <string>
#include <string_view>

#include "frame/job23.hpp"
#include "frame/job23_checks.hpp"
#include "frame/job23_detail.hpp"
#include "params/parameters.hpp"
#include "params/unused_page_lines.hpp"
#include "platform/files.hpp"
#include "services/print.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::frame {

using services::cat;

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
    refuse(
        [&path] {
            const bool throughout = text::saved_as_utf8_throughout(path);
            const std::string absolute = platform::absolute_path(path);
            if (throughout)
                text::say_used(cat(" Файл параметров "_w, absolute, " записан в кодировке UTF-8:"_w));
            else
                text::say_used(cat(" В файле параметров "_w, absolute, " есть строки в кодировке UTF-8:"_w));
            text::say_used(" русские буквы в нем (имена книги, томов и текстов) читаются как другие буквы,"_w);
            text::say_used(" и страницы интерфейса были бы названы по ним, а книга не найдена."_w);
            if (throughout) {
                text::say_used(" Сохраните файл параметров в кодировке windows-1251 и запустите задание снова."_w);
                text::say_conversion_command(path);
            } else {
                text::say_how_to_mend_utf8(path);
            }
        },
        file_unchanged);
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
    std::vector<RefusalLine> lines = {
        parameter_line(names.lines.name_base),
        cat(" name_base="_w, b.name_base, ": это файл параметров книги "_w, b.name_base,
            book_name.empty() ? std::string() : cat(" (файл книги "_w, book_name, ")"), ",")};
    if (!root.empty()) {
        lines.push_back(cat(" а он взят как файл параметров книги "_w, root, " ("_w, platform::name_of(path), ")."));
        lines.push_back(cat(" Если это образец для книги "_w, root, ", исправьте в нем строку на name_base="_w, root));
        lines.push_back(" и строки с именами файла книги и ее текстов (file_name_book_djvu= и другие)."_w);
    } else {
        lines.push_back(
            cat(" а называется "_w, platform::name_of(path), ": файл параметров этой книги - "_w, own, "."));
        lines.push_back(cat(" Назовите его "_w, own, " или исправьте в нем строку name_base=."_w));
    }
    refuse(lines, nothing_changed);
}

// A line of the parameter file that would move page numbers but that the
// page tables leave unused (params::UnusedPageLine): the links would be off
// without a word. Every such line is named with what to write instead, and
// the run ends before it writes.
void refuse_unused_page_lines(const params::ParameterFileNames& names) {
    if (names.unused_page_lines.empty()) return;
    colour(text::kRefusalColour);
    text::say_used(" Строки файла параметров, которые сдвигают номера страниц, но не действуют:"_w);
    colour(text::kNormalColour);
    for (const params::UnusedPageLine& u : names.unused_page_lines) {
        say_parameter_line(u.record);
        params::say_why_unused(u);
    }
    refuse({" Исправьте файл параметров и запустите задание снова."_w}, nothing_changed);
}

}  // namespace

void check_parameter_file(const params::ParameterFileNames& names) {
    const InterfaceBuild& ib = interface_build();
    refuse_utf8_parameter_file(names);
    refuse_parameter_file_of_another_book(names, ib.book_name);
    if (ib.book_name.empty())
        refuse({" В файле параметров нет имени файла книги (строки file_name_book_djvu=):"_w, ib.param_path}, {});
    refuse_unused_page_lines(names);
}

}  // namespace quillary::frame
