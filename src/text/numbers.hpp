#pragma once
// Digit runs and numbers written in a line: where a line's numbers stand
// (GEN_TAB_D_POS) and the integer a field holds (XO_NUMBER). Positions count
// from 1. The editor, the page links and job 5 read a line's numbers so:
//
//     for (const text::DigitRun& run : text::GEN_TAB_D_POS(line, 1, static_cast<int>(line.size())))
//         pages.push_back(text::XO_NUMBER(line, run.first, run.last));

#include <optional>
#include <string_view>
#include <vector>

namespace quillary::text {

struct DigitRun {
    int first;  // 1-based position of the run's first digit
    int last;   // and of its last
};
// The runs of consecutive digits within characters i1..i2, left to right.
std::vector<DigitRun> GEN_TAB_D_POS(std::string_view line, int i1, int i2);
// The integer written in characters i1..i2 (six characters read). On text
// that is not a number it prints its messages, pauses and stops the run
// with exit status 1.
int XO_NUMBER(std::string_view text, int i1, int i2);
// The value XO_NUMBER reads from characters i1..i2, or nullopt where it
// would stop the run.
std::optional<int> xo_number_value(std::string_view text, int i1, int i2);

}  // namespace quillary::text
