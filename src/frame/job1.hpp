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
#include <vector>

#include "templates/settings.hpp"

namespace quillary::frame {

// The whole job, from the heading to the closing pause. Returns when the job
// is done (the run then ends with exit status 0); stops through
// platform::Stop where a step ends the run.
void job1_flow();

// ---- book file choice ------------------------------------------------------

// Turns dialog 101's choices into book parameter values, makes the DjVu
// embedding companion known, and asks for the book file (or the file of every
// volume), checking each name with VERIFY_NAME. Cancel asks again; a second
// Cancel in a row ends the run (exit status 0).
void BEGIN_PROMT();

// Checks a chosen book or volume file (its full path, windows-1251). 0: the
// name is accepted. 1: the name was faulty and a rename was tried (reported
// as done or as failed); the caller asks for the file again. A path of 255
// characters or more, or the answer "s", ends the run.
int VERIFY_NAME(std::string_view path);

// The illegal characters of book file names, in the order they are listed.
inline constexpr std::string_view kIllegalNameCharacters = "&=, :*+'\x96";

// One illegal character found: its index in the table (1-based) and its
// position in the file name (1-based).
struct NameError {
    int character;
    int position;
};
// The illegal characters of a file name, by table order, then position.
std::vector<NameError> illegal_characters(std::string_view file_name);

// An opening quote, the book's folder with its closing "/", and volume i's
// file name (1 to 20).
std::string PATH_VOL(int volume);

// ---- values of the job -------------------------------------------------------

// True for a file extension ".pdf" in any case; the PDF branch of job 1
// follows it throughout.
bool is_pdf_document(std::string_view document);
bool is_djvu_document(std::string_view document);

// The book file's path (of volume 1) without quotes.
std::string book_file_path();
// The folder of the book file.
std::string book_folder();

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
