#pragma once
// A book's line in a library catalog's contents (job 6) and in the list of
// books (job 10):
//     * <description> href="<book file>"
// The catalog and the list build it here from its two parts; jobs 7 and 9 and
// the catalog chooser read a catalog back through is_book_line and
// text_before_link. Job 7 matches its keys, and job 9 looks for a year, in the
// text before the link: a field added to the line goes after the link, or it
// would be read as part of the title or as a year.
//
//     const BookLine line{description, book_file};
//     add_line(catalog_book_line(line));            // job 6
//     if (is_book_line(record)) ... text_before_link(record) ...   // jobs 7, 9

#include <cstddef>
#include <string>
#include <string_view>

namespace quillary::classify {

// What marks a line's link; the first one in a line ends its description.
inline constexpr std::string_view kBookLinkMarker = "href=";

// The two parts of a book line.
struct BookLine {
    std::string description;  // the title part's authors, title, publisher and year
    std::string book_file;    // the book file's name as its parameter file gives it
};

// The link part, ` href="<file>"`, with the file as it stands: the catalog's
// search page takes it so (and writes the name as a URL itself), and a root
// catalog's branch entries end with it.
std::string book_link(std::string_view file);

// The line in a catalog's contents: job 3 renders the catalog as a book and
// its href as a link, so the file is written as a contents-line address
// (text::contents_line_address).
std::string catalog_book_line(const BookLine& line);

// The line in the list of books' text (job 10): the file as it stands.
std::string book_list_line(const BookLine& line);

// The line on the list of books' page: the text line's part before the link
// as written, the file as a link (a URL path) whose text is the text line's
// link with "<", ">" and "&" as entities (text::book_list_shown_text).
std::string book_list_page_line(const BookLine& line);

// Whether a catalog line is read as a book's: it holds the link marker and is
// none of the catalog's own "*---" lines (search page, help), which hold
// links too. A root catalog's branch entries are read as books.
bool is_book_line(std::string_view line);

// Where a line's first link marker begins (0-based); npos when it has none.
std::size_t link_start(std::string_view line);

// The text before a line's first link marker ("* ", the description and its
// blank in a book line); the whole line when it has no marker.
std::string_view text_before_link(std::string_view line);

}  // namespace quillary::classify
