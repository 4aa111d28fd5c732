#pragma once
// The file layer's reasons (FileError) and the system's errno values in
// Russian, windows-1251, for the console: one table, so that no English word
// of the system reaches the user. services::file_error_message puts the file's
// full path before them.
//
//     text::say_whole(path + ": " + platform::reason_in_russian(e));

#include <string>
#include <string_view>

#include "platform/stop.hpp"

namespace quillary::platform {

// Why, in Russian: the reason, the system's own (its errno), and what became
// of the file ("не удается записать новый текст: нет места на диске; файл
// оставлен прежним").
std::string reason_in_russian(const FileError& e);
// The system's reason for an errno value; a value the table lacks is said by
// its number.
std::string errno_in_russian(int error);
// A system's text (strerror's, as a program that could not be started says
// it) in Russian; a part of it the table lacks stays as it is.
std::string reason_in_russian(std::string_view system_text);

}  // namespace quillary::platform
