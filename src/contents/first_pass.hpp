#pragma once
// The first pass of a structuring run: the lines of the contents text that
// take part in the structure are stored with their words and page, and pages
// and structure numbers are checked (a fault sets structure_error).

#include <string_view>

#include "contents/run.hpp"

namespace quillary::contents {

void first_pass(StructureRun& run);

// Line kinds that the first pass and the writer must judge alike.
bool is_list_line(std::string_view line);
bool is_valid_characters_command(std::string_view line);
bool is_command_line(std::string_view line);
// A line of markup, copied as it stands and no entry: a line with a tag, one
// of a title or link line, or a bold, italic or line-break tag. A line whose "<" and ">" are text, such
// as "Глава 1. Шаблон vector<T> 3", is an entry like any other.
bool is_html_line(std::string_view line);
// Whether the appendix words occur in a line with positions summing to 1..10.
bool has_appendix_near_start(std::string_view line);

}  // namespace quillary::contents
