#pragma once
// The finished reading page opens in the browser that the browser record
// names (Path_to_browser_plug_pdf_djvu.dat; a new record names xdg-open).

#include <string_view>

namespace quillary::tools {

// Opens the page `path` (one argument, whatever blanks it holds) and prints
// T when the browser ran with success, F otherwise; then, after F, the
// advice to open the page by hand and a pause.
void OPEN_DEMO(std::string_view path);

}  // namespace quillary::tools
