#pragma once
// Jobs 2 and 3: the texts of the book refused before they are read or
// rewritten, those the parameter file names and those chosen at job 3's
// prompts (the order of all the checks is job23_checks.hpp's).

#include <string>
#include <string_view>

#include "params/parameters.hpp"

namespace quillary::frame {

// The book and parameter files noted as no texts of the book; job 2's
// contents and index, and job 3's index named by file_name_index=, are there,
// texts, in the parameter file's folder and not empty; these texts, the
// letter files of an index set and the texts they all link are not saved as
// UTF-8.
void check_named_texts(const params::ParameterFileNames& names);

// A text of the book chosen in an Open-file prompt, before it is read or
// rewritten: a file that is no text or is saved as UTF-8
// (text::refuse_unless_text), or one outside the parameter file's folder,
// ends the run (Stop, status 1) with a message naming it (and both folders).
void check_chosen_text(const std::string& path, std::string_view what);
// The texts that a text of the book links ({==name==}, html::linked_texts),
// each to get a page of its own: one saved as UTF-8 ends the run (Stop,
// status 1), naming it and the text that links it.
void refuse_utf8_linked_texts(const std::string& text);
// A text chosen at a section's prompt (`what`), or a text it links, saved as UTF-8: said with the command
// that converts it, true: the prompt asks again, and nothing is built from it.
bool utf8_text_said(const std::string& path, std::string_view what);
// The contents chosen at job 3's prompt is the book's index, the text that
// file_name_index= names: read as the contents it would be rewritten as one
// and the index page overwritten by a contents page. Said with its path
// (nothing is written), true: the prompt asks again. (Job 2's path_cont=
// naming it is refused by check_named_texts.)
bool index_chosen_as_contents(const std::string& contents);
// The index text named or chosen is the contents text of the run: the run
// ends (status 1) before the index is read, saying so.
void refuse_contents_as_index(const std::string& index, const std::string& contents);
// The index text named or chosen would give a page of another name than the
// one the contents page links (file_name_index='s): the run ends (status 1)
// before the index is read, naming both pages. A missing index passes.
void refuse_index_of_another_page(const std::string& index);
// A contents or index text (`kind`) that is empty or holds nothing a reader
// sees (text::text_fill: blanks, tabs, line ends, no-break spaces) gives
// nothing to build: the run ends (Stop, status 1) saying so, before anything
// is made from it. A missing file passes.
void refuse_empty_text(const std::string& path, params::TextKind kind);

}  // namespace quillary::frame
