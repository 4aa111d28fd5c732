#pragma once
// Jobs 2 and 3: the parameter file refused before the run's first write (the
// order of all the checks is job23_checks.hpp's).

#include "params/parameters.hpp"

namespace quillary::frame {

// The parameter file as read: no UTF-8 text beyond ASCII, its name
// param_<name_base>.txt, a file_name_book_djvu= value, and no line of the
// page tables left unused or a page list that cannot be used as written
// (names.unused_page_lines: each named with what to write instead).
void check_parameter_file(const params::ParameterFileNames& names);

}  // namespace quillary::frame
