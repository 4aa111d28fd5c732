#pragma once
// The bookshelf copy at the end of job 1: the shelf folders E-BOOKS/NAME1
// [/NAME2[/NAME3]] under the program's start folder, and the script
// bookshelf.sh in the book's interface folder that copies the interface
// folder and the book file (every volume's file) onto the shelf. The program
// never runs the script, which is written by services::write_user_script.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::catalog {

// What the copy is made from (windows-1251 texts).
struct BookshelfRequest {
    std::string classification;  // dialog 101's shelf text: NAME1[/NAME2[/NAME3]]; blank: no copy
    std::string root_dir;        // the folder the program started in
    std::string book_file;       // the book file's full path (of volume 1), without quotes
    std::string name_base;       // the interface folder's name; it lies beside the book file
    // The files of volumes 2 to n of a book of volumes (full paths): the
    // interface opens them beside the book file, so they go onto the shelf too.
    std::vector<std::string> other_volume_files{};
};

// The shelf levels of a classification text, or why it is refused.
struct ShelfLevels {
    std::vector<std::string> names;  // 1 to 3 names, each without trailing blanks
    std::string refusal;             // windows-1251 message; empty when accepted
};
// One to three names separated by "/". Refused: more than two "/", a leading
// "/", an empty name, ".." or ".", a "\".
ShelfLevels shelf_levels(std::string_view classification);

// The shelf folder of a request's levels: root_dir/E-BOOKS/NAME1[/NAME2[/NAME3]].
std::string shelf_folder(std::string_view root_dir, const std::vector<std::string>& names);

// The lines of bookshelf.sh (UTF-8, without line ends).
std::vector<std::string> bookshelf_script(const BookshelfRequest& request, std::string_view shelf);

// Prepares the copy. Does nothing for a blank classification. A refused text
// is reported on the console and nothing is made. Otherwise makes the missing
// shelf folders (failures are reported by CHECK_SUCCESS_CREATING_FOLDER and
// the script is written all the same) and writes name_base/bookshelf.sh
// beside the book. Returns true when the script was written.
bool COPY_ON_THE_BOOKSHELF(const BookshelfRequest& request);

// Reports a shelf folder that could not be made: the reason by the error
// number, "Failed to create subdirectory", the name, and a pause. Nothing
// happens for error 0.
void CHECK_SUCCESS_CREATING_FOLDER(int error, std::string_view name);

}  // namespace quillary::catalog
