#include "editor/control_symbols.hpp"

#include "editor/common.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "text/files.hpp"

namespace quillary::editor {

void DELETE_CONTROL_SYMBOL(std::string& line, int n) {
    const std::size_t end = std::min(line.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t k = 0; k < end; ++k) {
        const auto c = static_cast<unsigned char>(line[k]);
        // Tabulators, form feeds and the zone separators of extracted page
        // text become blanks; line ends inside a record stay.
        if (c < 32 && c != 10 && c != 13) line[k] = ' ';
    }
}

bool clean_control_symbols(std::vector<std::string>& records) {
    bool changed = false;
    for (std::string& r : records) {
        const std::string before = r;
        DELETE_CONTROL_SYMBOL(r, static_cast<int>(r.size()));
        changed = changed || r != before;
    }
    return changed;
}

void EDITING_CONTROLLING_SYMBOL_IN_FILE(std::string_view path) {
    const std::string name = detail::bare_name(path);
    std::vector<std::string> records = detail::read_contents(name);
    // Records keep their exact length, trailing blanks and empty records included.
    if (clean_control_symbols(records)) text::replace_typed_text(name, platform::join_records(records));
}

}  // namespace quillary::editor
