#include "catalog/state.hpp"

namespace quillary::catalog {

CatalogState& state() {
    static CatalogState values;
    return values;
}

void reset_state() { state() = CatalogState{}; }

}  // namespace quillary::catalog
