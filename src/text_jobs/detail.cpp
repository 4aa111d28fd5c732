#include "text_jobs/detail.hpp"

#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::text_jobs::detail {

void type(std::string_view text, int count) { text::TYPE_OEM(text, count); }

void straight(std::string_view text) { text::print_straight(text); }

void line(std::string_view text) { text::print_line(text::used(text)); }

void blank_line() { text::print_straight(""); }

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(attribute, 0); }

}  // namespace quillary::text_jobs::detail
