#pragma once
// The letters of a per-letter subject index: their file-name prefixes, the
// names of their texts and pages, and the letter a file name stands for.

#include <span>
#include <string>
#include <string_view>

namespace quillary::html {

struct IndexLetter {
    std::string_view prefix;  // "a_", "zh_", "shch_" ...
    std::string_view letter;  // the upper-case letter, windows-1251
};

// A to Z ("a_" to "z_"), in the order of their pages and bars.
std::span<const IndexLetter> latin_letters();
// The 28 Cyrillic letters that have a page (no Ё, Й, Ъ, Ы, Ь), in order.
std::span<const IndexLetter> cyrillic_letters();

// "Index" when the parameter file holds a path_cont= line, else the name base.
std::string letter_name_stem(std::string_view index_page_naming, std::string_view name_base);

// prefix + stem + "_e.txt" / "_r.txt" and html_file_prefix + prefix + stem + "_e.htm" / "_r.htm".
std::string letter_text_name(const IndexLetter& letter, std::string_view stem, bool latin);
std::string letter_page_name(std::string_view html_file_prefix, const IndexLetter& letter, std::string_view stem,
                             bool latin);

// The letter of a per-letter index file, taken from the file's own name:
// "_e" or "_r" before the extension chooses the alphabet, the name's prefix
// the letter. A name without either ending gives "?". A name with one of
// them but no known prefix prints its messages and stops the run.
char B_ALPHABET(std::string_view name);

}  // namespace quillary::html
