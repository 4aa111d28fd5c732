// Digit runs and number conversion.
#include "text/numbers.hpp"

#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::text {

std::vector<DigitRun> GEN_TAB_D_POS(std::string_view line, int i1, int i2) {
    std::vector<DigitRun> runs;
    int run_length = 0;
    const int size = static_cast<int>(line.size());
    for (int i = i1; i <= i2; ++i) {
        // Columns outside the line read as blanks, as at() gives them.
        const char c = i >= 1 && i <= size ? line[static_cast<std::size_t>(i - 1)] : ' ';
        if (c >= '0' && c <= '9') {
            if (run_length == 0) runs.push_back({i, i});
            ++run_length;
            runs.back().last = i;
        } else {
            run_length = 0;
        }
    }
    return runs;
}

namespace {

// A six-character integer field: an optional sign, then digits; blanks
// anywhere are ignored and an all-blank field reads as 0.
std::optional<int> read_integer_field(std::string_view field) {
    int value = 0;
    int sign = 1;
    bool seen_sign = false, seen_digit = false;
    for (char c : field) {
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
            seen_sign = true;
            if (c == '-') sign = -1;
        } else if (c >= '0' && c <= '9') {
            seen_digit = true;
            value = value * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return sign * value;
}

}  // namespace

std::optional<int> xo_number_value(std::string_view text, int i1, int i2) {
    std::string field = i2 < i1 ? std::string(6, ' ') : piece(text, i1, i2);
    field.resize(6, ' ');
    return read_integer_field(field);
}

int XO_NUMBER(std::string_view text, int i1, int i2) {
    if (std::optional<int> value = xo_number_value(text, i1, i2)) return *value;
    const std::string part = i2 < i1 ? std::string() : piece(text, i1, i2);
    print_line(part);
    print_straight("Error convert number in integer function xo_number, input=");
    print_line(part);
    print_line(piece(text, 1, i2));
    platform::pause(" Error convert number in FUNCTION XO_NUMBER");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::text
