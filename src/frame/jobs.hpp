#pragma once
// The job table of the function menu: one entry per job with its menu line
// and its routine, and the dispatch that runs a job's routine.

#include <string_view>

namespace quillary::frame {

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
