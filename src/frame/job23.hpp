#pragma once
// Jobs 2 and 3, building a book's interface: "Создание Interface из текущих
// данных" takes the book that Path_to_param.dat records, "Создание Interface
// из архивных данных" takes the parameter file and the texts from Open-file
// prompts. Both run one road after their dialog and protocol heading:
//   set-up       the parameter file is found and read, dialog 109's
//                preprocessing choice is applied, the web-stage question,
//                the page-set folders, the parameter echo;
//   generation   the contents page (twice when it names sections), the
//                section pages, the subject index, the pages of linked
//                texts, the warnings, the spacing pass;
//   closing      the outline is closed (and turned into bookmarks.txt for a
//                PDF book), page files may be renamed, the bracket balance is
//                checked, the outline is embedded or the user told how, and
//                the reading page opens.
//
// The job's working names live in interface_build(); the book's settings in
// params::book(), the generator's in html::state(), the dialogs' results in
// frame::state().

#include <string>
#include <string_view>
#include <vector>

namespace quillary::frame {

// Working values of one interface build.
struct InterfaceBuild {
    std::string param_path;     // the parameter file, without quotes
    std::string books_folder;   // the folder that holds the book file and the interface folder
    std::string book_name;      // file_name_book_djvu= (volume 1's file for a book of volumes)
    std::string book_stem;      // the book name without the document's extension
    std::string index_name;     // file_name_index= ("" when the file names no index file)
    std::string contents_text;  // path of the contents text
    std::string contents_page;  // the contents page's name
    std::string index_page;     // the page of a one-file subject index
    std::string reading_page;   // the frameset page that opens at the end
};

InterfaceBuild& interface_build();  // the values of this run
void reset_interface_build();       // back to program-start values (tests)

// The whole road of jobs 2 and 3 (option_block.job tells them apart).
void interface_job();

// ---- the stages -----------------------------------------------------------
// From the part heading to the parameter echo.
void interface_setup();
// Dialog 109's preprocessing choice over the parameter file's markers.
void apply_preprocessing_choice();
// The web-stage question of a book placed on a web site.
void ask_web_stage();
// The table of generation parameters.
void print_parameter_echo();
// The pages, in their order, up to the link-count page.
void generate_interface_pages();
// The outline's end, renaming, embedding, and the closing protocol.
void close_interface_run();

// The folders of an indirect DjVu book's page files, in the current
// (interface) folder, for every volume: html::state().volume_folders.
void set_page_set_folders();

// ---- page-file renaming -----------------------------------------------------

// One page file and the name it gets.
struct PageRename {
    std::string from;
    std::string to;
};
struct RenamePlan {
    std::vector<PageRename> renames;      // in page order
    std::vector<std::string> unnumbered;  // page files without a number in their names
    bool too_many = false;                // more than 9999 page files
};

// The page files among `names` (own file names of one folder): those ending
// in `extension` (".djvu", ".pdf"; any case), except the index file
// "directory.djvu" and names holding "txt". They are numbered in the order
// of the last number in their names (p1, p2, p10 give 0001, 0002, 0003;
// equal numbers by name); files without a number are listed apart.
RenamePlan plan_page_renames(const std::vector<std::string>& names, std::string_view extension);

// Gives the page files of one folder their four-digit names: the user picks
// any file of the folder, sees the table of renamings and confirms it; no
// file is renamed onto an existing one, and every failure is reported. The
// current folder is left as it was.
void RENAME_DOC();

}  // namespace quillary::frame
