#pragma once
// The file choices of the classification jobs and the catalog's keyword lists.

#include <string>

namespace quillary::classify {

// The Open-file prompt (GET_NAME_FILE): a Cancel prints its message and asks
// again; a second Cancel in a row ends the run with status 0. Returns the
// chosen file's full path (the prompt has made its folder current).
std::string choose_file_or_end();

}  // namespace quillary::classify
