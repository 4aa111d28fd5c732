#pragma once
// The companions' exit statuses beyond 0 (done), 1 (failed, said on standard
// error) and 2 (wrong arguments): the program's embedding step says why in
// its own words.

namespace quillary::companions {

// quillary-embed-djvu: the outline has more items than a DjVu outline holds.
constexpr int kOutlineTooLarge = 3;
// An outline item leads past the last page of its book; nothing was written.
constexpr int kPagesPastEnd = 4;
// A PDF that opens only with its user password; nothing was written.
constexpr int kPasswordNeeded = 5;
// The book file is not a book of the companion's kind (empty, a PDF given as
// a DjVu book, a text...); nothing was written.
constexpr int kNotABook = 6;
// quillary-embed-pdf: the new book, read again, has other pages or another
// outline than the book with the outline applied; nothing was written.
constexpr int kCopyReadsOtherwise = 7;

}  // namespace quillary::companions
