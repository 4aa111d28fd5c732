#pragma once
// Jobs 2 and 3, building a book's interface: "Создание Interface из текущих
// данных" takes the book that Path_to_param.dat records, "Создание Interface
// из архивных данных" takes the parameter file and the texts from Open-file
// prompts. Both run one road after their dialog and protocol heading:
//   set-up       the parameter file is found and read, dialog 109's
//                preprocessing choice is applied, the web-stage question,
//                the page-set folders, the pages of the book files the
//                links open (counted once, for the page mapping), the
//                parameter echo;
//   the texts    the contents (and its editing), each section's text and
//                the index are chosen (InterfaceTexts); nothing is written
//                before they all are but the record of the parameter file and
//                the edited contents;
//   generation   the letter set repaired, the contents page (twice when it names sections), the
//                section pages, the subject index, the pages of linked
//                texts, the warnings, the spacing pass;
//   closing      a run whose texts link no page ends (status 1, its outline
//                not written); else the outline is closed (and turned into
//                bookmarks.txt for a PDF book), page files may be renamed,
//                the bracket balance is checked; only then is the build put
//                in place, page files may be renamed, the outline is embedded
//                or the user told how, and the reading page opens.
// From the texts to the bracket balance every file the run writes below the
// books folder is staged (platform/staging.hpp): a run that ends before the
// build is put in place (a stop at any question or pause, a Cancel, a full
// disk, a signal) leaves the folder as it was, says that the interface was
// not built, and ends with a status other than 0.
//
// The stages are job23_setup.hpp, job23_generate.hpp and job23_close.hpp;
// the refusals before the first write are job23_checks.hpp's.
// The job's working names live in interface_build(); the book's settings in
// params::book(), the generator's in html::state(), the dialogs' results in
// frame::state().

#include <string>
#include <vector>

namespace quillary::frame {

// Working values of one interface build.
struct InterfaceBuild {
    std::string param_path;     // the parameter file, without quotes
    std::string books_folder;   // the folder that holds the book file and the interface folder
    std::string book_name;      // file_name_book_djvu= (volume 1's file for a book of volumes)
    std::string book_stem;      // the book name without the document's extension
    std::string index_name;     // file_name_index= ("" when the file names no index file)
    std::string contents_page;  // the contents page's name
    std::string index_page;     // the page of a one-file subject index
    std::string reading_page;   // the frameset page that opens at the end
};

// What the first stage hands to the writing stage: the texts of the build,
// chosen (and the contents edited) before the first page is written.
struct InterfaceTexts {
    std::string contents_text;               // path of the contents text
    std::string contents_page;               // the contents page's name
    std::vector<std::string> section_texts;  // the text chosen for each section, in order
    std::string index_text;                  // path of the one-file subject index ("" for none, or a letter set)
};

InterfaceBuild& interface_build();  // the values of this run
void reset_interface_build();       // back to program-start values (tests)

// The whole road of jobs 2 and 3 (option_block.job tells them apart).
void interface_job();

}  // namespace quillary::frame
