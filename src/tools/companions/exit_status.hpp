#pragma once
// The companions' exit statuses beyond 0 (done), 1 (failed, said on standard
// error) and 2 (wrong arguments): the program's embedding step says why in
// its own words.

namespace quillary::companions {

// quillary-embed-djvu: the outline has more items than a DjVu outline holds.
constexpr int kOutlineTooLarge = 3;
// An outline item leads to no page of its book (past its last page, or a
// page field that is no page number); nothing was written.
constexpr int kPagesPastEnd = 4;
// A PDF that opens only with its user password; nothing was written.
constexpr int kPasswordNeeded = 5;
// The book file is not a book of the companion's kind (empty, a PDF given as
// a DjVu book, a text...); nothing was written.
constexpr int kNotABook = 6;
// The new book, read again, is not the book with the outline applied: a PDF
// with other pages or another outline, a DjVu copy that is not whole or that
// DjVuLibre does not open with the book's pages; nothing was written, an
// earlier result stays.
constexpr int kCopyReadsOtherwise = 7;
// quillary-embed-djvu: the book file is damaged (cut short, a chunk past the
// end of what holds it, a component its directory lists missing, directory
// names that do not decode; a file of an indirect book missing or damaged; a
// book DjVuLibre cannot open); nothing was written, an earlier result stays.
constexpr int kBookDamaged = 8;

}  // namespace quillary::companions
