#pragma once
// A DjVu book's outline as djvused prints it ("print-outline").

#include <string>
#include <string_view>
#include <vector>

#include "tools/companions/pdf_outline.hpp"

namespace quillary::companions {

// The entries of djvused's "(bookmarks ...)" text in reading order, titles
// as printed (UTF-8 with -u), pages from "#N" links. Throws
// std::runtime_error on text that is not an outline.
std::vector<BookmarkLine> parse_djvu_outline(std::string_view printed);

}  // namespace quillary::companions
