#pragma once
// The function menu loop of the main program: dialog 116 until a job is taken,
// the entries of the book jobs with their checks and protocol heading, and
// the generation defaults.

#include <string_view>

namespace quillary::frame {

// Shows the function menu until a job is taken, then runs it. Returns when
// the job's routine returned.
void menu_loop();

// Steps of the loop, public for tests. Each returns false when an entry
// error sends the run back to the menu.
void reset_job_settings();       // loop head: values the job entries derive
bool job1_entry();               // dialog 101 and the derived settings
void job2_entry();               // Path_to_param.dat, the book folder, GET_SHIFT, dialog 109
void job3_entry();               // dialog 111
// Makes the folder of the parameter file (a path without quotes, as
// param_file_path() gives it) current; a folder that cannot be entered stops
// the run with a message naming it (exit status 1).
void enter_book_folder(std::string_view param_path);
bool check_page_ranges();        // job 1 with text extraction
bool print_protocol_heading();   // heading and option echo of jobs 1 to 3
void store_generation_defaults();

}  // namespace quillary::frame
