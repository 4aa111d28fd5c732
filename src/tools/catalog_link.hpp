#pragma once
// The library-catalog link of a book: a book of a library whose catalog was
// made by the catalog job gets, as the last outline item, a link back to the
// catalog file. The wish and the catalog's name come from the parameter-file
// key "Link_to_Catalog=" or from the text command "// Link_to_Catalog"; the
// values live in params::book() (catalog_link_on, Link_to_Catalog).

#include <string_view>

namespace quillary::tools {

// Mode 1: `line` is a contents or index line; acts when it holds
//         "// Link_to_Catalog".
// Mode 2: `line` is a parameter-file line; acts when its first
//         "Link_to_Catalog=" begins in column 1 or 2.
// Acting: catalog_link_on = 1 and Link_to_Catalog = the text between the
// line's first and last double quote; without any double quote, the default
// "Catalog_Library.pdf" (document holds "pdf") or "Catalog_Library.djvu".
// A single double quote prints the error, pauses and stops the run.
// Mode 3: writes the catalog item "<li><a href=" + quoted name + ">Переход к
// каталогу библиотеки - файлу " + name + "</a></li>" to the open outline
// (html::state().outline), when it is open.
// Other modes do nothing.
void FORM_LINK_TO_CATALOG(std::string_view line, int mode);

}  // namespace quillary::tools
