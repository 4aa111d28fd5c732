#pragma once
// Job 9: the library catalog regrouped by year of publication into
// "<catalog>.year.txt". Started from the function menu or by the catalog
// job's closing offers; it ends the run unless the catalog job started it.

#include <string>

namespace quillary::classify {

void YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();

// The current year as four characters, from the platform clock.
std::string DATE_YEAR_20XX();

}  // namespace quillary::classify
