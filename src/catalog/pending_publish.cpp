// Stand-ins for the publishing routines until their definitions arrive, so
// that the catalog job links. Each goes when the real one is merged.
#include "catalog/catalog_publish.hpp"

namespace quillary::catalog {

std::string DATE_XO() { return {}; }
void LIBRATY_CATALOG() {}
bool copy_when_missing(std::string_view, std::string_view, std::string_view) { return false; }
void place_catalog_documents() {}
void search_page_head(platform::OutputFile&) {}
void FORM_SEARCH_BOOK(std::string_view, std::string_view, platform::OutputFile&) {}
void search_page_tail(platform::OutputFile&) {}
void catalog_closing_steps(std::string_view) {}
void search_document_step() {}
void result_protocol() {}
void classification_offers() {}
void final_instructions() {}

}  // namespace quillary::catalog
