#pragma once
// Job 6, the library catalog. FORMING_LIBRARY_CATALOG asks the kind of
// catalog (simple, root, branch), the keyword mode and, for a simple catalog,
// its scope; the user picks any file of the library folder. Every book folder
// of the folder list becomes one entry of the catalog contents file and one
// row of the search page; a root catalog adds one entry per branch folder.
// The closing steps (catalog_publish.hpp) then lay the catalog out as a book:
// Catalog_Library/ and Catalog_Library_p/ with their parameter files.
//
// The values of a run are state().catalog_job (state.hpp). The contents
// file's records collect in catalog_job.catalog_contents:
//     write_catalog_head();          // lines 1-9 (7 for a branch catalog)
//     catalog_book_entries(run);     // one entry per book folder (catalog_entries.hpp)
//     catalog_branch_entries(run);   // root only
//     end_catalog_contents();        // "// @"

#include <string>
#include <string_view>
#include <vector>

#include "catalog/state.hpp"
#include "platform/file_writes.hpp"

namespace quillary::catalog {

// The whole job; returns when the run is to end (status 0). Stops with
// status 0 on "n" to the part-list check and on a second Cancel of a file
// choice; with status 1 when a branch keyword file is missing.
void FORMING_LIBRARY_CATALOG();

// ---- kinds, names and scope ------------------------------------------------

// The kind from the answer's first character: "s"/"S" simple, "r"/"R" root,
// "b"/"B" branch, anything else (an empty answer too) unmarked.
CatalogKind catalog_kind_of(std::string_view answer);

// catalog_title_line and catalog_compiler_line by catalog_kind.
void set_catalog_title_lines();
// catalog_contents_name and catalog_contents_name_p by keyword_mode.
void set_contents_names();
// search_page_name, search_page_htm and search_page_doc by kind and scope.
void set_search_page_names();

// The scope question of a simple catalog: sets catalog_part, catalog_empty
// and, for a part, part_list_file (an existing file; asked again otherwise).
// Ends the run (status 0) on "n" to the list-file check.
void OPEN_ALL_OR_PART_LYBRARY();

// A part's name from its list file's path: the file's own name up to its first
// ".txt" in any case, the whole name when it has none; `refused` for a file
// named ".txt" alone (a part needs a name).
struct PartName {
    std::string name;
    bool refused = false;
};
PartName part_name_of(std::string_view list_path);

// Whether the book loop passes a folder-list record over: it holds
// "Quick_Reference" or "Catalog_Library", begins with "@", or is blank.
bool skipped_record(std::string_view record);

// ---- the contents file -----------------------------------------------------

// Starts catalog_contents with the head: title, compiler and creation lines,
// "*", the call lines, "*", the contents heading.
void write_catalog_head();
// The search call line of the head, by kind and scope.
std::string search_call_line();
// Appends the end mark "// @".
void end_catalog_contents();

}  // namespace quillary::catalog
