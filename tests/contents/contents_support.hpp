#pragma once
// Helpers of the contents tests: texts are written in UTF-8 here and become
// windows-1251 lines, as the contents files hold them.

#include <string>
#include <string_view>
#include <vector>

#include "contents/run.hpp"
#include "contents/first_pass.hpp"
#include "contents/levels.hpp"
#include "platform/codepage.hpp"

namespace quillary::contents::testing {

inline std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }
inline std::string u(std::string_view cp1251) { return platform::cp1251_to_utf8(cp1251); }
inline std::string oem(std::string_view utf8) { return platform::utf8_to_cp866(utf8); }

inline std::vector<std::string> w_lines(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const std::string& line : utf8) out.push_back(w(line));
    return out;
}

// A run over the given lines after its first pass (no files involved).
inline StructureRun after_first_pass(const std::vector<std::string>& utf8_lines) {
    StructureRun run;
    run.records = w_lines(utf8_lines);
    run.capacity = static_cast<int>(run.records.size()) + 10;
    first_pass(run);
    return run;
}

// The same after the level assignment.
inline StructureRun classified(const std::vector<std::string>& utf8_lines) {
    StructureRun run = after_first_pass(utf8_lines);
    assign_levels(run);
    return run;
}

inline std::vector<int> codes(const StructureRun& run) {
    std::vector<int> out;
    for (const StoredLine& line : run.lines) out.push_back(line.structure_code);
    return out;
}

}  // namespace quillary::contents::testing
