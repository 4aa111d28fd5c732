#pragma once
// Jobs 2 and 3, generation: the contents page (twice when it names sections),
// the section pages, the subject index, the pages of linked texts, the
// warnings and the spacing pass.

namespace quillary::frame {

// The texts of the build, in the order the questions come: the contents
// (cleaned and edited), each section's text, the index. Nothing else is
// written before they are all chosen.
void choose_interface_texts();
// The pages, in their order, up to the link-count page.
void generate_interface_pages();

}  // namespace quillary::frame
