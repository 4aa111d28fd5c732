#pragma once
// Job 4, address replacement (RAPLACE_WITH_TABLE): makes a replacement table
// from a book's layout, or applies one (replace_table.hpp) to a text file or
// to a folder's files, writing them into "REPLACE". Its settings come from
// dialog 118 (dialogs::DODIALOG5); every run of the job ends the program.

#include <string_view>

#include "text_jobs/replace_table.hpp"

namespace quillary::text_jobs {

// Applies the table to one file of the current folder, writing the result to
// REPLACE/<name> and the messages to Log_Replace.txt (started once per run).
void LOAD_ARRAY_TEXT(const ReplaceTable& table, std::string_view name, bool in_words);
void REPLACE_ON_TABLE();
void RAPLACE_WITH_TABLE();

}  // namespace quillary::text_jobs
