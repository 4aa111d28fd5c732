// Page mapping (NOMER_SHIFT), its report file, and the page-number neighbour test.
#include "params/page_mapping.hpp"

#include <algorithm>

#include "params/detail.hpp"
#include "params/page_tables.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/numbers.hpp"

namespace quillary::params {

using namespace quillary::literals;
using detail::fmt;

namespace {

constexpr std::string_view kReportFile = "Error_value_of_a_page.txt";
constexpr std::string_view kContinuePause = "----\"Enter\" click to continue the program----";

// The printed number a page mark holds: its value (any value above 9999 is
// only out of range) and its digits without the leading zeros.
struct PrintedNumber {
    int value = 0;
    std::string digits;
    // As the reports show it: right-aligned in five columns, or whole when longer.
    std::string shown() const { return digits.size() > 5 ? digits : fmt(value, 5); }
};

// Appends a block to the report file; the first block of the run starts it
// afresh in the current folder.
void report(const std::vector<std::string>& lines) {
    BookParameters& b = book();
    if (b.page_error_report_open == 0) {
        std::string folder = platform::current_dir();
        b.page_error_report_path = folder.empty() ? std::string(kReportFile) : folder + "/" + std::string(kReportFile);
        platform::write_file(b.page_error_report_path, "");
        b.page_error_report_open = 1;
    }
    platform::OutputFile out(b.page_error_report_path, true);
    for (const std::string& l : lines) out.write_record(l);
    out.close();
}

std::string line79(std::string_view line) { return std::string(text::used(text::piece(line, 1, 79))); }

std::string segment_line(const RowSegment& s) { return fmt(s.volume, 4) + fmt(s.first, 4) + fmt(s.last, 4); }

std::string row_line(const PageRow& r) { return fmt(r.first, 6) + fmt(r.last, 6) + fmt(r.value, 6); }

std::string volume_line(int volume) { return "proceed_curr_vol=" + fmt(volume, 4); }

// "to read file=" and the name: right-aligned in 80 characters, or directly
// with continuation lines of 81 characters after 12 blanks.
std::vector<std::string> name_lines(std::string_view name, bool right_aligned) {
    std::vector<std::string> out;
    if (right_aligned) {
        const std::string_view cut = name.substr(0, std::min<std::size_t>(name.size(), 80));
        out.push_back("to read file=" + std::string(80 - cut.size(), ' ') + std::string(cut));
        return out;
    }
    out.push_back("to read file=" + std::string(name.substr(0, std::min<std::size_t>(name.size(), 80))));
    for (std::size_t p = 80; p < name.size(); p += 81)
        out.push_back(std::string(12, ' ') + std::string(name.substr(p, 81)));
    return out;
}

void no_more_pauses_note() {
    detail::type("В дальнейшем при наступлениии подобных ситуаций пауз"_w);
    detail::type("не делаем , а для таких номероров страниц гиперссылки не вставляем"_w);
}

// A number outside 1..maximum: reported and paused on every time.
void range_report(const PrintedNumber& page, const std::string& max_text, const PrintedPage& in, std::string& text_line) {
    // The report shows the line with its blanks, not the "~" that stand for them.
    for (std::size_t i = 0; i < std::min<std::size_t>(79, text_line.size()); ++i)
        if (text_line[i] == '~') text_line[i] = ' ';
    std::vector<std::string> block;
    if (in.text_kind == TextKind::contents) block.emplace_back("Текстовый файл оглавления \"content_...\", строка :  "_w);
    if (in.text_kind == TextKind::index) block.emplace_back("Текстовый файл предметного указателя \"index_...\", строка :  "_w);
    block.push_back(line79(text_line));
    block.push_back(std::string("Номер страницы="_w) + page.shown());
    block.push_back(std::string("Этот номер вне допустимого диапазона значений: 1   - "_w) + max_text);
    block.emplace_back("    Поэтому для этого номера гиперссылка не вставлена"_w);
    block.emplace_back(" ");
    report(block);

    detail::colour(text::kLightBlueOnLightCyan);
    if (in.text_kind == TextKind::contents) detail::type("Текстовый файл оглавления \"content_...\", строка : "_w);
    if (in.text_kind == TextKind::index) detail::type("Текстовый файл предметного указателя \"index_...\", строка : "_w);
    detail::colour(text::kLightMagentaOnLightCyan);
    // The console shows the whole line, so every "~" of it as the blank it stands for.
    std::string shown = text_line;
    std::replace(shown.begin(), shown.end(), '~', ' ');
    detail::type(shown, 78);
    detail::colour(text::kWarningColour);
    detail::straight(std::string("Номер страницы="_oem) + page.shown());
    detail::colour(text::kLightMagentaOnYellowHigh);
    detail::type(" Этот номер вне допустимого диапазона значений: "_w);
    detail::straight("1   - " + max_text);
    if (page.value == 0)
        detail::type("Для таких номероров страниц гиперссылки не вставляем и"_w);
    else
        detail::type("Для таких номеров страниц гиперссылки не вставляем и"_w);
    detail::type("продолжаем обработку текста далее."_w);
    detail::colour(text::kNormalColour);
    detail::type("   ");
    platform::pause(kContinuePause);
    detail::type("   ");
    if (page.value == 0) detail::colour(text::kNormalColour);
}

// A number outside every row of the spread-mode table or of the shift table.
void table_miss_report(int page, const PageTable& table, bool mode_table, const PrintedPage& in,
                       std::string_view text_line) {
    BookParameters& b = book();
    const PageRow last = table.empty() ? PageRow{} : table.back();
    const int rows = static_cast<int>(table.size());
    const std::string i_line = "i=" + fmt(page, 4) + " min,max=" + fmt(last.first, 4) + " " + fmt(last.last, 4) +
                               " j=" + fmt(rows + 1, 4) + (mode_table ? " qms=" : "  qs=") + fmt(rows, 4);
    const std::string_view message = mode_table ? "Встретился номер страницы вне пределов параметрa shift_mode"_w
                                                : "Встретился номер страницы вне пределов параметрa  shift="_w;
    const std::vector<std::string> names = name_lines(in.text_file_name, mode_table);

    std::vector<std::string> block;
    for (const PageRow& r : table) block.push_back(row_line(r));
    block.emplace_back(message);
    block.push_back(i_line);
    block.push_back(volume_line(in.volume));
    for (const RowSegment& s : in.row_segments) block.push_back(segment_line(s));
    block.push_back(line79(text_line));
    block.insert(block.end(), names.begin(), names.end());
    report(block);
    b.page_error_report_written = 1;

    for (const PageRow& r : table) detail::straight(row_line(r));
    detail::type(mode_table ? "Встретился номер страницы вне пределов параметрa shift_mode "_w : message);
    detail::straight(i_line);
    detail::straight(volume_line(in.volume));
    for (const RowSegment& s : in.row_segments) detail::straight(segment_line(s));
    detail::type(text_line, 79);
    detail::straight(volume_line(in.volume));
    if (!mode_table) detail::straight(volume_line(in.volume));
    for (const std::string& l : names) detail::line(l);
    no_more_pauses_note();
    if (!b.table_miss_pause_shown) {
        b.table_miss_pause_shown = true;
        platform::pause(" number page : ((i .GE. min) .and.(i .LE. max)) =false ");
    }
}

// A mapped number outside 1..9999, or past the last page of the book file
// it opens (`file`, when its pages were counted), has no file page either.
void file_page_range_report(int printed, long long mapped, const BookFilePages& file, const PrintedPage& in,
                            std::string_view text_line) {
    BookParameters& b = book();
    const std::string message =
        std::string("Номер страницы файла вне допустимого диапазона значений: 1   - "_w) + std::to_string(file.last);
    const std::string pages = file.counted()
                                  ? std::string("Страниц в книге ("_w) + file.name + "): " + std::to_string(file.pages)
                                  : std::string();
    const std::vector<std::string> names = name_lines(in.text_file_name, false);

    std::vector<std::string> block;
    block.push_back(std::string("Номер страницы="_w) + fmt(printed, 5));
    block.push_back(std::string("Номер страницы файла="_w) + std::to_string(mapped));
    block.emplace_back(message);
    if (!pages.empty()) block.push_back(pages);
    block.push_back(volume_line(in.volume));
    for (const RowSegment& s : in.row_segments) block.push_back(segment_line(s));
    block.push_back(line79(text_line));
    block.insert(block.end(), names.begin(), names.end());
    block.emplace_back("    Поэтому для этого номера гиперссылка не вставлена"_w);
    block.emplace_back(" ");
    report(block);
    b.page_error_report_written = 1;

    detail::colour(text::kWarningColour);
    detail::straight(std::string("Номер страницы="_oem) + fmt(printed, 5));
    detail::straight(std::string("Номер страницы файла="_oem) + std::to_string(mapped));
    detail::type(message, static_cast<int>(message.size()));
    if (!pages.empty()) detail::type(pages, static_cast<int>(pages.size()));
    detail::straight(volume_line(in.volume));
    for (const RowSegment& s : in.row_segments) detail::straight(segment_line(s));
    detail::type(text_line, 79);
    for (const std::string& l : names) detail::line(l);
    no_more_pauses_note();
    detail::colour(text::kNormalColour);
    if (!b.file_page_range_pause_shown) {
        b.file_page_range_pause_shown = true;
        platform::pause(kContinuePause);
    }
}

[[noreturn]] void invalid_mode(int mode) {
    detail::blank_line();
    detail::straight("shif_mode " + std::to_string(mode));
    detail::type("Параметр в shift_mode отличный от norm=0,two_page=2,spread=1 "_w, 79);
    detail::blank_line();
    detail::pause_and_stop(" Error in parameter SHIFT_MODE");
}

// The printed number of the field, all its digits: a number of five or more
// digits is out of range however it begins, and its report shows it whole.
PrintedNumber read_printed_number(std::string_view num) {
    PrintedNumber out;
    for (char c : text::used(num)) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') {
            detail::line("Error convert number in NOMER_SHIFT, input=" + std::string(text::used(num)));
            detail::stop();
        }
        if (out.digits.empty() && c == '0') continue;
        out.digits += c;
        // Past 9999 the value only has to stay out of range.
        if (out.value <= 9999) out.value = out.value * 10 + (c - '0');
    }
    return out;
}

}  // namespace

