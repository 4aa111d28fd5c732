#pragma once
// Letter headings and group commands of a one-file subject index, after its
// repair.

#include <string_view>

namespace quillary::subject_index {

// Gives a repaired one-file index its letter headings "<h5>X</h5>" and group
// commands "// [" ... "// ]", in place. A file that already holds "<h5>" is
// left unchanged. Comments and the index's own heading lines are dropped
// (each listed on the console); the page generator's command lines stay.
// Same file naming as DETECT_CONTN_ADR_IN_INDEX_FILE; a missing file is
// reported and skipped.
void INSERT_COMMAND_COMMENT_IN_INDEX_FILE(std::string_view path, int name_first, int name_last);

// The repair (DETECT_CONTN_ADR_IN_INDEX_FILE) and then the letter headings of
// one index text, written once when both have passed, then the repair marker:
// a run that stops in either step leaves the text and the parameter file as
// they were.
void REPAIR_AND_HEAD_INDEX_FILE(std::string_view path, int name_first, int name_last);

}  // namespace quillary::subject_index
