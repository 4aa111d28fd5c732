#pragma once
// Book parameters: the values of a book's parameter file "param_<root>.txt",
// its page tables, and the values the page mapping reads while the page
// generator converts a text. Everything lives in one struct, BookParameters,
// reached through book().
//
// Who sets what:
//  - the frame stores the generation defaults (store_generation_defaults) and
//    some job settings (Locate_doc, Format_doc, volumes, two_page ...);
//  - GET_PARAMETERS / GET_SHIFT read the parameter file over them;
//  - the page generator (html) keeps the line being converted, its volume and
//    its volume-tag segments, switches the volume tables (page_tables.hpp) and
//    hands them to NOMER_SHIFT;
//  - text commands change book_bias, absolute_page_number, spread, two_page,
//    valid_characters_on ... while texts are converted.
//
// Fixed-width word values keep their widths ("Index    "), because the program compares them as whole words;
// the keys of a few words (place, format, layout, index) are enums, their words read and written at the file's edge.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/page_table.hpp"
#include "params/unused_page_lines.hpp"

namespace quillary::params {

inline constexpr int kMaxVolumes = 20;
// The numerals of volumes 1 to kMaxVolumes, volume v at place v - 1.
inline constexpr std::array<std::string_view, kMaxVolumes> kVolumeNumerals = {
    "I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
};
// The shortest outline block of an index: a block must start and end on
// different lines.
inline constexpr int kShortestBookmarkBlock = 3;

// One volume-tag segment of the current line (volume, first and last
// position, 1-based), as the page generator finds them; reports list them.
struct RowSegment {
    int volume = 0;
    int first = 0;
    int last = 0;
};

// The text command "// valid characters around the page number={...}".
struct ValidCharacters {
    int before_count = 0;   // characters allowed directly before a number
    int after_count = 0;    // characters allowed directly after it
    std::string characters; // the text between the braces: before-characters, ",", after-characters
    std::string_view before() const;
    std::string_view after() const;
};

// The stored missing_pages= lines and the base shifts (missing-page tables).
struct MissingPages {
    std::vector<std::string> slots;   // slot v-1 is volume v in a multi-volume book
    std::vector<int> slot_records;    // each slot's record in the file; 0 for a default line
    int line_count = 0;               // missing_pages= lines met in a one-volume book
    bool default_lines_written = false;
    std::vector<int> init_shift;      // base shift per slot
};

// The text the page generator converts: none yet, the contents (with the
// texts it links), or the subject index.
enum class TextKind { none, contents, index };

// The kind of a book file, told by its extension whatever its letter case.
enum class BookKind { djvu, pdf, other };

// The book file's extension as it was typed or read (with its point, five
// characters: ".djvu", ".pdf ", ".PDF ") and the kind it names. The text goes
// into file names and back into the parameter file; the kind is asked only
// through the predicates.
class BookDocument {
public:
    BookDocument() = default;   // ".djvu"
    explicit BookDocument(std::string_view extension);
    BookKind kind() const { return kind_; }
    bool is_djvu() const { return kind_ == BookKind::djvu; }
    bool is_pdf() const { return kind_ == BookKind::pdf; }
    const std::string& extension() const { return extension_; }
    bool operator==(const BookDocument&) const = default;

private:
    std::string extension_ = ".djvu";
    BookKind kind_ = BookKind::djvu;
};

// Where the reader finds the book (key "Locate_doc="): on the reader's own
// disk or on a web site. `unknown` is a place no setting names: the first
// page link stops the run there.
enum class BookPlace { local, remote, unknown };

// The place's word as the parameter file and the console show it:
// "local  " or "remoute"; empty for an unknown place.
std::string_view place_word(BookPlace place);

// How the book file is laid out (key "Format_doc="): one file, or a folder
// of page files. `unset` until the frame or the file names it; jobs 2 and 3
// take a book without the key as one file.
enum class BookFormat { unset, bundled, indirect };

// The format's word as the parameter file and the console show it:
// "bundled ", "indirect", or eight blanks while unset.
std::string_view format_word(BookFormat format);

// The texts a book's interface is built from (key "document_type=", not the
// file kind: that is `document`). The parameter file writes the layout as its
// number, 1 to 4; a number that names none is kept as read and is none of them.
enum class DocumentType : int {
    unset = 0,               // no layout chosen yet
    contents_only = 1,       // the contents alone
    index_file = 2,          // the contents and one index file
    letter_set = 3,          // the contents and an index of one file per letter
    volumes_letter_set = 4,  // a book of volumes with a per-letter index
};

// The layout of the number the parameter file (or the outline's composition
// chosen in the data-preparation dialog, whose choices 1 to 3 are the same
// layouts) gives, and the number it is written as.
DocumentType document_type_of(int number);
int document_type_number(DocumentType type);

// The alphabets of the book's index (key "index_charset="): its letter files,
// letter bars and headings are Latin, Cyrillic or both. `unset` until the
// frame or the file names one.
enum class IndexCharset { unset, eng, rus, all };

// The charset's word as the parameter file and the console show it: "eng",
// "rus", "all", or three blanks while unset.
std::string_view charset_word(IndexCharset charset);

// How the index is held (key "index_type="): one file (or none), or one file
// per letter (a letter set, also every book of volumes).
enum class IndexType { one_file, letter_set };

// The type's word as the parameter file and the console show it: "set", or
// three blanks for one file.
std::string_view index_type_word(IndexType type);

// What the page generator makes of the contents and the index (key
// "bookmarks="): no outline, the outline bookmarks.htm, or (set by the
// generator for a contents structured without an outline) the structure
// alone. The parameter file writes it as its number; a number that names
// none is kept as read and is none of them.
enum class Bookmarks : int {
    none = 0,            // no outline
    outline = 1,         // the outline, from the structured texts
    structure_only = 2,  // the contents structured, no outline
};

// The mode of the number the parameter file gives, and the number it is
// written as.
Bookmarks bookmarks_of(int number);
int bookmarks_number(Bookmarks mode);

// The pages of a book file, or of a folder of DjVu page files, that the page
// links open, as jobs 2 and 3 count them before their first page; a file not
// counted lets a link open any page up to 9999.
struct BookFilePages {
    int last = 9999;   // the highest file page a link may open: the pages, at most 9999
    int pages = 0;     // the pages counted
    std::string name;  // the file (or the folder) as the reports name it, "файл T2.djvu"; "" when not counted
    bool counted() const { return !name.empty(); }
};

struct BookParameters {
    // ---- settings of the parameter file (start values; see store_generation_defaults)
    BookPlace Locate_doc = BookPlace::local;
    BookFormat Format_doc = BookFormat::unset;
    BookDocument document;                  // key "document=" and the book file's extension
    std::string image = "jpg";              // "jpg", "gif" or "png"
    IndexType index_type = IndexType::one_file;
    IndexCharset index_charset = IndexCharset::unset;
    std::string index_page_naming = "         ";  // "Index    " or "name_base"
    int Vol_equal_bookmarks = 0;
    std::string path_cont;                  // first "path_cont=" value
    std::string path_index;                 // last "path_index=" value
    int after_number_minus = 0;
    int miniature_pdf = 0;
    int Last_number = 0;
    int hash_number = 0;
    bool Write_downlist = false;            // "Write_downlist=yes" in the file
    bool convert_string_of_index = false;   // the subject index was preprocessed
    bool remove_leadering = false;          // the contents were preprocessed
    int content_structure = 1;
    int structure_type = 0;
    int volumes = 0;                        // 0: a book in one file; else 1..20
    std::array<std::string, kMaxVolumes> volume_name_list{};  // entry v-1: file of volume v
    std::string name_base;                  // root of the book's file names
    int call_page = 1;                      // 2: links open on pointer-over
    int font = 0;                           // 1: Courier New
    int spread = 0;                         // 1: a file page shows a spread
    int two_page = 0;                       // 1: a file page holds two book pages
    int displacement = 0;
    Bookmarks bookmarks = Bookmarks::outline;
    int size_of_bookmark_block = 240;
    int maximum_number_of_pages = 0;        // 0: 9999 (NOMER_SHIFT stores 9999)
    DocumentType document_type = DocumentType::unset;
    int content_suppl = 0;
    bool not_numbered_pages_from_file = true;

