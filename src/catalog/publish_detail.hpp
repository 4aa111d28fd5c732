#pragma once
// The catalog job's values as the publishing steps read them.

#include <string>

#include "catalog/state.hpp"
#include "classify/state.hpp"

namespace quillary::catalog {

inline const CatalogJob& job() { return state().catalog_job; }
inline CatalogKind job_kind() { return job().catalog_kind; }
inline int job_keyword_mode() { return job().keyword_mode; }
inline bool job_empty() { return job().catalog_empty == 1; }
inline bool job_part() { return classify::state().catalog_part.flag == 1; }
// The part name without trailing blanks ("Library" for the whole library).
inline std::string job_part_name() {
    const std::string& name = classify::state().catalog_part.name;
    const std::size_t last = name.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}
inline const std::string& job_library_folder() { return job().library_folder; }
inline const std::string& job_contents_name() { return job().catalog_contents_name; }
inline const std::string& job_contents_name_p() { return job().catalog_contents_name_p; }
inline const std::string& job_search_page_file() { return job().search_page_htm; }

}  // namespace quillary::catalog
