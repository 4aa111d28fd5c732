#pragma once
// Console views of the contents editor: loading the lines, the context
// windows around disputed lines, and the report of unusual characters.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::editor {

// Row r of a list is element r - 1; rows outside the list read as empty.
using Lines = std::vector<std::string>;

// Appends to src the contents records as the editor keeps them: empty and
// blank records dropped, lines left-justified; "// valid characters around
// the page number" lines are put into force (and kept).
void COPY_TEXT_CONT1(const std::vector<std::string>& records, Lines& src);
// The ten-line window: out(k-4..k-1), the disputed line out(k), src(m+1..m+5).
void DISPLAY_OF_TEXT_CONTENT(const Lines& out, const Lines& src, int nb, int k, int m);
// The disputed run: out(k-1), out(k), src(m+1..m+j) and the normal line src(m+j+1).
void DISPLAY_OF_TEXT_NOSP(const Lines& out, const Lines& src, int nb, int k, int m, int j);
// The number of unusual characters in str(1:n); when there are any the line
// is shown with a column ruler and the characters marked.
int VERIFY_ASCII(std::string_view str, int n);
// Blanks the allowed characters of str(1:n) and counts the others, letting
// blanks and the tolerated typographic characters pass.
int CALCULATE_NO(std::string& str, int n);

}  // namespace quillary::editor
