#pragma once
// Small helpers of the subject-index tests: texts are written here in UTF-8
// and turned into the windows-1251 lines the routines work on.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::subject_index::test {

// The windows-1251 form of a UTF-8 text.
std::string w(std::string_view utf8);
std::vector<std::string> wv(const std::vector<std::string>& utf8_lines);
// The UTF-8 form of windows-1251 lines (for readable failures).
std::vector<std::string> utf8(const std::vector<std::string>& lines);

// Writes windows-1251 lines as a text file ("\n" after each).
void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The records of a text file.
std::vector<std::string> read_records(const std::filesystem::path& path);

}  // namespace quillary::subject_index::test
