#pragma once
// The main program's values: the settings the menu loop derives for the job
// flows and the texts of the run. What the dialogs collect, the tool paths
// and the run's folders are the services' (services/state.hpp).

#include <string>

namespace quillary::frame {

// How job 2 treats the preprocessing of the contents and the index, as
// dialog 109 chose it. The interface job applies it after the parameter
// file is read.
enum class Preprocessing {
    from_markers,  // neither box: the parameter file's markers decide
    block,         // "Блокировать": skipped, whatever the markers say
    repeat,        // "Повторить": run again, whatever the markers say
};

struct FrameState {
    int beginner_hints_off = 0;  // 1 from the sixth run of an installation on

    std::string message_text;       // the main program's work text
    char web_stage_answer = ' ';     // blank until the web-stage question is answered
    int composition_snapshot = 0;    // services::state().bookmark_composition as the job flow starts
    int job2_subtask = 0;
    int job2_subtask_on = 0;
    int deleted_pages_task = 0;
    bool skip_download_list = false;   // the option block's, for the parameter file
    int file_name_index_len = 0;       // job 1: 1 when the index is one file
    int volume_shift_count = 0;        // per-volume first-page shifts found in the shift text
    Preprocessing preprocessing = Preprocessing::from_markers;

    // Texts blanked at start-up for the later stages.
    std::string deleted_pages_text;
    std::string not_numbered_pages_text;
};

FrameState& state();  // the values of this run
void reset_state();   // back to program-start values (tests)

}  // namespace quillary::frame
