#pragma once
// Publishing the library catalog (job 6): the catalog laid out as one more
// book of the library (its documents, the folders Catalog_Library and
// Catalog_Library_p with their parameter files, contents files and embedding
// scripts).
//
// FORMING_LIBRARY_CATALOG calls them, with the search page (search_page.hpp)
// and the closing steps (catalog_closing.hpp), in this order:
//   catalog_date_line = DATE_XO(); LIBRATY_CATALOG();   at its start
//   check_catalog_folders(); check_program_folder();     once the library folder is chosen, before
//                                     anything is written: a folder the job cannot write ends the run
//   place_reader_aids();              once the library folder (and a simple catalog's scope) is chosen:
//                                     the catalog documents, Quick_Reference and the icons
//   search_page_head(page);           right after opening the search page
//   FORM_SEARCH_BOOK(text, link, page)  per book line, keyword line, branch entry, branch keyword line
//   search_page_tail(page);           before closing the page
//   catalog_closing_steps(contents);  once the page is closed and the contents text is complete
//   search_document_step();           opens the page in the word processor (WIND_7_OR_10_XP)
//   result_protocol(); classification_offers(); final_instructions();
//
// They read the job's values from catalog::state() (the kind, keyword mode,
// scope, library folder and names the job sets) and keep their own in the
// block "publishing the catalog" of CatalogState. The current folder is the
// library folder from the choice of the library to the end of the job.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_writes.hpp"
namespace quillary::catalog {

// ---- the job's start ----------------------------------------------------------

// The catalog's creation line, 36 characters: "<h6>    Создано:      ", today's
// date as dd-Mmm-yy from the platform clock (SOURCE_DATE_EPOCH when set) and
// "</h6>". The job keeps it as catalog_date_line and writes it in 41 columns.
std::string DATE_XO();

// Forms the paths of the catalog templates and of Quick_Reference in the
// program's data folder (share/quillary beside the executable's bin) and the
// two embedding companions from their tool records. program_dir keeps its value.
void LIBRATY_CATALOG();

// ---- copies into the library ----------------------------------------------------

// Right after the library folder is chosen (the current folder), before the
// job writes anything: a folder it will write into but cannot ends the run
// with the closed-folder message (status 1): the library folder, the folders
// Catalog_Library and Catalog_Library_p where they are, and a Quick_Reference
// the library has when a file of the help is to be copied into it.
void check_catalog_folders();

// Copies `source` to `target` only when nothing has the target's name; an
// existing file or folder is never replaced. A folder is copied with its
// content. A failed copy prints the source, the target and the reason in
// Russian, pauses with `banner` and ends the run (status 1): the catalog's
// links would lead nowhere.
void copy_when_missing(std::string_view source, std::string_view target, std::string_view banner);

// Catalog_Library.djvu and Catalog_Library.pdf from the templates, each only
// when missing in the current folder; an empty line after them for every kind
// but branch.
void place_catalog_documents();

// The catalog documents, then what the catalog's links lead to: the folder
// Quick_Reference with the help page (every kind but branch; a Quick_Reference
// the library has gets the files of the help it lacks) and the icons djvu.jpg
// and pdf.jpg, each copied only when missing. First every name is checked: one
// held by something of another kind (a file where the folder goes, a folder
// or a link to nothing where a file goes) is named in Russian, and the run
// ends (status 1) before anything is copied.
void place_reader_aids();

// ---- the catalog as a book ----------------------------------------------------------

// The contents file's name in Catalog_Library_p: catalog_contents_name_p, with
// "empty_base_" in front for an empty catalog, or "<part>_" for a part.
std::string pdf_contents_name();

// The closing steps: the folders Catalog_Library and Catalog_Library_p; into
// each, written straight with the safe replace, its embedding script
// (WinDjView.sh / jpdf.sh), its parameter file and `contents` (the whole
// contents text, records ended by "\n") under its contents name. An earlier
// contents file with other content is kept as "<name>.old" (first free .old,
// .old2...). Nothing is written to or deleted from the library folder itself.
// A file that cannot be written ends the run (FileError naming it); the
// banners "Каталог сформироваа" and "Созданы папки" follow only when every
// file is in place.
void catalog_closing_steps(std::string_view contents);

// The lines of the two parameter files (without line ends), padded as job 3
// reads them.
std::vector<std::string> djvu_catalog_parameters();
std::vector<std::string> pdf_catalog_parameters();

}  // namespace quillary::catalog
