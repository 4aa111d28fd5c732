#pragma once
// The catalog area's values.

#include <string>

namespace quillary::catalog {

// The scope of a simple catalog, filled by the catalog job and read by the
// catalog chooser of the classifications.
struct CatalogPart {
    int flag = 0;      // 1: the catalog covers a part of the library
    std::string name;  // the part's name (from its folder-list file)
};

struct CatalogState {
    CatalogPart catalog_part;
};

CatalogState& state();
void reset_state();  // back to program-start values (tests)

}  // namespace quillary::catalog
