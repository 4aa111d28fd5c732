#pragma once
// The library's keyword lists and a book's keyword lines.
//
// The catalog job calls FORM_LIST_KEYWORD once (the user picks the English
// file, then optionally the Russian and the English+Russian ones); per book it
// calls SELECT_LANGUAGE_KEYWORDS with the book's title, starts the book's
// keyword lines with `start_book_keywords`, and calls VERIFY_STRING_KEYWORD for
// the description ("t"), each contents line ("c") and each index line ("i"):
//     start_book_keywords();
//     state().keyword_hits.place_mark = 't'; VERIFY_STRING_KEYWORD(description);
//     ... then the book's lines are state().keyword_hits.keyword_lines.
//
// A keyword file: lines of keys each ended by ";" (the first ":" reads as ";"),
// at most 100 lines of at most 500 characters; blank lines do not count. A key is
// an expression, or name(expression) whose name is shown in the book's lines.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classify/key_scan.hpp"
#include "classify/keywords.hpp"

namespace quillary::classify {

// One key of a list line, split and compiled when its list is loaded.
struct ListedKey {
    std::string name;     // the name shown in the book's lines ("" shows nothing)
    CompiledKey expression;
};

// The keys of a loaded list, compiled once and shared by every copy of the
// list (each book takes the English or the Russian list as its working list).
struct ListKeys {
    std::vector<std::vector<ListedKey>> keys;   // per line, in order
    std::vector<std::pair<int, int>> place;     // per key number (list order): its line and place there
    KeyScan scan;                               // over every key, by key number
};

// A loaded keyword list: its lines (lower-cased, first ":" turned into ";") and their keys.
struct KeywordList {
    std::vector<std::string> lines;
    std::shared_ptr<const ListKeys> compiled;   // none for a list without keys
    int count() const { return static_cast<int>(lines.size()); }
    const std::vector<std::vector<ListedKey>>& keys() const;
};

struct KeywordTable {
    KeywordList working_list;   // the list searched for the current book
    KeywordList english_list;
    KeywordList russian_list;
    KeywordList mixed_list;     // loaded, checked and printed; never searched
};

// The current book's keyword search.
struct KeywordHits {
    std::vector<bool> found_flags;               // per key number of the working list, true once recorded for the book
    std::vector<std::string> keyword_lines;      // line 0 is the "KEYWORDS:" line
    int keyword_line_number = 1;                 // the line being filled (1-based)
    int keyword_column = 1;                      // its next free column (1-based)
    char place_mark = 't';                       // 't' title part, 'c' contents, 'i' index
};

// The records of the keyword file `path` checked (each key by check_key_syntax
// too), lower-cased and split into keys, with the messages FORM_LIST_KEYWORD
// prints, which number the lines as the file does; ends the run on the errors
// it reports, after reporting them all. The empty key is left out, said with
// its file and line.
KeywordList load_keyword_list(std::string_view path, const std::vector<std::string>& records);

// Asks for and loads the keyword files; the English list becomes the working list.
void FORM_LIST_KEYWORD();
// Makes the English or the Russian list the working list by the letters of a
// book's title (asking when they are mixed); a title without letters keeps it.
void SELECT_LANGUAGE_KEYWORDS(std::string_view title);

// Clears the keyword lines and found flags for a new book.
void start_book_keywords();
// Lower-cases the text in place and appends an entry for every key of the
// working list found in it (as typed, typed_text) for the first time in this
// book, in list order.
// One scan of the text names the keys worth evaluating (KeyScan).
void VERIFY_STRING_KEYWORD(std::string& text);
// Appends the entry of a key just found ("name (mark); ", wrapped at column
// 77) to the book's keyword lines; a blank name writes nothing.
void append_keyword_entry(std::string_view shown_name);

}  // namespace quillary::classify
