#pragma once
// The output pass: the contents text is read again and written into its
// structured copy (run.out), with a bracket record before and after each
// block of the contents tree, numbered headings indented in their lists, the
// order of numbered headings checked, and every open bracket closed at the end.

#include "contents/run.hpp"

namespace quillary::contents {

void write_structured_copy(StructureRun& run);

}  // namespace quillary::contents
