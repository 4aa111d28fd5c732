#pragma once
// Job 10, the list of books of a library. The user points at any file of
// the library folder, or at the folder; for every sub-folder F (its interface folder) the job
// takes the book file name from F/param_F.txt and the description from the
// title part of F/content_F.txt (title_part.hpp), and writes into the
// library folder:
//   List_books_<lib>.txt    one line per book: * <description> href="<book file>"
//                           (and the rejected books, then the missing book files)
//   List_books_<lib>.htm    the same books as links to their files
//   List_folders_<lib>.txt  the folders visited, numbered by listing position
// Folders whose name holds "Catalog_L" or "Quick_Reference" or begins with
// "@" are passed over (their positions stay counted).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classify/book_line.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"

namespace quillary::catalog {

// The whole job; returns when the run is to end (status 0).
void FORM_LIST_BOOKS_LIBRARY();

// A book line of the list (classify/book_line.hpp): kept as its two parts so
// that an "href=" inside a description is never taken for the link.
using classify::BookLine;

// Writes to the page: mode 1 its head (title `name` + ".htm"), mode 2 the
// book line as a link line (classify::book_list_page_line), mode 3 its tail;
// any other mode writes nothing.
void CONVERT_TEXT_LINE_TO_HTM_LINE(const BookLine& line, std::string_view name, platform::OutputFile& page,
                                   int mode);

// The sub-folders of a folder as the job visits them: sorted by name
// without regard to case, hidden names (".") left out. A name that has no
// windows-1251 form is named on the console and left out.
std::vector<std::string> library_folders(std::string_view folder);

// The Open-file prompt (GET_NAME_FILE1) for any file of the library, which
// makes its folder current, or for the library folder itself, which becomes
// current; a Cancel asks again. Returns the library folder; after a second
// Cancel it says `refusal` (windows-1251) and returns nullopt.
std::optional<std::string> choose_library_folder(std::string_view refusal);

// A folder that a library job (6 or 10) must write into but cannot: the
// closed-folder message (services::refuse_folder) saying that the library's
// files are unchanged; status 1. Said before the job writes anything.
[[noreturn]] void refuse_library_folder(std::string_view what, std::string_view folder, int error,
                                        std::string_view goes_there);
// The same for the library folder, when it cannot be written; `goes_there`
// (windows-1251) says what the job writes there.
void check_library_folder(std::string_view folder, std::string_view goes_there);

// Whether the job passes a folder over.
bool skipped_folder(std::string_view name);

}  // namespace quillary::catalog
