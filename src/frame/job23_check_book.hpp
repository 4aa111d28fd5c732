#pragma once
// Jobs 2 and 3: the book's files and folders refused before the run's first
// write (the order of all the checks is job23_checks.hpp's).

#include "params/parameters.hpp"

namespace quillary::frame {

// Every volume has its file's name; a local book's files lie beside the
// interface folder (a book of page files: its page-set folders in it), and
// the parameter file lies in the folder name_base= names.
void check_book_place(const params::ParameterFileNames& names);
// The folders the run writes are open, the texts it rewrites may be
// rewritten, and a run that embeds finds every book file whole.
void check_run_writes();

}  // namespace quillary::frame
