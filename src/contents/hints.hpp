#pragma once
// Missing-page hints and the rank warning: the pages just before the headings
// are proposed as pages the scan may lack (job 2's page-list task), and
// numbered sections without any chapter rank are reported.

#include "contents/run.hpp"

namespace quillary::contents {

// Notes the page of stored line k for the hints.
void collect_pages(StructureRun& run, int k);
// The hints and the warning, once the levels are assigned.
void close_page_hints(StructureRun& run);

}  // namespace quillary::contents
