// The library-catalog link: reading it from the parameter file or a text.
#include "tools/catalog_link.hpp"

#include <string>

#include "text/escape.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/text.hpp"

namespace quillary::tools {

using namespace quillary::literals;

namespace {

bool asks_for_link(std::string_view line, int mode) {
    if (mode == 1) return line.find("// Link_to_Catalog") != std::string_view::npos;
    if (mode == 2) {
        const std::size_t p = line.find("Link_to_Catalog=");
        return p == 0 || p == 1;
    }
    return false;
}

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
    if (mode == 3) {
        write_catalog_item();
        return;
    }
    if (!asks_for_link(line, mode)) return;
    params::BookParameters& b = params::book();
    b.catalog_link_on = 1;
    const std::string fallback = b.document.find("pdf") != std::string::npos ? "Catalog_Library.pdf" : "Catalog_Library.djvu";
    const std::size_t first = line.find('"');
    if (first == std::string_view::npos) {
        b.Link_to_Catalog = fallback;
        return;
    }
    const std::size_t last = line.rfind('"');
    if (last > first) {
        // Empty quotes name no file: the default catalog, as for no name.
        const std::string_view name = line.substr(first + 1, last - first - 1);
        b.Link_to_Catalog = text::used_length(name) == 0 ? fallback : std::string(name);
        return;
    }
    // A single double quote: the name is not enclosed.
    std::string shown(text::used(line));
    text::ANSII_OEM(shown, static_cast<int>(shown.size()));
    text::print_straight(shown);
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(493, 0);
    text::TYPE_OEM(" О ш и б о ч н о е задание параметра Link_to_Catalog"_w, 78);
    text::TYPE_OEM(" Имя файла-каталога  должно быть взято в кавычки"_w, 78);
    text::TYPE_OEM(" Например, \"Catalog_Library,djvu\""_w, 78);
    text::TYPE_OEM(" Исправьте ошибку. Запустите программу вновь."_w, 78);
    platform::pause(" Press E N T E R   to continue");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::tools
