#pragma once
// What the text jobs 4 (address_replacement.hpp) and 5 (volume_numbers.hpp)
// share: the records of a text file, the Open-file prompt with its Cancel
// rule, the group of files chosen by one of them, and the output folder that
// a failed run leaves as it found it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signals.hpp"

namespace quillary::text_jobs {

// The records of a text file: a record ends at "\n" (a "\r" before it
// dropped); in a file without "\n" a lone "\r" ends it. Bytes otherwise as
// stored. FileError naming the file when it is missing or cannot be read.
// A text saved as UTF-8 ends the run (text::refuse_utf8_text); the jobs
// check their texts so before they write anything.
std::vector<std::string> read_text_records(std::string_view path);

// A group of files chosen by pointing at one of them, or at their folder.
struct FileGroup {
    std::string folder;               // the chosen file's folder, or the folder answered (now current)
    std::string extension;            // ".txt" (the chosen name's, whole; "" without a point; ".txt" for a folder)
    std::vector<std::string> names;   // regular files with that extension, sorted without case
};
// Asks for any file of a folder and lists the folder's files with the chosen
// file's extension (compared without case; names beginning with "." left
// out; names without a windows-1251 form named on the console, left out).
// A folder answered is the folder, its ".txt" files the group.
FileGroup SELECT_FILE();
// The names of a group that a job processes (those `skipped` does not take),
// each checked to be a text (text::refuse_unless_text, as `expected`) before
// any is processed. When there is none, says so, naming the folder and the
// files looked for (with `skipped_rule` when the folder holds only skipped
// ones), and ends the run with status 1: a run that did nothing is no success.
std::vector<std::string> texts_to_process(const FileGroup& group, const std::function<bool(std::string_view)>& skipped,
                                          std::string_view skipped_rule, std::string_view expected);
// The Open-file prompt of these jobs for one file: a Cancel prints "No file
// name specified" and asks again; a second Cancel in a row ends the run
// (status 0); a folder answered is said and asked again.
std::string choose_file();
// Makes a job's output folder ("REPLACE", "vol") through MAKE_DIR. When no
// file can be made in it after that (a file in its place, a read-only file
// system, no permission), says which folder and why, and ends the run
// (status 1) before anything is processed.
void make_output_folder(const std::string& folder);
// A job's output folder made through make_output_folder for a file's result:
// when the run ends before keep() (a stop, an error, a signal), a folder that
// this call made goes again while it is empty, so a failed run leaves no
// empty folder.
class NewOutputFolder {
public:
    explicit NewOutputFolder(const std::string& folder);
    ~NewOutputFolder();
    NewOutputFolder(const NewOutputFolder&) = delete;
    NewOutputFolder& operator=(const NewOutputFolder&) = delete;
    void keep() {
        kept_ = true;
        on_signal_.release();
    }

private:
    std::string folder_;
    bool made_ = false;
    bool kept_ = false;
    platform::RemovedOnSignal on_signal_;
};

}  // namespace quillary::text_jobs
