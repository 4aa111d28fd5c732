#pragma once
// The main program: start-up, the function menu loop, the entries of the
// book jobs with their checks and protocol heading, the generation defaults,
// and the dispatch to the jobs' own routines.
//
// A run ends by returning from QUILLARY (exit status 0) or by platform::Stop.

#include <string>
#include <string_view>

#include "platform/stop.hpp"

namespace quillary::frame {

// The whole run.
void QUILLARY();

// ---- start-up ---------------------------------------------------------------
// Records the start folder (root_dir, program_dir), advances the run counter
// and registers the outside tools, clears the dialog texts, sets up the
// console.
void start_up();
// verbose.txt in the current folder: "one" to "five"; beginner_hints_off
// becomes 1 at "five".
void advance_run_counter();
// The product-word branch: a tool found (beside the executable or on PATH)
// whose record is missing gets a record; a tool found nowhere is asked for.
// Then the help page's record.
void register_installed_tools();

// ---- menu loop ----------------------------------------------------------------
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

// ---- dispatch -----------------------------------------------------------------
using JobRoutine = void (*)();
struct JobEntry {
    int job;
    std::string_view menu_entry;  // windows-1251, as the menu shows it
    JobRoutine routine;           // nullptr: not available in this build
};
// The entry of a job (1 to 10), or nullptr.
const JobEntry* job_entry(int job);
// Runs the job's routine; a job without one ends the run with a message
// saying so (exit status 1).
void run_job(int job);

}  // namespace quillary::frame
