#pragma once
// Job 1: the choice of the book file (or of one file per volume) and the
// checks of its name; the book file's path and kind as the later steps of
// job 1 read them.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::frame {

// Turns dialog 101's choices into book parameter values, makes the DjVu
// embedding companion known, and asks for the book file (or the file of every
// volume), checking each name with VERIFY_NAME. Cancel asks again; a second
// Cancel in a row ends the run (exit status 0).
void BEGIN_PROMT();

// Checks a chosen book or volume file (its full path, windows-1251). 0: the
// name is accepted. 1: the name was faulty and a rename was tried (reported
// as done or as failed); the caller asks for the file again. A path of 255
// characters or more, or the answer "s", ends the run.
int VERIFY_NAME(std::string_view path);

// The illegal characters of book file names, in the order they are listed.
inline constexpr std::string_view kIllegalNameCharacters = "&=, :*+'\x96";

// One illegal character found: its index in the table (1-based) and its
// position in the file name (1-based).
struct NameError {
    int character;
    int position;
};
// The illegal characters of a file name, by table order, then position.
std::vector<NameError> illegal_characters(std::string_view file_name);

// An opening quote, the book's folder with its closing "/", and volume i's
// file name (1 to 20).
std::string PATH_VOL(int volume);

// ---- the chosen book file -----------------------------------------------------

// The book file's path (of volume 1) without quotes.
std::string book_file_path();
// The folder of the book file.
std::string book_folder();

}  // namespace quillary::frame
