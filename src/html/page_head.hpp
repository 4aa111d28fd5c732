#pragma once
// The page head of every interface page: its page-opening script sends a
// page link to the start page of the book (reading_frames.hpp) in the frame
// "main".

#include <string_view>

namespace quillary::html {

// The head of every page, written to state().page: the page-opening script
// openDJVU, which navigates the frame "main" to the start page of `book_name`
// (the book file name, with or without its extension).
void PROLOG_HTML_UNIV(std::string_view book_name);

}  // namespace quillary::html
