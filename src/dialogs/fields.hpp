#pragma once
// The edit-field helpers: how a dialog's edit text becomes a field of the
// option block (cut to its width) and a number (read as free-form input).
// The callbacks use them, and so do the text jobs' own dialogs.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillary::dialogs {

// Reads the first number of an edit text as free-form input does: blanks, a
// comma or a slash end it. An empty or all-blank text reads as 0; a text that
// does not begin with a number leaves `value` unchanged. Returns true when a
// number was written.
bool read_field_number(std::string_view text, int& value);
// The text cut to the field's width (trailing blanks of a blank-padded field
// carry no meaning and are not kept).
std::string fit_field(std::string_view text, std::size_t width);

}  // namespace quillary::dialogs
