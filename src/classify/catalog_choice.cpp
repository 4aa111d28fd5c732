#include "classify/catalog_choice.hpp"

#include <algorithm>
#include <charconv>

#include "classify/book_line.hpp"
#include "classify/files.hpp"
#include "classify/state.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;

constexpr std::size_t kLongestCatalogLine = 4096;

using text::holds;

void offer_lines() {
    const ClassifyState& s = state();
    const std::string_view L1 = "ВЫБЕРИТЕ ИМЯ файла - content_Catalog_Library_p.class.txt)"_w;
    const std::string_view L2 = "   или               content_Catalog_Library_p_keyword.class.txt"_w;
    const std::string_view L3 = "   или               content_Catalog_Library_p.txt)"_w;
    const std::string_view L4 = "   или               content_Catalog_Library_p_keyword.txt"_w;
    const std::string_view L5 = "ВЫБЕРИТЕ ИМЯ файла - content_Catalog_Library_p.txt)"_w;
    const std::string_view L6 = "  или               content_Catalog_Library_p_keyword.txt"_w;
    const CatalogPart& part = state().catalog_part;
    const bool partial = part.flag == 1;
    const std::string part_name = part.name.substr(0, std::min<std::size_t>(part.name.size(), 50));
    const auto offer = [](std::string_view line) { text::TYPE_OEM(line, 78); };
    const auto offer_part = [&](std::string_view tail) {
        const std::string line = std::string("   или               "_w) + part_name + std::string(tail);
        text::TYPE_OEM(line, std::max(1, text::used_length(line)));
    };

    const bool from_catalog_job = s.entrance_flags.entrance_catalog;
    if (s.Entrance_of_the_prog == 2 && !from_catalog_job) {
        for (std::string_view line : {L1, L2, L3, L4}) offer(line);
    }
    if (s.Entrance_of_the_prog == 1) {
        offer(L5);
        offer(L4);
        if (partial) offer_part("content_Catalog_Library_p_keyword.txt");
    }
    if (s.Entrance_of_the_prog == 2) {
        if (s.class_position == 0) {
            offer(L1);
            offer(L2);
            if (partial) offer_part("content_Catalog_Library_p_keyword.class.txt");
        }
        if (!from_catalog_job && s.class_position == 0) {
            offer(L5);
            offer(L6);
        }
    }
}

// Counts the chosen catalog's lines; gives the number of its book lines.
int count_lines() {
    ClassifyState& s = state();
    s.qcat_cblk = 0;
    s.keyword_line_count = 0;
    s.other_line_count = 0;
    int books = 0;
    for (const std::string& record : s.catalog_records) {
        const std::string_view line = text::used(record);
        if (line.empty()) continue;
        if (holds(line, "*---")) continue;
        const bool book = is_book_line(line);
        if (book || holds(line, "{_")) {
            ++s.qcat_cblk;
            books += book;
        } else if (holds(line, "KEYWORDS:") || holds(line, "--- ")) {
            ++s.keyword_line_count;
        } else if (!holds(line, "@")) {
            ++s.other_line_count;
        }
    }
    return books;
}

// A catalog without a book line leaves nothing to group: the run ends before
// any result is written, so an earlier one stays as it was.
[[noreturn]] void nothing_to_classify(std::string_view path) {
    text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
    text::say_used(" В каталоге нет ни одной строки книги (строки вида * ... href=\"файл книги\"):"_w);
    text::say_used(" " + std::string(path));
    text::say_used(" классифицировать нечего, файл результата не записан."_w);
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    platform::pause(" ----error------");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace

std::optional<int> four_character_number(std::string_view answer) {
    std::string digits;
    for (char c : answer.substr(0, std::min<std::size_t>(answer.size(), 4)))
        if (c != ' ') digits += c;
    if (digits.empty()) return 0;
    std::string_view v = digits;
    if (v.front() == '+') v.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return value;
}

std::string derived_catalog_path(std::string_view catalog_path, std::string_view suffix) {
    const std::size_t slash = catalog_path.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t point = catalog_path.rfind('.');
    if (point == std::string_view::npos || point < name_start)
        return std::string(catalog_path.substr(0, name_start)) + std::string(suffix);
    return std::string(catalog_path.substr(0, point + 1)) + std::string(suffix);
}

void write_derived_catalog(const std::string& path, const std::string& content) {
    text::write_keeping_earlier(path, content);
}

void DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG() {
    ClassifyState& s = state();
    text::TYPE_OEM("Обрабатываем строки каталога библиотеки, каждая из которых имеет"_w, 78);
    text::TYPE_OEM("список ключевых слов, начинающийся словом KEYWORDS: "_w, 78);
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(text::kLightCyanOnBlack, 0);
    text::print_straight("Entrance_of_the_prog= " + std::to_string(s.Entrance_of_the_prog));
    offer_lines();
    text::print_straight(" ");
    platform::pause(" press \"Enter\" ");

    s.catalog_path = choose_file_or_end();
    text::refuse_unless_text(s.catalog_path, "каталог библиотеки"_w);
    // An answer that is not a number asks the question again.
    for (;;) {
        text::TYPE_OEM("ПЕЧАТАТЬ ЛИ В ВЫХОДНОМ ФАЙЛЕ СПИСКИ КЛЮЧЕВЫХ СЛОВ ( 1 - ДА, 0 - НЕТ ?"_w, 78);
        const std::optional<int> answer =
            four_character_number(platform::read_console_line("печать списков ключевых слов (1/0)"_w));
        if (!answer) continue;
        s.print_keyword_lists = *answer;
        break;
    }

    s.catalog_records = read_user_records(s.catalog_path);
    for (std::size_t i = 0; i < s.catalog_records.size(); ++i) {
        if (s.catalog_records[i].size() > kLongestCatalogLine) {
            text::print_straight("max Length records .GT. 4096 bytes. Stop");
            text::say_whole(std::string("Файл "_w) + s.catalog_path + std::string(", строка "_w) +
                            text::num(static_cast<long long>(i + 1)) + std::string(": строка длиннее 4096 символов."_w));
            platform::pause();
            throw platform::Stop{platform::ExitStatus::error};
        }
    }
    text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    if (count_lines() == 0) nothing_to_classify(s.catalog_path);
}

}  // namespace quillary::classify