    bool is_local() const { return Locate_doc == BookPlace::local; }
    bool is_remote() const { return Locate_doc == BookPlace::remote; }
    bool has_format() const { return Format_doc != BookFormat::unset; }
    bool is_bundled() const { return Format_doc == BookFormat::bundled; }
    bool is_indirect() const { return Format_doc == BookFormat::indirect; }
    bool makes_outline() const { return bookmarks == Bookmarks::outline; }
    bool index_in_letter_files() const { return index_type == IndexType::letter_set; }
    bool latin_letters() const { return index_charset == IndexCharset::eng || index_charset == IndexCharset::all; }
    bool cyrillic_letters() const { return index_charset == IndexCharset::rus || index_charset == IndexCharset::all; }

    // ---- library-catalog link (params/catalog_link.hpp)
    int catalog_link_on = 0;
    std::string Link_to_Catalog = "Catalog_Library.djvu";

    // ---- first-page shifts of the data-preparation dialog, one text per volume
    std::array<std::string, kMaxVolumes> volume_shift_list{
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};  // at most 5 characters each

    // ---- page tables (page_tables.hpp). Entry v-1 of a *_vol array is volume v.
    PageTable shift_table{kDefaultShiftRow};             // current page-shift table
    std::array<PageTable, kMaxVolumes> shift_table_vol{};
    PageTable ishift_table;                               // current unnumbered-page table
    std::array<PageTable, kMaxVolumes> ishift_table_vol{};
    int not_numbered_pages_vol = 0;                       // 1: per-volume unnumbered-page tables
    PageTable shift_mode_table;                           // current spread-mode table; empty: none
    std::array<PageTable, kMaxVolumes> shift_mode_table_vol{};
    std::array<bool, kMaxVolumes> shift_mode_vol_own{};   // the volume has a shift_mode= line of its own
    bool shift_mode_per_volume = false;                   // any per-volume shift_mode= line was read
    PageTable shift_mode_book_table;                      // the last book-wide "shift_mode={(" table
    bool shift_mode_book_table_set = false;
    MissingPages missing;

