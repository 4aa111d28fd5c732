#pragma once
// Job 1, "Подготовка данных": after dialog 101 and the protocol heading, the
// book file is chosen and its name checked, the book's interface folder is
// made beside it with the templates, the images folder, the embedding script
// and the bookshelf copy; Path_to_param.dat records the new parameter file
// for job 2; a DjVu book meant for a web page is split into page files with
// its download lists; the page texts are extracted when asked.
//
// The book choice leaves its values where the later steps and jobs read them:
// params::book() (name_base, document, volume_name_list, index_charset,
// spread, document_type, index_type, Locate_doc, Format_doc),
// tools::book_path() (an opening quote and the book file's path, of volume 1)
// and html::state().html_file_prefix.

#include <string>
#include <string_view>

#include "templates/settings.hpp"

namespace quillary::frame {

// The whole job, from the heading to the closing pause. Returns when the job
// is done (the run then ends with exit status 0); stops through
// platform::Stop where a step ends the run.
void job1_flow();

// ---- values of the job -------------------------------------------------------

// What SHABLON is given, from the dialog and the book choice.
templates::TemplateSettings template_settings();

// The page-file folder suffix of volume i of a web-page book: the digit for
// volumes 1 to 8, a blank and "9" for volume 9, two digits from 10 on.
std::string volume_folder_suffix(int volume);
// The folder of a DjVu book's page files inside its interface folder:
// "d_<root>" for a book of one volume (volume 0), "d_<root>_<suffix>" for
// volume n of a book of volumes (the prefix follows html_file_prefix).
std::string page_set_folder(std::string_view interface_folder, int volume);

}  // namespace quillary::frame
