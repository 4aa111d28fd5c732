// Fuzz target: the page-number check of a subject index before it is
// converted (INSET_VERIFY_NUMBER_PAGE): numbers beyond the index's first
// page, or 0, are marked to stay plain text; the text is rewritten in place.
// The first line of the input gives that page (as the dot-leader removal
// would have found it).
//
// Input: the page, a line end, the index text.
#include "harness.hpp"
#include "html/finishing.hpp"
#include "platform/files.hpp"
#include "subject_index/state.hpp"

using namespace quillary;

namespace {

// The text without carriage returns: every reader drops the one before a
// line end, so a rewrite that leaves one there (after trailing blanks went,
// or from a run of them) would see it go at the next rewrite. They are no
// part of the text the check looks at.
std::string without_returns(std::string_view text) {
    std::string out(text);
    std::erase(out, '\r');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t end = all.find('\n');
    const std::string_view first = all.substr(0, std::min(end, all.size()));
    int page = 0;
    for (char c : first.substr(0, 6))
        if (c >= '0' && c <= '9') page = page * 10 + (c - '0');
    const std::string_view text = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    fuzz::Run run({});
    fuzz::write_file("index_book.txt", without_returns(text));
    fuzz::guarded([&] {
        subject_index::state().index_heading_page = page;
        html::INSET_VERIFY_NUMBER_PAGE("index_book.txt");
        // Every build checks the text again: a second pass must leave it as
        // the first one left it.
        const std::string once = platform::read_file("index_book.txt");
        html::INSET_VERIFY_NUMBER_PAGE("index_book.txt");
        if (platform::read_file("index_book.txt") != once) fuzz::fail("a second check changed the index text");
    });
    return 0;
}