    // ---- the line being converted, kept by the page generator
    std::string current_text_line;          // the line being converted (reports show 79 characters)
    int current_volume = 0;                 // the volume whose tables are in force
    std::vector<RowSegment> row_segments;   // volume-tag segments of the current line
    TextKind text_kind = TextKind::none;    // the text being converted
    bool contents_text() const { return text_kind == TextKind::contents; }
    bool index_text() const { return text_kind == TextKind::index; }

    // ---- set by text commands, read by NOMER_SHIFT
    int book_bias = 0;                      // added last to every mapped number
    int absolute_page_number = 0;           // 1: the text's numbers are file pages

    // ---- the page mapping's report file and pauses
    int page_error_report_written = 0;      // 1: Error_value_of_a_page.txt holds a block to read
    int page_error_report_open = 0;         // 1: the report file was started in this run
    std::string page_error_report_path;     // where it was started
    bool table_miss_pause_shown = false;    // the first table-miss report paused
    bool file_page_range_pause_shown = false;  // the first "file page out of range" report paused
    // The pages the links may open, counted at set-up (entry 0: a book of one
    // file, v: volume v; set them through count_file_pages).
    std::array<BookFilePages, kMaxVolumes + 1> file_pages{};

    // ---- valid characters around page numbers (page_mapping.hpp)
    int valid_characters_on = 0;
    ValidCharacters valid_characters;
};

// The pages counted in the book file of `volume` (0: the book of one file),
// named as the reports name it; no page past them is linked.
void count_file_pages(int volume, int pages, std::string name);

BookParameters& book();   // the values of this run
void reset_book();        // back to program-start values (tests)

// The generation defaults that the frame stores before jobs 1 to 3 (the
// parameter file is read over them): catalog_link_on 0, content_structure 1,
// structure_type 0, miniature_pdf 0, after_number_minus 0, hash_number 0,
// Last_number 0, size_of_bookmark_block 240, image "jpg", an empty current
// shift table, document ".djvu", absolute_page_number 0, book_bias 0,
// content_suppl 0, call_page 1, bookmarks 1.
void store_generation_defaults();

// "param_" + name_base + ".txt": the parameter file in the current folder.
std::string param_file_name();

// The line (1-based) of a key that names a file or a text, 0 without one:
// the messages about its value name it.
struct ParameterKeyLines {
    int document_type = 0;        // the last "document_type="
    int file_name_book_djvu = 0;  // the last "file_name_book_djvu="
    int file_name_index = 0;      // the last "file_name_index="
    int volume_name_list = 0;     // the last "volume_name_list="
    int path_cont = 0;            // the "path_cont=" that counts (the first)
    int path_index = 0;           // the last "path_index="
    int name_base = 0;            // the last "name_base=" or "volume_name_base="
};

// What GET_PARAMETERS hands back besides the shared values.
struct ParameterFileNames {
    std::optional<std::string> file_name_index;      // last "file_name_index=" value
    std::optional<std::string> file_name_book_djvu;  // last "file_name_book_djvu=" value
    ParameterKeyLines lines;
    bool utf8_letters = false;  // the file is UTF-8 holding more than ASCII: its Russian letters read as others
    std::vector<UnusedPageLine> unused_page_lines;  // in the order of the file (unused_page_lines.hpp)
};

// Reads the book's parameter file over the current values. `path` is the
// file's windows-1251 path, with or without enclosing double quotes (as the
// record Path_to_param.dat holds it). A missing or unreadable file, and every
// syntax error, prints its messages, pauses and stops the run (Stop, exit 1).
// Lines the page tables leave unused are listed, not refused, here.
ParameterFileNames GET_PARAMETERS(std::string_view path);

// Re-reads only path_cont=, volumes=, volume_name_list=, name_base=, shift=
// and spread= (job 2, before its dialog); returns the shift of the first
// row of the current page-shift table.
int GET_SHIFT(std::string_view path);

}  // namespace quillary::params
