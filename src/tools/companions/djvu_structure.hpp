#pragma once
// Whether a DjVu book file is whole. A book cut short (a broken download or
// copy) still opens and still counts its pages in djvused, but its last pages
// no longer decode, and djvused writes a copy of it as damaged as it is.
// quillary-embed-djvu checks the book before it writes anything, and the new
// copy before it puts it in place:
//
//   const DjvuFault fault = djvu_book_fault(path, platform::read_file(path));
//   if (!fault.what.empty()) ... "<path>: файл книги поврежден: " + fault.what
//
// The check walks the IFF chunks once, from the outer FORM down, and reads
// no page: it costs one pass over the bytes already read, and for a book of
// several files one run of bzz over its directory's names.

#include <string>
#include <string_view>

namespace quillary::companions {

// What is wrong with the chunk structure of a DjVu file's bytes (Russian,
// windows-1251, to follow "файл книги поврежден: "); "" when it is whole:
// "AT&T" and a FORM that the file holds whole; every chunk, at an even
// offset, with a printable id and its size within the FORM it lies in, down
// to the last level; a FORM:DJVM beginning with its directory (DIRM), and in
// a bundled book every component the directory lists beginning where it says,
// as one of the FORM's own chunks. Bytes after the outer FORM are no damage.
// The directory's names are not read here (they are compressed).
std::string djvu_structure_fault(std::string_view file);

// The outcome of checking a book file on disk.
struct DjvuFault {
    std::string what;          // as djvu_structure_fault says; "" when the book is whole
    bool damaged = false;      // false with `what` set: the check itself could not run
    std::string words;         // an outside tool's own words, when it failed
};

// djvu_structure_fault for `bytes`, read from `path`; for a book of several
// files (FORM:DJVM) also its directory's names, decompressed by DjVuLibre's
// bzz: they decode, and name every file or component the directory counts
// (DjVuLibre opens no book whose names do not). For an indirect book (its
// directory lists files beside it) then each file it names, in the book's
// folder: there, and whole. When bzz cannot be started the check could not
// run (`damaged` false).
DjvuFault djvu_book_fault(const std::string& path, std::string_view bytes);

}  // namespace quillary::companions
