// The message that ends a run on an input or output error: the file's full
// path and what went wrong, in Russian like every other message of the run.
#include "services/file_errors.hpp"

#include <string>
#include <string_view>

#include "platform/codepage.hpp"
#include "platform/file_reasons.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"

namespace quillary::services {

using namespace quillary::literals;
std::string file_error_message(const platform::FileError& e) {
    // A relative name is relative to the folder current when it failed,
    // which the user may not know (job 3 moves to the book's folder).
    std::string path = e.path;
    if (!path.starts_with('/')) {
        const std::string here = platform::current_dir();
        if (!here.empty()) path = platform::in_folder(here, path.starts_with("./") ? path.substr(2) : path);
    }
    return std::string("Ошибка файла "_w) + path + ": " + platform::reason_in_russian(e);
}

}  // namespace quillary::services
