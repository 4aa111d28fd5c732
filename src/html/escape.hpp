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

namespace quillary::html {

std::string url_text(std::string_view name);

// A file name as an address in the outline bookmarks.htm. Its readers (the
// embedding companions, the per-volume splitter) take the address as written,
// up to the double quote that ends it, so only that quote is escaped.
std::string outline_address(std::string_view name);
// The same, appended to `out`.
void append_outline_address(std::string& out, std::string_view name);

// A name shown as text in a page: "&", "<", ">" and the double quote as
// character references, so that a file name never becomes markup.
std::string shown_text(std::string_view name);

// A name that must not be linked: it climbs out of the folder ("..") or
// holds a quote that would end its attribute.
bool unsafe_linked_name(std::string_view name);

}  // namespace quillary::html
