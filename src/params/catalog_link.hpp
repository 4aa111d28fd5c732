#pragma once
// The library-catalog link of a book as its texts ask for it: the
// parameter-file key "Link_to_Catalog=" or the text command
// "// Link_to_Catalog". The values live in book() (catalog_link_on,
// Link_to_Catalog); the outline item that uses them is written by
// html::FORM_LINK_TO_CATALOG.

#include <string_view>

namespace quillary::params {

// Mode 1: `line` is a contents or index line; acts when it holds
//         "// Link_to_Catalog".
// Mode 2: `line` is a parameter-file line; acts when its first
//         "Link_to_Catalog=" begins in column 1 or 2.
// Acting: catalog_link_on = 1 and Link_to_Catalog = the text between the
// line's first and last double quote; without any double quote, or with
// blank quotes, the default "Catalog_Library.pdf" (document holds "pdf") or
// "Catalog_Library.djvu". A single double quote prints the error, pauses and
// stops the run. Other modes do nothing.
void read_catalog_link(std::string_view line, int mode);

}  // namespace quillary::params
