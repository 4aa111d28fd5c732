#pragma once
// Data preparation templates: the files job 1 writes into a new book's
// interface folder. SHABLON creates the folder beside the book and writes
// the parameter file param_<root>.txt (key lines of the chosen variant,
// parameter_lines.hpp, then the commented reference table when asked,
// reference_table.hpp), the contents template content_<root>.txt
// (contents_template.hpp), and the index template index_<root>.txt or one
// small index file per letter (index_samples.hpp).
//
// The writers of the template files return the file's records exactly as they
// are written: every record begins with its own leading blank (two parameter
// lines have a fixed layout of their own), and an empty line is one blank.
// Texts are windows-1251.

#include <string>
#include <string_view>
#include <vector>

#include "templates/settings.hpp"

namespace quillary::templates {

// Creates the folder book_folder/<root> (an existing one is used as it is) and
// writes the variant's files into it, replacing files of the same names.
// Lines that would not fit their room (a path_cont= or path_index= line over
// 255 characters, a volume list over 5000) are refused before anything is
// made: the messages, a pause, and the run stops (exit status 1). A file that
// cannot be written throws platform::FileError naming it.
void SHABLON(std::string_view root, const TemplateSettings& settings);

// The lines that would not fit their room, as the messages name them; empty
// when everything fits.
std::vector<std::string> template_fit_problems(std::string_view root, const TemplateSettings& settings);

}  // namespace quillary::templates
