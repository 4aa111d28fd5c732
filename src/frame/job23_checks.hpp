#pragma once
// Jobs 2 and 3: the refusals made before the run's first write. Each ends
// the run (platform::Stop, status 1) with a message naming the file, the
// parameter file's line where there is one, and what to do; nothing of the
// user's is written by then. interface_setup calls them in this order, the
// settings of the parameter file taken between them:
//   check_parameter_file  the parameter file is this book's, names its book,
//                         and leaves no line that moves page numbers unused
//                         (job23_check_params.hpp);
//   check_book_place      every volume named, the book files beside the
//                         interface folder, which is the one name_base= names
//                         (job23_check_book.hpp);
//   check_named_texts     the texts the parameter file names (job 2: contents
//                         and index; job 3: the index its prompt must choose)
//                         (job23_check_texts.hpp);
//   check_run_writes      the folders and texts the run writes, and the books
//                         an embedding reads (job23_check_book.hpp).
// Job 3's prompts check each text chosen (check_chosen_text), then the
// contents (index_chosen_as_contents: asked again) and the index
// (refuse_contents_as_index, refuse_index_of_another_page) as the generation
// stage asks for them, and both texts for emptiness (refuse_empty_text).
// No text the run reads is saved as UTF-8 (text::refuse_utf8_text): the
// texts the parameter file names, the letter files of an index set and the
// texts they link ({==name==}) are checked by check_named_texts, job 3's
// contents and its links at its prompt (check_chosen_text,
// refuse_utf8_linked_texts), before anything is built from them; a section's
// text is said and asked again (utf8_text_said).
//
// Every refusal is one call of refuse: its lines in the refusal's colour, its
// closing words, the stop.
//
//     refuse({parameter_line(record), " Исправьте строку name_base=."_w}, nothing_changed);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.hpp"

namespace quillary::frame::job23 {

using namespace quillary::literals;

// A line of a refusal: said through text::say_used (up to its last non-blank,
// cut at 78 columns), or, when `whole`, printed as one record, never cut.
struct RefusalLine {
    RefusalLine(std::string said) : text(std::move(said)) {}
    RefusalLine(std::string_view said) : text(said) {}
    RefusalLine(const char* said) : text(said) {}
    std::string text;
    bool whole = false;
};

// The parameter file and its line (none: 0) as a refusal's line, whole, so
// that a long path is never cut in the middle of a word.
RefusalLine parameter_line(int record);

// The closing words of most refusals, before "Работа программы завершена."
// (text::say_refusal_end).
inline constexpr std::string_view nothing_changed = " Ничего не изменено."_w;
inline constexpr std::string_view file_unchanged = " Файл не изменен."_w;

// Ends the run (Stop, status 1): `lines` in the refusal's colour, then the
// closing words `end` (text::say_refusal_end; none when empty).
[[noreturn]] void refuse(const std::vector<RefusalLine>& lines, std::string_view end);
// The same for lines that another area prints (`say`: text::say_how_to_mend_utf8).
[[noreturn]] void refuse(const std::function<void()>& say, std::string_view end);

}  // namespace quillary::frame::job23
