#pragma once
// Files and folders: reading a file whole or record by record, listing a
// folder, and the folder operations (make, enter, rename, copy, remove). Paths
// are windows-1251 text inside the program and UTF-8 at the system boundary;
// "/" separates folders. Writing a file goes through platform/file_writes.hpp.
//
//     for (const std::string& name : platform::list_regular_files(folder).names)
//         lines = platform::read_lines(platform::in_folder(folder, name));

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

// The system form of a windows-1251 path; FileError when it cannot be converted.
std::filesystem::path fs_path(std::string_view path);
// The windows-1251 form of a system path; FileError naming it when it has
// characters that windows-1251 lacks.
std::string from_fs_path(const std::filesystem::path& path);

bool file_exists(std::string_view path);       // anything at that path
bool is_regular_file(std::string_view path);
bool is_directory(std::string_view path);

bool is_link(std::string_view path);           // a symbolic link (to anything, or dangling)
// Nothing is at that path, not even a folder (a dangling link names nothing
// too). False when the system cannot tell (a folder on the way that may not
// be searched): the reader then names what keeps it from the file.
bool names_nothing(std::string_view path);
// The system cannot take the name at all (ENAMETOOLONG): a file or folder
// name of the path over NAME_MAX bytes, or the whole path over PATH_MAX, in
// its UTF-8 form (where a Russian letter takes two bytes), or a shorter limit
// of the file system it lies on.
bool name_too_long(std::string_view path);

// The records of a text file: split at "\n", a "\r" before it dropped, no
// record after a final "\n". A file without any "\n" but with a "\r" (old
// Macintosh texts) is split at "\r" instead. Never creates the file.
std::vector<std::string> read_lines(std::string_view path);          // FileError when it cannot be read
std::vector<std::string> split_records(std::string_view bytes);       // the same records of bytes already read
std::optional<std::vector<std::string>> try_read_lines(std::string_view path);
std::string read_file(std::string_view path);                         // whole content, bytes as stored
// The first `count` bytes of a file (all of a shorter one): enough to tell
// what kind of file it is without reading a large one whole.
std::string read_file_start(std::string_view path, std::size_t count);

// Records joined with "\n" after each.
std::string join_records(const std::vector<std::string>& records);

// Reads a text file record by record without holding it whole (records as
// read_lines gives them). FileError when it cannot be read.
class LineReader {
public:
    explicit LineReader(std::string_view path);
    // The next record; false at the end.
    bool next(std::string& record);

private:
    std::ifstream in_;
    std::string path_;
    bool first_ = true;
    std::vector<std::string> lone_cr_;   // the records of a file split at "\r", in reverse
};

// Sets the run bit of a file (owner, group, others). FileError on failure.
void make_executable(std::string_view path);
// True when both paths name the same existing file.
bool same_file(std::string_view a, std::string_view b);
// When a file's content was last written; nothing when the system cannot tell.
std::optional<std::filesystem::file_time_type> modification_time(std::string_view path);

// Names in a folder (not its subfolders' content), sorted by name without
// regard to case, Russian letters in the alphabet's order (Ё after Е).
// Empty when the folder cannot be read.
std::vector<std::string> list_folder(std::string_view folder);

// Creates one folder level; returns 0 or the C library's error number.
int make_dir(std::string_view path);
// 0 when `folder` is a folder in which this process may make files; else the
// C library's error number: ENOTDIR when something else has that name,
// EACCES, EROFS... (for a missing folder, what keeps it from being made in
// its parent; ENOENT when nothing does).
int folder_write_error(std::string_view folder);
// Creates a folder and its missing parents; false when it cannot.
bool make_dirs(std::string_view path);
std::string current_dir();
bool change_dir(std::string_view path);
bool remove_file(std::string_view path);
// Removes a folder that holds nothing; false (the folder as it was) otherwise.
bool remove_empty_folder(std::string_view path);
// Renames; refuses (false) when the target exists.
bool rename_file(std::string_view from, std::string_view to);
bool copy_file(std::string_view from, std::string_view to, bool overwrite = true);

// Folder part of a path ("" when it has none) and name part.
std::string folder_of(std::string_view path);
std::string name_of(std::string_view path);
// A name inside a folder: "folder/name" ("name" alone for an empty folder, no
// second "/" after one the folder ends with).
std::string in_folder(std::string_view folder, std::string_view name);
// The path from the root: a relative one taken in the current folder, "." and
// ".." resolved by name (links are not followed), as messages show a file.
std::string absolute_path(std::string_view path);

// The folder of the running executable (windows-1251).
std::string executable_dir();
// The program's shipped data, "share/quillary" beside the executable's "bin"
// folder ("<executable dir>/../share/quillary", normalised).
std::string program_data_dir();

// The regular files of a folder (not its subfolders), sorted as list_folder
// sorts them. Names beginning with "." are left out; names without a
// windows-1251 form go to `unnamed` (UTF-8) instead.
struct RegularFiles {
    std::vector<std::string> names;
    std::vector<std::string> unnamed;
};
RegularFiles list_regular_files(std::string_view folder);

}  // namespace quillary::platform
