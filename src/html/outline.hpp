#pragma once
// The outline bookmarks.htm: its head, the nested lists of the structure
// brackets on the bracket stack, the headings of the subject index, and the
// item that each converted text line yields. The outline is written while the
// page generator converts the texts and stays open until the main program
// writes its end lines and closes it (state().outline).
//
// Every line of the file is written item by item: one leading blank, then the
// text, no trailing blanks. The line forms are read by the embedding
// companions and by the per-volume splitter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/page_numbers.hpp"
#include "html/state.hpp"

namespace quillary::html {

// ---- the bracket stack -------------------------------------------------------

// Empties the stack and sets its capacity (at most 25).
void EE_STECK(int n = BracketStack::kCapacity);
// Pushes a value; on a full stack prints the overflow line and returns 1.
int STCPSH(int value);
// Pops the top into value; on an empty stack prints the balance messages
// (naming the contents or the index by text_kind) and returns 1.
int STCPOP(int& value);

// ---- titles -------------------------------------------------------------------

// Blanks the first "<b>", "<i>", "</b>", "</i>", "<h4>", "<h5>", "<br>",
// "<h6>", "</h4>", "</h5>" and "</h6>" of line(1..length), in place (columns
// do not move); everything after `length` is dropped.
void B_DELETE_TEG(std::string& line, int length);

// The title line of a text line: "~" as blanks, double quotes as
// apostrophes, the brackets "{==" and "==}" of a linked text blanked (its
// name stays, as the page shows it), the first tags blanked, a NUL and the 4
// characters after it blanked, the first "<br>" and the character after it
// blanked. Columns do not move.
std::string outline_title_line(std::string_view current_text_line);

// ---- the file -----------------------------------------------------------------

// Opens bookmarks.htm in the current folder and writes its head, once a run.
void open_outline();
// One line of the outline, item by item, up to its last non-blank.
void write_outline_line(std::string_view text);
// A nested list: outline_depth raised (lowered), the stack pushed (popped),
// "<ul> " ("</ul> ") and the level digit written ("*" outside 0 to 9).
void open_outline_list();
void close_outline_list();
// The level digit of a depth.
char level_digit(int depth);

// The headings of the subject index at the start of an index call
// (text_path is the path of the text as the structuring left it). The
// per-letter headings and the letter's own list are written only for a letter
// file (`letter_file`), the one-file index headings once a run; a text that is
// neither (a linked text) gets nothing. Returns true when it opened the list
// of the letter, which the end of the text closes.
bool write_index_headings(std::string_view text_path, bool letter_file);

// The second pass over the table of contents only relinks its page: it writes
// neither items nor list lines to the outline, which the first pass wrote.
// Other texts (letter files and linked texts converted afterwards) get theirs
// whatever content_pass was left at.
bool on_second_contents_pass();

// Builds an item "<li><a " + attribute + ">" + title + "</a></li>" that fits
// `room` characters: a long title is cut, never the closing tags. Every item's
// title shows its hard blanks as blanks (text::shown_hard_blanks), and its "<"
// and ">" outside the bold, italic and line-break tags as "&lt;" and "&gt;"
// (text::append_text_angles_escaped), which the outline's readers decode.
std::string outline_item(std::string_view attribute, std::string_view title, std::size_t room);
// Writes the item of a page: outline_item("href=\"" + address + "#" + page +
// "\"", title, 255), made in one piece. `address` is the file's text::outline_address, ""
// for the book's own file.
void write_page_item(std::string_view address, std::string_view page, std::string_view title);

// The item of a link line (a text line holding a quoted "href=" or "HREF="
// of a web address, "http://" after the quote, or of a local file when the
// line holds no "http"), written to the outline; false, writing nothing, for
// any other line. The address runs to its closing quote; the title is the
// text before the address and the text after that quote, as the page shows
// it: the line is markup, and its tags and comments are left out, a tag that
// breaks the line ("<br>", "<p>", a heading) shown as a blank (of
// "<a href='notes.htm'><!-- draft --><b>Notes</b></a>" the title is "Notes").
bool write_link_item(std::string_view current_text_line);

// ---- items of text lines (a book of one volume) ------------------------------

// What the page-reference stage found in a line, for the outline.
struct LineReferences {
    DigitRuns candidates;  // the page-number candidates left by the filters (N rows)
    std::vector<int> marks;  // the rows marked for linking, ascending (n of them)
    // For each marked row, from the left: its file page without leading
    // zeros, or nothing when the number got no file page.
    std::vector<std::optional<std::string>> mark_pages;
    // References that got their link, from the left (a book of volumes).
    struct Linked {
        int first = 0;
        int last = 0;
        std::string page;    // file page without leading zeros
        int volume = 0;
        int segment = 0;     // its row of params::book().row_segments (1-based)
    };
    std::vector<Linked> linked;
};

// Writes the item of one converted text line: a link item, a heading item, a
// page item with the line's own file page, or a group of page items in a
// sub-list. A line whose numbers got no link yields a heading item.
void write_line_item(std::string_view current_text_line, const LineReferences& refs);

}  // namespace quillary::html
