#pragma once
// The outline text for the PDF companion (bookmarks.txt): the HTML outline
// bookmarks.htm converted record by record into one line per bookmark,
// nesting shown by "~", the target behind "|", then the companion's
// attribute words.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::tools {

// Converts the outline file `input_name` into the outline text
// `output_name` (written anew). Reads and sets the catalog marks of
// state(); the first record of a section catalog's search item pauses once
// per run. An unreadable input or unwritable output throws FileError.
void BKMRK__HTM_TO_TXT(std::string_view input_name, std::string_view output_name);

// The conversion itself: the records of the outline, the records of the
// outline text (the pause of a section catalog included). A link whose file
// part escapes a control byte keeps that escape and is said with `source`
// (the outline's name) and its record.
std::vector<std::string> bookmark_text(const std::vector<std::string>& records,
                                       std::string_view source = "bookmarks.htm");

// A heading record: the title followed by the tail.
std::string BOOKMARK_LINE_0(std::string_view title, std::string_view tail);
// A page record: the title, " |" and exactly four characters of the page
// field (blank-padded).
std::string BOOKMARK_LINE_1(std::string_view title, std::string_view page_field);

}  // namespace quillary::tools
