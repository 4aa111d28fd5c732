// Unnumbered pages: the not_numbered_pages= pair lists.
#include "params/unnumbered_pages.hpp"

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

constexpr std::string_view kFormat = "  Формат: ( n_1,k_1),(n_2,k_2)...(n_N,k_N) "_w;
constexpr std::string_view kFormat3 = "   Формат: ( n_1,k_1),(n_2,k_2)...(n_N,k_N) "_w;
constexpr std::string_view kMeaning =
    "здесь n_i - номер страницы, после которой вствлены k_i не нумерованных страниц"_w;
constexpr std::string_view kNoBrackets = "Ошибка в параметре \"not_numbered_pages\": нет  скобок  \"(\" и \")\""_w;
constexpr std::string_view kUnequal =
    "Ошибка в параметре \"not_numbered_pages\": неравенство числа скобок  \"(\" и \")\""_w;
constexpr std::string_view kBracketOrComma = "Ошибка в параметре \"not_numbered_pages\": скобки \")\"  или \",\""_w;
constexpr std::string_view kNumberCount = "Ошибка в параметре \"not_numbered_pages\" "_w;

void show_text(std::string_view text) { detail::type(text, static_cast<int>(text.size())); }

[[noreturn]] void number_count_error(std::string_view text, int found, int expected) {
    show_text(text);
    detail::colour(text::kWarningColour);
    detail::type(" ", 1);
    detail::type(kMeaning, 79);
    detail::type(" ", 1);
    detail::straight(std::to_string(found) + std::string(" чисел прочитано"_oem));
    detail::straight("it is read must be:" + std::to_string(expected));
    detail::type(kNumberCount, 79);
    detail::pause_and_stop("3. Error in \"List not numbered pages:\"");
}

}  // namespace

void SHIFT_INSERT_NOT_NUMBERED_PAGES(std::string_view line) {
    const int n = static_cast<int>(line.size());
    const int col = detail::column(line, "not_numbered_pages=");
    if (col < 1 || col > 3) return;
    const std::size_t eq = line.find('=');
    if (static_cast<int>(eq) + 1 >= n) {
        detail::straight(" shift_insert_not_numbered_pages ");
        detail::stop();
    }
    const bool has_open = line.find('(') != npos;
    const bool has_close = line.find(')') != npos;
    if (!has_open || !has_close) {
        detail::type(line, n);
        detail::colour(text::kWarningColour);
        detail::type(" ", 1);
        detail::type(kFormat, 79);
        detail::type(kMeaning, 79);
        detail::type(" ", 1);
        if (!has_open && !has_close) {
            detail::type(kNoBrackets, 79);
            detail::pause_and_stop("  Error in \"List not numbered pages:\" ");
        }
        detail::type(kUnequal, 79);
    }
    if (!has_open) return;  // the list parser would find no "(" either
    SHIFT_INSERT_NOT_NUMBERED_PAGES_C(line.substr(line.find('(')));
}

void SHIFT_INSERT_NOT_NUMBERED_PAGES_C(std::string_view text_in) {
    const std::string_view t = text::used(text_in);
    if (t.find('(') == npos) return;
    const int opens = detail::count(t, "(");
    const int closes = detail::count(t, ")");
    if (opens != closes) {
        detail::colour(text::kWarningColour);
        if (opens > closes) detail::type(kUnequal, 79);
        detail::say_where();  // the list is refused below
        platform::pause("1. Error in \"List not numbered pages:\"");
    }
    BookParameters& b = book();
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(t, 1, static_cast<int>(t.size()));
    auto number = [&](std::size_t k) { return detail::number(t, runs[k].first, runs[k].last); };

    if (opens == 1) {
        if (closes != 1) {
            show_text(t);
            detail::colour(text::kWarningColour);
            detail::type(" ", 1);
            detail::type(kFormat3, 79);
            detail::type(kMeaning, 79);
            detail::type(" ", 1);
            detail::type(kBracketOrComma, 70);
            detail::pause_and_stop("2. Error in \"List not numbered pages:\" ");
        }
        // A pair needs both its numbers.
        if (runs.size() < 2) number_count_error(t, static_cast<int>(runs.size()), 2);
        const int n1 = number(0), k1 = number(1);
        b.ishift_table = {{0, n1, 0}, {n1 + 1, 10000, k1}};
        return;
    }
    if (opens != closes) {
        show_text(t);
        detail::type(" ", 1);
        detail::type(kFormat, 79);
        detail::type(kMeaning, 79);
        detail::type(" ", 1);
        detail::colour(text::kWarningColour);
        detail::type(kUnequal, 79);
        detail::type(" ", 1);
        detail::stop();
    }
    if (static_cast<int>(runs.size()) != 2 * opens) number_count_error(t, static_cast<int>(runs.size()), 2 * opens);
    PageTable rows;
    int extra = 0;
    for (int i = 0; i < opens; ++i) {
        const int n_i = number(static_cast<std::size_t>(2 * i));
        const int k_i = number(static_cast<std::size_t>(2 * i + 1));
        if (rows.empty())
            rows.push_back({0, n_i, 0});
        else
            rows.back_for_change().last = n_i;
        extra += k_i;
        rows.push_back({n_i + 1, 10000, extra});
    }
    b.ishift_table = std::move(rows);
}

void INIT_VOLUME_INSERT_SHIFT() {
    BookParameters& b = book();
    b.ishift_table.fill(kDefaultShiftRow);
    for (PageTable& t : b.ishift_table_vol) t = {kDefaultShiftRow};
}

void FORM_PARAMETER_TABLE_ISHIFT_VOL(std::string_view line_text) {
    BookParameters& b = book();
    const std::string_view line = text::used(line_text);
    b.not_numbered_pages_vol = 1;
    const int v = volume_of_line(line);
    if (v == 0) detail::refuse_volume_tag(line);
    PageTable& vol_table = b.ishift_table_vol[static_cast<std::size_t>(v - 1)];
    if (line.find("{(") != npos) {
        if (line.find(")}") == npos) {
            detail::blank_line();
            detail::colour(text::kWarningColour);
            detail::line(line);
            detail::type(detail::msg::missing_closing, 75);
            detail::colour(text::kNormalColour);
            detail::pause_and_stop();
        }
        SHIFT_INSERT_NOT_NUMBERED_PAGES_C(line);
        vol_table = b.ishift_table;
    } else if (line.find('{') != npos) {
        detail::blank_line();
        detail::colour(text::kWarningColour);
        detail::line(line);
        detail::type(detail::msg::missing_opening, 75);
        detail::pause_and_stop();
    } else {
        // Without braces the list is not read; the volume keeps its table.
        detail::blank_line();
        detail::colour(text::kNormalColour);
    }
    for (const PageRow& row : vol_table)
        detail::straight(std::to_string(row.first) + "  " + std::to_string(row.last) + "  " +
                         std::to_string(row.value) + "  curr_vol=" + std::to_string(v));
}

}  // namespace quillary::params
