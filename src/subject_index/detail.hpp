#pragma once
// Helpers shared by the subject-index routines (not part of the interface).

#include <string>
#include <string_view>
#include <vector>

#include "text/buffer.hpp"

namespace quillary::subject_index::detail {

using text::holds;

// A comment, command or markup line, which the structuring readers neither
// measure nor count.
inline bool comment_or_markup(std::string_view line) {
    return holds(line, "// ") || holds(line, "<i") || holds(line, "</i") || holds(line, "<b") ||
           holds(line, "</b");
}

// The text without its leading and trailing blanks.
std::string left_adjusted(std::string_view line);


// The index's own heading: a heading word with nothing beside it but
// markup, punctuation and at most one number ("Предметный указатель 512",
// "<h4>INDEX</h4>"). Terms such as "Index of refraction 12" are no headings.
bool is_index_heading(std::string_view line);

// A running head of an index page: one number, alone or with the index's
// heading words, blanks, dots, colons and dashes ("512", "Предметный указатель
// 512", "- 512 -"). A line with words of its own ("1812 год", "Index of
// refraction 12") or a page list ("-, 2", the term "-" and its page) is a term.
bool is_running_head(std::string_view line);

// A letter heading: one character alone on its line, blanks and tabs around
// it carrying no meaning (" А" above the first term, as a printed index is
// pasted), or its prepared form "<h5>Б</h5>".
bool is_letter_heading(std::string_view line);
// The first character of a line after its leading blanks and tabs (the
// letter of a letter heading in its source form).
char heading_letter(std::string_view line);

// The file name part path(first:last) of a path text (1-based positions,
// clipped to the text).
std::string name_part(std::string_view path, int first, int last);

// The capital of a letter of kLetterPairTable (the letter itself when it is
// a capital or not in the table).
char capital_of(char letter);

// Stops the run (the file as it was) when a rewrite of an index text would
// leave fewer term lines than it found, saying the counts, then `why` (a
// console line each: the lines it would lose); nothing when it would not.
void refuse_term_loss(std::string_view name, int found, int left, const std::vector<std::string>& why = {});

// ---- book values (parameter area) ----------------------------------------------

// size_of_bookmark_block, taken as at least 3: the block arithmetic of the
// labelled copy needs a block to start and end on different lines.
int block_size();
int volume_count();              // volumes
bool index_held_as_set();        // index_type is "set"
// Writes convert_string_of_index=yes into the book's parameter file.
void mark_index_converted();

}  // namespace quillary::subject_index::detail
