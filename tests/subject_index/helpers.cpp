#include "subject_index/helpers.hpp"

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "support/support.hpp"

namespace quillary::subject_index::test {

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

std::vector<std::string> wv(const std::vector<std::string>& utf8_lines) {
    std::vector<std::string> out;
    for (const auto& l : utf8_lines) out.push_back(w(l));
    return out;
}

std::vector<std::string> utf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(platform::cp1251_to_utf8(l));
    return out;
}

void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    testing::write_bytes(path, platform::join_records(lines));
}

std::vector<std::string> read_records(const std::filesystem::path& path) {
    return platform::read_lines(path.string());
}

}  // namespace quillary::subject_index::test
