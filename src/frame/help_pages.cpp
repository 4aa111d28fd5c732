// The program's data folder and the shipped help pages.

#include "frame/help_pages.hpp"

#include "platform/files.hpp"

namespace quillary::frame {

std::string program_data_dir() {
    const std::string bin = platform::executable_dir();
    if (bin.empty()) return {};
    const std::size_t slash = bin.find_last_of('/');
    const std::string prefix = slash == std::string::npos || slash == 0 ? std::string("/") : bin.substr(0, slash);
    return platform::in_folder(platform::in_folder(prefix, "share"), "quillary");
}

std::string shipped_help_dir() {
    const std::string data = program_data_dir();
    return data.empty() ? std::string() : platform::in_folder(data, kHelpFolder);
}

std::string shipped_help_record_page() {
    const std::string dir = shipped_help_dir();
    return dir.empty() ? std::string() : platform::in_folder(dir, help_page(HelpPage::description));
}

}  // namespace quillary::frame
