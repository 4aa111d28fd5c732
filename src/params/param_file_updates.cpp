// Lines the program writes back into the parameter file, and the first-page
// shifts of the data-preparation dialog.
#include "params/param_file_updates.hpp"

#include "params/detail.hpp"
#include "params/parameters.hpp"
#include "platform/file_reasons.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::holds;
using detail::npos;

namespace {

// The parameter file's records; FileError when it is missing or unreadable.
std::vector<std::string> records_of(const std::string& path) {
    if (!platform::is_regular_file(path)) throw platform::FileError{path, platform::FileReason::no_such_file};
    return platform::read_lines(path);
}

}  // namespace

std::string_view marker_key_word(MarkerKey key) {
    return key == MarkerKey::convert_string_of_index ? "convert_string_of_index=" : "remove_leadering=";
}

void MODIFY_CONSTSNT_IN_FILE_PARAMETR(MarkerKey marker_key, std::string_view value) {
    BookParameters& b = book();
    const std::string_view key = marker_key_word(marker_key);
    const std::string v(value.substr(0, std::min<std::size_t>(value.size(), 10)));
    const std::string marker = std::string(key) + v;
    const std::string path = param_file_name();

    std::vector<std::string> out;
    bool written = false;
    for (const std::string& line : records_of(path)) {
        if (!written && (holds(line, "volume_name_list=") || holds(line, "name_base="))) {
            out.push_back(marker);
            out.emplace_back(text::used(line));
            written = true;
        } else if (!written && line.find(key) != npos) {
            // A commented-out marker line becomes the active one.
            std::string l = line;
            if (holds(l, "// ")) l.erase(0, l.find(key));
            l = l.substr(0, l.find(key) + key.size()) + v;
            out.push_back(l);
            written = true;
        } else {
            out.push_back(line);
        }
    }
    // A file without an anchor line still gets its marker.
    if (!written) out.push_back(marker);
    platform::replace_user_text(path, platform::join_records(out));
    if (marker_key == MarkerKey::convert_string_of_index)
        b.convert_string_of_index = true;
    else
        b.remove_leadering = true;
}

void SUPPLEMENT_TO_PARAM(std::string_view line_text, int job2_subtask) {
    std::string_view key;
    if (job2_subtask == 1 && holds(line_text, "shift="))
        key = "shift=";
    else if (job2_subtask == 2 && holds(line_text, "probably no pages"))
        key = "probably no pages";
    else if (holds(line_text, "not_numbered_pages"))
        key = "not_numbered_pages";
    const std::string path = param_file_name();

    detail::type(" ");
    detail::colour(text::kLightMagentaOnYellowHigh);
    const std::string announce = std::string("В файл "_w) + path + std::string(" записывается  "_w);
    detail::type(announce, static_cast<int>(announce.size()));
    if (key == "probably no pages") {
        detail::type("список 'probably no pages' номеров страниц, которые могут отсутствовать в "_w);
        detail::type("файле Djvu. Номера страниц,предшествующих началам разделов Appendix,References,"_w, 79);
        detail::type("Bibliography,Index (и аналогичных русских терминов) могут также отсутствовать."_w, 79);
        detail::type(" ");
    }

    try {
        std::vector<std::string> out;
        bool written = false;
        for (const std::string& line : records_of(path)) {
            const int shift_column = detail::column(line, "shift=");
            const bool holds_key = !key.empty() && holds(line, key);
            if (!written && (holds_key || shift_column == 1 || shift_column == 2)) {
                out.emplace_back(line_text);
                detail::type(line_text, static_cast<int>(line_text.size()));
                if (!holds_key) out.push_back(line);
                written = true;
            } else {
                out.push_back(line);
            }
        }
        // A file with neither line gets the new line at its end.
        if (!written) {
            out.emplace_back(line_text);
            detail::type(line_text, static_cast<int>(line_text.size()));
        }
        platform::replace_user_text(path, platform::join_records(out));
    } catch (const platform::FileError& e) {
        detail::line(std::string("Не удалось заменить файл параметров "_w) + e.path + ": " + platform::reason_in_russian(e));
    }
    detail::colour(text::kLightBlueOnLightCyan);
    detail::type(" ");
}

FirstPageShift READ_LIST_VOL_SHIFT(std::string_view first_page_shift_text) {
    BookParameters& b = book();
    const std::string_view t = text::used(first_page_shift_text);
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(t, 1, static_cast<int>(t.size()));
    FirstPageShift result;
    result.count = static_cast<int>(runs.size());

    const std::size_t upto = runs.empty() ? std::min<std::size_t>(1, t.size()) : static_cast<std::size_t>(runs.front().last);
    if (const std::optional<long long> s = text::read_free_number(t.substr(0, upto))) {
        result.shift = static_cast<int>(*s);
        detail::straight("jshift " + std::to_string(*s));
    }

    if (b.volumes != 0 && result.count == b.volumes) {
        std::size_t previous_end = 0;
        for (std::size_t i = 0; i < runs.size() && i < static_cast<std::size_t>(kMaxVolumes); ++i) {
            const std::size_t first = static_cast<std::size_t>(runs[i].first - 1);
            const std::string digits(t.substr(first, static_cast<std::size_t>(runs[i].last - runs[i].first + 1)));
            const bool minus = t.substr(previous_end, first - previous_end).find('-') != npos;
            b.volume_shift_list[i] = minus ? "-" + digits.substr(0, 4) : digits.substr(0, 5);
            previous_end = static_cast<std::size_t>(runs[i].last);
        }
    }
    return result;
}

}  // namespace quillary::params
