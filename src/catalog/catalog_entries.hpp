#pragma once
// The catalog's entries (job 6): the book loop, one entry of the catalog
// contents and one row of the search page per book folder of the folder list,
// and a root catalog's entries of its branch folders. FORMING_LIBRARY_CATALOG
// calls them after write_catalog_head() and before end_catalog_contents().

#include "platform/file_writes.hpp"

namespace quillary::catalog {

// The files of the run that the entries go into besides catalog_contents.
struct CatalogRun {
    platform::OutputFile& search_page;   // the search page, its head written
    platform::OutputFile& processed;     // Processed_folder.txt
};

// The book loop: every record of the folder list (part_list_file, or
// Folder_Library.txt of the library folder) in order. For each book folder F
// it reads F/param_F.txt and the title part of F/content_F.txt, writes the
// book line (and in keyword mode its keyword lines) and the search row.
// Missing or damaged files are reported and the folder is passed over.
void catalog_book_entries(CatalogRun& run);

// A root catalog's branch entries: asks the list of branch folders (asked
// again while it is empty, holds a blank or an empty name) and writes one
// entry per name from the last to the first; in keyword mode each entry is
// followed by the lines of <branch>_keywords_without_duplicate_file.txt.
void catalog_branch_entries(CatalogRun& run);

}  // namespace quillary::catalog
