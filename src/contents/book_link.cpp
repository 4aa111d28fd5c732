// What the structuring takes from the book parameters and the page mapping.
#include "contents/book_link.hpp"

#include "contents/run.hpp"
#include "params/page_mapping.hpp"
#include "params/parameters.hpp"
#include "params/param_file_updates.hpp"
#include "params/valid_characters.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

void write_probable_pages(std::string_view line, int job2_subtask) { params::SUPPLEMENT_TO_PARAM(line, job2_subtask); }

int book_volumes() { return params::book().volumes; }

bool valid_characters_on() { return params::book().valid_characters_on == 1; }

void expand_valid_characters(std::string& line, const std::vector<text::DigitRun>& runs) {
    params::EXPANDING_THE_LIST_OF_VALID_CHARACTERS(line, static_cast<int>(runs.size()), runs);
}

bool is_page_number(std::string_view line, const std::vector<text::DigitRun>& runs) {
    return params::VERIFY_NUMBER_PAGE(line, static_cast<int>(runs.size()), runs);
}

}  // namespace quillary::contents
