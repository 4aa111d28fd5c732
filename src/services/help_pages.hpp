#pragma once
// The help pages the program opens, and the folder it ships them in.
//
// Every page a dialog button, a job or a prompt opens is named here once;
// callers open it with OPEN_HELP(help_page(HelpPage::...)), which is here too. The pages lie
// in "Quillary Help" of the program's data folder, share/quillary beside
// the bin folder of the quillary executable (build tree and install alike).

#include <array>
#include <string>
#include <string_view>

namespace quillary::services {

enum class HelpPage {
    contents,             // the contents page linking all the others
    description,          // what Quillary does; the help record names it
    beginners,            // the beginner's guide (1050)
    functions,            // the function menu (1043)
    job1,                 // menu job 1: data preparation
    job2,                 // menu job 2: interface from current data
    job3,                 // menu job 3: interface from archived data
    job4,                 // menu job 4: address replacement
    job5,                 // menu job 5: volume numbers (the menu's button)
    job5_volume_number,   // menu job 5: its dialog 119
    job8_outline,         // menu job 8: contents text from bookmarks
    job6_catalog,         // menu job 6: library catalog
    job7_topics,          // menu job 7: topic classification of a catalog
    job9_years,           // menu job 9: year classification of a catalog
    job10_book_list,      // menu job 10: list of books
    preparation,          // dialog 101
    contents_file,        // contents options
    language,             // book language
    text_options,         // text options of dialog 101
    volumes_web,          // volumes and web publishing
    shift,                // page shift
    shift_table,          // shift ranges
    max_page,             // highest page number
    bookshelf,            // the bookshelf copy
    not_numbered_pages,   // unnumbered pages
    missing_pages,        // missing pages
    embed,                // embedding the outline
    archive_panel,        // dialog 111
    replace_address,      // dialog 118
    error_structure,      // jobs 2 and 3: unbalanced structure brackets
    count
};

// File names of the pages, by HelpPage.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(HelpPage::count)> kHelpPageFiles = {
    "Quillary_Help.htm",
    "Description Quillary.htm",
    "help_for_beginners.htm",
    "Function.htm",
    "prepare_inf_1.htm",
    "create_curr_2.htm",
    "create_archiv_3.htm",
    "setting_addr_4.htm",
    "insert_vol_5.htm",
    "insert_numser_volume.htm",
    "extract_mark_6.htm",
    "create_cat_7.htm",
    "class_cat_8.htm",
    "year_cat_9.htm",
    "list_books.htm",
    "preparation.htm",
    "Content_b.htm",
    "Lang.htm",
    "Text.htm",
    "Vol_web.htm",
    "Shift.htm",
    "Sh.htm",
    "smaxnpg.htm",
    "bookshelf_Sub.htm",
    "not_numbered_pages.htm",
    "missing_pages.htm",
    "Embed.htm",
    "archive_panel.htm",
    "replace_adr.htm",
    "error_structure.htm",
};

constexpr std::string_view help_page(HelpPage page) { return kHelpPageFiles[static_cast<std::size_t>(page)]; }

// The help folder's name inside the data folder.
inline constexpr std::string_view kHelpFolder = "Quillary Help";

// The help folder inside the program's data folder (platform::program_data_dir:
// share/quillary beside the executable's bin folder, found through
// /proc/self/exe), and the page the help record names there.
std::string shipped_help_dir();
std::string shipped_help_record_page();

// Opens the help page `page` of the help folder (the folder of the help
// record's file, which is the shipped "Quillary Help" unless the user chose
// another) in the browser of its record, which runs on its own: the run goes
// on at once. The names the program opens are those above. A browser that
// cannot be started gives no message.
void OPEN_HELP(std::string_view page);

}  // namespace quillary::services
