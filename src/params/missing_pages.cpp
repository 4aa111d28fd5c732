// Missing pages: page-shift tables derived from missing_pages= lists.
#include "params/missing_pages.hpp"

#include <algorithm>

#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::npos;

namespace {

constexpr int kEndMark = 9999;

std::string default_line(int v) {
    return "missing_pages" + std::string(shift_volume_tag[static_cast<std::size_t>(v - 1)]) + "{9998}";
}

// The digits of a run that name its page: the zeros that lead it ("0012",
// "00012") are no part of the number, whatever their count.
struct PageDigits {
    int first;  // position of the first digit that counts (past the run for a run of zeros)
    int count;  // digits that count
};
PageDigits page_digits(std::string_view text, const text::DigitRun& run) {
    int first = run.first;
    while (first <= run.last && text::at(text, first) == '0') ++first;
    return {first, run.last - first + 1};
}

// The value of a digit run, read from the first four digits of its number.
int run_value(std::string_view text, const text::DigitRun& run) {
    const PageDigits d = page_digits(text, run);
    int value = 0;
    for (int i = d.first; i <= std::min(run.last, d.first + 3); ++i) value = value * 10 + (text::at(text, i) - '0');
    return value;
}

// A number of more than four digits names no page: 9999 is the last one.
bool beyond_last_page(std::string_view text, const text::DigitRun& run) { return page_digits(text, run).count > 4; }

// The hyphen, and the en and em dashes that a word processor puts between
// two numbers in its place: each joins the two pages of a range.
bool is_range_mark(char c) { return c == '-' || c == '\x96' || c == '\x97'; }

void warn_ignored_line(std::string_view line) {
    detail::colour(text::kLightMagentaOnYellowHigh);
    const std::string_view message =
        "Внимание. В книге из одного тома действует только первая строка 'missing_pages='. Эта строка не учитывается:"_w;
    detail::type(message, static_cast<int>(message.size()));
    detail::line(line);
    detail::colour(text::kNormalColour);
}

[[noreturn]] void range_text_error(std::string_view list) {
    detail::type("В этом тексте ошибка:"_w, 79);
    detail::blank_line();
    detail::line(list);
    detail::blank_line();
    detail::type("Этот текст из строки 'missing_pages=...' файла 'param_...':"_w, 79);
    detail::blank_line();
    detail::type(" ИСПРАВЬТЕ ОШИБКУ и запустите программу вновь.':"_w, 79);
    detail::pause_and_stop("-----ERROR--next STOP--------");
}

}  // namespace

void SAVE_LIST_DELETE(std::string_view line, bool per_volume) {
    BookParameters& b = book();
    MissingPages& m = b.missing;
    const int volumes = std::min(b.volumes, kMaxVolumes);
    if (per_volume || volumes > 0) {
        // A multi-volume book needs the volume of every line.
        const int v = volume_of_line(line);
        if (v == 0) detail::refuse_volume_tag(line);
        if (!m.default_lines_written) {
            m.slots.assign(static_cast<std::size_t>(volumes), std::string());
            for (int k = 1; k <= volumes; ++k) m.slots[static_cast<std::size_t>(k - 1)] = default_line(k);
            for (int k = 1; k <= volumes; ++k) detail::straight(default_line(k));
            m.default_lines_written = true;
        }
        // A later "volumes=" line may add volumes: they get their default lines too.
        for (int k = static_cast<int>(m.slots.size()) + 1; k <= volumes; ++k) {
            m.slots.push_back(default_line(k));
            detail::straight(default_line(k));
        }
        m.slot_records.resize(m.slots.size(), 0);
        m.slots[static_cast<std::size_t>(v - 1)] = std::string(line);
        m.slot_records[static_cast<std::size_t>(v - 1)] = detail::current_record();
        return;
    }
    ++m.line_count;
    if (m.line_count == 1) {
        m.slots.assign(1, std::string(line));
        m.slot_records.assign(1, detail::current_record());
        return;
    }
    // Only the first list of a one-volume book counts.
    if (m.line_count > 20) detail::straight(" Error save in subroutine save_list_delete");
    warn_ignored_line(line);
}

