#pragma once
// The two text-preprocessing jobs of the menu:
//  - job 4, address replacement (RAPLACE_WITH_TABLE): makes a replacement
//    table from a book's layout, or applies one ("mask&replacement" lines) to
//    a text file or to a folder's files, writing them into "REPLACE";
//  - job 5, volume-number insertion (INSERT_NUMBER_VOLUME): puts a volume tag
//    (" I," .. " XX,") before each stretch of page numbers of one volume in
//    every text file of a folder, writing them into "vol".
// Both read their settings from dialogs (118 through dialogs::DODIALOG5,
// 119 through DODIALOG6 here) and end the run.
//
// The per-line cores are plain functions, so tests drive them directly:
//   ReplaceTable t({"1-1&1", "1-15&22"});
//   std::string out = t.apply("see 1-1, 1-15", true);   // " see 1, 22"
//   book().text_jobs.split_range_table = {{1, 400}, {401, 800}};  // with split_volume_count 2
//   bool contents = false;
//   std::string tagged = insert_volume_numbers("Term, 12, 420", contents);  // " Term,  I,12,  II,420"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/engine.hpp"
#include "params/parameters.hpp"

namespace quillary::params {

// ---- shared by both jobs --------------------------------------------------

// The records of a text file: a record ends at "\n" (a "\r" before it
// dropped); in a file without "\n" a lone "\r" ends it. Bytes otherwise as
// stored. FileError naming the file when it is missing or cannot be read.
// A text saved as UTF-8 is named on the console (text::warn_if_utf8).
std::vector<std::string> read_text_records(std::string_view path);

// A group of files chosen by pointing at one of them, or at their folder.
struct FileGroup {
    std::string folder;               // the chosen file's folder, or the folder answered (now current)
    std::string extension;            // ".txt" (the chosen name's, whole; "" without a point; ".txt" for a folder)
    std::vector<std::string> names;   // regular files with that extension, sorted without case
};
// Asks for any file of a folder and lists the folder's files with the chosen
// file's extension (compared without case; names beginning with "." left
// out; names without a windows-1251 form named on the console, left out).
// A folder answered is the folder, its ".txt" files the group.
FileGroup SELECT_FILE();
// The Open-file prompt of these jobs for one file: a Cancel prints "No file
// name specified" and asks again; a second Cancel in a row ends the run
// (status 0); a folder answered is said and asked again.
std::string choose_file();
// Makes a job's output folder ("REPLACE", "vol") through MAKE_DIR. When no
// file can be made in it after that (a file in its place, a read-only file
// system, no permission), says which folder and why, and ends the run
// (status 1) before anything is processed.
void make_output_folder(const std::string& folder);
// A job's output folder made through make_output_folder for a file's result:
// when the run ends before keep() (a stop, an error), a folder that this call
// made goes again while it is empty, so a failed run leaves no empty folder.
class NewOutputFolder {
public:
    explicit NewOutputFolder(const std::string& folder);
    ~NewOutputFolder();
    NewOutputFolder(const NewOutputFolder&) = delete;
    NewOutputFolder& operator=(const NewOutputFolder&) = delete;
    void keep() { kept_ = true; }

private:
    std::string folder_;
    bool made_ = false;
    bool kept_ = false;
};

// ---- job 4: address replacement ---------------------------------------------

// One table line: the mask before its first "&", the replacement after it up
// to the last non-blank character. A line without "&" is no entry.
struct ReplaceEntry {
    std::string text;         // the line as read (with its comment, when added)
    bool has_separator = false;
    std::string mask;         // searched for as it stands (trailing blanks included)
    std::string replacement;
};
ReplaceEntry parse_replace_entry(std::string_view line);
// '1-15&22' becomes '1-15&22 (1-15)'; an entry without "&" gets " )".
std::string ADD_COMMENT_TO_REPLACE_TABLE(std::string_view entry);

// The lines of a generated table: section, separator, page in the section,
// "&", global page. Section k runs from its first page to the page before
// the next section's first page; the last one to `pages_in_book`.
std::vector<std::string> make_replace_table(int pages_in_book, const std::vector<long long>& first_pages,
                                            char separator);

// A table ready to apply: every entry in table order, each to the result of
// the ones before. Entries whose masks occur in a line are found by one scan
// of the line; after a replacement only the changed text is scanned again.
class ReplaceTable {
public:
    explicit ReplaceTable(const std::vector<std::string>& lines);
    ~ReplaceTable();
    ReplaceTable(ReplaceTable&&) noexcept;
    ReplaceTable& operator=(ReplaceTable&&) noexcept;

    const std::vector<ReplaceEntry>& entries() const { return entries_; }
    // A line processed as the job writes it: two blanks put in front, the
    // entries applied, the first character and the trailing blanks dropped.
    // A mask at the line's first position prints its error and pauses.
    std::string apply(std::string_view line, bool in_words) const;
    // The same by trying every entry on the line (for tests of apply).
    std::string apply_every_entry(std::string_view line, bool in_words) const;

private:
    struct Index;
    std::vector<ReplaceEntry> entries_;
    std::unique_ptr<Index> index_;
};

// Applies the table to one file of the current folder, writing the result to
// REPLACE/<name> and the messages to Log_Replace.txt (started once per run).
void LOAD_ARRAY_TEXT(const ReplaceTable& table, std::string_view name, bool in_words);
void REPLACE_ON_TABLE();
void RAPLACE_WITH_TABLE();

// ---- job 5: volume-number insertion ---------------------------------------

// Reads the page-number pairs of the ranges text into `table` (rows 1..nvol
// as table[0..nvol-1]). 0 when the text holds enough numbers (an extra one is
// ignored); 1 after the mismatch message and its pause.
int READ_LIST_RANGE(std::string_view text, std::vector<VolumeRange>& table, int nvol);

// The volume tag " I," .. " XX," (volume 1..20).
std::string_view volume_tag(int volume);

// Every "-" becomes " % " and back; only the hyphens the job replaced come
// back (the " % " a text holds of its own stays).
void REPLACE_MINUS(std::string& line);
void RECOVERY_MINUS(std::string& line);
// Control characters (codes 0..31) of the line's first n characters become blanks.
void SPACE_CONTROL(std::string& line, int n);
// True when the number check is off, or the characters just before and
// after positions first..last (1-based) are each a comma, blank or semicolon.
bool AVAILABLE_DIGIT(std::string_view line, int first, int last);

// One line of a file, as written into "vol" (the leading blank included).
// `contents_mode` belongs to the file: it turns true at the first line that
// names the contents and stays so. Uses book().text_jobs.
std::string insert_volume_numbers(std::string_view line, bool& contents_mode);

// Dialog 119 and its callbacks.
void DODIALOG6();
void UPDATEVALUE_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void RADIOSUB_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void CANCELSUB_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void DIVISION_OF_THE_FILE_ONVOLUME_SUB(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);

void INSERT_NUMBER_VOLUME();

}  // namespace quillary::params
