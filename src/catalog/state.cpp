#include "catalog/state.hpp"

namespace quillary::catalog {

CatalogState& state() {
    static CatalogState s;
    return s;
}

void reset_state() { state() = CatalogState{}; }

}  // namespace quillary::catalog
