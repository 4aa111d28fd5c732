#pragma once
// Names that come from the book's texts and settings (book and volume files,
// pictures, linked texts, pages) written into hrefs, src attributes and script
// strings. In the pages the names appear as URL paths, so characters that
// would end or change an attribute, a script string or a path are written as
// %XX escapes; letters (Cyrillic included), digits and the usual punctuation
// of file names stay as they are, so plain names are written unchanged. "~"
// is escaped too: the generator carries a line's blanks as "~".

#include <string>
#include <string_view>

namespace quillary::text {

std::string url_text(std::string_view name);

// A file name as an address in the outline bookmarks.htm. Its readers (the
// embedding companions, the per-volume splitter) take the address up to the
// double quote that ends it and split it at its first "#" (file, page); the
// PDF outline text decodes the file part. So the quote, "#" and "%" are
// written as %XX escapes and everything else as it stands.
std::string outline_address(std::string_view name);
// The same, appended to `out`.
void append_outline_address(std::string& out, std::string_view name);

// A file name as the address of a link that a contents line carries
// (href="..."), as the library catalog writes its book lines: the characters
// that would end the attribute (quotes, "<", ">", "&"), change the address
// ("#", "?", "%") or be changed by the page generator ("~" carries a blank, a
// comma gets one after it) are written as %XX escapes. Every other character,
// blanks included, stays, so plain names are written unchanged.
std::string contents_line_address(std::string_view name);

// The file name an address names: its %XX escapes decoded, anything else as
// written (a "%" without two hex digits after it stays). An escape of a
// control byte (0 to 31, 127) stays as written: no file name holds a NUL,
// and a line end would split the record of the outline text it goes into.
std::string address_file_name(std::string_view address);
// The first %XX escape of the address that stands for a control byte (the
// three characters), empty when there is none.
std::string_view escaped_control_byte(std::string_view address);

// A name shown as text in a page: "&", "<", ">" and the double quote as
// character references, so that a file name never becomes markup. The
// download lists show their file names so.
std::string shown_text(std::string_view name);
// The same with the double quote left as it stands, as the list of books
// (job 10) shows its title and its books' file names on its page.
std::string book_list_shown_text(std::string_view name);

// A link's attribute in a line: "href" in any case of its letters, a word
// of its own, blanks (or the page generator's "~") allowed around "=", then the address in single or
// double quotes (up to the same quote, or to the line's end when it is not
// closed) or unquoted (up to a blank or ">"). Positions count from 0.
struct LinkAttribute {
    std::size_t start = 0;          // the "h" of "href"
    std::size_t end = 0;            // just past the attribute (its closing quote)
    std::size_t address_start = 0;  // the address, without its quotes
    std::size_t address_end = 0;
    std::string_view address(std::string_view line) const {
        return line.substr(address_start, address_end - address_start);
    }
};
// The first link attribute of the line that begins at or after `from`;
// `found` false when there is none. Lines without "=" cost one scan.
struct LinkSearch {
    bool found = false;
    LinkAttribute attribute;
};
LinkSearch find_link_attribute(std::string_view line, std::size_t from = 0);
// Whether the line holds a link attribute.
bool holds_link_attribute(std::string_view line);
// Whether an address is a web address: it begins with "http://" or
// "https://", in any case of the letters.
bool is_web_address(std::string_view address);

// The "<" and ">" of a contents or index line. A title line (one holding
// "<h" or "</h" in either case: the heading tags of the title part, whose
// "</H" also keeps the page's line break away) and a link line (one
// holding a link attribute, find_link_attribute) are markup as a whole; in any other line only
// the bold, italic and line-break tags ("<b>", "</b>", "<i>", "</i>", "<br>",
// in either case), which the page shows and the outline titles lose, are
// markup, and every other "<" and ">" is text.
bool is_markup_line(std::string_view line);
// The length of the markup tag that begins at 0-based `at`, 0 when none does.
std::size_t markup_tag_at(std::string_view text, std::size_t at);
// Whether a line holds one of the bold, italic and line-break tags.
bool holds_markup_tag(std::string_view line);
// Whether the line holds a "<" or ">" that is text (never in a markup line).
bool holds_text_angle(std::string_view line);
// The 0-based position of the first "<" (or ">") that is text, npos when none.
std::size_t first_text_angle(std::string_view line, char angle);
// A piece of a line that is not a markup line, with each "<" and ">" that is
// text written as "&lt;" and "&gt;", so that the page shows it and never
// takes it for a tag. A tag holds no digit, so a piece cut at digits keeps
// its tags whole.
std::string text_angles_escaped(std::string_view piece);
// Appends the same to `out`.
void append_text_angles_escaped(std::string& out, std::string_view piece);
// Whether the text holds a "<" or ">" at all, markup or text: a line that
// holds neither is written as it stands, whatever kind of line it is.
bool holds_angle(std::string_view text);

// A name that must not be linked: it climbs out of the folder ("..") or
// holds a quote that would end its attribute.
bool unsafe_linked_name(std::string_view name);

}  // namespace quillary::text
