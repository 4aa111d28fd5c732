#pragma once
// Files and folders. Paths are windows-1251 text inside the program and
// UTF-8 at the system boundary; "/" separates folders.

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

// The records of a text file: split at "\n", a "\r" before it dropped, no
// record after a final "\n". Never creates the file.
std::vector<std::string> read_lines(std::string_view path);          // FileError when it cannot be read
std::optional<std::vector<std::string>> try_read_lines(std::string_view path);
std::string read_file(std::string_view path);                         // whole content, bytes as stored

// Records joined with "\n" after each.
std::string join_records(const std::vector<std::string>& records);

// Writes a new file (created or truncated). FileError on failure.
void write_file(std::string_view path, std::string_view content);
// Rewrites a file in place: a temporary file in the same folder, then a
// rename over the original. On any failure the original stays as it was and
// FileError names it.
void replace_file(std::string_view path, std::string_view content);

// A text file being written record by record.
class OutputFile {
public:
    OutputFile() = default;
    explicit OutputFile(std::string_view path, bool append = false) { open(path, append); }
    void open(std::string_view path, bool append = false);  // FileError when it cannot be created
    bool is_open() const { return out_.is_open(); }
    const std::string& path() const { return path_; }
    // A record exactly as built.
    void write_record(std::string_view text);
    // A record written item by item: one leading blank, then the text.
    void write_plain(std::string_view text);
    void close();

private:
    std::ofstream out_;
    std::string path_;
};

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
};

// A file rewritten in place record by record: the records go to a temporary
// file beside it, and commit() renames that over the original. Until then (and
// when it is destroyed without commit) the original stays as it was.
class FileRewrite {
public:
    explicit FileRewrite(std::string_view path);
    ~FileRewrite();
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;
    void write_record(std::string_view text);
    void commit();    // FileError naming the file when it cannot be replaced
    void discard();   // the original stays; the temporary file goes

private:
    std::string path_;
    std::string temp_;
    OutputFile out_;
    bool done_ = false;
};

// Sets the run bit of a file (owner, group, others). FileError on failure.
void make_executable(std::string_view path);
// True when both paths name the same existing file.
bool same_file(std::string_view a, std::string_view b);

// Names in a folder (not its subfolders' content), sorted by name without
// regard to case. Empty when the folder cannot be read.
std::vector<std::string> list_folder(std::string_view folder);

// Creates one folder level; returns 0 or the C library's error number.
int make_dir(std::string_view path);
// Creates a folder and its missing parents; false when it cannot.
bool make_dirs(std::string_view path);
std::string current_dir();
bool change_dir(std::string_view path);
bool remove_file(std::string_view path);
// Renames; refuses (false) when the target exists.
bool rename_file(std::string_view from, std::string_view to);
bool copy_file(std::string_view from, std::string_view to, bool overwrite = true);
// Copies a folder's content into another folder (made when missing).
bool copy_tree(std::string_view from, std::string_view to);

// Folder part of a path ("" when it has none) and name part.
std::string folder_of(std::string_view path);
std::string name_of(std::string_view path);
// A name inside a folder: "folder/name" ("name" alone for an empty folder, no
// second "/" after one the folder ends with).
std::string in_folder(std::string_view folder, std::string_view name);

// For tests: makes the rename step of the following replace_file calls fail.
void inject_replace_failure(bool fail);

// The folder of the running executable (windows-1251).
std::string executable_dir();
// The program's shipped data, "share/quillary" beside the executable's "bin"
// folder ("<executable dir>/../share/quillary", normalised).
std::string program_data_dir();

// The regular files of a folder (not its subfolders), sorted by name without
// regard to case. Names beginning with "." are left out; names without a
// windows-1251 form go to `unnamed` (UTF-8) instead.
struct RegularFiles {
    std::vector<std::string> names;
    std::vector<std::string> unnamed;
};
RegularFiles list_regular_files(std::string_view folder);

}  // namespace quillary::platform
