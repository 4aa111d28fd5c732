// Fuzz target: a per-letter subject index (two files "book_Index_A.txt" and
// "book_Index_B.txt"): the repair of the whole set, then the per-letter
// structured copy of each file.
//
// Input: the first letter's text "@@" the second's "@@" the answers.
#include "harness.hpp"
#include "params/parameters.hpp"
#include "subject_index/repair.hpp"
#include "subject_index/state.hpp"
#include "subject_index/structure.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 3);
    fuzz::Run run(fuzz::lines_of(parts[2]));
    fuzz::write_file("book_Index_A.txt", parts[0]);
    fuzz::write_file("book_Index_B.txt", parts[1]);
    fuzz::write_file("param_book.txt", "bookmarks=1\nindex_type=set\n");
    fuzz::guarded([&] {
        params::BookParameters& b = params::book();
        params::store_generation_defaults();
        b.name_base = "book";
        b.size_of_bookmark_block = 4;
        subject_index::state().index_heading_page = 300;
        subject_index::DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
        subject_index::STRUCTURE_INDEX_2("book_Index_A.txt");
        subject_index::STRUCTURE_INDEX_2("book_Index_B.txt");
    });
    return 0;
}
