#pragma once
// What the companion programs share: arguments, messages, result names.
// Inside a companion, texts and paths are windows-1251 like everywhere in
// Quillary; the command line and the terminal speak UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stop.hpp"

namespace quillary::companions {

// A command-line argument (UTF-8) as a windows-1251 path; nullopt when the
// name holds characters that windows-1251 lacks.
std::optional<std::string> path_argument(std::string_view utf8);

// An outside tool's own words as lines to show: split at its line ends, each
// without its trailing blanks, the empty ones left out.
std::vector<std::string_view> word_lines(std::string_view words);

// "program: message" on standard error (the message is windows-1251). An
// outside tool's own words, when given, follow on lines of their own, each
// indented by two blanks, as the tool wrote them. A control byte of either (a
// NUL in a title, a line break in a name) is shown as "\xNN", so that each
// line stays one whole line.
void report(std::string_view program, std::string_view message, std::string_view words = {});
// The text with every control byte but the tab written as "\xNN".
std::string visible(std::string_view text);
// The same with the file name and line number in front of the message.
void report_at(std::string_view program, std::string_view file, int line, std::string_view message);

// A file error as "<file>: <reason in Russian>" (windows-1251).
std::string file_error_text(const platform::FileError& e);
// A new book file that could not be written: "<result>: новый файл книги не
// записан: <the system's reason in Russian>; прежний файл оставлен как был".
std::string book_not_written(std::string_view result, const platform::FileError& e);

// Why a book file named to a companion cannot be read, in one line naming it
// (windows-1251): "<path>: нет такого файла книги", "<path>: это папка, а не
// файл книги", or the system's reason ("<path>: не удается открыть: нет прав
// доступа"); "" for a file that opens (or that is no regular file: its
// kind says the rest).
std::string unreadable_book(std::string_view path);

// What a file holds by its first bytes, whatever its name says: a DjVu file
// begins with "AT&TFORM", a PDF has "%PDF-" within its first 1024 bytes.
// `unreadable` when it cannot be opened (its reader then says why).
enum class FileContent { djvu, pdf, empty, other, unreadable };
FileContent content_of(std::string_view path);
// A book file of another kind than the companion takes, in one line:
// "<path>: это не книга DjVu, а книга PDF; ничего не записано" (windows-1251;
// `expected` is "DjVu" or "PDF"); not_a_book_what gives the words after the
// path alone ("это не книга DjVu, а книга PDF").
std::string not_a_book_text(std::string_view path, FileContent found, std::string_view expected);
std::string not_a_book_what(FileContent found, std::string_view expected);

// A file name without its last extension ("Book.djvu" gives "Book"; a
// leading dot does not start an extension).
std::string stem_of(std::string_view path);
// The path of `name` in the folder of `path` ("name" alone without a folder).
std::string beside(std::string_view path, std::string_view name);
// True when the text ends with `suffix`, Latin letters compared without
// regard to case.
bool ends_with_no_case(std::string_view text, std::string_view suffix);

// A temporary name (plain ASCII) in the folder of `target`, unique to this
// process: ".quillary-<pid>.part". What killed runs left of such names goes
// through platform::remove_dead_temporaries.
std::string temporary_beside(std::string_view target);
// Renames a finished temporary file over `target` in one step, so that the
// old result stays until the new one is whole. False when it cannot.
bool move_over(std::string_view part, std::string_view target);

}  // namespace quillary::companions
