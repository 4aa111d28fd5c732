#pragma once
// The contents template content_<root>.txt: the frame with the title
// placeholders and the contents heading, then a sample contents in the
// admissible line styles.

#include <string>
#include <vector>

namespace quillary::templates {

std::vector<std::string> CONTENT_ENG();          // frame with the English heading (11 records)
std::vector<std::string> CONTENT_RUSS();         // frame with the Russian heading (11 records)
std::vector<std::string> CONTENT_FILE_SAMPLE();  // the sample contents (64 records)

}  // namespace quillary::templates
