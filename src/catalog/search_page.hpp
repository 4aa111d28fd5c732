#pragma once
// The catalog's search page (job 6): every book of the catalog with an icon
// that opens its file, for finding books with the browser's or the word
// processor's search. The catalog job writes the head after opening the page,
// one row per book line, keyword line and branch entry, and the tail last.

#include <string_view>

#include "platform/file_writes.hpp"

namespace quillary::catalog {

// The page's head: 17 lines, 22 in keyword mode; the heading by kind and scope.
void search_page_head(platform::OutputFile& page);

// One row of the page. A link of at most one character gives the plain row
// of a keyword line ("<b><font color="black">", text, "</b></font><br>");
// a longer link (the catalog line's ` href="FILE"` text) gives a link row
// with the icon of its kind, "<br>" in front of every link row but the
// run's first (state().link_row_started). The file name inside href is
// written as a URL path (text::url_text); nothing is cut. The text's hard
// blanks show as blanks (text::shown_hard_blanks).
void FORM_SEARCH_BOOK(std::string_view text, std::string_view link, platform::OutputFile& page);

// "</body>" and "</html>".
void search_page_tail(platform::OutputFile& page);

}  // namespace quillary::catalog
