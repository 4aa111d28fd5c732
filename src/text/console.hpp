#pragma once
// The console printer TYPE_OEM and the lines said through it: a windows-1251
// text becomes records of a blank and 78 characters, which a UTF-8 terminal
// shows character for character and a console of another charset in code
// page 866 with look-alikes (platform::console_record_1251). Every
// message of the program reaches the console here, its text a "..."_w literal:
//
//     text::say_cut(" Файл сохранен"_w);   // one record, padded to 78 columns
//     text::print_line(std::string(" Файл: "_w) + path);  // one record, whole
//
// A line that is not wrapped at the console's width goes as one record: through
// print_line when it holds windows-1251 text (a path, a name, a user's text,
// a "..."_w literal), through print_straight when it is 866 already (an
// "..."_oem literal) or plain ASCII.
//
// Also the letter translation between the two code pages (TRANSF, ANSII_OEM,
// OEM_ANSII), the console's colour and title.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.hpp"

namespace quillary::text {

using namespace quillary::literals;

// Prints characters 1..n of the text in records of a blank and 78
// characters (windows-1251 records, platform::console_record_1251); a text
// whose last non-blank character stands past n is printed through it, so no
// console line loses characters.
void TYPE_OEM(std::string_view text, int n);
// Translates characters 1..n of s (padded to n): a character found among the
// first m of `source` becomes the one at the same place in `target`.
void TRANSF(std::string& s, int n, std::string_view target, std::string_view source, int m);
// The letters of characters 1..n from windows-1251 to 866: every letter both
// code pages hold (platform::kSharedLetters, Ё and ё included); the rest stays.
void ANSII_OEM(std::string& s, int n);
// The same letters of characters 1..n from 866 to windows-1251.
void OEM_ANSII(std::string& s, int n);
// Sets the console's title; the buffer size has no meaning on a terminal.
void CONSOLE_SIZE(int rows, int columns);
// Sets the colour attribute a + b for the console records that follow.
void COLOR_PRINT_CONSOLE(int a, int b);
// A line written straight to the console: one record, a leading blank, the
// bytes unconverted (866 text or ASCII).
void print_straight(std::string_view text);
// A windows-1251 line as one record: a leading blank, then every character
// (platform::console_record_1251), nothing cut or padded.
void print_line(std::string_view text_1251);

// Console lines through TYPE_OEM, each named by its width rule (a message keeps
// its printed form wherever it moves):
// the line padded to `width` columns (78: one record), a longer text whole
// over as many records as it needs;
void say_cut(std::string_view line, int width = 78);
// all its characters, blanks included, over as many records as they need;
void say_whole(std::string_view line);
// up to its last non-blank character, over as many records as that needs;
void say_used(std::string_view line);
// padded to `width`; a longer text whole, then an empty record when width > 78
// (questions that end past column 78);
void say_wrapped(std::string_view line, int width = 78);
// an empty record.
void say_empty();
// A number right-aligned in a field of `width` characters (wider numbers stay whole).
std::string right_aligned(long long value, std::size_t width);

}  // namespace quillary::text
