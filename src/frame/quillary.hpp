#pragma once
// The main program: start-up, then the function menu loop (menu.hpp), which
// dispatches to the jobs' own routines (jobs.hpp).
//
// A run ends by returning from QUILLARY (exit status 0) or by platform::Stop.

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

}  // namespace quillary::frame
