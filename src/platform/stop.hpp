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

// An input or output error on a named file (windows-1251 path).
struct FileError : std::runtime_error {
    std::string path;
    FileError(std::string p, const std::string& what)
        : std::runtime_error(what), path(std::move(p)) {}
};

}  // namespace quillary::platform
