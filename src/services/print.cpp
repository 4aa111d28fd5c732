#include "services/print.hpp"

#include <string>

#include "platform/codepage.hpp"
#include "platform/console.hpp"

namespace quillary::services {

void print_line(std::string_view text_1251) {
    std::string record(1, ' ');
    record += platform::utf8_to_cp866(platform::cp1251_to_utf8(text_1251));
    platform::console_record(record);
}

}  // namespace quillary::services