void EXTRACT_INIT_SHIFT_AND_TXT_PAR() {
    BookParameters& b = book();
    MissingPages& m = b.missing;
    const int volumes = std::min(b.volumes, kMaxVolumes);
    m.init_shift.clear();
    if (volumes == 0) {
        m.init_shift.push_back(b.shift_table.empty() ? 0 : b.shift_table.front().value);
        return;
    }
    for (int v = 0; v < volumes; ++v) {
        const PageTable& t = b.shift_table_vol[static_cast<std::size_t>(v)];
        m.init_shift.push_back(t.empty() ? 0 : t.front().value);
    }
}

namespace {

// One item of a list as written: a single page (first == last) or a range,
// by the digit runs of its numbers.
struct ListItem {
    std::size_t first;
    std::size_t last;
};

struct ParsedList {
    std::string_view text;  // the list without trailing blanks
    std::vector<text::DigitRun> runs;
    std::vector<ListItem> items;
};

ParsedList parse_list(std::string_view text_in) {
    ParsedList parsed;
    const std::string_view t = text::used(text_in);
    parsed.text = t;
    const int L = static_cast<int>(t.size());
    std::vector<int> marks;
    for (int p = 1; p <= L; ++p)
        if (is_range_mark(t[static_cast<std::size_t>(p - 1)])) marks.push_back(p);
    parsed.runs = text::GEN_TAB_D_POS(t, 1, L);
    const std::vector<text::DigitRun>& runs = parsed.runs;

    // Which run ends, resp. begins, at each position.
    std::vector<int> run_ending(static_cast<std::size_t>(L) + 2, -1), run_starting(static_cast<std::size_t>(L) + 2, -1);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        run_ending[static_cast<std::size_t>(runs[k].last)] = static_cast<int>(k);
        run_starting[static_cast<std::size_t>(runs[k].first)] = static_cast<int>(k);
    }
    auto nonblank = [&](int p) { return p >= 1 && p <= L && t[static_cast<std::size_t>(p - 1)] != ' '; };

    struct Range { int before, after; };
    std::vector<Range> ranges;
    for (int p : marks) {
        const int left = nonblank(p - 1) ? p - 1 : nonblank(p - 2) ? p - 2 : 0;
        if (left == 0)
            detail::pause_and_stop(" error in construction of range 'number1-number2': not found near number1 ");
        const int right = nonblank(p + 1) ? p + 1 : nonblank(p + 2) ? p + 2 : 0;
        if (right == 0)
            detail::pause_and_stop(" error in construction of range 'number1-number2': not found near number2 ");
        ranges.push_back({run_ending[static_cast<std::size_t>(left)], run_starting[static_cast<std::size_t>(right)]});
    }
    std::vector<bool> range_end(runs.size(), false);
    for (const Range& r : ranges) {
        if (r.before < 0 || r.after < 0) range_text_error(t);
        range_end[static_cast<std::size_t>(r.before)] = true;
        range_end[static_cast<std::size_t>(r.after)] = true;
    }

    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (!range_end[k] || k + 1 == runs.size()) {
            parsed.items.push_back({k, k});
            continue;
        }
        parsed.items.push_back({k, k + 1});
        ++k;
    }
    return parsed;
}

// A fault of a list item, with its place in the list (0-based, length).
struct PlacedFault {
    PageRangeFault fault;
    std::size_t at;
    std::size_t length;
};

