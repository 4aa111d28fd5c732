// The library-catalog link: reading it from the parameter file or a text.
#include "params/catalog_link.hpp"

#include <string>

#include "params/parameters.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::params {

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

}  // namespace

void read_catalog_link(std::string_view line, int mode) {
    if (!asks_for_link(line, mode)) return;
    BookParameters& b = book();
    b.catalog_link_on = 1;
    const std::string fallback = b.document.is_pdf() ? "Catalog_Library.pdf" : "Catalog_Library.djvu";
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
    text::print_line(text::used(line));
    text::print_straight("");
    text::COLOR_PRINT_CONSOLE(text::kLightMagentaOnYellowHigh, 0);
    text::TYPE_OEM(" О ш и б о ч н о е задание параметра Link_to_Catalog"_w, 78);
    text::TYPE_OEM(" Имя файла-каталога  должно быть взято в кавычки"_w, 78);
    text::TYPE_OEM(" Например, \"Catalog_Library,djvu\""_w, 78);
    text::TYPE_OEM(" Исправьте ошибку. Запустите программу вновь."_w, 78);
    platform::pause(" Press E N T E R   to continue");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::params
