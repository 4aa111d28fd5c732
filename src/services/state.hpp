#pragma once
// The values the services, the dialogs and the jobs share for the run: the
// dialogs' results (option_block, the address-replacement record and the
// outline composition), the tool paths and the folders of the run.

#include <array>
#include <string>

namespace quillary::services {

// What the dialogs collect. A check-box logical is named for what it means
// when true: the skip_/no_/not_ ones are true while their box is unchecked
// (their callbacks keep them opposite to the box), the others while checked.
struct OptionBlock {
    int job = 0;                    // the chosen function, 1 to 10
    int djvu_page_size = 0;         // 1 page, 2 spread; 0 not chosen
    int index_language = 0;         // 1 English, 2 Russian, 3 both; 0 not chosen
    int extract_text = 0;           // 1: copy the page texts out of the DjVu book
    int embed_request = 0;          // 1: embed the outline at the end of the run
    bool print_parameter_list = false;  // 1083: append the parameter reference table
    bool skip_text_extraction = false;  // 1004 "извлечь из DJVU" unchecked: no page texts copied
    bool skip_embedding = false;        // 1036 / 1037 unchecked: no embedding requested
    bool create_bookmarks = false;      // 1027: the outline and the interface
    bool multi_volume = false;          // 1019: a book of volumes
    bool web_page = false;              // 1029: the book is placed on a web page
    bool no_catalog_link = false;       // 1081 "Книга из каталога" unchecked: no Link_to_Catalog line
    bool skip_download_list = false;    // 1051 unchecked: no download lists of the page files
    bool no_odd_even_order = false;     // 1080 "нечет - чет" unchecked: no odd-even page pairs (two_page)
    int max_page_number = 0;
    int title_page = 0;
    int contents_first_page = 0;
    int contents_last_page = 0;
    int index_first_page = 0;
    int index_last_page = 0;
    int volume_count = 0;
    int first_page_shift = 0;
    // Texts of the edit fields, cut to their fields' widths (5 or 1000).
    std::string title_page_text;
    std::string contents_first_text;
    std::string contents_last_text;
    std::string index_first_text;
    std::string index_last_text;
    std::string volume_count_text;
    std::string catalog_file_text;
    std::string first_page_shift_text;
    std::string max_page_number_text;
    std::string bookshelf_path_text;
    // Dialog 109's preprocessing boxes.
    bool preprocessing_not_blocked = false;   // 1093 "Блокировать" unchecked
    bool preprocessing_not_repeated = false;  // 1099 "Повторить" unchecked
};

// Dialog 118's record, read by the address-replacement job.
struct ReplaceAddressing {
    int pages_in_book = 0;
    int section_count = 0;
    std::string table_file_name;           // used whole
    std::string section_first_pages_text;  // used whole
    std::string pages_in_book_text;        // as typed (the field holds 5)
    std::string section_count_text;        // as typed (the field holds 5)
    std::string page_separator;            // 1
    bool from_file = false;
    bool one_file = false;
    bool in_words = false;
};

// The tool paths in their stored forms (a quoted path, with the record's
// leading blank when read back from a record). program_path() gives the
// path to run. An empty text: the tool is not known in this run.
struct ToolPaths {
    std::string djvused_path;
    std::string djvmcvt_path;
    std::string embedbookmarks_path;
    std::string jpdfbookmarks_path;
    std::string help_path;
    std::string browser_path;
    std::string ex_path;
    std::string ed_path;
    std::string param_path;  // the book's parameter file, opening quote and path
};

struct ServicesState {
    OptionBlock option_block;
    ReplaceAddressing replace_addressing;
    ToolPaths tools;
    // The outline's composition as dialog 101 chose it (1 contents, 2 contents
    // + index file, 3 + letter set; 0 not chosen), read by the generator.
    int bookmark_composition = 0;

    std::string program_dir;   // folder of the tool records and the run counter
    // Folder of Path_to_param.dat when not program_dir: job 3 keeps it above
    // the book folder. Tool records never move with it.
    std::string param_record_dir;
    std::string root_dir;      // folder the run started in (browser, extractor, editor records; E-BOOKS)
};

ServicesState& state();  // the values of this run
void reset_state();      // back to program-start values (tests)

}  // namespace quillary::services
