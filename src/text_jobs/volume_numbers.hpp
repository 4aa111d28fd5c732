#pragma once
// Job 5, volume-number insertion (INSERT_NUMBER_VOLUME): puts a volume tag
// (" I," .. " XX,") before each stretch of page numbers of one volume in every
// text file of a folder, writing them into "vol". Dialog 119 (DODIALOG6 here)
// asks for the volumes' page ranges, kept in state(); the job ends the run.
//
// The per-line core is a plain function, so tests drive it directly:
//   state().split_volume_count = 2;
//   state().split_range_table = {{1, 400}, {401, 800}};
//   bool contents = false;
//   std::string tagged = insert_volume_numbers("Term, 12, 420", contents);  // " Term,  I,12,  II,420"

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/engine.hpp"
#include "text_jobs/state.hpp"

namespace quillary::text_jobs {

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
// names the contents and stays so. Uses state().
std::string insert_volume_numbers(std::string_view line, bool& contents_mode);

// Dialog 119 and its callbacks.
void DODIALOG6();
void UPDATEVALUE_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void RADIOSUB_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void CANCELSUB_VP(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);
void DIVISION_OF_THE_FILE_ONVOLUME_SUB(dialogs::Dialog& dialog, int id, dialogs::CallbackKind kind);

void INSERT_NUMBER_VOLUME();

}  // namespace quillary::text_jobs
