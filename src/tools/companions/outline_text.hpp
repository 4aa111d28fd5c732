#pragma once
// The text outline (bookmarks.txt) that the PDF companion applies: one item
// per record, nesting shown by leading indent strings, the target behind a
// separator, then the attributes.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::companions {

// The page of a number too long for an int: past the last page of any book.
inline constexpr int kPastEveryBook = 2147483647;

// The page a run of digits names (the caller has checked that it is one):
// leading zeros count for nothing, and a number of more than nine digits
// after them is kPastEveryBook.
int page_of_digits(std::string_view digits);

// A page field as both companions read it ("#" part of a link into a book,
// or the field of an outline text's record), blanks around it dropped: a
// page in digits, zero-led or not (`page`; kPastEveryBook for too many
// digits); a field that begins as a number would, or holds nothing, but is
// none of a page ("0", "5a", "5.0", "0x5", "+2", "-5", ""): a page no book
// has (`not_a_page`); anything else is no page field at all (`other`: a
// DjVu page's name, "#intro"; in an outline text, a title's own separator).
struct PageField {
    enum class Kind { page, not_a_page, other } kind = Kind::other;
    int page = 0;
};
PageField read_page_field(std::string_view field);

struct TextItem {
    int line = 0;            // record number in the file, for messages
    std::string title;       // windows-1251
    int page = 0;            // 1-based page (of this book, or of the file of GoToFile); 0: none
    std::string long_page;   // the page's digits when they do not fit an int (page is kPastEveryBook)
    std::string no_page;     // a page field that is no page, as written ("0", "5a", ""); page is 0
    bool has_no_page = false;
    enum class View { fit, fit_width, fit_height } view = View::fit;
    bool has_view_value = false;  // the number after FitWidth / FitHeight
    double view_value = 0;
    bool has_color = false;
    double color[3] = {0, 0, 0};
    bool bold = false;
    bool italic = false;
    bool closed = false;
    enum class Action { none, uri, launch, go_to_file } action = Action::none;
    std::string target;      // the web address (with "http://") or the file
    std::vector<TextItem> children;
};

struct TextMessage {
    int line;
    std::string text;  // windows-1251
};

struct TextOutline {
    std::vector<TextItem> items;
    std::vector<TextMessage> warnings;
};

// Reads the records of an outline text with the given indent string and
// separator.
TextOutline read_outline_text(const std::vector<std::string>& records, std::string_view indent,
                              std::string_view separator);

// One record alone (no nesting): depth in `depth`; warnings appended.
TextItem parse_text_record(std::string_view record, int line, std::string_view indent, std::string_view separator,
                           int& depth, std::vector<TextMessage>& warnings);

}  // namespace quillary::companions
