#pragma once
// Jobs 2 and 3, last stage: the outline's end, the page-file renaming of a
// local page-set book, the bracket balance, the embedding (or how to do it),
// and the closing protocol with the reading page.

namespace quillary::frame {

// The outline's end, renaming, embedding, and the closing protocol. A run
// whose texts gave not one link ends first (Stop, status 1): its outline is
// not written and nothing is embedded, so the last sound run's stay.
void close_interface_run();

}  // namespace quillary::frame
