// Fuzz target: the page generator (GENER_HTML) on a fuzzed contents or
// subject-index text under a fuzzed parameter file, outline included: the
// structuring it calls, the page-number links, the commands inside the text,
// the pages of the texts the text links, the outline's end and its text form
// for a PDF book, and the final spacing pass over the pages.
//
// Input: one settings byte, the parameter file "@@" the text "@@" the answers.
// Settings bits: 0 the text is a subject index (else the contents); 1-2 the
// outline's composition (dialog 101: 0 to 3); 3-4 document_type (0 to 3);
// 5 the second pass over a contents with sections.
#include "services/state.hpp"
#include "harness.hpp"
#include "html/finishing.hpp"
#include "html/generator.hpp"
#include "html/outline.hpp"
#include "html/page_numbers.hpp"
#include "html/pages.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/files.hpp"
#include "tools/bookmark_text.hpp"
#include "html/state.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned settings = data[0];
    const std::vector<std::string> parts = fuzz::split_parts(data + 1, size - 1, 3);
    fuzz::Run run(fuzz::lines_of(parts[2]));
    const bool index = (settings & 1) != 0;
    const std::string text = index ? "index_book.txt" : "content_book.txt";
    fuzz::write_file("param_book.txt", parts[0]);
    fuzz::write_file(text, parts[1]);
    fuzz::guarded([&] {
        params::BookParameters& b = params::book();
        html::GeneratorState& g = html::state();
        params::store_generation_defaults();
        b.name_base = "book";
        const params::ParameterFileNames names = params::GET_PARAMETERS("param_book.txt");
        std::string book_name(text::used(names.file_name_book_djvu.value_or("book.djvu")));
        if (book_name.empty()) book_name = "book.djvu";
        if (b.volumes == 0 && text::used_length(b.volume_name_list[0]) == 0) b.volume_name_list[0] = book_name;
        if (b.volumes != 0) b.bookmarks = params::Bookmarks::outline;
        else if (b.is_remote()) b.bookmarks = params::Bookmarks::none;
        const bool pdf = b.document.is_pdf();
        if (pdf) g.html_file_prefix = "R_p_";
        if (b.is_indirect()) {
            const std::string base = text::GET_DIR() + "/d_book";
            g.volume_folders[0] = base;
            for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
                g.volume_folders[static_cast<std::size_t>(v - 1)] = base + "_" + std::to_string(v);
        }
        services::state().bookmark_composition = static_cast<int>((settings >> 1) & 3);
        b.document_type = params::document_type_of(static_cast<int>((settings >> 3) & 3));
        subject_index::state().index_heading_page = 400;

        b.text_kind = index ? params::TextKind::index : params::TextKind::contents;
        g.generation_pass = index ? 3 : 2;
        g.content_pass = (settings & 32) != 0 ? 2 : 1;
        html::GENER_HTML(text, g.html_file_prefix + (index ? "index_book.htm" : "content_book.htm"), book_name);
        if (g.page.is_open()) {
            if (g.epilog_written == 0) html::EPILOG_HTML(g.page);
            g.page.close();
        }
        // The texts linked between "{==" and "==}", each once.
        const std::vector<std::string> linked = g.linked_file_names;
        for (std::size_t k = 0; k < linked.size() && k < 4; ++k) {
            const std::string name(text::used(linked[k]));
            g.generation_pass = 3;
            b.text_kind = params::TextKind::index;
            b.displacement = 0;
            html::GENER_HTML(name + ".txt", g.html_file_prefix + name + ".htm", book_name);
            if (g.page.is_open()) {
                html::EPILOG_EXT_IND(g.page);
                g.page.close();
            }
        }
        if (g.volume_report.is_open()) g.volume_report.close();
        if (b.makes_outline() && g.outline.is_open()) {
            if (b.index_in_letter_files()) html::write_outline_line("</ul> 0");
            html::write_outline_line("</body>");
            html::write_outline_line("</html>");
            g.outline.close();
            if (pdf) tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt");
        }
        html::DEL_CNTL_SPACE();
        html::GENER_HYPERLINK(g.url_count_total);
    });
    return 0;
}
