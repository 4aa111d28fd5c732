// Job 9: the year catalog, the books of every block of a catalog grouped by
// their year of publication, newest first, with one group of older books.
#include "classify/year_job.hpp"

#include <algorithm>

#include "classify/book_line.hpp"
#include "classify/catalog_choice.hpp"
#include "classify/state.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;

constexpr int kOldestBound = 1931;
constexpr int kNoYear = 3000;

using text::holds;

struct CatalogRecord {
    std::string text;
    bool head = false;
    int year_index = kNoYear;    // books: 1 for the current year + 1, ...; kNoYear none
    int first_keyword_line = -1;
    int last_keyword_line = -1;
};

// The class position: the last "class" in the path's file name (a folder's
// "class" does not make a catalog topic-classified), 1-based; 0 none.
int class_position_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t at = path.rfind("class");
    return at == std::string_view::npos || at < name_start ? 0 : static_cast<int>(at) + 1;
}

void explain(int current_year) {
    const auto show = [](std::string_view line) { text::TYPE_OEM(line, std::max(78, static_cast<int>(line.size()))); };
    const std::string next = std::to_string(current_year + 1);
    show("Программа группирует книги в структурных блоках каталога по годам их"_w);
    show("издания: в каждом блоке сначала книги последнего года, затем предыдущего"_w);
    show(std::string("и так далее. По умолчанию диапазон лет - от "_w) + next + std::string(" до 1931 года,"_w));
    show("каждый год этого диапазона образует свою группу, а книги, в которых год"_w);
    show("издания не найден или лежит вне диапазона, попадают в группу"_w);
    show("\"год 1930 и старше\"."_w);
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(text::kLightGreenOnBlack, 0);
    show("Этот диапазон можно сузить, указав более поздний год, чем 1931"_w);
    show("Например, если указать 2007, то группы будут образованы для годов"_w);
    show(std::string("от "_w) + next + std::string(" до 2007, а остальные книги попадут в группу"_w));
    show("\"год 2006 и старше\"."_w);
    text::print_straight("");
    show("Многие издательства уже осенью выпускают книги, датированные"_w);
    show("следующим годом, поэтому диапазон начинается со следующего года,"_w);
    show(std::string("то есть с "_w) + next + std::string(" года."_w));
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    text::print_straight("");
}

struct Bound {
    int year = kOldestBound;
    bool typed = false;  // a year was typed (a blank answer takes the default)
};

Bound ask_bound(int current_year) {
    for (;;) {
        text::TYPE_OEM("Если надо введите новую границу диапазона,например, 2007 или пусто,"_w, 78);
        text::TYPE_OEM("если устраивают предложенные границы"_w, 78);
        text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
        const std::string answer = platform::read_console_line("самый ранний год отдельной группы"_w);
        const std::optional<int> value = four_character_number(answer);
        if (value && text::used_length(answer.substr(0, std::min<std::size_t>(answer.size(), 4))) == 0) return {};
        if (value && *value >= kOldestBound && *value <= current_year + 1) return {*value, true};
        text::print_straight(" Error of input");
    }
}

}  // namespace

std::string DATE_YEAR_20XX() { return std::to_string(platform::today().year); }

void YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG() {
    ClassifyState& s = state();
    s.Entrance_of_the_prog = 2;
    const std::string year_text = DATE_YEAR_20XX();
    const int current_year = std::stoi(year_text);
    text::COLOR_PRINT_CONSOLE(text::kLightGreenOnBlack, 0);
    text::print_straight("current year: " + year_text);
    s.entrance_flags.entrance_year = true;
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::CONSOLE_SIZE(5000, 180);

    s.class_position = class_position_of(s.catalog_path);
    DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG();
    s.class_position = class_position_of(s.catalog_path);
    const bool topic_classified = s.class_position != 0;
    if (!topic_classified) s.qcat_cblk += 2;
    text::print_straight("qcat_cblk= " + std::to_string(s.qcat_cblk));
    const std::string out_path = derived_catalog_path(s.catalog_path, "year.txt");
    text::print_line("Name_File_txt_out= " + out_path);
    platform::pause("--------Name_File_txt_out-----------");

    explain(current_year);
    const Bound bound = ask_bound(current_year);
    const int year_bound = bound.year;
    const int q_year_keyword = current_year + 2 - year_bound;
    text::print_straight("q_year_keyword= " + std::to_string(q_year_keyword));
    // Position j (1-based) of the range stands for the year current + 2 - j.
    const auto year_at = [&](int j) { return current_year + 2 - j; };
    std::string year_range;
    for (int j = 1; j <= q_year_keyword; ++j) year_range += std::to_string(year_at(j)) + ";";
    const std::string older_heading =
        std::string("{_5 год "_w) + std::to_string(year_bound - 1) + std::string(" и старше"_w);
    if (bound.typed) {
        text::print_straight("");
        text::TYPE_OEM("Заданный диапазон:"_w, 78);
        text::print_straight("");
        text::print_straight(year_range);
        text::print_straight("");
        text::TYPE_OEM("Вне заданного диапазона:"_w, 78);
        text::TYPE_OEM(older_heading.substr(4), 78);
        text::print_straight(" ");
    }
    platform::pause("----Information on the publication of books----");

    // The record list; copied lines go out at once, before any group.
    std::string out;
    const auto write = [&out](std::string_view line) {
        out += ' ';
        out += line;
        out += '\n';
    };
    std::vector<CatalogRecord> records;
    std::vector<std::string> keyword_lines;
    for (const std::string& record : s.catalog_records) {
        const std::string_view line = text::used(record);
        if (line.empty()) continue;
        if (!topic_classified && holds(line, "<h4>TABLE OF CONTENTS</h4>")) {
            write(record);
            records.push_back({"{_x", true});
            records.push_back({"{_x", true});
            continue;
        }
        if (holds(line, "}_") || holds(line, "{_")) {
            records.push_back({std::string(line), true});
        } else if (holds(line, "*---")) {
            write(record);
        } else if (holds(line, "// @")) {
        } else if (is_book_line(line)) {
            CatalogRecord book{std::string(line), false};
            const std::string_view before_href = text_before_link(line);
            for (int j = 1; j <= q_year_keyword; ++j) {
                const std::string year = std::to_string(year_at(j));
                if (!holds(before_href, year + ".")) continue;
                book.year_index = j;
                // The book line is the user's windows-1251 text, shown in its letters.
                text::print_line("pc_print(3,number_recl)= " + std::to_string(j) + " " +
                                 std::to_string(records.size() + 1) + " " + year + " " +
                                 std::string(line.substr(0, std::min<std::size_t>(line.size(), 25))));
            }
            records.push_back(std::move(book));
        } else if (holds(line, "KEYWORDS:") || holds(line, "--- ")) {
            // Keyword lines belong to the book above them; before a book (under
            // a head) they would never be written, so they are copied.
            if (records.empty() || records.back().head) {
                write(record);
                continue;
            }
            CatalogRecord& latest = records.back();
            if (holds(line, "KEYWORDS:") || latest.first_keyword_line < 0)
                latest.first_keyword_line = static_cast<int>(keyword_lines.size());
            latest.last_keyword_line = static_cast<int>(keyword_lines.size());
            keyword_lines.emplace_back(line);
        } else if (holds(line, "@")) {
        } else {
            write(record);
        }
    }

    text::print_straight("");
    text::TYPE_OEM(" Входной файл:"_w, 78);
    text::print_straight("");
    text::print_line(s.catalog_path);
    text::print_straight("");
    text::TYPE_OEM(" Началась его обработка"_w, 78);
    text::TYPE_OEM(" Количество строк для обработки:"_w, 78);
    text::print_straight("qcat_cblk= " + std::to_string(s.qcat_cblk));
    text::print_straight("");
    platform::pause("---- List of entries in the catalog , the input file ---------");

    const auto first_book = std::find_if(records.begin(), records.end(), [](const CatalogRecord& r) { return !r.head; });
    if (!records.empty() && !records.front().head) {
        text::print_straight("sm1, sm0, kk, nj, kj, nclass= 1 0 0 0 0 " + std::to_string(s.class_position));
        platform::pause("------!!!!! ????????????            ------");
        throw platform::Stop{platform::ExitStatus::error};
    }
    // Every run of book records is a block, whatever heads lie between two.
    const auto write_book = [&](const CatalogRecord& book) {
        write(book.text);
        if (book.first_keyword_line < 0) return;
        for (int i = book.first_keyword_line; i <= book.last_keyword_line; ++i) write(keyword_lines[i]);
    };
    for (auto block = first_book; block != records.end();) {
        const auto block_end = std::find_if(block, records.end(), [](const CatalogRecord& r) { return r.head; });
        if (topic_classified) {
            // The block's head lines: of the (at most two) records directly
            // before it, the heads that hold "{". With one head between two
            // blocks the record two back is the last book of the block
            // before, written there already, braces in its title or not.
            const std::size_t at = static_cast<std::size_t>(block - records.begin());
            for (std::size_t back = std::min<std::size_t>(at, 2); back > 0; --back) {
                const CatalogRecord& head = records[at - back];
                if (head.head && holds(head.text, "{")) write(head.text);
            }
        }
        for (int j = 1; j <= q_year_keyword; ++j) {
            bool heading_written = false;
            for (auto r = block; r != block_end; ++r) {
                if (r->year_index != j) continue;
                if (!heading_written) {
                    write(std::string("{_5 год_"_w) + std::to_string(year_at(j)));
                    heading_written = true;
                }
                write_book(*r);
            }
        }
        bool older_written = false;
        for (auto r = block; r != block_end; ++r) {
            if (r->year_index != kNoYear) continue;
            if (!older_written) {
                write(older_heading);
                older_written = true;
            }
            write_book(*r);
        }
        block = std::find_if(block_end, records.end(), [](const CatalogRecord& r) { return !r.head; });
    }
    write("// @");
    write_derived_catalog(out_path, out);

    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    text::TYPE_OEM(" Результат работы программы смотрите в файле:"_w, 78);
    text::print_line(out_path);
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    platform::pause("------RESUME-------");
    if (!s.entrance_flags.entrance_catalog) throw platform::Stop{platform::ExitStatus::ok};
}

}  // namespace quillary::classify
