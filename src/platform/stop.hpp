#pragma once
// How a run ends early. A routine that ends the run prints its messages and
// pauses first, then throws Stop; main() turns it into the exit status.

#include <stdexcept>
#include <string>

namespace quillary::platform {

enum class ExitStatus { ok = 0, error = 1, input = 2 };

// Not derived from std::exception, so that no catch of ordinary errors
// swallows the end of a run.
struct Stop {
    ExitStatus status = ExitStatus::error;
    // The run has done all it was asked (a job that ends after a first part
    // the user asked for alone): what it wrote stands, though it ends early.
    bool done = false;
};

// Why a file could not be read or written. The words for the user are one
// table of services (file_errors.hpp); the system's own reason is the errno
// beside it.
enum class FileReason {
    is_folder,               // a folder where a file was wanted
    no_such_file,            // nothing of that name
    cannot_open,             // to read
    cannot_read,
    cannot_open_to_add,      // to append to it
    cannot_write,            // the file itself, or its temporary file
    cannot_write_temporary,  // no temporary file can be made beside it
    cannot_replace,          // the new text could not take its name
    cannot_keep_earlier,     // its earlier text not kept as `name` (".old")
    cannot_keep_in_set,      // no second name while its set is rewritten
    cannot_copy,             // no copy of it can be made as `name`
    cannot_set_run_bit,
    closed_file,             // a write after its close (a fault of the program)
    link_outside_folder,     // a user's text linked to `name`, out of its folder
    temp_is_link,            // the TEMP folder beside a text is a symbolic link
    name_not_for_system,     // the name holds a character the system cannot take
    name_not_1251,           // a name the system lists has no windows-1251 form
    cannot_create_folder,    // a working folder of the run
    cannot_set_aside,        // no twin of it can be made for a staged build
    cannot_put_in_place,     // a staged build's file could not take its name
};

// What became of the file named by the error.
enum class FileLeft {
    unsaid,      // nothing to say (a read)
    as_it_was,   // the file stays as it was
    set_as_was,  // the files of its set stay (or are put back) as they were
    all_as_was,  // every file of the build stays (or is put back) as it was
};

// An input or output error on a named file (windows-1251 path): the reason,
// the system's errno (0 when it gave none), a second name the reason speaks of
// (windows-1251) and what became of the file. what() is a developer's note;
// the console says services::file_error_message.
struct FileError : std::runtime_error {
    std::string path;
    FileReason reason;
    int error = 0;
    std::string name;
    FileLeft left = FileLeft::unsaid;
    FileError(std::string p, FileReason r, int err = 0, FileLeft l = FileLeft::unsaid, std::string second = {})
        : std::runtime_error(p + ": file error " + std::to_string(static_cast<int>(r)) + " errno " +
                             std::to_string(err) + (second.empty() ? std::string() : " (" + second + ")")),
          path(std::move(p)), reason(r), error(err), name(std::move(second)), left(l) {}
};

}  // namespace quillary::platform
