#include "classify/files.hpp"

#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "text/files.hpp"

namespace quillary::classify {

std::string choose_file_or_end() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const text::ChosenFile chosen = text::GET_NAME_FILE();
        // A Cancel returns the previous choice: it is never taken for this one.
        if (!chosen.cancelled && !chosen.path.empty()) return chosen.path;
    }
    throw platform::Stop{platform::ExitStatus::ok};
}

std::vector<std::string> read_user_records(std::string_view path) {
    std::vector<std::string> records = platform::read_lines(path);
    for (std::string& record : records) {
        const std::size_t last = record.find_last_not_of(" \r");
        const std::size_t line_end = record.find('\r', last == std::string::npos ? 0 : last + 1);
        if (line_end != std::string::npos) record.erase(line_end);
    }
    return records;
}

}  // namespace quillary::classify
