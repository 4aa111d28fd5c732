#pragma once
// Jobs 7 and 9: the library catalog regrouped by topic (the class catalog
// "<catalog>.class.txt") and by year of publication ("<catalog>.year.txt").
// Both are started from the function menu or by the catalog job's closing
// offers; job 7 returns, job 9 ends the run unless the catalog job started it.

#include <string>

namespace quillary::classify {

void CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
void YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();

// The current year as four characters, from the platform clock.
std::string DATE_YEAR_20XX();

}  // namespace quillary::classify
