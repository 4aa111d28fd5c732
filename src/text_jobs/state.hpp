#pragma once
// The values of the text jobs 4 and 5 for one run: dialog 119's volumes and
// their page ranges (job 5), and where job 4's results go and what it has
// shown already.

#include <string>
#include <vector>

namespace quillary::text_jobs {

// A volume's range of printed pages (job 5).
struct VolumeRange {
    long long first = 0;
    long long last = 0;
};

struct TextJobsState {
    // dialog 119
    int split_volume_count = 0;
    std::string split_volume_count_text;
    std::string split_ranges_text;
    bool number_check_on = true;  // box 1086: checked is true
    std::vector<VolumeRange> split_range_table;
    // job 4
    bool replace_output_ready = false;   // "REPLACE" made and the log started in this run
    std::string replace_output_folder;   // "<folder>/REPLACE"
    bool progress_heading_shown = false;
    int first_pages_examined = -1;       // length of the first-pages list examined last; -1: none yet
};

TextJobsState& state();   // the values of this run
void reset_state();       // back to program-start values (tests)

}  // namespace quillary::text_jobs
