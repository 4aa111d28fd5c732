// The library-catalog link: its outline item, and the reading of the link.
#include "html/catalog_link.hpp"

#include <string>

#include "text/escape.hpp"
#include "html/state.hpp"
#include "params/catalog_link.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

// The last item of the outline: a link back to the library's catalog file.
// Nothing when no outline is open.
void write_catalog_item() {
    const std::string& name = params::book().Link_to_Catalog;
    if (!html::state().outline.is_open()) return;
    html::state().outline.write_plain("<li><a href=\"" + text::outline_address(name) + "\">" +
                                      std::string("Переход к каталогу библиотеки - файлу "_w) + name + "</a></li>");
}

}  // namespace

void FORM_LINK_TO_CATALOG(std::string_view line, int mode) {
    if (mode == 3) write_catalog_item();
    else params::read_catalog_link(line, mode);
}

}  // namespace quillary::html
