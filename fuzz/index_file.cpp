// Fuzz target: the preparation of a one-file subject index as job 2 runs it:
// the repair in place (joined lines, address-only lines, running heads), the
// letter headings and group commands, the page-number check, and the
// structured copies that the outline nests (labelled blocks and per-letter
// form).
//
// Property: neither the repair nor the letter-heading pass leaves the text
// with fewer term lines than it had.
//
// Input: the index text "@@" the answers.
#include "harness.hpp"
#include "html/finishing.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "subject_index/headings.hpp"
#include "subject_index/repair.hpp"
#include "subject_index/state.hpp"
#include "subject_index/structure.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    const std::string path = "index_book.txt";
    fuzz::write_file(path, parts[0]);
    fuzz::write_file("param_book.txt", "bookmarks=1\nshift=2\n");
    fuzz::guarded([&] {
        params::BookParameters& b = params::book();
        params::store_generation_defaults();
        b.name_base = "book";
        b.size_of_bookmark_block = 4;  // small blocks: several labels from a short text
        subject_index::state().index_heading_page = 300;
        const int length = static_cast<int>(path.size());
        auto terms = [&] {
            const auto records = platform::try_read_lines(path);
            return records ? subject_index::term_line_count(*records) : 0;
        };
        const int found = terms();
        auto check = [&](int before) {
            if (terms() < before) fuzz::fail("an index repair lost a term line");
        };
        try {
            subject_index::DETECT_CONTN_ADR_IN_INDEX_FILE(path, 1, length);
        } catch (...) {
            check(found);
            throw;
        }
        check(found);
        const int repaired = terms();
        try {
            subject_index::INSERT_COMMAND_COMMENT_IN_INDEX_FILE(path, 1, length);
        } catch (...) {
            check(repaired);
            throw;
        }
        check(repaired);
        html::INSET_VERIFY_NUMBER_PAGE(path);
        subject_index::FORM_STRUCTURE_INDEX(path);
        subject_index::INSERT_STRUCTURE_INDEX(path);
        subject_index::STRUCTURE_INDEX_2(path);
    });
    return 0;
}
