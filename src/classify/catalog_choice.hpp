#pragma once
// The entrance of the two catalog classifications (jobs 7 and 9): the catalog
// names offered, the choice of the catalog, the keyword-list question, and the
// pre-scan that counts the catalog's lines.

#include <optional>
#include <string>
#include <string_view>

namespace quillary::classify {

// Offers the catalog names for the caller (state().Entrance_of_the_prog, set
// before the call), lets the user choose a catalog and counts it. Afterwards
// state() holds catalog_path, print_keyword_lists, the catalog's records and
// the counts qcat_cblk, keyword_line_count and other_line_count.
void DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_THE_CATALOG();

// The number in an answer's first four characters (blanks ignored, an empty
// answer 0); nullopt when they are not a whole number.
std::optional<int> four_character_number(std::string_view answer);

// The class or year catalog's name: the catalog path up to and including the
// last "." of its file name, then `suffix` ("class.txt", "year.txt"); a file
// name without "." gives the suffix alone in the catalog's folder.
std::string derived_catalog_path(std::string_view catalog_path, std::string_view suffix);

// Writes a class or year catalog through a temporary file; an earlier file of
// that name whose content differs is kept first under the first free name of
// "<name>.old", "<name>.old2"... (users edit these catalogs), said on the console.
void write_derived_catalog(const std::string& path, const std::string& content);

}  // namespace quillary::classify