std::vector<PlacedFault> list_faults(const ParsedList& list) {
    std::vector<PlacedFault> out;
    for (const ListItem& item : list.items) {
        const text::DigitRun& a_run = list.runs[item.first];
        const text::DigitRun& z_run = list.runs[item.last];
        const std::size_t at = static_cast<std::size_t>(a_run.first - 1);
        const std::size_t length = static_cast<std::size_t>(z_run.last - a_run.first + 1);
        PageRangeFault f;
        f.written = std::string(list.text.substr(at, length));
        if (beyond_last_page(list.text, a_run) || beyond_last_page(list.text, z_run)) {
            f.kind = PageRangeFault::Kind::beyond_last_page;
            out.push_back({std::move(f), at, length});
            continue;
        }
        const int a = run_value(list.text, a_run);
        const int z = run_value(list.text, z_run);
        if (z >= a && a >= 1) continue;
        f.kind = z < a ? PageRangeFault::Kind::reversed : PageRangeFault::Kind::page_zero;
        const int low = std::max(std::min(a, z), 1);
        const int high = std::max(a, z);
        if (high >= 1) f.fixed = low == high ? std::to_string(high) : std::to_string(low) + "-" + std::to_string(high);
        out.push_back({std::move(f), at, length});
    }
    return out;
}

// A stored line whose list (at `offset` in the line) holds faults: listed
// with the line mended, where every fault can be.
void note_unusable(const ParsedList& list, std::string_view line, std::size_t offset, int record, int volume,
                   std::vector<UnusedPageLine>& out) {
    std::vector<PlacedFault> faults = list_faults(list);
    if (faults.empty() || record == 0) return;
    UnusedPageLine u;
    u.why = UnusedPageLine::Why::unusable_range;
    u.record = record;
    u.text = std::string(text::used(line));
    u.key = "missing_pages=";
    u.volume = volume;
    std::string instead(u.text);
    bool mended = true;
    for (auto f = faults.rbegin(); f != faults.rend(); ++f) {
        mended = mended && !f->fault.fixed.empty();
        if (mended) instead.replace(offset + f->at, f->length, f->fault.fixed);
    }
    if (mended) u.instead = instead.substr(std::min(instead.find_first_not_of(' '), instead.size()));
    for (PlacedFault& f : faults) u.range_faults.push_back(std::move(f.fault));
    out.push_back(std::move(u));
}

}  // namespace

std::vector<PageRange> TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(std::string_view text_in) {
    const ParsedList list = parse_list(text_in);
    std::vector<PageRange> pages;
    pages.reserve(list.items.size() + 1);
    for (const ListItem& item : list.items)
        pages.push_back({run_value(list.text, list.runs[item.first]), run_value(list.text, list.runs[item.last])});
    pages.push_back({kEndMark, kEndMark});
    return pages;
}

DerivedShift DEL_SHIFT(int base_shift, std::vector<PageRange> pages) {
    // Runs of consecutive pages, ascending: ranges sorted by their first page
    // and joined where they overlap or touch; a page named twice counts once.
    std::sort(pages.begin(), pages.end(), [](const PageRange& x, const PageRange& y) { return x.first < y.first; });
    struct Run { int first; int last; };
    std::vector<Run> merged;
    for (const PageRange& r : pages) {
        if (r.last < r.first) continue;
        if (!merged.empty() && static_cast<long long>(r.first) <= static_cast<long long>(merged.back().last) + 1) {
            merged.back().last = std::max(merged.back().last, r.last);
        } else {
            merged.push_back({r.first, r.last});
        }
    }
    struct Span { int last; int length; };
    std::vector<Span> runs;
    runs.reserve(merged.size());
    for (const Run& r : merged) runs.push_back({r.last, r.last - r.first + 1});

    const bool spread = book().spread == 1;
    DerivedShift out;
    int shift = base_shift;
    int position = 0;  // in the sorted list, of the last page of the run before
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const int first = k == 0 ? 1 : runs[k - 1].last + 1;
        out.rows.push_back({first, runs[k].last, shift});
        position += runs[k].length;
        if (k + 1 == runs.size()) break;  // the end mark's run is never subtracted
        if (spread && runs[k].length % 2 != 0) {
            detail::type(" ");
            detail::colour(text::kLightMagentaOnYellowHigh);
            detail::type(" Ошибка. Напоминаем страницы удаляются парами, поскольку страница файла DJVU"_w);
            detail::type(" в данном задании равна развороту бумажного документа."_w);
            detail::type(" Порядковый номер числа в списке удаления, в котором найдена ошибка:"_w);
            detail::straight(std::to_string(position));
            detail::type(" Это означает, что один из номеров страниц, которые присутствуют на удаляемой "_w);
            detail::type(" странице файла DJVU, отсутсутвует в списке удаляемых страниц. "_w);
            detail::say_where();
            platform::pause("  ------------------ Press ENTER to continue  -------------------------------- ");
            detail::colour(text::kLightBlueOnLightCyan);
            detail::stop();
        }
        shift -= spread ? runs[k].length / 2 : runs[k].length;
    }

    out.text = "shift={(";
    for (std::size_t k = 0; k < out.rows.size(); ++k) {
        if (k > 0) out.text += "),(";
        out.text += std::to_string(out.rows[k].first) + "," + std::to_string(out.rows[k].last) + "," +
                    std::to_string(out.rows[k].value);
    }
    out.text += ")}";
    return out;
}

