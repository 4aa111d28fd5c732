#include "contents/number_tests.hpp"

#include "text/buffer.hpp"

namespace quillary::contents {

bool DIGIT_AND_DOT(std::string_view str, int n) {
    for (int i = 1; i <= n; ++i) {
        const char c = text::at(str, i);
        if (c != '.' && (c < '0' || c > '9')) return false;
    }
    return true;
}

int NUMBER_SUBSTRINGS_BETWEEN_POINT(std::string_view str, int n) {
    // Every character but the point stands for a digit (blanks too), so the
    // groups are the runs between points.
    int groups = 0;
    bool in_group = false;
    for (int i = 1; i <= n; ++i) {
        const bool point = text::at(str, i) == '.';
        if (!point && !in_group) ++groups;
        in_group = !point;
    }
    return groups;
}

}  // namespace quillary::contents
