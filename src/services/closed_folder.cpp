#include "services/closed_folder.hpp"

#include <cstring>

#include "platform/stop.hpp"
#include "services/file_errors.hpp"
#include "services/print.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::services {

using namespace quillary::literals;

void refuse_folder(std::string_view what, std::string_view folder, int error, std::string_view goes_there,
                   std::string_view unchanged) {
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::say_used(cat(" ", what, " закрыта для записи ("_w, errno_in_russian(error), "):"));
    text::say_used(folder);
    text::say_used(goes_there);
    text::say_used(" Разрешите запись в эту папку и запустите задание снова."_w);
    text::say_used(unchanged.empty() ? " Тексты книги не изменены."_w : unchanged);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::services
