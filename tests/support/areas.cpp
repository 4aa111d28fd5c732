#include "support/areas.hpp"

#include <optional>

#include "catalog/state.hpp"
#include "classify/state.hpp"
#include "contents/state.hpp"
#include "editor/state.hpp"
#include "frame/job23.hpp"
#include "frame/state.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/file_writes.hpp"
#include "services/state.hpp"
#include "subject_index/state.hpp"
#include "text/state.hpp"
#include "text_jobs/state.hpp"
#include "tools/state.hpp"

namespace quillary::testing {

void reset_all_areas() {
    platform::clear_faults();
    platform::forget_swept_folders();
    platform::set_fixed_time(std::nullopt);
    platform::console_attribute(7);
    text::reset_state();
    services::reset_state();
    params::reset_book();
    text_jobs::reset_state();
    contents::reset_state();
    subject_index::reset_state();
    html::reset_state();
    tools::reset_state();
    editor::reset_state();
    catalog::reset_state();
    classify::reset_state();
    frame::reset_state();
    frame::reset_interface_build();
}

}  // namespace quillary::testing
