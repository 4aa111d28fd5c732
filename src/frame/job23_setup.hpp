#pragma once
// Jobs 2 and 3, first stage: the parameter file, the settings read from it,
// what the run will write, the web-stage question, the page-set folders and
// the parameter echo.

#include <string>
#include <string_view>

#include "params/parameters.hpp"

namespace quillary::frame {

// From the part heading to the parameter echo.
void interface_setup();
// Dialog 109's preprocessing choice over the parameter file's markers.
void apply_preprocessing_choice();
// The web-stage question of a book placed on a web site.
void ask_web_stage();
// The table of generation parameters.
void print_parameter_echo();

// A text of the book chosen in an Open-file prompt, before it is read or
// rewritten: a file that is no text (text::refuse_unless_text), or one
// outside the parameter file's folder, ends the run (Stop, status 1) with a
// message naming it (and both folders).
void check_chosen_text(const std::string& path, std::string_view what);
// The index text named or chosen is the contents text of the run: the run
// ends (status 1) before the index is read, saying so.
void refuse_contents_as_index(const std::string& index, const std::string& contents);
// The index text named or chosen would give a page of another name than the
// one the contents page links (file_name_index='s): the run ends (status 1)
// before the index is read, naming both pages. A missing index passes.
void refuse_index_of_another_page(const std::string& index);
// A contents or index text (`kind`) holding nothing but blanks and line ends
// gives nothing to build: the run ends (Stop, status 1) saying so, before
// anything is made from it. A missing file passes.
void refuse_empty_text(const std::string& path, params::TextKind kind);

// The folders of an indirect DjVu book's page files, in the current
// (interface) folder, for every volume: html::state().volume_folders.
void set_page_set_folders();

}  // namespace quillary::frame