std::vector<UnusedPageLine> SHIFT_MISSED_PAGES() {
    BookParameters& b = book();
    MissingPages& m = b.missing;
    const int volumes = std::min(b.volumes, kMaxVolumes);
    std::vector<UnusedPageLine> unusable;
    if (m.slots.empty()) return unusable;
    // Each list is read again: its refusals name the line it came from.
    auto record_of = [&](std::size_t k) { return k < m.slot_records.size() ? m.slot_records[k] : 0; };
    if (volumes == 0) {
        detail::reading_record(record_of(0));
        const int base = m.init_shift.empty() ? 0 : m.init_shift.front();
        const ParsedList list = parse_list(m.slots.front());
        note_unusable(list, m.slots.front(), 0, record_of(0), 0, unusable);
        const DerivedShift d = DEL_SHIFT(base, TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(m.slots.front()));
        detail::colour(text::kLightMagentaOnYellowHigh);
        detail::colour(text::kNormalColour);
        detail::blank_line();
        b.shift_table = d.rows;
        return unusable;
    }
    for (std::size_t k = 0; k < m.slots.size(); ++k) {
        const std::string& stored = m.slots[k];
        detail::reading_record(record_of(k));
        detail::straight("Ltxt=" + std::to_string(stored.size()));
        detail::line(stored);
        const int v = volume_of_line(stored);
        if (v == 0) detail::refuse_volume_tag(stored);
        const std::size_t open = stored.find('{');
        const std::size_t close = stored.find('}');
        if (close == npos || (open != npos && open > close)) {
            detail::line(stored);
            detail::blank_line();
            detail::colour(text::kWarningColour);
            detail::type(detail::msg::missing_brace, 75);
            detail::colour(text::kNormalColour);
            detail::blank_line();
            detail::pause_and_stop("-------miss_pages(jj)( 1:Ltxt )-----------");
        }
        const std::size_t from = open == npos ? 0 : open + 1;
        const std::string list = stored.substr(from, close - from);
        detail::line("data for transformation_of_... =" + list);
        const int base = m.init_shift[static_cast<std::size_t>(v - 1)];
        note_unusable(parse_list(list), stored, from, record_of(k), v, unusable);
        const DerivedShift d = DEL_SHIFT(base, TRANSFORMATION_OF_THE_ARRAY_NUMBER_MISSED_PAGES(list));
        detail::blank_line();
        detail::colour(text::kLightMagentaOnYellowHigh);
        std::string label = std::string("Том "_w) + std::to_string(v);
        label.resize(7, ' ');
        detail::type(label, 7);
        detail::type("Вычисленное значение параметра shift для пропущенных страниц"_w, 75);
        detail::straight(d.text);
        detail::colour(text::kNormalColour);
        detail::blank_line();
        b.shift_table_vol[static_cast<std::size_t>(v - 1)] = d.rows;
    }
    return unusable;
}

}  // namespace quillary::params
