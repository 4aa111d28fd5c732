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

// A book of the library whose parameter file or text that the job reads
// (`files`: those there are) was saved as UTF-8 (text::saved_as_utf8): its
// title and book name would be read as other letters, so the library jobs
// leave the book out instead of stopping. The first such file is said with the
// command that converts it, and the book folder as left out, then a pause;
// true when the book is left out.
bool utf8_book_left_out(std::string_view folder, const std::vector<std::string>& files);

}  // namespace quillary::catalog
