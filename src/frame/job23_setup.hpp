#pragma once
// Jobs 2 and 3, first stage: the parameter file, the settings read from it,
// the web-stage question, the page-set folders and the parameter echo. The
// refusals before the first write are job23_checks.hpp's.

namespace quillary::frame {

// From the part heading to the parameter echo.
void interface_setup();
// Dialog 109's preprocessing choice over the parameter file's markers.
void apply_preprocessing_choice();
// The web-stage question of a book placed on a web site.
void ask_web_stage();
// The table of generation parameters.
void print_parameter_echo();
// Job 3's record of its parameter file, Path_to_param.dat above the book
// folder, written once the contents text is taken (nothing for job 2).
void record_parameter_file();

// A letter set (index_type=set) not yet repaired is repaired, once: the
// marker the repair writes keeps a later run from joining its lines again.
// Called when every input of the run is chosen, before its first page.
void repair_letter_set();

// The folders of an indirect DjVu book's page files, in the current
// (interface) folder, for every volume: html::state().volume_folders.
void set_page_set_folders();

}  // namespace quillary::frame
