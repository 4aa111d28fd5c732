#include "catalog/records.hpp"

#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

bool utf8_book_left_out(std::string_view folder, const std::vector<TextRead>& texts) {
    for (const TextRead& read : texts) {
        if (read.path.empty() || text::utf8_lines_read(read.path, read.lines).empty()) continue;
        text::say_saved_as_utf8(read.path, {}, read.lines);
        text::say_used(std::string(" Книга папки "_w) + std::string(folder) +
                       std::string(" пропущена: ее строки нет в результате."_w));
        text::say_used(" Когда файл будет исправлен, запустите задание снова."_w);
        platform::pause("---- Книга пропущена: строки в UTF-8 ----"_oem);
        return true;
    }
    return false;
}

std::size_t line_holding(std::string_view path, std::string_view key) {
    try {
        if (!platform::is_regular_file(path)) return 0;
        TextRecords records(path);
        std::string line;
        for (std::size_t number = 1; records.next(line); ++number)
            if (line.find(key) != std::string::npos) return number;
    } catch (const platform::FileError&) {
    }
    return 0;
}

TextRead key_line_read(const std::string& param_path, std::string_view key) {
    const std::size_t line = line_holding(param_path, key);
    if (line == 0) return {};
    return {param_path, {line, line}};
}

TextRecords::TextRecords(std::string_view path) : path_(path), reader_(path) {}

bool TextRecords::next(std::string& record) {
    if (cr_file_) {
        if (cr_next_ >= cr_records_.size()) return false;
        record = std::move(cr_records_[cr_next_++]);
        return true;
    }
    if (!first_) {
        if (!ahead_) return false;
        record = std::move(*ahead_);
        ahead_.reset();
        std::string following;
        if (reader_.next(following)) ahead_ = std::move(following);
        return true;
    }
    first_ = false;
    if (!reader_.next(record)) return false;
    std::string following;
    if (reader_.next(following)) {
        ahead_ = std::move(following);
        return true;
    }
    // One record only: a file without "\n" whose "\r"s end its records. The
    // whole file is that one record long, so reading it again costs nothing.
    if (record.find('\r') == std::string::npos) return true;
    const std::string all = platform::read_file(path_);
    if (all.find('\n') != std::string::npos) return true;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos) end = all.size();
        cr_records_.emplace_back(all, start, end - start);
        start = end + 1;
    }
    cr_file_ = true;
    cr_next_ = 0;
    return next(record);
}

}  // namespace quillary::catalog
