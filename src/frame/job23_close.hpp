#pragma once
// Jobs 2 and 3, last stage: the outline's end and the bracket balance while
// the build is staged; then the build put in place, the page-file renaming of
// a local page-set book, the embedding (or how to do it), and the closing
// protocol with the reading page.

#include "frame/job23.hpp"

namespace quillary::platform {
class StagedWrites;
}

namespace quillary::frame {

// The build's last writes and questions, still staged: a run whose texts gave
// not one link ends first (Stop, status 1; nothing of it is put in place);
// else the outline is closed (bookmarks.txt for a PDF book) and, before an
// embedding, the bracket balance checked.
void finish_interface_build(const InterfaceTexts& texts);
// The whole build renamed over the interface's files (all or none).
void put_interface_in_place(platform::StagedWrites& stage);
// The page-file renaming, the embedding, and the closing protocol.
void close_interface_run();

}  // namespace quillary::frame
