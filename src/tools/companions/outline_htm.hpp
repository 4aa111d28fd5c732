#pragma once
// The outline bookmarks.htm as the DjVu companion reads it, and the outline
// text that djvused's set-outline takes.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::companions {

// One outline entry (windows-1251 title, link as it goes into the book).
struct OutlineEntry {
    std::string title;
    std::string link;
    std::vector<OutlineEntry> children;
};

// The entries of bookmarks.htm. Only records holding "<ul>", "</ul>" or
// "<li>" count; the nesting of an item is the number of "<ul>" minus the
// number of "</ul>" read so far (never below 0); a record holding a list tag
// gives no item; lists left open at the end are closed.
std::vector<OutlineEntry> read_outline_htm(const std::vector<std::string>& records);

// The title of an item record: its link text, entities decoded, blanks
// trimmed; and its link ("" for a heading).
struct HtmItem {
    std::string title;
    std::string link;
};
HtmItem parse_htm_item(std::string_view record);

// The character references decoded as a browser shows them: every named one
// of HTML whose character windows-1251 holds ("&laquo;", "&mdash;",
// "&Acy;"...) and the numeric ones ("&#171;", "&#xAB;") of such characters,
// a no-break space as a blank and a soft hyphen as nothing. One of another
// character, or of a control character, stays as written; the text is read
// once, so "&amp;lt;" gives "&lt;".
std::string decode_entities(std::string_view text);
// "#0007" gives "#7", "file.djvu#0014" gives "file.djvu#14"; other links
// stay as written.
std::string normalise_link(std::string_view link);

// A djvused string literal: UTF-8 with every byte outside printable ASCII,
// the quote and the backslash escaped.
std::string djvused_string(std::string_view utf8);
// The data of set-outline ("(bookmarks ...)"); empty for no entries.
std::string djvused_outline(const std::vector<OutlineEntry>& entries);

}  // namespace quillary::companions
