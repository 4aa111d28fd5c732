// Outlines of a book of several volumes.
#include "tools/volume_bookmarks.hpp"

#include <algorithm>

#include "html/outline.hpp"
#include "html/page_numbers.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "text/text.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;

namespace {

bool holds(std::string_view text, std::string_view key) { return text.find(key) != std::string_view::npos; }

std::string columns(std::string_view line, int a, int b) { return b < a ? std::string() : text::piece(line, a, b); }

// The volume file of a reference's segment, which the links point into.
std::string volume_file(int segment) {
    params::BookParameters& b = params::book();
    int volume = 0;
    if (segment >= 1 && segment <= static_cast<int>(b.row_segments.size()))
        volume = b.row_segments[static_cast<std::size_t>(segment - 1)].volume;
    if (volume < 1 || volume > params::kMaxVolumes) return {};
    std::string file(text::used(b.volume_name_list[static_cast<std::size_t>(volume - 1)]));
    html::state().current_volume_file = file;
    return file;
}

int volume_of(int segment) {
    const params::BookParameters& b = params::book();
    if (segment >= 1 && segment <= static_cast<int>(b.row_segments.size()))
        return b.row_segments[static_cast<std::size_t>(segment - 1)].volume;
    return 0;
}

// The address of a page in a volume file; a double quote would end the
// attribute that the outline's readers take the address from.
std::string volume_address(int segment, std::string_view page) {
    std::string file = volume_file(segment);
    std::string address;
    for (char c : file) {
        if (c == '"') address += "%22";
        else address += c;
    }
    return address + "#" + std::string(page);
}

void page_item(int segment, std::string_view page, std::string_view title) {
    html::write_outline_line(html::outline_item(html::href(volume_address(segment, page)), title, 255));
}

}  // namespace

void VOL_BOOKMARKS(const std::vector<VolumeReference>& references, std::string_view single_page_text) {
    const params::BookParameters& b = params::book();
    std::string t = html::outline_title_line(b.current_text_line);
    if (text::used_length(t) == 0 || html::state().content_pass == 2 || b.bookmarks != 1) return;

    // Link lines: the attribute as written, the rest of the line as title.
    const bool web = holds(t, "href='http://") || holds(t, "HREF='http://");
    const bool local = !web && holds(t, "href='") && !holds(t, "http");
    if (web || local) {
        std::size_t p = web ? t.find("href='http://") : t.find("href='");
        if (p == std::string::npos) p = t.find("HREF='http://");
        const std::size_t e = t.rfind('\'');
        const std::string_view body = text::used(t);
        std::string title = t.substr(0, p);
        if (e + 1 < body.size()) title += body.substr(e + 1);
        std::string item = html::outline_item(std::string_view(t).substr(p, e - p + 1), title, 455);
        std::replace(item.begin(), item.end(), '\'', '"');
        html::write_outline_line(item);
        return;
    }

    std::replace(t.begin(), t.end(), '~', ' ');
    html::B_DELETE_TEG(t, static_cast<int>(t.size()));
    const int length = text::used_length(t);
    if (references.size() <= 1) {
        if (holds(t, "[==")) return;
        if (references.empty())
            html::write_outline_line(html::outline_item("href=\"\"", columns(t, 1, length), 255));
        else
            page_item(references[0].segment, text::used(single_page_text), columns(t, 1, length));
        return;
    }
    page_item(references[0].segment, text::used(references[0].page), columns(t, 1, references[0].last));
    html::open_outline_list();
    for (std::size_t k = 1; k < references.size(); ++k) {
        const VolumeReference& r = references[k];
        const int end = k + 1 == references.size() ? length : r.last;
        const std::string tag(html::roman_numeral(volume_of(r.segment)));
        page_item(r.segment, text::used(r.page), " " + tag + ", " + columns(t, r.first, end));
    }
    html::close_outline_list();
}

}  // namespace quillary::tools
