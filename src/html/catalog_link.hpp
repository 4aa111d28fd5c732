#pragma once
// The library-catalog link of a book: a book of a library whose catalog was
// made by the catalog job gets, as the last outline item, a link back to the
// catalog file. The wish and the catalog's name come from the parameter-file
// key "Link_to_Catalog=" or from the text command "// Link_to_Catalog"; the
// values live in params::book() (catalog_link_on, Link_to_Catalog).

#include <string_view>

namespace quillary::html {

// Modes 1 (a contents or index line) and 2 (a parameter-file line) read the
// link as params::read_catalog_link does (the parameter reader calls that
// itself).
// Mode 3: writes the catalog item "<li><a href=" + quoted name + ">Переход к
// каталогу библиотеки - файлу " + name + "</a></li>" to the open outline
// (html::state().outline), when it is open.
// Other modes do nothing.
void FORM_LINK_TO_CATALOG(std::string_view line, int mode);

}  // namespace quillary::html
