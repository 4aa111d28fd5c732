#pragma once
// A DjVu book's outline as djvused prints it ("print-outline").

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/companions/pdf_outline.hpp"

namespace quillary::companions {

// The pages of a book by the names a link may give them (page ids and page
// titles), from djvused's "ls" listing.
using PageNames = std::map<std::string, int>;
PageNames parse_page_list(std::string_view listing);

// Entries deeper than this are shown at this depth.
constexpr int kMaxShownDepth = 200;

// The page a link leads to: N for "#N", the page that `pages` knows for
// "#name"; 0 for any other link.
int page_of_link(std::string_view link, const PageNames& pages);

// The entries of djvused's "(bookmarks ...)" text in reading order, titles
// as printed (UTF-8 with -u), pages from "#N" links or from "#name" links
// that `pages` knows. Throws std::runtime_error on text that is not an
// outline.
std::vector<BookmarkLine> parse_djvu_outline(std::string_view printed, const PageNames& pages = {});

}  // namespace quillary::companions
