// Fuzz target: the contents editing of job 2 on a fuzzed table of contents,
// with fuzzed answers to its questions: control characters cleaned, dot
// leaders and running heads removed (DELETE_OTTOCHIJA), the interactive
// editor (EDIT_STRUCTURE_TO_CONTENT), then the structuring of what it wrote.
//
// Input: the contents text "@@" the answers.
#include "contents/structure.hpp"
#include "editor/control_symbols.hpp"
#include "editor/dot_leaders.hpp"
#include "editor/editor.hpp"
#include "harness.hpp"
#include "params/parameters.hpp"
#include "text/files.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    fuzz::write_file("content_book.txt", parts[0]);
    fuzz::write_file("param_book.txt", "bookmarks=1\nshift=2\n");
    fuzz::guarded([&] {
        params::store_generation_defaults();
        params::book().name_base = "book";
        const std::string path = "content_book.txt";
        editor::EDITING_CONTROLLING_SYMBOL_IN_FILE(path);
        const int records = text::NUMBER_OF_RECORDS_IN_FILE(path);
        editor::DELETE_OTTOCHIJA(path);
        editor::EDIT_STRUCTURE_TO_CONTENT(path, records + 10);
        contents::STRUCTURE_TO_CONTENT(path);
    });
    return 0;
}
