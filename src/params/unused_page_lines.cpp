// The page-table lines that the tables leave unused: found once the
// parameter file is read, and said with the line to write instead.
#include "params/unused_page_lines.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "params/detail.hpp"
#include "params/page_table.hpp"
#include "params/page_tables.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::TableLine;

namespace {

// ---- detection -------------------------------------------------------------

bool moves_pages(const PageTable& table) {
    return std::any_of(table.begin(), table.end(), [](const PageRow& r) { return r.value != 0; });
}

// A line left unused, and the line that leaves it so (none: record 0).
UnusedPageLine unused(UnusedPageLine::Why why, const TableLine& line, std::string_view key, int volume = 0,
                      const TableLine& other = {}) {
    UnusedPageLine u;
    u.why = why;
    u.record = line.record;
    u.text = line.text;
    u.key = key;
    u.volume = volume;
    u.other_record = other.record;
    u.other_text = other.text;
    return u;
}

// Every line of `lines` but the last whose table differs from the last
// one's: the last line counts, the others are left unused.
void repeated_lines(const std::vector<TableLine>& lines, std::string_view key, int volume,
                    std::vector<UnusedPageLine>& out) {
    if (lines.size() < 2) return;
    const TableLine& counted = lines.back();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (!(lines[k].table == counted.table))
            out.push_back(unused(UnusedPageLine::Why::repeated, lines[k], key, volume, counted));
}

// The pairs (n,k) of an unnumbered-page table, as its rows were built from
// them: row i begins after page n_i and adds k_i to the shift before it.
struct UnnumberedPair {
    int page;
    int count;
};
std::vector<UnnumberedPair> unnumbered_pairs(const PageTable& table) {
    std::vector<UnnumberedPair> pairs;
    for (std::size_t i = 1; i < table.size(); ++i)
        pairs.push_back({table[i].first - 1, table[i].value - table[i - 1].value});
    return pairs;
}

std::string pair_text(const UnnumberedPair& p) {
    return "(" + std::to_string(p.page) + "," + std::to_string(p.count) + ")";
}

// A not_numbered_pages= line whose pairs cannot be used as written: a page
// past 9999, or a pair whose page lies below the page of the pair before it
// (the rows between them would hold no page and the pages between the two
// would get no unnumbered pages). Listed once, with the pairs in the order of
// their pages when every page is a page of a book.
void unusable_pairs(const TableLine& line, int volume, std::vector<UnusedPageLine>& out) {
    if (std::any_of(out.begin(), out.end(), [&](const UnusedPageLine& u) { return u.record == line.record; })) return;
    const std::vector<UnnumberedPair> pairs = unnumbered_pairs(line.table);
    UnusedPageLine u = unused(UnusedPageLine::Why::unusable_range, line, "not_numbered_pages=", volume);
    bool beyond = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].page > 9999) {
            u.range_faults.push_back({PageRangeFault::Kind::beyond_last_page, pair_text(pairs[i]), ""});
            beyond = true;
        } else if (i > 0 && pairs[i].page < pairs[i - 1].page && pairs[i - 1].page <= 9999) {
            u.range_faults.push_back({PageRangeFault::Kind::pairs_out_of_order,
                                      pair_text(pairs[i - 1]) + "," + pair_text(pairs[i]),
                                      pair_text(pairs[i]) + "," + pair_text(pairs[i - 1])});
        }
    }
    if (u.range_faults.empty()) return;
    if (!beyond) {
        std::vector<UnnumberedPair> sorted = pairs;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const UnnumberedPair& a, const UnnumberedPair& c) { return a.page < c.page; });
        std::string list;
        for (const UnnumberedPair& p : sorted) list += (list.empty() ? "" : ",") + pair_text(p);
        u.instead = volume == 0 ? "not_numbered_pages=" + list
                                : "not_numbered_pages=" + std::string(kVolumeNumerals[static_cast<std::size_t>(volume - 1)]) +
                                      ",{" + list + "}";
    }
    out.push_back(std::move(u));
}

// ---- advice ----------------------------------------------------------------

