// Spread modes: the shift_mode= table, book-wide and per volume.
#include "params/spread_modes.hpp"

#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "text/buffer.hpp"

namespace quillary::params {

using detail::npos;

namespace {

std::string replace_every(std::string_view line, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t done = 0;
    for (std::size_t p = line.find(from); p != npos; p = line.find(from, done)) {
        out.append(line.substr(done, p - done));
        out.append(to);
        done = p + from.size();
    }
    out.append(line.substr(done));
    return out;
}

}  // namespace

std::string REPLACE_NORM_SPREAD_TWO_PAGE_012(std::string_view line) {
    const std::string digits = replace_every(text::used(line), "norm", "0");
    return replace_every(replace_every(digits, "spread", "1"), "two_page", "2");
}

void FORM_PARAMETER_TABLE_MODE_SHIFT(std::string_view line) {
    book().shift_mode_table = detail::parse_row_list(line, true);
}

void INIT_VOLUME_MODE_PAGE_SHIFT() {
    BookParameters& b = book();
    b.shift_mode_table.fill(kDefaultShiftRow);
    for (PageTable& t : b.shift_mode_table_vol) t = {kDefaultShiftRow};
}

void FORM_PARAMETER_TABLE_MODE_SHIFT_VOL(std::string_view line_text) {
    BookParameters& b = book();
    const std::string_view line = text::used(line_text);
    const int v = volume_of_line(line);
    if (v == 0) detail::refuse_volume_tag(line);
    if (line.find("{(") != npos) {
        if (line.find(")}") == npos) {
            detail::line(line);
            detail::type(detail::msg::missing_closing, 75);
            detail::pause_and_stop();
        }
        FORM_PARAMETER_TABLE_MODE_SHIFT(line);
    } else if (line.find('{') != npos) {
        detail::line(line);
        detail::type(detail::msg::missing_opening, 75);
        detail::pause_and_stop();
    } else {
        const std::string_view tag = shift_volume_tag[static_cast<std::size_t>(v - 1)];
        const int value_start = static_cast<int>(line.find(tag) + tag.size()) + 1;
        b.shift_mode_table = {{0, 10000, detail::number(line, value_start, static_cast<int>(line.size()))}};
    }
    const auto k = static_cast<std::size_t>(v - 1);
    b.shift_mode_table_vol[k] = b.shift_mode_table;
    b.shift_mode_vol_own[k] = true;
    b.shift_mode_per_volume = true;
}

}  // namespace quillary::params
