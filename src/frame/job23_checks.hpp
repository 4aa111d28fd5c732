#pragma once
// Jobs 2 and 3: the refusals made before the run's first write. Each ends
// the run (platform::Stop, status 1) with a message naming the file, the
// parameter file's line where there is one, and what to do; nothing of the
// user's is written by then. interface_setup calls them in this order, the
// settings of the parameter file taken between them:
//   check_parameter_file  the parameter file is this book's, names its book,
//                         and leaves no line that moves page numbers unused;
//   check_book_place      every volume named, the book files beside the
//                         interface folder, which is the one name_base= names;
//   check_named_texts     the texts the parameter file names (job 2: contents
//                         and index; job 3: the index its prompt must choose);
//   check_run_writes      the folders and texts the run writes, and the books
//                         an embedding reads.
// Job 3's prompts check each text chosen (check_chosen_text), then the
// contents (index_chosen_as_contents: asked again) and the index
// (refuse_contents_as_index, refuse_index_of_another_page) as the generation
// stage asks for them, and both texts for emptiness (refuse_empty_text).
// No text the run reads is saved as UTF-8 (text::refuse_utf8_text): the
// texts the parameter file names, the letter files of an index set and the
// texts they link ({==name==}) are checked by check_named_texts, job 3's
// contents and its links at its prompt (check_chosen_text,
// refuse_utf8_linked_texts), before anything is built from them; a section's
// text is said and asked again (utf8_text_said).

#include <string>
#include <string_view>

#include "params/parameters.hpp"

namespace quillary::frame {

// The parameter file as read: no UTF-8 text beyond ASCII, its name
// param_<name_base>.txt, a file_name_book_djvu= value, and no line of the
// page tables left unused or a page list that cannot be used as written
// (names.unused_page_lines: each named with what to write instead).
void check_parameter_file(const params::ParameterFileNames& names);
// Every volume has its file's name; a local book's files lie beside the
// interface folder (a book of page files: its page-set folders in it), and
// the parameter file lies in the folder name_base= names.
void check_book_place(const params::ParameterFileNames& names);
// The book and parameter files noted as no texts of the book; job 2's
// contents and index, and job 3's index named by file_name_index=, are there,
// texts, in the parameter file's folder and not empty; these texts, the
// letter files of an index set and the texts they all link are not saved as
// UTF-8.
void check_named_texts(const params::ParameterFileNames& names);
// The folders the run writes are open, the texts it rewrites may be
// rewritten, and a run that embeds finds every book file whole.
void check_run_writes();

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