std::optional<int> NOMER_SHIFT(const PrintedPage& in, std::string& text_line) {
    BookParameters& b = book();
    if (b.maximum_number_of_pages == 0) b.maximum_number_of_pages = 9999;
    const PrintedNumber number = read_printed_number(in.number);
    const int printed = number.value;
    int page = printed;
    bool spread = b.spread == 1;
    bool two_page = b.two_page == 1;
    int shift = 0;

    if (b.absolute_page_number != 1) {
        // A link shows the printed number in four columns: no page above 9999
        // gets one, whatever the maximum says.
        const int maximum = std::min(b.maximum_number_of_pages, 9999);
        if (page > maximum || page == 0) {
            range_report(number, fmt(maximum, 5), in, text_line);
            return std::nullopt;
        }
        if (!b.shift_mode_table.empty()) {
            const PageRow* row = b.shift_mode_table.find(page);
            if (row == nullptr) {
                table_miss_report(page, b.shift_mode_table, true, in, text_line);
                return std::nullopt;
            }
            switch (row->value) {
                case 0: spread = false; two_page = false; break;
                case 1: spread = true; two_page = false; break;
                case 2: spread = false; two_page = true; break;
                default: invalid_mode(row->value);
            }
        }
        const PageRow* row = b.shift_table.find(page);
        if (row == nullptr) {
            table_miss_report(page, b.shift_table, false, in, text_line);
            return std::nullopt;
        }
        shift = row->value;
        if (spread) page = page % 2 == 0 ? page / 2 : (page - 1) / 2;
        if (two_page) page = page % 2 == 0 ? page / 2 : (page - 1) / 2 + 1;
        if (!b.ishift_table.empty())
            if (const PageRow* extra = b.ishift_table.find(printed)) page += extra->value;
    }

    const long long mapped = static_cast<long long>(page) + shift + b.book_bias;
    // The book file the link opens (a book of one file maps volume 0): a page
    // past its last one opens nothing.
    const BookFilePages& file =
        b.file_pages[static_cast<unsigned>(in.volume) <= static_cast<unsigned>(kMaxVolumes) ? static_cast<std::size_t>(in.volume) : 0];
    if (mapped < 1 || mapped > file.last) {
        file_page_range_report(printed, mapped, file, in, text_line);
        return std::nullopt;
    }
    return static_cast<int>(mapped);
}

bool VERIFY_NUMBER_PAGE(std::string_view line, int n, std::span<const text::DigitRun> tab) {
    if (n <= 0 || static_cast<std::size_t>(n) > tab.size()) return false;
    const text::DigitRun& run = tab[static_cast<std::size_t>(n - 1)];
    const char after = run.last < text::used_length(line) ? text::at(line, run.last + 1) : ' ';
    if (run.first == 1) return false;
    const char before = text::at(line, run.first - 1);
    if (after == '_' || before == '_') return false;
    return after == ';' || after == ',' || before == ' ' || before == ',' || (before == ';' && after == ' ');
}

}  // namespace quillary::params
