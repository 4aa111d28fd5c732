#pragma once
// The catalog area's values: the record through which a caller tells the
// title part reader which line of which contents text it hands over, and
// what the reader keeps from one line to the next.

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// ---- the library catalog job (job 6) -------------------------------------
// Set once per run before the book loop and read until the job returns; the
// closing steps and the search page read them too. Texts are windows-1251.

// The catalog's own name; every file and folder of the catalog is named from it.
inline constexpr std::string_view catalog_name = "Catalog_Library";

// From the first character of the answer to the kind question.
enum class CatalogKind { simple, root, branch, unmarked };

struct CatalogJob {
    CatalogKind catalog_kind = CatalogKind::unmarked;
    int keyword_mode = 0;    // 1: every book entry gets its keyword lines
    int index_search = 0;    // 1: keywords are searched in the subject index too
    int catalog_empty = 0;   // 1: an empty base catalog, into which no book is entered
    std::string library_folder;          // the folder answered or the picked file's; current while the job writes
    std::string part_list_file;          // a part's folder list (full path); "" for the whole library

    // The catalog head's title part (contents lines 1 to 3).
    std::string catalog_title_line;      // "<h4>Название библиотеки</h4>" or "<h4>Catalog_Library</h4>"
    std::string catalog_compiler_line;   // "<h5>   составитель     </h5>" or "<h5>Каталог раздела </h5>"
    std::string catalog_date_line;       // DATE_XO's 36 characters: "<h6>    Создано:      dd-Mmm-yy</h6>"

    // The contents file: its name in Catalog_Library and the name its PDF copy
    // is read under (path_cont=); the closing steps prefix the latter for an
    // empty or a part catalog.
    std::string catalog_contents_name;    // "content_Catalog_Library[_keyword].txt"
    std::string catalog_contents_name_p;  // "content_Catalog_Library_p[_keyword].txt"
    // The search page: its stem, the page written in the library folder and the
    // document the user saves from it.
    std::string search_page_name;         // e.g. "Library_catalog._Search_for_books"
    std::string search_page_htm;          // search_page_name + ".htm"
    std::string search_page_doc;          // search_page_name + ".doc"

    // The contents file's records in the order written, "// @" last once the
    // catalog is complete. Nothing is written in the library folder: the
    // closing steps put these records into both catalog folders.
    std::vector<std::string> catalog_contents;
};

struct CatalogState {
    AutorTitleLine autor_title_line;
    TitleReader title_reader;
    CatalogJob catalog_job;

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
