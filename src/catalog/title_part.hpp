#pragma once
// The book title part reader, shared by the list of books (job 10) and the
// library catalog (job 6). A book's description (authors, title, publisher,
// each followed by a comma) is taken from the lines of its contents text
// before the heading "<h4>ОГЛАВЛЕНИЕ</h4>" or "<h4>TABLE OF CONTENTS</h4>":
//
//   <h4> НАЗВАНИЕ КНИГИ </h4>                 title block
//   <h5> И.Н.автор1,К.А.автор2. </h5>         authors block
//   <h6> Издательство, год издания и др. </h6> publisher block
//   <h4>ОГЛАВЛЕНИЕ</h4>                       heading, on line 12 at the latest
//
// A caller sets state().autor_title_line (contents_file, line_count = 0) and
// hands the text's lines to AUTOR_TITLE1 one per call until the outcome is
// not 0 or title_done is set; when the text ends first it calls
// title_part_ended. read_title_part does all of that for one file:
//
//   const catalog::TitlePart part = catalog::read_title_part("F/content_F.txt");
//   if (part.outcome == 0) list.write_record("* " + part.book_description + ...);
//
// Every rejection prints its messages and pauses before it returns.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillary::catalog {

// Outcomes of the reader.
inline constexpr int kTitleGoOn = 0;
inline constexpr int kTitleRejected = 1;  // no heading by line 12, no "<h4>" on lines 1-2, older format
inline constexpr int kTitleTagError = 2;  // a tag missing, or its block out of place

struct TitleStep {
    int outcome = kTitleGoOn;
    bool title_done = false;       // this call received the heading line
    std::string book_description;  // set by the completing call (outcome 0, title_done)
};

// Reads one line of the contents text (its full length, trailing blanks
// included). Adds 1 to autor_title_line.line_count; line 1 clears the
// reader's state. The description is the authors part, the title part and
// the publisher part, each made of its block's first and last line only.
TitleStep AUTOR_TITLE1(std::string_view line);

// The text ended before its heading: the no-title messages and pause.
// Returns outcome 1.
int title_part_ended();

struct TitlePart {
    int outcome = kTitleGoOn;      // 0 with a description, 1 or 2 rejected
    std::string book_description;
};
// Reads the title part of one contents text (only as far as it needs).
// FileError names the file when it cannot be read.
TitlePart read_title_part(std::string_view contents_path);

// The lines the reader reads of a contents text: from line 1 to its heading
// line ("<h4>" with "ОГЛАВЛЕНИЕ" or "TABLE OF CONTENTS"), line 12 at the latest.
std::size_t title_part_lines(std::string_view contents_path);

// The reason line that the list of books and the catalog write after the
// line "***   " and the contents path of a rejected book.
std::string_view rejection_reason(int outcome);

}  // namespace quillary::catalog
