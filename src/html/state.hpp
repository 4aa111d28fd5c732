#pragma once
// The interface generator's shared values: what the main program sets and
// reads around the page generator's calls, the three files of interface
// building, and the generator's working storage that lasts for the run.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/file_writes.hpp"

namespace quillary::html {

// The structure levels open while an outline is written. Every list opened
// pushes the new outline depth, every list closed pops; the main program reads
// and changes `top` at the end of the run for its balance check.
struct BracketStack {
    static constexpr int kCapacity = 25;
    std::array<int, kCapacity> entries{};
    int top = 0;               // bracket_stack_top: entries in use
    int size = kCapacity;      // bracket_stack_size: capacity in force
};

// The text being read: its path and records.
struct TextBeingRead {
    std::string path;
    std::vector<std::string> records;
    bool is_open = false;
};

struct GeneratorState {
    // ---- set by the main program, read by the generator ----
    int generation_pass = 2;                 // 2 contents and section pages, 3 subject index
    int content_pass = 1;                    // 2 on the second pass over a contents with sections
    std::string html_file_prefix = "R_d_";   // "R_p_" for a PDF book
    // Interface folder of volume v at entry v - 1 (the current folder, "/",
    // html_file_prefix and name_base); entry 0 serves a book of one volume too.
    std::vector<std::string> volume_folders = std::vector<std::string>(20);
    std::vector<std::string> sub_text_lines = std::vector<std::string>(20);

    // ---- counted and filled by the generator, read by the main program ----
    int generated_file_count = 0;
    int url_count_total = 0;
    int url_count_file = 0;
    // Outline items that link a file or an address rather than a page (the
    // book lines of a library catalog, a line's "href='...'").
    int address_item_count = 0;
    int epilog_written = 0;
    int volume_tag_missing = 0;
    int hyperlink_paragraph_written = 0;
    std::vector<std::string> content_section_titles;  // entry i - 1: title, later page name, of section i
    std::vector<std::string> linked_file_names;   // names between "{==" and "==}"; the count is its size
    int text_line_count = 0;                      // lines read in the run, never reset

    // ---- the outline ----
    int outline_depth = 0;       // lists open in bookmarks.htm
    BracketStack bracket_stack;

    // ---- the three files of interface building ----
    TextBeingRead text;                 // the text being read
    platform::OutputFile page;          // the page being written; the main program closes it
    platform::OutputFile outline;       // bookmarks.htm, open from the first outline call to the end of the run
    platform::OutputFile volume_report; // Error_number_volume.txt, opened once and kept open
    // Pages given their final spacing as they were written (absolute paths),
    // which the spacing pass leaves alone.
    std::set<std::string> spaced_pages;

    // ---- values of the page being linked ----
    std::string file_page_text = "    ";  // file page of the reference linked last, four digits
    std::string current_volume_file;     // the file the page links point into

    // ---- working storage kept from call to call ----
    int generation_call_count = 0;
    bool on_mouse_over = false;          // "onMouseOver=" once call_page was 2
    bool volume_warning_shown = false;
    int volume_report_call = 0;          // call that last wrote a file header to the volume report
    char index_letter_current = ' ';     // subject-index letter of the last letter heading
    std::string index_letter_pair = " "; // and its case pair
    bool frames_written = false;         // frameset and start page written in this run
    std::string start_page_path;         // the start page written (full path) and its book file
    std::string start_page_book;
    int last_tag_volume = 0;             // volume of the rightmost tag of the last line
    int marked_line_number = 0;          // text_line_count at the last page marking
    int index_mark_count = 0;            // apostrophes put by the index page-number check
    // Outline state.
    bool outline_open = false;
    int index_heading_phase = 0;     // 1 once the Cyrillic letters of an index have begun
    bool index_heading_started = false;
    char index_letter = '?';         // letter of the per-letter file being converted
    // Where the generator is, for messages about the text.
    int current_record = 0;
};

GeneratorState& state();  // the values of this run
void reset_state();       // back to program-start values (tests); closes the open files

}  // namespace quillary::html
