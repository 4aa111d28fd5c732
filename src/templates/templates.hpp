#pragma once
// Data preparation templates: the files job 1 writes into a new book's
// interface folder. SHABLON creates the folder beside the book and writes
// the parameter file param_<root>.txt (key lines of the chosen variant, then
// the commented reference table when asked), the contents template
// content_<root>.txt, and the index template index_<root>.txt or one small
// index file per letter.
//
// The writers below return the file's records exactly as they are written:
// every record begins with its own leading blank (two parameter lines have a
// fixed layout of their own), and an empty line is one blank. Texts are
// windows-1251.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::templates {

inline constexpr int kMaxVolumes = 20;
// Room of the path_cont= / path_index= line and of the volume_name_list= line.
inline constexpr std::size_t kPathLineRoom = 255;
inline constexpr std::size_t kVolumeListRoom = 5000;

// What the templates are made from: the choices of the data-preparation
// dialog and the chosen book file. no_catalog_link and skip_download_list
// are true while their boxes are unchecked.
struct TemplateSettings {
    int bookmark_composition = 2;          // 1 contents, 2 contents + index file, 3 + letter set
    std::string index_charset = "rus";     // "eng", "rus" or "all"
    int document_type = 2;                 // 1, 2, 3; 4 multi-volume with a letter set
    int volumes = 0;                       // 0: one file; else 1..20
    std::vector<std::string> volume_name_list;  // file names without folder; entry 0 is volume 1 (or the book)
    std::string document = ".djvu";        // the book file's extension with its dot, as chosen
    std::string book_folder;               // folder of the book file (of volume 1), without a closing "/"
    int bookmarks = 1;
    bool no_catalog_link = true;           // "Книга из каталога djvu(pdf)" unchecked: no Link_to_Catalog line
    std::string catalog_file_text;         // the catalog file named in the dialog
    int max_page_number = 0;
    std::string first_page_shift_text;     // one-volume shift (its first 5 characters are used)
    std::array<std::string, kMaxVolumes> volume_shift_list{};  // per-volume shift texts, "0" by default
    std::string Locate_doc = "local  ";    // "local  " or "remoute"
    bool skip_download_list = true;        // "Список файлов для загрузки" unchecked: no Write_downlist line
    std::string Format_doc = "bundled ";   // "bundled " or "indirect"
    int spread = 0;
    int two_page = 0;
    bool print_parameter_list = true;      // true: append the reference table
};

// ---- the book folder and template set --------------------------------------

// Creates the folder book_folder/<root> (an existing one is used as it is) and
// writes the variant's files into it, replacing files of the same names.
// Lines that would not fit their room (a path_cont= or path_index= line over
// 255 characters, a volume list over 5000) are refused before anything is
// made: the messages, a pause, and the run stops (exit status 1). A file that
// cannot be written throws platform::FileError naming it.
void SHABLON(std::string_view root, const TemplateSettings& settings);

// The lines that would not fit their room, as the messages name them; empty
// when everything fits.
std::vector<std::string> template_fit_problems(std::string_view root, const TemplateSettings& settings);

// ---- parameter file template lines ---------------------------------------

// The key lines of param_<root>.txt for the variant the settings choose.
std::vector<std::string> parameter_template(std::string_view root, const TemplateSettings& settings);
// "path_cont=" + book folder + "/" + root + "/content_" + root + ".txt".
std::string PATH_CONT(std::string_view root, std::string_view book_folder);
// The same with "index_".
std::string PATH_INDEX(std::string_view root, std::string_view book_folder);
// "volume_name_list=" and the volume file names joined by ",".
std::string volume_name_list_line(const TemplateSettings& settings);
// Shows the volume_name_list= line on the console between two empty lines
// and returns it.
std::string PRINT_LIST_VOLUME_NAME(const TemplateSettings& settings);

// ---- parameter reference table ---------------------------------------------

// The 235 records of the commented reference table.
std::vector<std::string> COMMENT();

// ---- contents templates ----------------------------------------------------

std::vector<std::string> CONTENT_ENG();          // frame with the English heading (11 records)
std::vector<std::string> CONTENT_RUSS();         // frame with the Russian heading (11 records)
std::vector<std::string> CONTENT_FILE_SAMPLE();  // the sample contents (64 records)

// ---- sample index files ----------------------------------------------------

std::vector<std::string> INDEX_ENG();  // 70 records
std::vector<std::string> INDEX_RUS();  // 73 records
std::vector<std::string> INDEX_ALL();  // 129 records

// One per-letter index file: its name (prefix + "Index" + "_e"/"_r" + ".txt")
// and its one record.
struct LetterFile {
    std::string name;
    std::string record;
};
std::vector<LetterFile> latin_letter_files();    // 26, in the order they are written
std::vector<LetterFile> cyrillic_letter_files(); // 28, in the order they are written

}  // namespace quillary::templates
