// The shell scripts left for the user.
#include "services/user_scripts.hpp"

#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "services/print.hpp"

namespace quillary::services {

namespace {

// The stem of a file name: the name without its last extension.
std::string stem_of(std::string_view path) {
    const std::string name = platform::name_of(path);
    const std::size_t point = name.rfind('.');
    return point == std::string::npos ? name : name.substr(0, point);
}

}  // namespace

std::string shell_quote(std::string_view text_1251) {
    const std::string utf8 = platform::fs_path(text_1251).string();
    std::string out = "'";
    for (char c : utf8) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

void write_user_script(std::string_view path, const std::vector<std::string>& lines) {
    std::string content = "#!/bin/sh\n";
    for (const std::string& line : lines) content += line + "\n";
    platform::write_file(path, content);
    platform::make_executable(path);
}

std::vector<std::string> djvu_embed_script(std::string_view embed_program, std::string_view book_file) {
    return {
        "cd \"$(dirname \"$0\")\" || exit 1",
        cat(shell_quote(embed_program), " ", shell_quote("bookmarks.htm"), " ",
            shell_quote(book_file)),
    };
}

std::vector<std::string> pdf_embed_script(std::string_view embed_program, std::string_view book_file) {
    const std::string output = in_folder(platform::folder_of(book_file), stem_of(book_file) + ".new.pdf");
    return {
        "cd \"$(dirname \"$0\")\" || exit 1",
        cat(shell_quote(embed_program), " -i ", shell_quote("~"), " -p ", shell_quote("|"),
            " --apply ", shell_quote("bookmarks.txt"), " --out ", shell_quote(output), " ",
            shell_quote(book_file)),
    };
}

}  // namespace quillary::services
