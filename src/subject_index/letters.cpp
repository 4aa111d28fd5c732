#include "subject_index/letters.hpp"

#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::subject_index {

using namespace quillary::literals;

const std::string_view kLetterPairTable =
    "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz"
    "АаБбВвГгДдЕеЖжЗзИиКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЭэЮюЯя "_w;

bool GET_LITERA_ALPHABET(std::string_view line, char& letter) {
    const std::size_t open = line.find("<h5>");
    const std::size_t close = line.find("</h5>");
    // Columns counted from 1, a missing tag at column 0, as the headings'
    // writers and readers have always compared them.
    const long a = open == std::string_view::npos ? 0 : static_cast<long>(open) + 1;
    const long e = close == std::string_view::npos ? 0 : static_cast<long>(close) + 1;
    if (e - a != 5) return false;
    letter = text::at(line, static_cast<int>(a + 4));
    return true;
}

std::string SEARCH_UPPER_TO_LOWER_CASE(char letter) {
    std::string pair(2, ' ');
    pair[0] = letter;
    const std::size_t p = kLetterPairTable.find(letter);
    if (p == std::string_view::npos) {
        pair[1] = kLetterPairTable[0];
    } else if (p + 1 < kLetterPairTable.size()) {
        pair[1] = kLetterPairTable[p + 1];
    }
    // The table's last member, the blank, has no partner: it pairs with a blank.
    return pair;
}

int SHIFT_ALPHABET_TXT(int len, std::string_view line, std::string_view pair) {
    const int trimmed = text::used_length(line);
    if (trimmed + 4 > text::kTextLine) {
        text::print_straight("Error: no space");
        platform::pause();
        throw platform::Stop{platform::ExitStatus::error};
    }
    const char first = text::at(line, 1);
    const bool allowed = first == text::at(pair, 1) || first == text::at(pair, 2) || first == ' ' ||
                         first == '\xAD' || first == '-';
    return allowed ? len : trimmed;
}

}  // namespace quillary::subject_index
