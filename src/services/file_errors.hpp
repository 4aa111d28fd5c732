#pragma once
// The message that ends a run on an input or output error, in Russian like
// every other message of the run.

#include <string>
#include <string_view>

#include "platform/stop.hpp"

namespace quillary::services {

// The message of an input or output error (windows-1251): "Ошибка файла ",
// the file's full path (a relative one completed from the current folder)
// and the reason in Russian.
std::string file_error_message(const platform::FileError& e);
// A reason of the file layer or the system (English) in Russian; parts it
// does not know stay as they are.
std::string reason_in_russian(std::string_view reason);

}  // namespace quillary::services
