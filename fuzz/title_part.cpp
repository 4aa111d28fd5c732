// Fuzz target: the book title part reader (AUTOR_TITLE1) fed a fuzzed
// contents text line by line, as the list of books and the catalog feed it,
// then a sound title part, which must come out whole: nothing of the fuzzed
// text may reach the next book's description.
//
// Input: the contents text "@@" the answers to the reader's pauses.
#include "catalog/state.hpp"
#include "catalog/title_part.hpp"
#include "harness.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    std::vector<std::string> answers = fuzz::lines_of(parts[1]);
    fuzz::Run run(std::move(answers));
    fuzz::write_file("content_book.txt", parts[0]);
    fuzz::write_file("content_next.txt", "<h4>T</h4>\n<h5>A</h5>\n<h6>P</h6>\n<h4>TABLE OF CONTENTS</h4>\n");
    fuzz::guarded([&] {
        const catalog::TitlePart part = catalog::read_title_part("content_book.txt");
        if (part.outcome < 0 || part.outcome > 2) fuzz::fail("an outcome other than 0, 1 or 2");
        if (part.outcome == 0 && (part.book_description.empty() || part.book_description.back() != ','))
            fuzz::fail("a description that does not end in a comma");
        if (part.outcome != 0 && !part.book_description.empty()) fuzz::fail("a description of a rejected title part");
        if (catalog::state().autor_title_line.line_count > 12) fuzz::fail("the reader read past line 12");
        const catalog::TitlePart next = catalog::read_title_part("content_next.txt");
        if (next.outcome != 0 || next.book_description != "A,T,P,") fuzz::fail("state carried over to the next text");
    });
    return 0;
}
