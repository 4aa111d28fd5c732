#pragma once
// Sample subject-index files: one index text in the chosen language, or one
// small file per letter for an index held as a set of letter files.

#include <string>
#include <vector>

namespace quillary::templates {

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
