#pragma once
// A folder a job must write into but cannot, said before the job writes
// anything (jobs 1, 2, 3, 6 and 10).

#include <string_view>

namespace quillary::services {

// Names the folder (`what`: "Папка книги", windows-1251) with the reason for
// the C library's error number `error` and with what goes there, says what
// the run left as it was (`unchanged`, windows-1251; empty: the book's
// texts), then ends the run with exit status 1. The caller has written
// nothing yet.
[[noreturn]] void refuse_folder(std::string_view what, std::string_view folder, int error, std::string_view goes_there,
                                std::string_view unchanged = {});

}  // namespace quillary::services
