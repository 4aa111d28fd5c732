#include "tools/companions/outline_text.hpp"

#include <cstdlib>

#include "platform/codepage.hpp"
#include "text/escape.hpp"

namespace quillary::companions {

using namespace quillary::literals;

namespace {

// Deeper nesting is kept at this level (see outline_htm.cpp).
constexpr int kMaxNesting = 200;

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trim_right(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The page field of a target: the text up to the first comma. A page is
// digits, blank-padded or zero-led (four as bookmarks.txt writes them; a
// longer number is a page too, past the end of the book); "-1" is an item
// without a page. A field that begins as a number would ("5a", "0", "+2",
// "-5") or holds nothing is a page that no book has; one that begins with
// anything else is no target (the separator belongs to the title).
enum class Field { none, no_page, page, not_a_page };
Field classify_target(std::string_view remainder, int& page, std::string_view& digits) {
    const std::size_t comma = remainder.find(',');
    const std::string_view field = remainder.substr(0, comma);
    digits = trim(field);
    if (digits == "-1") return Field::no_page;
    const PageField read = read_page_field(digits);
    if (read.kind == PageField::Kind::page) page = read.page;
    return read.kind == PageField::Kind::page         ? Field::page
           : read.kind == PageField::Kind::not_a_page ? Field::not_a_page
                                                      : Field::none;
}

bool parse_hex_color(std::string_view token, double (&rgb)[3]) {
    if (token.size() != 7 || token[0] != '#') return false;
    for (int k = 0; k < 3; ++k) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            const char c = token[static_cast<std::size_t>(1 + k * 2 + d)];
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else return false;
            value = value * 16 + v;
        }
        rgb[k] = value / 255.0;
    }
    return true;
}

bool is_number(std::string_view token) {
    if (token.empty()) return false;
    char* end = nullptr;
    const std::string t(token);
    std::strtod(t.c_str(), &end);
    return end && *end == '\0';
}

void parse_attributes(std::string_view attributes, TextItem& item, int line, std::vector<TextMessage>& warnings) {
    std::size_t pos = 0;
    while (pos <= attributes.size()) {
        std::size_t comma = attributes.find(',', pos);
        if (comma == std::string_view::npos) comma = attributes.size();
        const std::string_view token = trim(attributes.substr(pos, comma - pos));
        const std::size_t next = comma + 1;
        // The actions take the rest of the record (a file or an address may hold commas).
        auto rest = [&] { return std::string(trim(next <= attributes.size() ? attributes.substr(next) : std::string_view{})); };
        if (token == "Uri") {
            // An address written whole keeps its own scheme; one without it is http.
            item.action = TextItem::Action::uri;
            item.target = rest();
            if (!text::is_web_address(item.target)) item.target.insert(0, "http://");
            return;
        }
        if (token == "Launch" || token == "GoToFile") {
            item.action = token == "Launch" ? TextItem::Action::launch : TextItem::Action::go_to_file;
            item.target = rest();
            for (char& c : item.target)
                if (c == '\\') c = '/';
            return;
        }
        if (token == "FitWidth" || token == "FitHeight") {
            item.view = token == "FitWidth" ? TextItem::View::fit_width : TextItem::View::fit_height;
            // A number right after the view belongs to it.
            std::size_t after = attributes.find(',', next);
            if (after == std::string_view::npos) after = attributes.size();
            if (next <= attributes.size()) {
                const std::string_view value = trim(attributes.substr(next, after - next));
                if (is_number(value)) {
                    item.has_view_value = true;
                    item.view_value = std::strtod(std::string(value).c_str(), nullptr);
                    pos = after + 1;
                    continue;
                }
            }
        } else if (token == "Bold" || token == "bold") {
            item.bold = true;
        } else if (token == "notBold") {
            item.bold = false;
        } else if (token == "italic") {
            item.italic = true;
        } else if (token == "notitalic") {
            item.italic = false;
        } else if (token == "close") {
            item.closed = true;
        } else if (token == "open") {
            item.closed = false;
        } else if (token == "Red" || token == "Black" || token == "Blue") {
            item.has_color = true;
            item.color[0] = token == "Red" ? 1 : 0;
            item.color[1] = 0;
            item.color[2] = token == "Blue" ? 1 : 0;
        } else if (!token.empty() && token.front() == '#') {
            // A colour is "#" and six hexadecimal digits; any other "#" word is a colour mistyped.
            if (parse_hex_color(token, item.color)) item.has_color = true;
            else warnings.push_back({line, std::string("неверный цвет \""_w) + std::string(token) + "\""});
        } else if (!token.empty() && !is_number(token)) {
            warnings.push_back({line, std::string("неизвестный признак \""_w) + std::string(token) + std::string("\" пропущен"_w)});
        }
        pos = next;
    }
}

}  // namespace

PageField read_page_field(std::string_view field) {
    field = trim(field);
    if (all_digits(field)) {
        const int page = page_of_digits(field);
        if (page >= 1) return {PageField::Kind::page, page};
    }
    const char first = field.empty() ? '0' : field.front();
    if ((first >= '0' && first <= '9') || first == '+' || first == '-') return {PageField::Kind::not_a_page, 0};
    return {};
}

int page_of_digits(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > 9) return kPastEveryBook;
    int page = 0;
    for (char c : digits) page = page * 10 + (c - '0');
    return page;
}

TextItem parse_text_record(std::string_view record, int line, std::string_view indent, std::string_view separator,
                           int& depth, std::vector<TextMessage>& warnings) {
    TextItem item;
    item.line = line;
    depth = 0;
    if (!indent.empty()) {
        while (record.substr(0, indent.size()) == indent) {
            record.remove_prefix(indent.size());
            ++depth;
        }
    }
    // The title ends at the last separator whose remainder is a target.
    if (!separator.empty()) {
        for (std::size_t at = record.rfind(separator); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : record.rfind(separator, at - 1)) {
            const std::string_view remainder = record.substr(at + separator.size());
            int page = 0;
            std::string_view digits;
            const Field field = classify_target(remainder, page, digits);
            if (field == Field::none) continue;
            item.title = std::string(trim_right(record.substr(0, at)));
            item.page = field == Field::page ? page : 0;
            if (item.page == kPastEveryBook) item.long_page = std::string(digits);
            if (field == Field::not_a_page) {
                item.has_no_page = true;
                item.no_page = std::string(digits);
            }
            const std::size_t comma = remainder.find(',');
            if (comma != std::string_view::npos) parse_attributes(remainder.substr(comma + 1), item, line, warnings);
            return item;
        }
    }
    item.title = std::string(trim_right(record));
    warnings.push_back({line, std::string("нет страницы после \""_w) + std::string(separator) +
                                  std::string("\": закладка ни на что не ведет"_w)});
    return item;
}

TextOutline read_outline_text(const std::vector<std::string>& records, std::string_view indent,
                              std::string_view separator) {
    TextOutline outline;
    struct Open {
        TextItem* item;
        int depth;
    };
    std::vector<Open> open;
    int line = 0;
    for (const auto& record : records) {
        ++line;
        if (trim(record).empty()) continue;
        int depth = 0;
        TextItem item = parse_text_record(record, line, indent, separator, depth, outline.warnings);
        if (depth > kMaxNesting) depth = kMaxNesting;
        while (!open.empty() && open.back().depth >= depth) open.pop_back();
        std::vector<TextItem>& siblings = open.empty() ? outline.items : open.back().item->children;
        siblings.push_back(std::move(item));
        open.push_back({&siblings.back(), depth});
    }
    return outline;
}

}  // namespace quillary::companions
