// Page-file renaming: the page files of one folder get the names of their
// page numbers in four digits (0001.djvu, 0002.djvu ...), which the page
// links of a page-set book address.
#include "frame/job23_rename.hpp"
#include "frame/job23_detail.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "services/print.hpp"
#include "tools/page_files.hpp"

namespace quillary::frame {

using services::cat;
using services::in_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

constexpr std::size_t kMaxPageFiles = 9999;

void pause_to_continue() {
    std::string text = "to continue press \"Enter\"";
    text.resize(77, ' ');
    platform::pause(text);
}

void pdf_notice() {
    for (std::string_view line : {
             "Внимание! При разбиении pdf-документа на страницы некоторые plug-in"_w,
             "в именах файлов опускают ведущие нули. В  таких  случаях  нельзя"_w,
             "использовать данную программы без предварительного восстановления"_w,
             "ведущих нулей.  Внимательно изучите список файлов, как нумеруются"_w,
             "страницы. При отсутствии ведущих нулей порядок следования номеров"_w,
             "страниц не является последательностью натурального ряда чисел."_w,
             "Правильный порядок страниц в списке: 1,2,...,N "_w,
         })
        text::TYPE_OEM(line, 70);
    pause_to_continue();
}

// Renames as planned; returns the number of files that got their new name.
int carry_out(const std::string& folder, const RenamePlan& plan) {
    int renamed = 0;
    for (const PageRename& r : plan.renames) {
        if (r.from == r.to) continue;
        const std::string from = in_folder(folder, r.from);
        const std::string to = in_folder(folder, r.to);
        if (platform::file_exists(to)) {
            text::say_used(cat(" Не переименован: "_w, r.from, " --> ", r.to, " (файл с таким именем уже есть)"_w));
            continue;
        }
        if (!platform::rename_file(from, to)) {
            text::say_used(cat(" Failed to rename file ", r.from, " --> ", r.to));
            continue;
        }
        ++renamed;
    }
    return renamed;
}

}  // namespace

RenamePlan plan_page_renames(const std::vector<std::string>& names, std::string_view extension) {
    RenamePlan plan;
    const tools::PageFileNames pages = tools::page_file_names(names, extension);
    const auto& numbered = pages.numbered;
    plan.unnumbered = pages.unnumbered;
    if (numbered.size() > kMaxPageFiles) {
        plan.too_many = true;
        return plan;
    }
    const std::string new_extension(text::used(extension));
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        std::string counter = std::to_string(i + 1);
        counter.insert(0, 4 - counter.size(), '0');
        plan.renames.push_back({numbered[i].name, counter + new_extension});
    }
    return plan;
}

void RENAME_DOC() {
    const params::BookParameters& b = params::book();
    const std::string extension(text::used(b.document.extension()));
    if (b.document.is_pdf()) pdf_notice();

    text::say_used(" ");
    const std::string here = platform::current_dir();
    const text::ChosenFile chosen = text::GET_NAME_FILE1();
    // The prompt made the chosen file's folder current; the job goes on in its own.
    platform::change_dir(here);
    if (chosen.cancelled || chosen.path.empty()) {
        text::say_used(" Файл не выбран: файлы-страницы не переименованы."_w);
        return;
    }
    pause_to_continue();
    // Any file of the folder names it; a folder answered is the folder itself,
    // not the one that holds it, whose files are no pages.
    const std::string folder =
        platform::is_directory(chosen.path) ? chosen.path : platform::folder_of(chosen.path);
    text::print_line(cat("xin=", folder));

    std::vector<std::string> files;
    for (const std::string& name : platform::list_folder(folder))
        if (platform::is_regular_file(in_folder(folder, name))) files.push_back(name);
    const RenamePlan plan = plan_page_renames(files, extension);
    if (plan.too_many) {
        text::say_used(" В папке больше 9999 файлов-страниц: файлы не переименованы."_w);
        pause_to_continue();
        return;
    }

    text::say_used(" ");
    text::print_straight("  T a b l e    of    R e n a m i n g ");
    for (const PageRename& r : plan.renames) text::print_line(cat(r.from, " --> ", r.to));
    if (!plan.unnumbered.empty()) {
        text::say_used(" ");
        text::say_used(" Файлы без номера в имени (остаются с прежними именами):"_w);
        for (const std::string& name : plan.unnumbered) text::print_line(name);
    }
    text::say_used(" ");
    int renamed = 0;
    if (!plan.renames.empty()) {
        for (;;) {
            text::say_used(" Переименовать файлы по этой таблице ?   -     y(да)/n(нет)  "_w);
            const std::string answer = platform::read_console_line("вопрос, переименовать ли файлы-страницы (y/n)"_w);
            if (answer == "y") {
                renamed = carry_out(folder, plan);
                break;
            }
            if (answer == "n") break;
        }
    }
    text::print_straight(cat("Raname ", std::to_string(renamed), " files"));
    text::say_used(" ");
    text::print_straight("           Результат  переименования  правильный,  если  число,  определяющее "_oem);
    text::print_straight(" порядковый номер страницы в старом имени, и число в новом имени равны."_oem);
    text::print_straight(cat(" }шибка может быть из-за присутствия в папке файлов в формате "_oem,
                             std::string_view(extension).substr(1), " не относящихся к содержанию документа."_oem));
    text::say_used(" ");
    pause_to_continue();
}

}  // namespace quillary::frame
