#pragma once
// A bundled DjVu book's outline chunk (NAVM), written and read without
// djvused: djvused checks its bookmark list in quadratic time, which takes
// minutes for the outline of a large index.
//
// Writing: navm_payload() lays the entries out, bzz_encode() compresses them
// with DjVuLibre's own coder, and splice_navm() puts the chunk into a copy of
// the book whose layout find_bundled_layout() recognised. Reading: the chunk
// from the layout, bzz_decode(), then read_navm_payload(). A book without a
// recognised layout goes through djvused instead.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/companions/djvu_outline.hpp"
#include "tools/companions/outline_htm.hpp"

namespace quillary::companions {

// The chunk stores the item count and a title's length in 16 bits.
constexpr std::size_t kMaxOutlineItems = 65535;
constexpr std::size_t kMaxTitleBytes = 65535;

// What does not fit into the chunk: its what() says it in Russian
// (windows-1251), to follow the outline's or the new book's name.
struct DoesNotFit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The number of entries of a tree, every level counted.
std::size_t count_entries(const std::vector<OutlineEntry>& entries);
// The first entry in reading order whose title, in UTF-8, passes
// kMaxTitleBytes; nullptr when none does.
const OutlineEntry* first_title_too_long(const std::vector<OutlineEntry>& entries);
// "заголовок закладки "<its start>..." занимает N байт, а заголовок закладки
// DjVu вмещает не более 65535 байт" (windows-1251).
std::string title_too_long_text(const OutlineEntry& entry);

// The uncompressed chunk: the item count (16 bits, high byte first), then
// per item, depth first: the child count (16 bits, low byte first), the
// UTF-8 title's length (16 bits, high byte first) and bytes, the link's
// length (24 bits, high byte first) and bytes. Titles and links are
// windows-1251 in `entries`. Throws DoesNotFit naming what does not fit (more
// than kMaxOutlineItems items, a title over 65,535 bytes, a link over
// 16,777,215).
std::string navm_payload(const std::vector<OutlineEntry>& entries);

// Where the chunks of a bundled book lie ("AT&TFORM" .. "DJVM", its DIRM of
// version 1 first, at most one NAVM right after it, then only the component
// FORMs, each at the offset DIRM gives it).
struct BundledLayout {
    std::size_t navm_begin = 0;     // an existing NAVM chunk with its pad byte,
    std::size_t navm_end = 0;       // or both right after DIRM
    std::string_view navm;          // the existing chunk's data (no pad byte)
    std::size_t offsets_at = 0;     // the first 32-bit component offset in DIRM
    std::size_t components = 0;     // how many offsets follow
};
// nullopt for anything else: indirect index files, one-page files, an old
// DIRM version, chunks the splice does not know.
std::optional<BundledLayout> find_bundled_layout(std::string_view book);

// The book with `navm` (compressed; empty: no outline chunk) in place of its
// outline chunk, component offsets moved and the FORM length corrected.
// Throws DoesNotFit when the result would pass 4 GB.
std::string splice_navm(std::string_view book, const BundledLayout& layout, std::string_view navm);

// One item of an outline chunk: its depth (0 for the top, deeper levels shown
// at kMaxShownDepth), UTF-8 title and link as stored.
struct NavmItem {
    int depth = 0;
    std::string title;
    std::string link;
};
// The items of an uncompressed chunk in reading order, in one pass. Throws
// std::runtime_error on a chunk that does not hold a whole outline.
std::vector<NavmItem> read_navm_payload(std::string_view payload);

// DjVuLibre's bzz program: compression with 1024 KB blocks, as DjVuLibre
// writes NAVM (its default block gives other bytes past 1 MB), and
// decompression. nullopt when bzz fails; `errors` gets its own words (the
// system's reason when it does not start).
std::optional<std::string> bzz_encode(std::string_view data, std::string& errors);
std::optional<std::string> bzz_decode(std::string_view data, std::string& errors);

// A decompression that tells bzz failing on its data (damaged data) from
// bzz not starting at all (the data not read).
struct BzzDecoded {
    bool started = false;
    std::optional<std::string> data;  // nullopt when bzz did not start or failed
    std::string errors;               // its message, or why it did not start
};
BzzDecoded bzz_decode_data(std::string_view data);

}  // namespace quillary::companions
