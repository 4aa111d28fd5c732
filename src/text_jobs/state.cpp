#include "text_jobs/state.hpp"

namespace quillary::text_jobs {

namespace {
TextJobsState g_state;
}  // namespace

TextJobsState& state() { return g_state; }
void reset_state() { g_state = TextJobsState{}; }

}  // namespace quillary::text_jobs
