#pragma once
// The file choices of the classification jobs and the catalog's keyword lists,
// and the records of the texts they read.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::classify {

// The Open-file prompt (GET_NAME_FILE): a Cancel prints its message and asks
// again; a second Cancel in a row ends the run with status 0. Returns the
// chosen file's full path (the prompt has made its folder current).
std::string choose_file_or_end();

// The records of a user's text (a catalog, a topic file, a keyword list) as
// platform::read_lines gives them, each ended at the first "\r" among its
// trailing blanks: that is what is left of a line end from another system
// ("\r\r\n" of an editor that doubles carriage returns, "\r  \n"). Kept, it
// would be taken for a key's last character, or written as the last
// character of a result's line, where every reader takes it for part of the
// line end. A "\r" inside a record stays. FileError when it cannot be read.
std::vector<std::string> read_user_records(std::string_view path);

}  // namespace quillary::classify
