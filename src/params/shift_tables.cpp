// Page-shift tables: the shift= value forms, volume names, volume tables,
// and the row-list syntax shared with shift_mode=.
#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "text/buffer.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::npos;

const std::array<std::string_view, kMaxVolumes> shift_volume_tag = {
    "=I,",   "=II,",   "=III,",   "=IV,",  "=V,",   "=VI,",   "=VII,",   "=VIII,",   "=IX,",  "=X,",
    "=XI,",  "=XII,",  "=XIII,",  "=XIV,", "=XV,",  "=XVI,",  "=XVII,",  "=XVIII,",  "=XIX,", "=XX,"};

int volume_of_line(std::string_view line) {
    const int volumes = std::min(book().volumes, kMaxVolumes);
    for (int v = 1; v <= volumes; ++v)
        if (line.find(shift_volume_tag[static_cast<std::size_t>(v - 1)]) != npos) return v;
    return 0;
}

namespace detail {

namespace {

[[noreturn]] void list_error(std::string_view line, std::string_view message, int count) {
    detail::line(line);
    type(message, count);
    pause_and_stop();
}

// The diagnostics of a row without its two commas.
[[noreturn]] void missing_comma(std::string_view line, int b, int e, int window_start, int ordinal) {
    straight("L=" + std::to_string(e - window_start + 1));
    straight("N=" + std::to_string(window_start));
    straight("j=" + std::to_string(ordinal));
    detail::line("txt=" + text::piece(line, window_start, e));
    straight("error: missing \",\"");
    straight("i_bg=" + std::to_string(b));
    straight("i_end=" + std::to_string(e));
    detail::line(line);
    pause_and_stop();
}

}  // namespace

PageTable parse_row_list(std::string_view full, bool mode_table) {
    const std::string_view t = text::used(full);
    const int c1 = count(t, "),(");
    const int c2 = count(t, ")");
    const int c3 = count(t, "(");
    const int c4 = count(t, "{(");
    const int c5 = count(t, ")}");
    const int c6 = count(t, ")(") + count(t, ") (");
    if (c6 != 0) list_error(t, msg::no_comma, 85);
    if (c2 != c3) list_error(t, msg::balance, 79);
    if (c5 == 0) list_error(t, msg::no_closing_pair, 75);
    if (c4 == 0) list_error(t, msg::no_opening_pair, 75);
    if (c2 != c1 + 1 || c3 != c1 + 1) {
        detail::line(t);
        type(msg::nature, 75);
        straight("),(      =" + std::to_string(c1));
        straight("(        =" + std::to_string(c3));
        straight(")        =" + std::to_string(c2));
        straight("{(       =" + std::to_string(c4));
        straight(")}       =" + std::to_string(c5));
        pause_and_stop();
    }

    // The list: after the first "{(" up to the first ")}" (0-based [begin, end)).
    const std::size_t begin = t.find("{(") + 2;
    const std::size_t end = std::max(begin, t.find(")}"));
    const std::string_view list = t.substr(begin, end - begin);
    if (list.find("),(") == npos) {
        type(msg::no_separator, 75);
        if (mode_table)
            detail::line("parameters:" + std::string(list));
        else
            type("parameters:" + std::string(list), static_cast<int>(list.size()) + 11);
        pause_and_stop();
    }

    // Row texts as 1-based positions in the line.
    struct Bounds { int b, e; };
    std::vector<Bounds> bounds;
    std::size_t row_start = begin;
    for (std::size_t sep = t.find("),(", begin); sep != npos && sep < end; sep = t.find("),(", sep + 3)) {
        bounds.push_back({static_cast<int>(row_start) + 1, static_cast<int>(sep)});
        row_start = sep + 3;
    }
    bounds.push_back({static_cast<int>(row_start) + 1, static_cast<int>(end)});

    if (mode_table)
        for (std::size_t k = 0; k < bounds.size(); ++k)
            straight("row=" + std::to_string(k + 1) + "  " + std::to_string(bounds[k].b) + "  " +
                     std::to_string(bounds[k].e));

    PageTable rows;
    rows.reserve(bounds.size());
    for (const Bounds& r : bounds) {
        const std::string_view row = t.substr(static_cast<std::size_t>(r.b - 1),
                                              static_cast<std::size_t>(std::max(0, r.e - r.b + 1)));
        const std::size_t k1 = row.find(',');
        if (k1 == npos) missing_comma(t, r.b, r.e, r.b, 1);
        const std::size_t k2 = row.find(',', k1 + 1);
        const int comma1 = r.b + static_cast<int>(k1);
        if (k2 == npos) missing_comma(t, r.b, r.e, comma1 + 1, 2);
        const int comma2 = r.b + static_cast<int>(k2);
        rows.push_back({number(t, r.b, comma1 - 1), number(t, comma1 + 1, comma2 - 1),
                        number(t, comma2 + 1, r.e)});
    }
    return rows;
}

}  // namespace detail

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

