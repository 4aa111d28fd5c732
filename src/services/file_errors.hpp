#pragma once
// The message that ends a run on an input or output error, in Russian like
// every other message of the run; the words of its reasons are the one table
// of platform/file_reasons.hpp.

#include <string>
#include <string_view>

#include "platform/file_reasons.hpp"
#include "platform/stop.hpp"

namespace quillary::services {

// The message of an input or output error (windows-1251): "Ошибка файла ",
// the file's full path (a relative one completed from the current folder)
// and the reason in Russian (platform::reason_in_russian).
std::string file_error_message(const platform::FileError& e);
using platform::errno_in_russian;
using platform::reason_in_russian;

}  // namespace quillary::services
