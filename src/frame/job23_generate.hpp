#pragma once
// Jobs 2 and 3, the texts and generation: the contents (cleaned and edited),
// each section's text and the index chosen; then the contents page (twice
// when it names sections), the section pages, the subject index, the pages of
// linked texts, the warnings and the spacing pass.

#include "frame/job23.hpp"

namespace quillary::frame {

// The texts of the build, in the order the questions come: the contents
// (cleaned and edited), each section's text, the index. Nothing else is
// written before they are all chosen.
InterfaceTexts choose_interface_texts();
// The pages, in their order, up to the link-count page, from the texts chosen.
void generate_interface_pages(const InterfaceTexts& texts);

}  // namespace quillary::frame
