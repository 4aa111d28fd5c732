#pragma once
// The classification area's shared values: the keyword lists, the current
// book's keyword lines, and what the keyword engine remembers for the run.

#include <set>
#include <string>
#include <vector>

#include "classify/keyword_lists.hpp"

namespace quillary::classify {

// Which of the library jobs were entered in this run; never cleared.
struct EntranceFlags {
    bool entrance_catalog = false;         // the catalog job (its closing offers start the two below)
    bool entrance_classification = false;  // job 7
    bool entrance_year = false;            // job 9
};

// The scope of a simple catalog: set by the catalog job, which runs the
// classifications at its end, and read by their catalog chooser.
struct CatalogPart {
    int flag = 0;      // 1: the catalog covers a part of the library
    std::string name;  // the part's name (from its folder-list file); the catalog job starts it as "Library"
};

struct ClassifyState {
    // ---- run-wide records of the catalog job and the two classifications ----
    EntranceFlags entrance_flags;
    int Entrance_of_the_prog = 0;     // who runs the catalog chooser: 1 job 7, 2 job 9
    int class_position = 0;           // last "class" in catalog_path's file name (1-based); 0 none
    std::string catalog_path;         // the catalog chosen last in this run
    int print_keyword_lists = 0;      // 0: keyword lines are left out of the class catalog
    // The chosen catalog's records, read once, and its pre-scan counts.
    std::vector<std::string> catalog_records;
    int qcat_cblk = 0;                // book and heading lines
    int keyword_line_count = 0;
    int other_line_count = 0;
    CatalogPart catalog_part;         // the scope of the catalog the catalog job made in this run


    // Keys with "^" alone whose diagnostic was shown: it is shown once per key and run.
    std::set<std::string> caret_keys_reported;
    KeywordTable keyword_table;  // the library's keyword lists (catalog job)
    KeywordHits keyword_hits;    // the current book's keyword lines
};

ClassifyState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

}  // namespace quillary::classify
