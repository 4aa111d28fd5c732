#include "tools/bookmark_text.hpp"

#include "tools/companions/outline_htm.hpp"

#include "text/escape.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;

namespace {

using text::holds;

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string trim_right(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The anchor of an item record: the link value (after the first "href=" and
// its opening quote, up to the quote that is followed by ">") and the title
// (after that '">' up to the first "</a>").
struct Anchor {
    std::string link;
    std::string title;
    bool has_link = false;
};

Anchor read_anchor(std::string_view record) {
    Anchor a;
    std::size_t title_from = std::string_view::npos;
    // The attribute as the outline writes it, or in capitals as an outline
    // edited by hand may have it.
    std::size_t href = record.find("href=");
    if (href == std::string_view::npos) href = record.find("HREF=");
    if (href != std::string_view::npos) {
        const std::size_t value = href + 5 + (href + 5 < record.size() && record[href + 5] == '"' ? 1 : 0);
        const std::size_t close = record.find("\">", value);
        if (close != std::string_view::npos) {
            a.link = std::string(record.substr(value, close - value));
            a.has_link = true;
            title_from = close + 2;
        }
    }
    if (title_from == std::string_view::npos) {
        // No quoted link: the title follows the first '">', or the tag after "<li>".
        const std::size_t close = record.find("\">");
        if (close != std::string_view::npos) {
            title_from = close + 2;
        } else {
            const std::size_t li = record.find("<li>");
            const std::size_t gt = record.find('>', li == std::string_view::npos ? 0 : li + 4);
            title_from = gt == std::string_view::npos ? record.size() : gt + 1;
        }
    }
    std::size_t title_to = record.find("</a>", title_from);
    if (title_to == std::string_view::npos) title_to = record.size();
    // The outline writes the "<" and ">" of a line's text as references; the
    // title is taken back as the DjVu companion takes it.
    const std::string title = companions::decode_entities(record.substr(title_from, title_to - title_from));
    a.title = std::string(trim(title));
    return a;
}

// The file a link of the outline names, for the companion's Launch or
// GoToFile action. An escaped control byte stays escaped (the name holds the
// three characters) and is said with the link and its record.
std::string linked_file(std::string_view address, std::string_view source, std::size_t record) {
    const std::string_view control = text::escaped_control_byte(address);
    if (!control.empty()) {
        // One record, so that the link and the file are read whole.
        text::print_line(std::string("Ссылка \""_w) + std::string(address) + std::string("\" (файл "_w) +
                         std::string(source) + std::string(", строка "_w) + std::to_string(record) +
                         std::string(") кодирует управляющий символ "_w) + std::string(control) + ".");
        text::say_used(" Он оставлен закодированным: имя файла записано в текст оглавления как есть."_w);
    }
    return text::address_file_name(address);
}

constexpr std::string_view kContentsTail = "|-1,#8000FF,Bold,notitalic,close,FitWidth,96";
constexpr std::string_view kBlackBoldTail = "|-1,#000000,bold,notitalic,close,FitWidth,96";
constexpr std::string_view kVioletItalicTail = "|-1,#8000FF,notBold,italic,close,FitWidth,96";
constexpr std::string_view kBlackItalicTail = "|-1,#000000,notBold,italic,close,FitWidth,96";

}  // namespace

std::string BOOKMARK_LINE_0(std::string_view title, std::string_view tail) {
    return std::string(title) + std::string(tail);
}

std::string BOOKMARK_LINE_1(std::string_view title, std::string_view page_field) {
    std::string field(page_field.substr(0, 4));
    field.resize(4, ' ');
    return std::string(title) + " |" + field;
}

std::vector<std::string> bookmark_text(const std::vector<std::string>& records, std::string_view source) {
    ToolsState& s = state();
    std::vector<std::string> out;
    int list_depth = 0;
    bool contents_heading_seen = false;
    std::size_t record_number = 0;
    for (const std::string& record : records) {
        ++record_number;
        if (holds(record, "Quick_Reference\\") || holds(record, "Quick_Reference/") || holds(record, "KEYWORDS:"))
            s.catalog_outline = true;
        if (!s.section_catalog && holds(record, "Поиск книг"_w) && !holds(record, "по каталогу"_w)) {
            s.section_catalog = true;
            platform::pause("========once_v=1===========");
        }
        const bool opens = holds(record, "<ul>");
        const bool closes = holds(record, "</ul>");
        if (!opens && !closes && !holds(record, "<li>")) continue;
        if (opens || closes) {
            if (opens) ++list_depth;
            if (closes) --list_depth;
            continue;
        }
        const Anchor a = read_anchor(record);
        std::string title = a.title;
        if (list_depth > 0) title.insert(0, static_cast<std::size_t>(list_depth), '~');

        const std::string& link = a.link;
        if (link.empty()) {
            // A heading: its colour and style follow the outline's sections.
            std::string_view tail;
            if (!contents_heading_seen &&
                (holds(record, "ОГЛАВЛЕНИЕ"_w) || holds(record, "TABLE OF CONTENTS"))) {
                tail = kContentsTail;
                if (!s.catalog_outline) contents_heading_seen = true;
            } else if (!contents_heading_seen) {
                tail = kBlackBoldTail;
            } else if (holds(record, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"_w) || holds(record, "SUBJECT INDEX")) {
                tail = kContentsTail;
            } else {
                tail = s.catalog_outline ? kBlackItalicTail : kVioletItalicTail;
            }
            out.push_back(BOOKMARK_LINE_0(title, tail));
            continue;
        }
        // A web address opens in the browser, its own "#" part and all: the
        // companion's Uri takes an address without "http://", or whole.
        if (text::is_web_address(link)) {
            const bool plain_http = link.compare(0, 7, "http://") == 0;
            out.push_back(trim_right(title + " |-1,Uri," + (plain_http ? link.substr(7) : link)));
            continue;
        }
        // The "#" and ".djvu" tests look at the link itself, so that a title
        // holding them does not change the kind of its bookmark.
        const std::size_t hash = link.find('#');
        if (hash == std::string::npos) {
            // A link of a contents line is an address; the PDF tool launches the file it names.
            const std::string file = linked_file(link, source, record_number);
            if (!holds(link, "Catalog_Library")) {
                out.push_back(trim_right(title + " |-1,#0000FF,close,FitWidth,96,Launch," + file));
            } else if (!s.section_catalog) {
                out.push_back(trim_right(title + " |-1,Red,close,FitWidth,96,Launch," + file));
            } else if (holds(record, "\\Catalog_Library") || holds(record, "/Catalog_Library")) {
                out.push_back(trim_right(title + " |-1,#0000FF,close,FitWidth,96,Launch," + file));
            } else {
                out.push_back(trim_right(
                    "<--- Return to the previous Catalog_Library |-1,Red,close,FitWidth,96,Launch,../" + file));
            }
            continue;
        }
        // A link into another volume: the PDF tool opens the file its address names.
        const std::string page_field = link.substr(hash + 1);
        if (hash == 0) {
            out.push_back(BOOKMARK_LINE_1(title, page_field));
            continue;
        }
        const std::string volume = linked_file(std::string_view(link).substr(0, hash), source, record_number);
        if (holds(link, ".djvu")) {
            out.push_back(trim_right(title + "page=" + page_field + " |-1,Launch," + volume));
        } else {
            out.push_back(trim_right(title + " |" + page_field + ",FitHeight,0,GoToFile," + volume));
        }
    }
    return out;
}

void BKMRK__HTM_TO_TXT(std::string_view input_name, std::string_view output_name) {
    const std::vector<std::string> records = platform::read_lines(input_name);
    const std::vector<std::string> lines = bookmark_text(records, input_name);
    platform::write_file(output_name, platform::join_records(lines));
}

}  // namespace quillary::tools
