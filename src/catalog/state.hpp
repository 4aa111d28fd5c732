#pragma once
// The catalog area's values: the record through which a caller tells the
// title part reader which line of which contents text it hands over, and
// what the reader keeps from one line to the next.

#include <array>
#include <string>

namespace quillary::catalog {

// Written by the caller (contents_file, and line_count = 0 before a new
// text) and by the reader (line_count + 1 on every call).
struct AutorTitleLine {
    int line_count = 0;         // lines of the current text handed over so far
    std::string contents_file;  // the text's path, shown in the reader's messages
};

// The title part read so far; cleared when a text's first line arrives.
// Line numbers count from 1; 0 means "not seen" or "not set".
struct TitleReader {
    // Slot n holds the text of title line n. The heading stands on line 12 at
    // the latest, so lines 1 to 11 are the only ones stored.
    std::array<std::string, 13> title_lines{};
    bool heading_seen = false;
    int title_start = 0;      // first line holding "<h4>"
    int authors_start = 0;    // last line holding "<h5>"
    int publisher_start = 0;  // last line holding "<h6>"
    int authors_close = 0;    // last line holding "</h5>"
    int title_end = 0;
    int authors_end = 0;
    int publisher_end = 0;
    int last_title_line = 0;  // the line before the heading
};

// The scope of a simple catalog, filled by the catalog job and read by the
// catalog chooser of the classifications.
struct CatalogPart {
    int flag = 0;      // 1: the catalog covers a part of the library
    std::string name;  // the part's name (from its folder-list file)
};

struct CatalogState {
    AutorTitleLine autor_title_line;
    TitleReader title_reader;
    CatalogPart catalog_part;

    // ---- publishing the catalog (catalog_publish.hpp) ----
    // Set by LIBRATY_CATALOG at the job's start, read by the copies and the
    // closing steps.
    std::string help_catalog_djvu_path;  // <data>/Quillary Help/Catalog_Library.djvu (the template)
    std::string help_catalog_pdf_path;   // <data>/Quillary Help/Catalog_Library.pdf
    std::string quick_reference_source;  // <data>/Quick_Reference, copied into the library
    std::string catalog_embed_program;   // the DjVu embedding companion, for WinDjView.sh
    std::string catalog_jpdf_path;       // the PDF one, for jpdf.sh
    // Set by the first link row FORM_SEARCH_BOOK writes in the run.
    bool link_row_started = false;
};

CatalogState& state();
void reset_state();  // back to program-start values (tests)

}  // namespace quillary::catalog
