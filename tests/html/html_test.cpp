#include "html_test.hpp"

#include "html/generator.hpp"
#include "html/outline.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"

namespace quillary::html::test {

std::vector<std::string> lines_of(std::string_view path) { return platform::read_lines(path); }

std::vector<std::string> mixed_lines(const std::vector<std::string>& pieces, int count, int longest, unsigned seed) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        std::string line;
        for (int k = 0; k < n % longest; ++k) {
            seed = seed * 1103515245U + 12345U;
            line += pieces[(seed >> 16) % pieces.size()];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void write_lines(std::string_view path, const std::vector<std::string>& lines) {
    platform::write_file(path, platform::join_records(lines));
}

std::vector<std::string> body_of(std::string_view path) {
    const std::vector<std::string> lines = lines_of(path);
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(" <p><font face=")) {
            start = i + 2;
            break;
        }
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(start, lines.size())), lines.end()};
}

void small_book() {
    params::BookParameters& b = params::book();
    b.Locate_doc = params::BookPlace::local;
    b.Format_doc = params::BookFormat::bundled;
    b.document = params::BookDocument(".djvu");
    b.volumes = 0;
    b.bookmarks = params::Bookmarks::none;
    b.content_structure = 0;
    b.shift_table = {{1, 500, 2}};
    b.text_kind = params::TextKind::contents;
    state().generation_pass = 2;
    // Keeps the once-a-run paragraph of the contents page out of the body.
    state().hyperlink_paragraph_written = 1;
}

void letter_set(params::IndexCharset charset, std::string_view page_naming) {
    params::BookParameters& b = params::book();
    b.index_type = params::IndexType::letter_set;
    b.index_charset = charset;
    b.index_page_naming = std::string(page_naming);
}

void outline_on() {
    params::BookParameters& b = params::book();
    b.bookmarks = params::Bookmarks::outline;
    b.document_type = params::DocumentType::letter_set;
    EE_STECK(25);
}

std::vector<std::string> convert_lines(const std::vector<std::string>& lines, int text_kind) {
    params::book().text_kind = test::text_kind_numbered(text_kind);
    write_lines("t.txt", lines);
    GENER_HTML("t.txt", "p.htm", "book.djvu");
    state().page.close();
    return body_of("p.htm");
}

std::string script_link(std::string_view page, std::string_view printed) {
    std::string field(printed);
    field.resize(4, ' ');
    return "<a HREF=\"javascript:void(0)\"onClick  =  \"openDJVU('" + std::string(page) + "')\" target=main > " +
           field + "</a>";
}

}  // namespace quillary::html::test
