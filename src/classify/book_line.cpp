// A book's line in a library catalog and in the list of books.
#include "classify/book_line.hpp"

#include "text/escape.hpp"

namespace quillary::classify {

namespace {

// The catalog's own lines begin so; their links are no books.
constexpr std::string_view kCatalogOwnLine = "*---";

bool holds(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

std::string line_with_link(std::string_view description, std::string_view written_file) {
    return "* " + std::string(description) + book_link(written_file);
}

}  // namespace

std::string book_link(std::string_view file) {
    return " " + std::string(kBookLinkMarker) + "\"" + std::string(file) + "\"";
}

std::string catalog_book_line(const BookLine& line) {
    return line_with_link(line.description, text::contents_line_address(line.book_file));
}

std::string book_list_line(const BookLine& line) { return line_with_link(line.description, line.book_file); }

std::string book_list_page_line(const BookLine& line) {
    // The anchor's text is the text line's link, shown.
    return "* " + line.description + "  <a href=\"" + text::url_text(line.book_file) + "\" >" +
           book_link(text::book_list_shown_text(line.book_file)) + " </a> <br>";
}

bool is_book_line(std::string_view line) { return !holds(line, kCatalogOwnLine) && holds(line, kBookLinkMarker); }

std::size_t link_start(std::string_view line) { return line.find(kBookLinkMarker); }

std::string_view text_before_link(std::string_view line) { return line.substr(0, link_start(line)); }

}  // namespace quillary::classify
