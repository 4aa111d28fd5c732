// Fuzz target: the contents structuring (STRUCTURE_TO_CONTENT) of a fuzzed
// table of contents, with the page-list task of job 2 (the proposal of
// missing pages written into the parameter file), answering its questions
// from the input.
//
// Input: the contents text "@@" the answers.
#include "contents/structure.hpp"
#include "harness.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    platform::make_dir("book");
    fuzz::write_file("book/content_book.txt", parts[0]);
    fuzz::write_file("param_book.txt", "bookmarks=1\nshift=2\n");
    fuzz::guarded([&] {
        params::store_generation_defaults();
        params::book().name_base = "book";
        contents::STRUCTURE_TO_CONTENT("book/content_book.txt", {1, 2});
    });
    return 0;
}
