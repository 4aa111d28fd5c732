#pragma once
// A build written where the user does not see it and put in place whole.
//
// While a StagedWrites lives, every write of a file below its folder (the
// working folder TEMP aside) goes to a twin of that file in
// "<TEMP>/.quillary-stage-<pid>": the first write of a file gives it its twin
// (a second name of the file as it is, or a copy where a file system has no
// hard links), and every later read, write, removal and listing of that name
// sees the twin. The user's files stay as they were until commit() renames
// each changed twin over its file; a run that ends before (a stop, an error,
// a signal) leaves them all as they were, and the next staging of that TEMP
// removes the twins a dead run left.
//
//     platform::StagedWrites stage(books_folder, temp_folder);
//     ...                       // pages written, texts rewritten: twins
//     stage.commit();           // all in place, or all as they were
//
// The file layer (files.cpp, file_writes.cpp) asks the functions at the end.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {

class StagedWrites {
public:
    // Writes below `folder` are staged in `temp_folder` (made when missing;
    // itself never staged). FileError naming it when it cannot be used.
    StagedWrites(std::string_view folder, std::string_view temp_folder);
    // Not committed: the twins go, the user's files stay as they were.
    ~StagedWrites();
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    // Renames every changed twin over its file (and removes the files the
    // build removed), with the signals held. When one step fails, every file
    // already put in place is put back, and FileError names the file that
    // failed: the folder is then as it was before the build. From here the
    // writes go to the files themselves.
    void commit();
    bool committed() const { return committed_; }

private:
    bool committed_ = false;
};

// ---- for the file layer -------------------------------------------------------

// The system path a read of `path` goes to: its twin while one is staged,
// else the path itself.
std::filesystem::path staged_read_path(std::string_view path);
// The system path a write of `path` goes to: while staging, a path below the
// staged folder gets its twin (made now; `keep_content` makes it a copy, for
// a file added to in place), else the path itself.
std::filesystem::path staged_write_path(std::string_view path, bool keep_content = false);
// A removal while staging: the twin goes and the file is removed at the
// commit. Nothing when the path is not staged (the caller removes it);
// else whether there was a file to remove.
std::optional<bool> staged_remove(std::string_view path);
// The names of `folder`'s listing as the staged build sees them: twins added,
// removed files taken out (unsorted). `regular_only`: only regular files, no
// "." names.
void staged_listing(std::string_view folder, std::vector<std::string>& names, bool regular_only);

}  // namespace quillary::platform