// Joins texts (strings, string views, literals) into one string.
template <class... Parts>
std::string joined(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

// The numeral of volume v (I to XX), as per-volume lines write it.
std::string numeral(int v) { return std::string(kVolumeNumerals[static_cast<std::size_t>(v - 1)]); }

// The value of a line after the first occurrence of its key, without the
// blanks around it.
std::string value_after(std::string_view line, std::string_view key) {
    const std::size_t p = line.find(key);
    std::string_view value = p == std::string_view::npos ? std::string_view() : text::used(line.substr(p + key.size()));
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return std::string(value);
}

// A list written as the value of a per-volume line: in braces.
std::string in_braces(std::string value) { return value.starts_with("{") ? value : joined("{", value, "}"); }

// A line to copy into the parameter file, on a record of its own.
void say_line_to_write(std::string_view line) { text::print_line(joined("  ", line)); }

// Why each range of a missing_pages= or not_numbered_pages= list cannot be
// used as written, then the line to write instead (or what to mend in it).
void say_unusable_ranges(const UnusedPageLine& u) {
    using Kind = PageRangeFault::Kind;
    for (const PageRangeFault& f : u.range_faults) {
        const std::string range = joined(" \"", f.written, "\": "_w);
        switch (f.kind) {
            case Kind::reversed:
                text::say_used(joined(range, "первая страница диапазона больше последней:"_w));
                text::say_used("  в таком диапазоне нет ни одной страницы, и он не учитывается."_w);
                break;
            case Kind::page_zero:
                text::say_used(joined(range, "страницы 0 нет: страницы книги нумеруются с 1."_w));
                break;
            case Kind::beyond_last_page:
                text::say_used(joined(range, "номер страницы больше 9999, наибольшего номера:"_w));
                text::say_used("  номер страницы - от одной до четырех цифр."_w);
                break;
            case Kind::pairs_out_of_order:
                text::say_used(joined(range, "пары идут не по возрастанию номеров страниц:"_w));
                text::say_used("  страницы между ними не получили бы своих ненумерованных страниц."_w);
                break;
        }
    }
    if (!u.instead.empty()) {
        text::say_used(" Напишите вместо нее:"_w);
        say_line_to_write(u.instead);
    } else {
        text::say_used(" Напишите номера страниц так, как они напечатаны в книге (от 1 до 9999)."_w);
    }
}

}  // namespace

std::vector<UnusedPageLine> unused_page_lines(const detail::PageTableLines& st) {
    const BookParameters& b = book();
    const int volumes = std::min(b.volumes, kMaxVolumes);
    const auto volume_lines = [](const detail::KeyLines& k, int v) -> const std::vector<TableLine>& {
        return k.volume[static_cast<std::size_t>(v - 1)];
    };
    std::vector<UnusedPageLine> out;
    for (const detail::LineNotRead& n : st.values_not_read)
        out.push_back(unused(UnusedPageLine::Why::value_not_read, n.line, n.key, n.volume));

    // shift=: a book of volumes maps through the volumes' tables alone.
    if (volumes > 0) {
        for (const TableLine& l : st.shift.book)
            if (moves_pages(l.table))
                out.push_back(unused(UnusedPageLine::Why::plain_shift_in_volumes, l, "shift="));
    } else {
        repeated_lines(st.shift.book, "shift=", 0, out);
    }
    for (int v = 1; v <= volumes; ++v) repeated_lines(volume_lines(st.shift, v), "shift=", v, out);

    // missing_pages= rebuilds every shift table it reaches from its first row's shift.
    if (st.missing_pages_read) {
        const auto beside_missing = [&](const std::vector<TableLine>& lines, const PageTable& table, int v) {
            if (table.size() < 2 || lines.empty()) return;
            const TableLine& own = v > 0 && !st.missing[static_cast<std::size_t>(v - 1)].empty()
                                       ? st.missing[static_cast<std::size_t>(v - 1)].front()
                                       : st.first_missing;
            UnusedPageLine u = unused(UnusedPageLine::Why::rows_beside_missing_pages, lines.back(), "shift=", v, own);
            u.first_row_shift = table.front().value;
            out.push_back(std::move(u));
        };
        if (volumes == 0) beside_missing(st.shift.book, b.shift_table, 0);
        for (int v = 1; v <= volumes; ++v)
            beside_missing(volume_lines(st.shift, v), b.shift_table_vol[static_cast<std::size_t>(v - 1)], v);
        for (int v = 1; v <= volumes; ++v) {
            const std::vector<TableLine>& lines = st.missing[static_cast<std::size_t>(v - 1)];
            for (std::size_t k = 0; k + 1 < lines.size(); ++k)
                if (lines[k].text != lines.back().text)
                    out.push_back(unused(UnusedPageLine::Why::repeated, lines[k], "missing_pages=", v, lines.back()));
        }
    }

    // not_numbered_pages=: per-volume lines give every volume its own table.
    if (volumes > 0 && b.not_numbered_pages_vol == 1) {
        for (const TableLine& l : st.unnumbered.book)
            if (moves_pages(l.table))
                out.push_back(unused(UnusedPageLine::Why::plain_beside_volume_lines, l, "not_numbered_pages="));
    } else {
        repeated_lines(st.unnumbered.book, "not_numbered_pages=", 0, out);
    }
    for (int v = 1; v <= volumes; ++v)
        repeated_lines(volume_lines(st.unnumbered, v), "not_numbered_pages=", v, out);

    // not_numbered_pages=: a list whose pairs cannot be used as written.
    for (const TableLine& l : st.unnumbered.book) unusable_pairs(l, 0, out);
    for (int v = 1; v <= volumes; ++v)
        for (const TableLine& l : volume_lines(st.unnumbered, v)) unusable_pairs(l, v, out);

    // shift_mode=: the book-wide list serves the volumes without a line of their own.
    bool every_volume_own = volumes > 0;
    for (int v = 1; v <= volumes; ++v) every_volume_own = every_volume_own && !volume_lines(st.modes, v).empty();
    if (every_volume_own) {
        for (const TableLine& l : st.modes.book)
            out.push_back(unused(UnusedPageLine::Why::plain_beside_volume_lines, l, "shift_mode="));
    } else {
        repeated_lines(st.modes.book, "shift_mode=", 0, out);
    }
    for (int v = 1; v <= volumes; ++v) repeated_lines(volume_lines(st.modes, v), "shift_mode=", v, out);

    std::stable_sort(out.begin(), out.end(),
                     [](const UnusedPageLine& a, const UnusedPageLine& c) { return a.record < c.record; });
    return out;
}

