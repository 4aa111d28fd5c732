#pragma once
// Bundled-to-indirect conversion: a one-file DjVu book (or one volume's file)
// is split by DjVuLibre's djvmcvt into page files and the index file
// directory.djvu inside a folder. (The djvmcvt path comes from the
// tool records, services::PROMPT_PATH_TO_DJVMCVT.)

#include <string_view>

namespace quillary::tools {

// Converts `book` (its path, quoted or not) into `folder` with the djvmcvt
// of `djvmcvt` (a stored tool path or a program path). Keeps the folder in
// state().indirect_folder for the download list. The conversion has
// succeeded when djvmcvt exits with status 0 and directory.djvu is in the
// folder; otherwise the console shows the failure and the command, the run
// pauses and stops (exit status 1).
void CONVERT_BUNDLED_TO_INDIRECT(std::string_view djvmcvt, std::string_view book, std::string_view folder);

}  // namespace quillary::tools
