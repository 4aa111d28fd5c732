#pragma once
// Job 7: the library catalog regrouped by topic into the class catalog
// "<catalog>.class.txt". Started from the function menu or by the catalog
// job's closing offers; it returns to its caller.

namespace quillary::classify {

void CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();

}  // namespace quillary::classify
