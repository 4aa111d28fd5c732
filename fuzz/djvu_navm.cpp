// Fuzz target: the outline chunk of a bundled DjVu book as the companions
// read and write it without djvused: the book layout the splice accepts, the
// splice itself, and the reader of a decompressed chunk; and the check that a
// book is whole (its chunks within what holds them, its directory's
// components where it says, its directory's names decompressed by bzz and
// counted) that the embedding makes of a book and its copy.
//
// Input: a DjVu file "@@" a decompressed outline chunk (the line end before
// "@@" belongs to the separator, not to the file).
#include <optional>
#include <stdexcept>

#include "harness.hpp"
#include "tools/companions/djvu_navm.hpp"
#include "tools/companions/djvu_structure.hpp"

using namespace quillary;

namespace {

std::size_t be(std::string_view data, std::size_t at, int bytes) {
    std::size_t value = 0;
    for (int k = 0; k < bytes; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(k)]);
    return value;
}

// A directory right after the outer FORM's header, as djvm writes it: its
// version, the files it counts and their compressed names.
struct Directory {
    bool bundled = false;
    int version = 0;
    std::size_t files = 0;
    std::string_view names;
};
std::optional<Directory> directory_of(std::string_view book) {
    if (book.size() < 27 || book.substr(12, 8) != "DJVMDIRM") return std::nullopt;
    const std::size_t size = be(book, 20, 4);
    if (size < 3 || size > book.size() - 24) return std::nullopt;
    Directory d;
    d.bundled = (static_cast<unsigned char>(book[24]) & 0x80) != 0;
    d.version = static_cast<unsigned char>(book[24]) & 0x7f;
    d.files = be(book, 25, 2);
    const std::size_t head = 3 + (d.bundled ? 4 * d.files : 0);
    if (head > size) return std::nullopt;
    d.names = book.substr(24 + head, size - head);
    return d;
}

// The names the decompressed part must hold, read plainly from its layout: a
// 24-bit size and a flag byte per file, then per file its id, and its name
// and title when its flags say so, each ended by a zero byte.
bool holds_every_name(std::string_view plain, const Directory& d) {
    if (plain.size() < 4 * d.files) return false;
    std::size_t needed = 0;
    for (std::size_t k = 0; k < d.files; ++k) {
        const auto flags = static_cast<unsigned char>(plain[3 * d.files + k]);
        needed += 1 + ((flags & (d.version == 0 ? 2 : 0x80)) != 0) + ((flags & (d.version == 0 ? 4 : 0x40)) != 0);
    }
    std::size_t zeros = 0;
    for (std::size_t at = 4 * d.files; at < plain.size(); ++at) zeros += plain[at] == '\0';
    return zeros >= needed;
}

}  // namespace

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
    // The whole-book check (bzz on the directory's names) of a book of one
    // page or a bundled one: an indirect book's check reads the files its
    // directory names, which a fuzzed name could place anywhere.
    const auto directory = directory_of(book);
    const bool reads_no_file = book.size() >= 16 && (book.substr(12, 4) != "DJVM" || (directory && directory->bundled));
    if (reads_no_file) {
        const companions::DjvuFault fault = companions::djvu_book_fault("book.djvu", book);
        if (fault.what.empty()) {
            if (!whole) fuzz::fail("a book the walk refuses is taken as whole");
            // A whole book's directory decodes and names every file it counts.
            if (directory && directory->files != 0) {
                std::string errors;
                const auto plain = companions::bzz_decode(directory->names, errors);
                if (!plain) fuzz::fail("a book taken as whole has a directory that does not decode");
                if (!holds_every_name(*plain, *directory))
                    fuzz::fail("a book taken as whole has a directory without a name for each file");
            }
        } else if (!fault.damaged) {
            fuzz::fail("the whole-book check could not run (bzz)");
        }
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
