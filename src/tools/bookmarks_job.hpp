#pragma once
// Job 8, contents from existing bookmarks: the console explains the
// procedure, then the bookmark extractor (quillary-bookmarks, record
// Path_to_ex_pdf_djvu.dat) asks for the book and saves its outline as
// bookmarks_<book stem>.txt in the job's folder (the folder current when the
// job began, which it keeps whatever an Open-file prompt makes current), and
// the text editor (record Path_to_ed_pdf_djvu.dat) is started on that file's
// full path. When no text was saved the run stops with status 1.

#include <map>
#include <string>

namespace quillary::tools {

void EXTRACT_AND_EDIT_BOOKMARKS();

// The extractor names the text it saved in the file that the environment's
// QUILLARY_SAVED_OUTLINE gives it (quillary-bookmarks does), so that two runs
// in one folder each open their own. For an extractor that does not: the
// outline files "bookmarks_*.txt" of the current folder with their state
// (identity, modification time and contents); the file the extractor saved
// is the one that is new or whose state changed.
using OutlineFiles = std::map<std::string, std::string>;
OutlineFiles outline_files();
std::string saved_outline(const OutlineFiles& before, const OutlineFiles& after);

}  // namespace quillary::tools
