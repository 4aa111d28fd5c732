// The program's data folder and the shipped help pages.

#include "services/help_pages.hpp"

#include "platform/files.hpp"
#include "platform/process.hpp"
#include "services/tool_records.hpp"

namespace quillary::services {

std::string shipped_help_dir() {
    const std::string data = platform::program_data_dir();
    return data.empty() ? std::string() : platform::in_folder(data, kHelpFolder);
}

std::string shipped_help_record_page() {
    const std::string dir = shipped_help_dir();
    return dir.empty() ? std::string() : platform::in_folder(dir, help_page(HelpPage::description));
}

void OPEN_HELP(std::string_view page) {
    PROMPT_PATH_TO_HELP_UV();
    const std::string help = help_record_file();
    if (help.empty()) return;
    const std::string browser = program_path(PROMPT_PATH_TO_BROWSER_PLUG_PDF_DJVU());
    if (browser.empty()) return;
    // The help page stays open while the dialog goes on.
    if (!platform::start_program({browser, platform::in_folder(platform::folder_of(help), page)}).started)
        if (const auto u = unstartable_tool(Tool::browser)) say_unstartable(*u);
}

}  // namespace quillary::services
