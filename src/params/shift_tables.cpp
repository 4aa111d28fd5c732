// Page-shift tables: the shift= value forms, book-wide and per volume.
#include "params/shift_tables.hpp"

#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "text/buffer.hpp"

namespace quillary::params {

using detail::npos;

void FORM_PARAMETER_TABLE_SHIFT(std::string_view text) {
    book().shift_table = detail::parse_row_list(text, false);
}

void FORM_PARAMETER_TABLE_SHIFT_VOL(std::string_view line_text) {
    BookParameters& b = book();
    const std::string_view line = text::used(line_text);
    const int v = volume_of_line(line);
    if (v == 0) detail::refuse_volume_tag(line);
    const std::string_view tag = shift_volume_tag[static_cast<std::size_t>(v - 1)];
    if (line.find("{(") != npos) {
        if (line.find(")}") == npos) {
            detail::line(line);
            detail::type(detail::msg::missing_closing, 75);
            detail::pause_and_stop();
        }
        FORM_PARAMETER_TABLE_SHIFT(line);
    } else if (line.find('{') != npos) {
        detail::line(line);
        detail::type(detail::msg::missing_opening, 75);
        detail::pause_and_stop();
    } else {
        const int value_start = static_cast<int>(line.find(tag) + tag.size()) + 1;
        b.shift_table = {{0, 10000, detail::number(line, value_start, static_cast<int>(line.size()))}};
    }
    b.shift_table_vol[static_cast<std::size_t>(v - 1)] = b.shift_table;
}

void INIT_VOLUME_PAGE_SHIFT() {
    BookParameters& b = book();
    b.shift_table.fill(kDefaultShiftRow);
    for (PageTable& t : b.shift_table_vol) t = {kDefaultShiftRow};
}

}  // namespace quillary::params
