#pragma once
// Page texts of a DjVu book: the text layer of the title page, the contents
// pages and the subject-index pages is copied into TITLE.txt, CONTENT.txt and
// INDEX.txt in the current folder, with DjVuLibre's djvused (one run per
// output file). The text layer is UTF-8; the files are windows-1251, and the
// console names the characters that have no windows-1251 form.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::tools {

// The three ranges of dialog 101 (services' option_block): TITLE.txt with the
// title page, CONTENT.txt with the contents pages and, when document_type is
// above 1, INDEX.txt with the index pages. Returns false when a file could
// not be extracted whole (the console has said why).
bool EXTRACT_TXT();

// One output file from DjVu pages first..last of the book (book_path), with
// the djvused that its tool record names; false after a failure.
bool EXTRACT_TXT_FROM_DJVU1(std::string_view name, int first, int last);

// The same with the djvused program and the book given. The output file is
// written from its first line (a range with last below first leaves it
// empty); an earlier one with other content is kept as <name>.old (.old2...),
// said on the console. Returns false after reporting a djvused that failed; the lines it
// gave before failing are kept.
bool EXTRACT_TXT_FROM_DJVU(std::string_view djvused, std::string_view book, std::string_view name, int first,
                           int last);

// The djvused script for pages first..last: one "select N; print-pure-txt"
// line per page.
std::string page_text_script(int first, int last);

// The records of djvused's page texts: split at line ends, a page ending
// after its form feed, the zone separators (characters 31, 29 and 11) turned
// into blanks, converted to windows-1251. `missing` lists the characters
// without a windows-1251 form (blank-separated, UTF-8).
struct PageTextRecords {
    std::vector<std::string> lines;
    std::string missing;
};
PageTextRecords page_text_records(std::string_view dump);

}  // namespace quillary::tools
