// Outlines of a book of several volumes.
#include "html/volume_bookmarks.hpp"

#include <algorithm>
#include <array>

#include "text/escape.hpp"
#include "html/outline.hpp"
#include "html/page_numbers.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include <optional>
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "tools/bookmark_text.hpp"
#include "tools/state.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using text::holds;

// Appends columns a..b (1-based) of a line, blanks where it has none.
void append_columns(std::string& out, std::string_view line, int a, int b) {
    if (b < a) return;
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(b - a + 1), ' ');
    const int from = std::max(a, 1);
    const int to = std::min(b, static_cast<int>(line.size()));
    if (from <= to)
        line.copy(out.data() + start + static_cast<std::size_t>(from - a), static_cast<std::size_t>(to - from + 1),
                  static_cast<std::size_t>(from - 1));
}

// The volume of a reference's segment; 0 for a segment the line has not.
int volume_of(int segment) {
    const params::BookParameters& b = params::book();
    if (segment >= 1 && segment <= static_cast<int>(b.row_segments.size()))
        return b.row_segments[static_cast<std::size_t>(segment - 1)].volume;
    return 0;
}

// The volume file of a reference's segment, which the links point into; it
// becomes current_volume_file. Returns the file's outline address, made once
// per volume name: a book's items point into a few files thousands of times.
std::string_view volume_address(int segment) {
    const int volume = volume_of(segment);
    if (volume < 1 || volume > params::kMaxVolumes) return {};
    std::string& file = html::state().current_volume_file;
    file.assign(text::used(params::book().volume_name_list[static_cast<std::size_t>(volume - 1)]));
    struct Address {
        std::string file;
        std::string address;
    };
    static std::array<Address, params::kMaxVolumes> made;
    Address& a = made[static_cast<std::size_t>(volume - 1)];
    if (a.file != file) {
        a.file = file;
        a.address = text::outline_address(file);
    }
    return a.address;
}

void page_item(int segment, std::string_view page, std::string_view title) {
    html::write_page_item(volume_address(segment), page, title);
}

}  // namespace

void VOL_BOOKMARKS(const std::vector<VolumeReference>& references, std::string_view single_page_text) {
    const params::BookParameters& b = params::book();
    std::string t = html::outline_title_line(b.current_text_line);
    // A line that shows nothing (blanks, tabs, hard blanks) is no item.
    if (text::shows_nothing(t) || html::on_second_contents_pass() || !b.makes_outline()) return;

    // Link lines: the attribute as written, the rest of the line as title.
    if (html::write_link_item(b.current_text_line)) return;

    std::replace(t.begin(), t.end(), '~', ' ');
    html::B_DELETE_TEG(t, static_cast<int>(t.size()));
    const int length = text::used_length(t);
    if (references.size() <= 1) {
        if (holds(t, "[==")) return;
        const std::string_view title = std::string_view(t).substr(0, static_cast<std::size_t>(length));
        if (references.empty()) html::write_outline_line(html::outline_item("href=\"\"", title, 255));
        else page_item(references[0].segment, text::used(single_page_text), title);
        return;
    }
    std::string title;
    title.reserve(t.size() + 16);
    append_columns(title, t, 1, references[0].last);
    page_item(references[0].segment, text::used(references[0].page), title);
    html::open_outline_list();
    for (std::size_t k = 1; k < references.size(); ++k) {
        const VolumeReference& r = references[k];
        const int end = k + 1 == references.size() ? length : r.last;
        title.assign(" ");
        title += html::roman_numeral(volume_of(r.segment));
        title += ", ";
        append_columns(title, t, r.first, end);
        page_item(r.segment, text::used(r.page), title);
    }
    html::close_outline_list();
}