int FORM_ARRAY_NAME_VOLUMES(std::string_view text_line) {
    BookParameters& b = book();
    const int volumes = std::min(b.volumes, kMaxVolumes);
    for (int v = 0; v < volumes; ++v) b.volume_name_list[static_cast<std::size_t>(v)].clear();
    const std::string_view line = text::used(text_line);
    const std::size_t key = line.find("volume_name_list=");
    std::size_t pos = key == npos ? line.size() : key + 17;
    int n = 0;
    while (n < volumes && pos < line.size()) {
        const std::size_t comma = line.find(',', pos);
        const std::size_t piece_end = comma == npos ? line.size() : comma;
        b.volume_name_list[static_cast<std::size_t>(n)] = std::string(line.substr(pos, piece_end - pos));
        ++n;
        if (comma == npos) break;
        pos = comma + 1;
    }
    if (n < volumes) {
        detail::straight("Error in form array_name_volumes:  name_volumes  .lt. volumes");
        detail::straight("name_volumes=" + std::to_string(n));
        detail::straight("volumes=" + std::to_string(b.volumes));
        detail::line(line);
        detail::pause_and_stop();
    }
    return n;
}

void INIT_VOLUME_PAGE_SHIFT() {
    BookParameters& b = book();
    b.shift_table.fill(kDefaultShiftRow);
    for (PageTable& t : b.shift_table_vol) t = {kDefaultShiftRow};
}

namespace {
bool valid_volume(int vol) { return vol >= 1 && vol <= kMaxVolumes; }
}  // namespace

void READ_TABLE_SHIFT_FOR_CURR_VOL(int vol) {
    if (!valid_volume(vol)) return;
    BookParameters& b = book();
    b.shift_table = b.shift_table_vol[static_cast<std::size_t>(vol - 1)];
}

void READ_TABLE_ISHIFT_FOR_CURR_VOL(int vol) {
    if (!valid_volume(vol)) return;
    BookParameters& b = book();
    b.ishift_table = b.ishift_table_vol[static_cast<std::size_t>(vol - 1)];
}

void READ_TABLE_MODE_SHIFT_FOR_CURR_VOL(int vol) {
    BookParameters& b = book();
    if (!valid_volume(vol) || !b.shift_mode_per_volume) return;
    const auto k = static_cast<std::size_t>(vol - 1);
    if (b.shift_mode_vol_own[k])
        b.shift_mode_table = b.shift_mode_table_vol[k];
    else if (b.shift_mode_book_table_set)
        b.shift_mode_table = b.shift_mode_book_table;
    else
        b.shift_mode_table.clear();
}

void load_volume_tables(int vol) {
    READ_TABLE_SHIFT_FOR_CURR_VOL(vol);
    if (book().not_numbered_pages_vol == 1) READ_TABLE_ISHIFT_FOR_CURR_VOL(vol);
    READ_TABLE_MODE_SHIFT_FOR_CURR_VOL(vol);
}

}  // namespace quillary::params
