#pragma once
// The records of a text the library jobs read (contents texts, parameter
// files), one at a time, so that a reader can stop at the line it needs.
// A record ends at "\r\n" or "\n"; a file that holds no "\n" at all but does
// hold "\r" (old Macintosh texts) has "\r" as its line end; in every other
// file a "\r" inside a record stays part of it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "text/files.hpp"

namespace quillary::catalog {

class TextRecords {
public:
    // FileError naming the file when it cannot be opened. Never creates it.
    // A text saved as UTF-8 is its callers' to leave out (text::saved_as_utf8).
    explicit TextRecords(std::string_view path);
    // The next record; false at the end of the file. FileError on a read error.
    bool next(std::string& record);

private:
    std::string path_;
    platform::LineReader reader_;
    bool first_ = true;
    std::optional<std::string> ahead_;    // the record after the one served
    std::vector<std::string> cr_records_;  // a "\r"-only file, split
    std::size_t cr_next_ = 0;
    bool cr_file_ = false;
};

// A text of a book and the lines of it that a library job reads.
struct TextRead {
    std::string path;
    text::LinesRead lines;  // all of them unless narrowed
};
// A book of the library one of whose texts holds lines in UTF-8 among those
// the job reads (text::utf8_lines_read; a line the job does not read, the
// body of a contents after its title part, leaves the book in): its title or
// book name would be read as other letters, so the library jobs leave the
// book out instead of stopping. The first such text is said with the one
// advice that mends it (the iconv line for a text in UTF-8 throughout, the
// lines to type anew for a mixed one), and the book folder as left out, then a
// pause; true when the book is left out. A text that is not there is passed.
bool utf8_book_left_out(std::string_view folder, const std::vector<TextRead>& texts);

// The number of the first line of a text that holds `key` (the line a job
// takes the key's value from), 0 when none does or the text cannot be read.
std::size_t line_holding(std::string_view path, std::string_view key);
// The line of a parameter file that a library job reads the key from, as a
// text read (nothing read when no line holds it).
TextRead key_line_read(const std::string& param_path, std::string_view key);

}  // namespace quillary::catalog