namespace {


// A volume number typed at the console (its first four columns); asked
// again until it is a number from `low` to `high`.
int read_volume_number(std::string_view question, int low, int high) {
    for (;;) {
        text::say_used(question);
        const std::string answer = platform::read_console_line(question);
        const std::optional<long long> n = text::read_free_number(text::piece(answer, 1, 4));
        if (!n) {
            text::say_used(" Введите номер тома числом."_w);
        } else if (*n < low || *n > high) {
            text::say_used(std::string(" Нет такого тома: введите номер от "_w) + text::num(low) + std::string(" до "_w) +
                text::num(high) + ".");
        } else {
            return static_cast<int>(*n);
        }
    }
}

// The outline line with the volume's own name taken out of every address
// whose file part is exactly that name: href="<own>#0005" (either quote,
// either case of the attribute) becomes href="#0005".
std::string within_volume(std::string_view line, std::string_view own) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t p = line.find(own); p != std::string_view::npos; p = line.find(own, p + 1)) {
        const std::size_t after = p + own.size();
        const bool starts_address = p >= 6 && (line[p - 1] == '"' || line[p - 1] == '\'') &&
                                    (line.substr(p - 6, 5) == "href=" || line.substr(p - 6, 5) == "HREF=");
        // Only an address has a quote before the name to be matched at its end.
        if (!starts_address) continue;
        const bool ends_file = after < line.size() && (line[after] == '#' || line[after] == line[p - 1]);
        if (!ends_file) continue;
        out.append(line, from, p - from);
        from = after;
    }
    out.append(line, from);
    return out;
}

}  // namespace

void BOOKMARKS_FOR_VOLUMES(int volumes) {
    const params::BookParameters& b = params::book();
    tools::ToolsState& t = tools::state();
    if (!platform::is_regular_file("bookmarks.htm")) {
        text::print_straight("bookmarks.htm  not found");
        return;
    }
    const std::vector<std::string> records = platform::read_lines("bookmarks.htm");
    text::say_used("");
    text::say_used(" Формирование файлов bookmarks.htm для каждого тома. "_w);
    text::say_used("");
    volumes = std::clamp(volumes, 0, params::kMaxVolumes);
    t.first_volume = 1;
    t.last_volume = volumes;
    text::say_used(" Внедрение закладок в большие многотомные файлы PDF иногда исчерпывает"_w);
    text::say_used(" ресурсы компьютера. Тогда тома можно обработать частями, за несколько"_w);
    text::say_used(" запусков программы: в каждом запуске задаются номера первого и"_w);
    text::say_used(" последнего тома (начало и конец цикла)."_w);
    text::say_used(" Выберите, как обработать тома."_w);
    text::say_used("Для всех томов или  задания параметров цикла: начала и конца--(a)ll/(c)ustom ?"_w);
    const std::string answer = platform::read_console_line("ответ (a)ll/(c)ustom"_w);
    const char choice = answer.empty() ? ' ' : answer[0];
    text::print_straight("all_custom=" + std::string(1, choice));
    if (choice == 'a') {
        text::print_straight("T");
    } else {
        // The range is asked for again until it names volumes of the book.
        t.first_volume = read_volume_number(" Введите начало цикла"_w, 1, std::max(volumes, 1));
        t.last_volume = read_volume_number(" Введите конец цикла"_w, t.first_volume, std::max(volumes, 1));
        text::print_straight("from" + text::num(t.first_volume) + " to" + text::num(t.last_volume) + "  step 1");
    }
    for (int v = t.first_volume; v <= t.last_volume; ++v) {
        std::string number = text::num(v);
        if (number.size() < 2) number.insert(0, "0");
        const std::string htm = "bookmarks_" + number + ".htm";
        const std::string own = text::outline_address(text::used(b.volume_name_list[static_cast<std::size_t>(v - 1)]));
        std::string out;
        for (const std::string& record : records) {
            std::string line(text::used(record));
            // Links into the volume's own file become links within it: only an
            // address whose file part is that name ("11.djvu#" stays for "1.djvu").
            if (b.Vol_equal_bookmarks == 0 && !own.empty()) line = within_volume(line, own);
            out += line;
            out += '\n';
        }
        platform::write_file(htm, out);
        if (b.document.is_pdf()) tools::BKMRK__HTM_TO_TXT(htm, "bookmarks_" + number + ".txt");
    }
}

}  // namespace quillary::html
