#pragma once
// The page generator: GENER_HTML turns one text of the book (the table of
// contents, the subject index, one letter of a per-letter index, a section's
// text or a text linked between "{==" and "==}") into the body of one
// interface page, and, while params::book().makes_outline(), into the items of
// the outline bookmarks.htm.
//
// The caller (the main program, GENER_FILE_INDEX_SET) sets text_kind,
// generation_pass and content_pass first; GENER_HTML structures the text,
// opens the page (state().page) and writes its head and body, and leaves the
// page open for the link paragraphs, letter bars and page end; the caller
// closes it. Counters, the section titles and the linked file names are left
// in state().

#include <string>
#include <string_view>
#include <vector>

namespace quillary::html {

// text_path: the text to convert; page_path: the page to write; book_name:
// the book (or volume) file name, with its extension (a per-letter call passes
// it without). A missing text is reported on the console and not created; its
// page gets the head and no body.
void GENER_HTML(std::string_view text_path, std::string_view page_path, std::string_view book_name);

// The title of the section a contents line names between "[==" and "==]"
// (its first 70 characters), "" for a line that names none.
std::string section_title(std::string_view line);
// The titles of the sections a contents text names, in order, as the first
// contents pass of GENER_HTML finds them (command lines, "#$" lines and
// empty lines name none), read before any page is written.
std::vector<std::string> section_titles(std::string_view contents_path);

// What the text being converted is.
enum class TextRole {
    // A text the main program names: the contents, a section, the one-file
    // index or a linked text. A missing one is reported.
    given,
    // One letter file of a per-letter index (GENER_FILE_INDEX_SET): a missing
    // text, or one that shows nothing (text::text_fill), still gets its page,
    // without a word; in the outline the text gets its letter item and the
    // list that holds its items, closed at its end.
    index_letter,
};
void convert_text(std::string_view text_path, std::string_view page_path, std::string_view book_name,
                  TextRole role);

// The texts that the lines of the text at `text_path` link between "{==" and
// "==}" and that get pages of their own: "<name>.txt" of the current folder,
// each once, in the order of the lines. A name the generator does not link
// (a blank in it, "..", a quote, nothing) is left out. A missing or unreadable
// text links none. The interface jobs check these texts before they write.
std::vector<std::string> linked_texts(std::string_view text_path);

// Prints that a name found in the text being converted was not linked
// (`what`: which kind of name), naming the text and the line.
void report_refused_name(std::string_view what, std::string_view name);

}  // namespace quillary::html
