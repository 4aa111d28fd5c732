// The bookshelf copy at the end of job 1.
#include "catalog/bookshelf.hpp"

#include <cerrno>
#include <system_error>

#include "services/user_scripts.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

void refuse(std::string_view classification, std::string_view reason) {
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::TYPE_OEM("   ", 78);
    const std::string shown = std::string(" Книжная полка: "_w) + std::string(text::used(classification));
    text::TYPE_OEM(shown, static_cast<int>(shown.size()));
    text::TYPE_OEM(reason, 78);
    text::TYPE_OEM(" Возможные форматы ввода: NAME1/NAME2/NAME3 или NAME1/NAME2 или NAME1."_w, 78);
    text::TYPE_OEM(" Книга на книжную полку не копируется."_w, 78);
    text::TYPE_OEM("   ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
}

}  // namespace

ShelfLevels shelf_levels(std::string_view classification) {
    ShelfLevels result;
    const std::string_view text = text::used(classification);
    if (text.empty()) return result;
    if (text.find('\\') != std::string_view::npos) {
        result.refusal = " Символ \"\\\" в имени уровня недопустим."_w;
        return result;
    }
    if (text.front() == '/') {
        result.refusal = " Классификация не может начинаться с символа \"/\"."_w;
        return result;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const std::string_view piece = text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
        result.names.emplace_back(text::used(piece));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (result.names.size() > 3) {
        result.refusal = " Допустимо не более трех уровней классификации (не более двух символов \"/\")."_w;
    } else {
        for (const std::string& name : result.names) {
            if (name.empty()) {
                result.refusal = " Пустое имя уровня классификации недопустимо."_w;
                break;
            }
            if (name == "." || name == "..") {
                result.refusal = " Имена уровней \".\" и \"..\" недопустимы."_w;
                break;
            }
        }
    }
    if (!result.refusal.empty()) result.names.clear();
    return result;
}

std::string shelf_folder(std::string_view root_dir, const std::vector<std::string>& names) {
    std::string folder = platform::in_folder(root_dir, "E-BOOKS");
    for (const std::string& name : names) folder = platform::in_folder(folder, name);
    return folder;
}

std::vector<std::string> bookshelf_script(const BookshelfRequest& request, std::string_view shelf) {
    const std::string interface_folder = platform::in_folder(platform::folder_of(request.book_file), request.name_base);
    const std::string target = platform::in_folder(shelf, request.name_base);
    // The interface folder's content goes into the shelf's copy of it, so
    // that a second run refreshes the copy instead of nesting a new one.
    std::vector<std::string> commands = {
        "mkdir -p " + services::shell_quote(target),
        "cp -R " + services::shell_quote(interface_folder + "/.") + " " + services::shell_quote(target + "/"),
    };
    const auto copy_beside = [&](const std::string& file) {
        commands.push_back("cp " + services::shell_quote(file) + " " + services::shell_quote(platform::in_folder(shelf, platform::name_of(file))));
    };
    copy_beside(request.book_file);
    for (const std::string& volume : request.other_volume_files) copy_beside(volume);

    std::vector<std::string> lines{"# Copies the book and its interface folder onto the bookshelf."};
    for (std::size_t k = 0; k < commands.size(); ++k)
        lines.push_back(k + 1 < commands.size() ? commands[k] + " &&" : commands[k]);
    return lines;
}

void CHECK_SUCCESS_CREATING_FOLDER(int error, std::string_view name) {
    if (error == 0) return;
    switch (error) {
        case EACCES: text::print_straight("Permission denied."); break;
        case EEXIST: text::print_straight("The directory already exists."); break;
        case ENOENT: text::print_straight("The file or path specified was not found."); break;
        default: break;
    }
    text::print_straight("Failed to create subdirectory");
    text::print_line("name=" + std::string(name.substr(0, std::min<std::size_t>(name.size(), 200))));
    platform::pause("----ERROR to cntinue ?????" "?----");
}

bool COPY_ON_THE_BOOKSHELF(const BookshelfRequest& request) {
    const ShelfLevels levels = shelf_levels(request.classification);
    if (!levels.refusal.empty()) {
        refuse(request.classification, levels.refusal);
        return false;
    }
    if (levels.names.empty()) return false;

    // The shelf folders, level by level; a level that cannot be made leaves
    // the levels below it unmade.
    std::string folder = platform::in_folder(request.root_dir, "E-BOOKS");
    bool made_first_level = false;
    bool ok = true;
    if (!platform::is_directory(folder)) {
        const int error = platform::make_dir(folder);
        ok = error == 0;
        CHECK_SUCCESS_CREATING_FOLDER(error, "E-BOOKS");
    }
    for (std::size_t k = 0; ok && k < levels.names.size(); ++k) {
        folder = platform::in_folder(folder, levels.names[k]);
        if (platform::is_directory(folder)) continue;
        made_first_level = made_first_level || k == 0;
        int error = 0;
        try {
            error = platform::make_dir(folder);
        } catch (const platform::FileError&) {
            error = EINVAL;
        }
        ok = error == 0;
        const std::string shown = k == 2 ? levels.names[1] + "/" + levels.names[2] : levels.names[k];
        CHECK_SUCCESS_CREATING_FOLDER(error, shown);
    }

    const std::string shelf = shelf_folder(request.root_dir, levels.names);
    const std::string script = platform::in_folder(platform::in_folder(platform::folder_of(request.book_file), request.name_base),
                                           "bookshelf.sh");
    services::write_user_script(script, bookshelf_script(request, shelf));
    if (levels.names.size() == 3 && made_first_level) {
        std::string text = "=======end case 3==============";
        text.resize(50, ' ');
        platform::pause(text);
    }
    return true;
}

}  // namespace quillary::catalog
