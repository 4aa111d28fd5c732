#include "tools/page_files.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "services/print.hpp"
#include "text/buffer.hpp"

namespace quillary::tools {

using services::lower;

namespace {

// The last run of digits in a file name's stem; nullopt when it has none.
std::optional<unsigned long long> name_number(std::string_view stem) {
    const std::size_t last = stem.find_last_of("0123456789");
    if (last == std::string_view::npos) return std::nullopt;
    std::size_t first = last;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(stem[first - 1]))) --first;
    std::string_view digits = stem.substr(first, last - first + 1);
    // Leading zeros carry no value; a run too long for a number sorts last.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > 18) return ~0ULL;
    return std::stoull(std::string(digits));
}

}  // namespace

PageFileNames page_file_names(const std::vector<std::string>& names, std::string_view extension) {
    PageFileNames out;
    const std::string ext = lower(text::used(extension));
    for (const std::string& name : names) {
        const std::string own = lower(name);
        if (ext.empty() || own.size() <= ext.size() || !own.ends_with(ext)) continue;
        // The index file of a page set, and texts, are not pages.
        if (own == "directory.djvu" || own.find("txt") != std::string::npos) continue;
        const std::optional<unsigned long long> number = name_number(std::string_view(name).substr(0, name.size() - ext.size()));
        if (!number) out.unnumbered.push_back(name);
        else out.numbered.push_back({*number, name});
    }
    std::stable_sort(out.numbered.begin(), out.numbered.end(), [](const auto& a, const auto& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return out;
}

}  // namespace quillary::tools
