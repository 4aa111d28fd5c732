#include "tools/reading_page.hpp"

#include "services/tool_records.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "text/console.hpp"
#include "tools/commands.hpp"

namespace quillary::tools {

using namespace quillary::literals;

void OPEN_DEMO(std::string_view path) {
    const std::string browser = services::program_path(services::PROMPT_PATH_TO_BROWSER_PLUG_PDF_DJVU());
    bool opened = false;
    // The browser runs on its own: the run goes on while the page is open.
    if (!browser.empty()) opened = platform::start_program({browser, std::string(path)}).ok();
    text::print_straight(opened ? "T" : "F");
    if (opened) return;
    if (const auto u = services::unstartable_tool(services::Tool::browser)) services::say_unstartable(*u);
    text::say_whole(" Откройте файл вручную:."_w);
    text::print_line(path);
    platform::pause("---open file \"read_...\"----");
}

}  // namespace quillary::tools
