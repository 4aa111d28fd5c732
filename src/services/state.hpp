#pragma once
// The values the services, the dialogs and the jobs share for the run: the
// dialogs' results (option_block, the address-replacement record and the
// outline composition), the tool paths and the folders of the run.

#include <array>
#include <string>

namespace quillary::services {

// What the dialogs collect. The check-box logicals keep the polarity their
// callbacks give them: most are false while the box is checked (see
// UPDATEVALUE).
struct OptionBlock {
    int job = 0;                    // the chosen function, 1 to 10
    int djvu_page_size = 0;         // 1 page, 2 spread; 0 not chosen
    int index_language = 0;         // 1 English, 2 Russian, 3 both; 0 not chosen
    int extract_text = 0;           // 1: copy the page texts out of the DjVu book
    int embed_request = 0;          // 1: embed the outline at the end of the run
    bool print_parameter_list = false;  // true while checked
    bool extract_text_box = false;      // false while checked
    bool embed_now_box = false;         // false while checked
    bool create_bookmarks_box = false;
    bool multi_volume_box = false;
    bool web_page_box = false;          // true while checked
    bool catalog_book_box = false;      // false while checked
    bool Write_downlist = false;        // false while checked
    bool odd_even_box = false;          // false while checked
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
    // Dialog 109's preprocessing boxes (false while checked).
    bool block_preprocessing_box = false;
    bool repeat_preprocessing_box = false;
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
