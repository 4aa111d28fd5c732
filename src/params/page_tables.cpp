// The page tables per volume: the volume tags of per-volume lines, the
// volume names, and the switch of the current tables to a volume's own.
#include "params/page_tables.hpp"

#include <algorithm>

#include "params/detail.hpp"
#include "text/buffer.hpp"

namespace quillary::params {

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
