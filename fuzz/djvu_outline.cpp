// Fuzz target: the readers of quillary-embed-djvu and quillary-bookmarks:
// bookmarks.htm into the outline that djvused's set-outline takes, and the
// outline that djvused prints back into bookmark lines.
//
// Input: bookmarks.htm "@@" a printed DjVu outline "@@" a printed page list.
#include <stdexcept>

#include "harness.hpp"
#include "tools/companions/djvu_outline.hpp"
#include "tools/companions/outline_htm.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 3);
    const std::string outline = companions::djvused_outline(companions::read_outline_htm(fuzz::lines_of(parts[0])));
    // What the companion hands djvused must read back as an outline.
    if (!outline.empty()) {
        try {
            companions::parse_djvu_outline(outline);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "%s\n%s\n", e.what(), outline.c_str());
            fuzz::fail("the outline written for djvused does not read back");
        }
    }
    try {
        companions::parse_djvu_outline(parts[1], companions::parse_page_list(parts[2]));
    } catch (const std::runtime_error&) {
        // Text that is not an outline is refused with a message.
    }
    return 0;
}
