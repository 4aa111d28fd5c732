#pragma once
// The pieces around a page body (the page head is page_head.hpp, the frameset
// and start pages reading_frames.hpp): page names, link paragraphs and page ends,
// the notice box, picture tags, the link-count page, the letter bars and the
// per-letter subject-index pages.
//
// Routines that write "to the page" take the page being written (normally
// state().page); a page that was closed refuses further lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_writes.hpp"

namespace quillary::html {

// ---- page names, link paragraphs and epilogues ------------------------------------

// The first n characters of a path.
std::string NAME_READ(std::string_view path, int n);
// The page name of a text file found at 1-based position k of the path with
// length l (extension included): html_file_prefix + the name less its last
// four characters + ".htm".
std::string NAME_WRITE(std::string_view path, int k, int l);
// The link paragraph to the subject-index page.
void CALL_INDEX(platform::OutputFile& page, std::string_view index_page_name);
// The heading above the letter bars, on state().page.
void CALL_INDEX_VOL();
// The link paragraph back to the contents page.
void BACK_CONTENT(platform::OutputFile& page, std::string_view contents_page_name);
// The end of a page: epilog_written := 1, "</body>", "</html>".
void EPILOG_HTML(platform::OutputFile& page);
// The end of the page of a text linked between "{==" and "==}".
void EPILOG_EXT_IND(platform::OutputFile& page);
// Prints the non-blank entries of state().sub_text_lines.
void CALL_SUB_READ_TEXT();

// ---- notice box, pictures, link count, ruler ------------------------------------

// The notice box of the contents page, on state().page.
void TIPS();
// Turns every picture mark ^name^ of the line into an image tag of the
// "images" folder. A name of 25 characters or more ends the processing of
// the line; a name holding ".." or a quote is refused with a message naming
// the text and line, and stays as written. Returns true when the line changed.
bool REPLACE_NAME_TEG_IMAGE(std::string& line);
// Writes hyperlink.htm with the number of page links of the run.
void GENER_HYPERLINK(int count);
// The two-line column ruler on the console.
void PRINT_NUMBER_COLUMN();

// ---- letter bars and per-letter pages -------------------------------------------

// The Latin and the Cyrillic letter bar, on state().page.
void EPILOG_HTML_VOL_E(std::string_view name_base);
void EPILOG_HTML_VOL_R(std::string_view name_base);
// One page per letter of the chosen alphabets, each finished with the index
// heading, its bar, the link back to the contents page and the page end.
// `book_stem` is the book file name without its extension.
void GENER_FILE_INDEX_SET(std::string_view name_base, std::string_view book_stem,
                          std::string_view contents_page_name);
// The letter texts GENER_FILE_INDEX_SET reads for a book of that root name,
// one per letter of the chosen alphabets, whether they are there or not.
std::vector<std::string> letter_texts(std::string_view name_base);

}  // namespace quillary::html