void say_why_unused(const UnusedPageLine& u) {
    using Why = UnusedPageLine::Why;
    const BookParameters& b = book();
    const std::string volume = u.volume > 0 ? numeral(u.volume) : std::string();
    text::print_line(joined(" ", u.text));
    switch (u.why) {
        case Why::plain_shift_in_volumes: {
            text::say_used(joined(" В книге из томов (volumes="_w, text::num(b.volumes),
                               ") сдвиг страниц берется только из строк"_w));
            text::say_used(" shift= с номером тома, а эта строка без тома не учитывается:"_w);
            text::say_used(" ссылки всех томов вели бы не на те страницы."_w);
            text::say_used(" Напишите вместо нее сдвиг для каждого тома:"_w);
            const std::string value = value_after(u.text, "shift=");
            for (int v = 1; v <= b.volumes && v <= kMaxVolumes; ++v)
                say_line_to_write(joined("shift=", numeral(v), ",", value));
            break;
        }
        case Why::rows_beside_missing_pages: {
            const std::string shift = text::num(u.first_row_shift);
            const bool own = u.volume == 0 || volume_of_line(u.other_text) == u.volume;
            if (own) {
                text::say_used(joined(" Рядом со строкой missing_pages= (строка "_w, text::num(u.other_record),
                                   ") таблица сдвигов"_w, volume.empty() ? "" : joined(" тома "_w, volume)));
            } else {
                text::say_used(joined(" Строки missing_pages= (первая - строка "_w, text::num(u.other_record),
                                   ") перестраивают"_w));
                text::say_used(joined(" таблицы сдвигов всех томов, и таблица тома "_w, volume));
            }
            text::say_used(joined(" строится заново от сдвига ее первой строки ("_w, shift, "):"));
            text::say_used(" остальные строки этой таблицы не учитываются."_w);
            text::say_used(" Впишите пропущенные страницы в строки таблицы shift= и уберите"_w);
            text::say_used(" строки missing_pages=, или оставьте рядом с missing_pages= один сдвиг:"_w);
            say_line_to_write(volume.empty() ? joined("shift=", shift) : joined("shift=", volume, ",", shift));
            break;
        }
        case Why::repeated:
            text::say_used(joined(" Ниже, в строке "_w, text::num(u.other_record), ", тот же параметр"_w,
                               volume.empty() ? "" : joined(" тома "_w, volume), " задан снова:"_w));
            text::print_line(joined(" ", u.other_text));
            text::say_used(" Действует только последняя строка, а эта не учитывается."_w);
            text::say_used(" Оставьте одну из двух строк."_w);
            break;
        case Why::plain_beside_volume_lines:
            if (u.key == "shift_mode=") {
                text::say_used(" У каждого тома есть своя строка shift_mode= с номером тома,"_w);
                text::say_used(" а эта строка без тома не учитывается. Уберите ее или перенесите"_w);
                text::say_used(" ее интервалы в строки тех томов, к которым они относятся, например:"_w);
            } else {
                text::say_used(joined(" В файле есть строки "_w, u.key, " с номером тома: каждый том"_w));
                text::say_used(" берет их только из своей строки, а эта строка без тома"_w);
                text::say_used(" не учитывается. Напишите ее список в строке того тома,"_w);
                text::say_used(" к которому он относится, например:"_w);
            }
            say_line_to_write(joined(u.key, "I,", in_braces(value_after(u.text, u.key))));
            break;
        case Why::value_not_read:
            if (u.key == "shift_mode=") {
                text::say_used(" Строка shift_mode= без списка интервалов и без номера тома"_w);
                text::say_used(" не учитывается. Для всей книги напишите spread=yes или two_page=yes,"_w);
                text::say_used(" для части страниц - список интервалов, например:"_w);
                say_line_to_write("shift_mode={(1,120,norm),(121,400,spread)}");
            } else {
                text::say_used(joined(" Список ненумерованных страниц тома "_w, volume,
                                   " не прочитан: он пишется в фигурных скобках:"_w));
                const std::string tag = joined("=", volume, ",");
                say_line_to_write(joined(u.key, volume, ",", in_braces(value_after(u.text, tag))));
            }
            break;
        case Why::unusable_range:
            say_unusable_ranges(u);
            break;
    }
    text::say_used(" ");
}

}  // namespace quillary::params
