#pragma once
// The settings job 1's templates are made from, and the rooms of the
// template lines that hold paths.

#include <array>
#include <cstddef>
#include <string>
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

}  // namespace quillary::templates
