#pragma once
// Files and folders as the user meets them: the Open-file prompts
// (GET_NAME_FILE, GET_NAME_FILE1), which ask again until a name names what is
// there, and whose last confirmed choices text::state() keeps; the folder a
// "file of the folder" answer names; a kept earlier text before one is
// written anew; the UTF-8 warning for the user's texts; and the TEMP folder
// of the structured copies. Paths are windows-1251 and "/"-separated.
//
//     const text::ChosenFile book = text::GET_NAME_FILE();
//     if (book.cancelled) return;   // else book.path is chosen and its folder is current

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillary::text {

// Writes a text the user may have edited since the program wrote it: an
// earlier file of `path` with other content is kept first as <name>.old
// (.old2...), and once the new text is in place the console line " Прежний
// файл <name> сохранен как <kept>" says so. When the write fails the kept
// name goes again (nothing was replaced) and FileError is thrown.
void write_keeping_earlier(std::string_view path, std::string_view content);
// Rewrites a text the user typed (the contents, the index, a letter file) in
// place (platform::replace_user_text): when the new bytes differ from the
// file's, the typed text is kept first under the first free <name>.old
// (.old2...), said with the same console line, so that a run ended before the
// rewrite, or between the two steps, loses nothing. A text that still holds
// what this run wrote there (the index repaired, then its pages marked) is
// the run's own and is not kept again. Gives the kept path or "".
std::string replace_typed_text(std::string_view path, std::string_view content);
// The same for a set rewritten together (platform::replace_user_texts, all or
// nothing): each file that changes is kept first; when the set cannot be
// replaced, the kept names go again and the set stays as it was.
void replace_typed_texts(const std::vector<std::pair<std::string, std::string>>& files);
// Creates a folder; an existing one is fine; other failures are reported on
// the console and the run goes on.
void MAKE_DIR(std::string_view path);
// The current folder; "" (after its message) when it cannot be had.
std::string GET_DIR();

struct ChosenFile {
    std::string path;  // the chosen path ("" before any choice)
    int L = -1;        // its length; -1 before any confirmed choice
    int K = 1;         // start of the file name (after the last "/")
    int LN = -1;       // length of the file name
    int KE = 1;        // position after the last point (1 without a point)
    int LE = 0;        // length of the point and extension (L + 1 without a point)
    bool cancelled = false;  // this call was a Cancel (the fields repeat the previous choice)
};
// Open-file prompt for books and texts; Cancel prints "No file name
// specified" and returns the previous choice of this routine. As an Open-file
// dialog, it returns only what is there (a file, or a folder, which the
// caller takes or refuses): a name that names nothing (no file, no folder, a
// dangling link), that lies in no folder, or that the system cannot take
// (too long) is said and asked again; an empty line is still Cancel.
ChosenFile GET_NAME_FILE();
// The same prompt for any file; prints "Open file <path>" on success.
ChosenFile GET_NAME_FILE1();
// The folder that an answer to "any file of the folder" names: a folder
// answered is that folder itself, made the current folder (nullopt after
// " Папка недоступна: <path>" when it cannot be entered); a file answered
// names its folder, which the prompt has made current.
std::optional<std::string> folder_of_answer(std::string_view path);
// A name too long for the system (platform::name_too_long) is said, shown by
// its start and its end, with the limits; true when it was.
bool refused_as_too_long(std::string_view path);
// A long name as a message shows it: its start, "..." and its end.
std::string shortened_name(std::string_view path);
// The positions of a path as GET_NAME_FILE reports them.
ChosenFile split_chosen_path(std::string path);
// Lines of a file; 0 for a missing file (nothing is created).
int NUMBER_OF_RECORDS_IN_FILE(std::string_view name);

// A text the user gave (a table, a contents or index text, a topic or keyword
// file, a catalog) that was saved as UTF-8, or one line or more of which
// were (platform::utf8_lines, the one decision): read as windows-1251 their
// letters would become others, so no job builds a result from it. False for
// a file that is missing, no regular file or cannot be read (its reader
// names it).
bool saved_as_utf8(std::string_view path);
// The same for a text that is valid UTF-8 throughout, which iconv converts.
bool saved_as_utf8_throughout(std::string_view path);
// The lines of a text that a job reads, first..last (1-based; last 0: to
// the end of the text). A job that reads a part of a text (the title part of
// a contents, the line of one key) judges only that part.
struct LinesRead {
    std::size_t first = 1;
    std::size_t last = 0;
    bool holds(std::size_t line) const { return line >= first && (last == 0 || line <= last); }
};
// The lines in UTF-8 (platform::utf8_lines, judged in the whole text) among
// those read; none for a file that is missing or cannot be read.
std::vector<std::size_t> utf8_lines_read(std::string_view path, LinesRead read);
// The console lines that say so: the file by its absolute path, what was
// expected (windows-1251, "файл оглавления"; nothing said when empty), and
// say_how_to_mend_utf8 (naming only the UTF-8 lines among `read`).
void say_saved_as_utf8(std::string_view path, std::string_view expected = {}, LinesRead read = {});
// How to mend it: for a text in UTF-8 throughout, to save it in windows-1251
// and say_conversion_command; for a windows-1251 text with lines in UTF-8,
// each such line among `read` (its number and its text, readable) and to type
// them anew in windows-1251, which iconv cannot do for a mixed text.
void say_how_to_mend_utf8(std::string_view path, LinesRead read = {});
// The iconv command line that converts such a file to windows-1251 in place,
// with or without a byte-order mark (one record, whole, so that it can be
// copied), and what it does with characters windows-1251 lacks.
void say_conversion_command(std::string_view path);
// Before a job reads or rewrites `path`: a text saved as UTF-8 ends the run
// (Stop, status 1) with those lines and say_refusal_end. A job's checks call
// it before its first write; its readers call it too, so that no text slips
// through unchecked.
void refuse_utf8_text(std::string_view path, std::string_view expected = {});

// Why a name that the system lists (UTF-8) has no windows-1251 form, in
// windows-1251 for the console, the name as far as it can be read: the
// characters windows-1251 lacks, or, for a name that is not UTF-8 at all,
// the name read as windows-1251 (the code page such names come from).
std::string name_without_1251_form(std::string_view system_name);

// What keeps a file from being a text that a job reads or rewrites in place.
enum class NonText {
    none,    // a text (an empty file is one)
    djvu,    // "AT&TFORM", or "FORM", a length and "DJVU", "DJVM" or "DJVI"
    pdf,     // "%PDF-"
    html,    // a whole HTML page: "<html" or "<!DOCTYPE" (any case) first,
             // after blanks, line ends and a UTF-8 byte-order mark; a text
             // whose lines hold tags ("<h4>", "<b>") is a text
    binary,  // NUL bytes among many control characters: compressed data, an
             // image, a program, a text in UTF-16 (a stray NUL in a text is
             // one more control character, cleaned like the others)
};
// The kind by a file's first bytes (kTextCheckBytes of them, or the whole
// of a shorter file).
NonText non_text_kind(std::string_view head);
inline constexpr std::size_t kTextCheckBytes = 1 << 16;

// What a user's text (a contents or index text) holds for its reader.
enum class TextFill {
    empty,  // not one byte
    blank,  // no character a reader sees (shows_to_reader, buffer.hpp):
            // blanks, tabs, line ends and the other control characters, and
            // no-break spaces (0xA0 of windows-1251, shown as a blank)
    text,   // some character a reader sees
};
// The fill of bytes in memory.
TextFill text_fill_of(std::string_view bytes);
// The fill of a text file, told by its first bytes: the rest is read only
// when they show nothing, so a text costs one short read. FileError when the
// file cannot be read.
TextFill text_fill(std::string_view path);

// A file of the run that no prompt for a text may name (the book file, the
// parameter file), with what it is (windows-1251: "файл книги этого задания").
void note_run_file(std::string_view path, std::string_view what);
// Before a job reads or rewrites `path` as `expected` (windows-1251: "файл
// оглавления"): a folder, a DjVu or PDF book, an HTML page, a binary file or a
// file noted by note_run_file ends the run (Stop, status 1) with a message
// naming the file, what it is and what was expected; nothing is written. A
// file that is missing or cannot be read passes: its reader names it.
// Then a text saved as UTF-8 ends it the same way (refuse_utf8_text).
void refuse_unless_text(std::string_view path, std::string_view expected);
// The same without the UTF-8 refusal, for the parameter file, whose own
// refusal (jobs 2 and 3) says what its UTF-8 letters would do.
void refuse_non_text(std::string_view path, std::string_view expected);
// That message and stop for a file that is some other file of the run
// (`description`, windows-1251: "это файл оглавления этого задания").
[[noreturn]] void refuse_file(std::string_view path, std::string_view description, std::string_view expected);

// What a job that writes many files (jobs 2 and 3) has written so far, as
// console lines (windows-1251) that a refusal says instead of "nothing was
// changed"; no lines while it has written nothing. Each call replaces the last.
void note_run_writes(std::vector<std::string> lines);
// The noted lines; nothing while the run has written nothing.
void say_run_writes();
// The closing words of a refusal: `unchanged` (windows-1251, " Файл не
// изменен.") and "Работа программы завершена." on one line while the run has
// written nothing, else the noted lines and then that line.
void say_refusal_end(std::string_view unchanged);

// The structured copy of a text (contents or subject index) lies in the
// folder "TEMP" beside the text, under the text's own file name.
std::string structured_copy_path(std::string_view text_path);
// The same path, with the TEMP folder created when it is missing.
std::string prepare_structured_copy_path(std::string_view text_path);

}  // namespace quillary::text
