#pragma once
// Contents structuring: STRUCTURE_TO_CONTENT reads a table of contents,
// gives every line its structure level (asking the user about Roman
// numerals) and writes the structured copy, with a bracket record for every
// level, into the TEMP folder beside the contents file.

#include <string>
#include <string_view>

namespace quillary::contents {

// The page-list task of job 2 that a direct call of the main program runs
// (the page generator's call runs none).
struct PageListTask {
    int deleted_pages_task = 0;  // 1: job 2 runs one of its page-list tasks
    int job2_subtask = 0;        // 2: propose the pages that may be missing
};

// Structures the contents text at `contents_path` and returns the path of its
// structured copy (text::structured_copy_path: "TEMP" beside the text, under
// the text's own name). A missing contents file throws platform::FileError.
// Fatal text errors print their messages, pause and throw
// platform::Stop{error}; the user's "s" answer to the open-structure
// question throws platform::Stop{ok}. With the task {1, 2} the pages that may
// be missing are proposed in the book parameter file (param_<name_base>.txt
// of the current folder).
std::string STRUCTURE_TO_CONTENT(std::string_view contents_path, PageListTask task = {});

}  // namespace quillary::contents
