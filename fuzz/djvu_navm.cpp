// Fuzz target: the outline chunk of a bundled DjVu book as the companions
// read and write it without djvused: the book layout the splice accepts, the
// splice itself, and the reader of a decompressed chunk; and the check that a
// book is whole (its chunks within what holds them, its directory's
// components where it says) that the embedding makes of a book and its copy.
//
// Input: a DjVu file "@@" a decompressed outline chunk (the line end before
// "@@" belongs to the separator, not to the file).
#include <stdexcept>

#include "harness.hpp"
#include "tools/companions/djvu_navm.hpp"
#include "tools/companions/djvu_structure.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    if (size != parts[0].size() && !parts[0].empty()) parts[0].pop_back();
    // A whole book cut anywhere before the end of its outer FORM is damaged.
    const std::string& book = parts[0];
    const bool whole = companions::djvu_structure_fault(book).empty();
    if (whole) {
        const std::size_t end = 12 + (static_cast<std::size_t>(static_cast<unsigned char>(book[8])) << 24 |
                                      static_cast<std::size_t>(static_cast<unsigned char>(book[9])) << 16 |
                                      static_cast<std::size_t>(static_cast<unsigned char>(book[10])) << 8 |
                                      static_cast<std::size_t>(static_cast<unsigned char>(book[11])));
        for (const std::size_t cut : {end - 1, end / 2, std::size_t{15}})
            if (companions::djvu_structure_fault(std::string_view(book).substr(0, cut)).empty())
                fuzz::fail("a book cut short is taken as whole");
    }
    // A book the splice accepts stays one it accepts, with the chunk it was
    // given (an odd length gets its pad byte) or with none; a whole one stays whole.
    if (const auto layout = companions::find_bundled_layout(parts[0])) {
        for (const std::string_view navm : {std::string_view("odd"), std::string_view("even"), std::string_view()}) {
            const std::string spliced = companions::splice_navm(parts[0], *layout, navm);
            const auto again = companions::find_bundled_layout(spliced);
            if (!again) fuzz::fail("a spliced book is no longer recognised");
            if (whole && !companions::djvu_structure_fault(spliced).empty())
                fuzz::fail("a whole book is damaged by the splice");
            if (again->navm != navm || again->components != layout->components)
                fuzz::fail("a spliced book does not hold the chunk it was given");
            // Putting the old chunk back gives what splicing it in place gives.
            if (companions::splice_navm(spliced, *again, layout->navm) !=
                companions::splice_navm(parts[0], *layout, layout->navm))
                fuzz::fail("splicing the old chunk back does not give the book back");
        }
    }
    try {
        const auto items = companions::read_navm_payload(parts[1]);
        const std::size_t count = parts[1].size() >= 2
                                      ? (static_cast<unsigned char>(parts[1][0]) << 8 | static_cast<unsigned char>(parts[1][1]))
                                      : 0;
        if (items.size() != count) fuzz::fail("the reader gave another number of items than the chunk counts");
        for (const auto& item : items)
            if (item.depth < 0 || item.depth > companions::kMaxShownDepth) fuzz::fail("an item's depth is out of range");
    } catch (const std::runtime_error&) {
        // A damaged chunk is refused with a message (and read through djvused).
    }
    return 0;
}
