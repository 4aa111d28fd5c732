#pragma once
// The shell scripts left for the user: job 1's embedding scripts, the
// bookshelf copy's script and the library catalog's scripts. Each is a
// "#!/bin/sh" line and its lines, with the run bit set.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::services {

// A windows-1251 path or argument as one shell word, in UTF-8 and single
// quotes. FileError when the text has no UTF-8 form.
std::string shell_quote(std::string_view text_1251);
// Writes the script (a "#!/bin/sh" line, then `lines`) and sets its run bit.
// FileError naming the script when it cannot be written.
void write_user_script(std::string_view path, const std::vector<std::string>& lines);

// The lines of WinDjView.sh and jpdf.sh after "#!/bin/sh" (UTF-8).
std::vector<std::string> djvu_embed_script(std::string_view embed_program, std::string_view book_file);
std::vector<std::string> pdf_embed_script(std::string_view embed_program, std::string_view book_file);

}  // namespace quillary::services
