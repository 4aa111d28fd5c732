// The program's data folder and the shipped help pages.

#include "frame/help_pages.hpp"

#include "platform/files.hpp"

namespace quillary::frame {

std::string shipped_help_dir() {
    const std::string data = platform::program_data_dir();
    return data.empty() ? std::string() : platform::in_folder(data, kHelpFolder);
}

std::string shipped_help_record_page() {
    const std::string dir = shipped_help_dir();
    return dir.empty() ? std::string() : platform::in_folder(dir, help_page(HelpPage::description));
}

}  // namespace quillary::frame
