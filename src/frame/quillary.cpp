// The main program QUILLARY and its start-up: the start folder, the run
// counter, the tool records and the console.

#include "frame/quillary.hpp"

#include "frame/menu.hpp"
#include "services/print.hpp"
#include "frame/state.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/file_writes.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::frame {

using services::cat;

using namespace quillary::literals;

namespace {

constexpr std::string_view kCounterFile = "verbose.txt";

// The first five characters of a line, blank-padded: the counter's word.
std::string counter_word(std::string_view line) {
    std::string w(line.substr(0, std::min<std::size_t>(line.size(), 5)));
    w.resize(5, ' ');
    return w;
}

}  // namespace

void advance_run_counter() {
    if (!platform::file_exists(kCounterFile)) {
        platform::pause(" NOT FOUND verbose.txt");
        platform::write_file(kCounterFile, "one\n");
        return;
    }
    const std::vector<std::string> lines = platform::read_lines(kCounterFile);
    if (lines.empty()) return;  // an empty counter is never advanced
    const std::string word = counter_word(lines.front());
    static constexpr std::pair<std::string_view, std::string_view> kNext[] = {
        {"one  ", "two"}, {"two  ", "three"}, {"three", "four"}, {"four ", "five"}};
    for (const auto& [now, next] : kNext) {
        if (word == now) {
            platform::replace_file(kCounterFile, cat(next, "\n"));
            return;
        }
    }
    if (word == "five ") {
        state().beginner_hints_off = 1;
        return;
    }
    text::print_straight("case (verbose): Command not recognized; c");
}

void register_installed_tools() {
    struct Registered {
        services::Tool tool;
        bool leading_blank;  // the djvused record's text begins with a blank of its own
    };
    for (const Registered r : {Registered{services::Tool::djvused, true}, Registered{services::Tool::djvmcvt, false},
                               Registered{services::Tool::embedbookmarks, false}, Registered{services::Tool::jpdfbookmarkse, false}}) {
        const std::string found = services::find_tool(r.tool);
        if (found.empty()) {
            services::prompt_path(r.tool);
            continue;
        }
        if (services::WRITE_PATH(services::record_path(r.tool), cat(r.leading_blank ? " \"" : "\"", found, "\" end_Path")))
            text::print_line(cat(services::record_name(r.tool), ": "_w, "найдена программа "_w, found));
    }
}

void start_up() {
    FrameState& f = state();
    params::BookParameters& book = params::book();
    book.convert_string_of_index = false;
    book.remove_leadering = false;
    book.volume_shift_list.fill("0");

    services::state().root_dir = text::GET_DIR();
    text::print_line(services::state().root_dir);
    services::state().program_dir = text::GET_DIR();
    services::refuse_utf8_tool_records();

    if (services::state().program_dir.find("Quillary") != std::string::npos) {
        advance_run_counter();
        register_installed_tools();
    } else {
        services::PROMPT_PATH_TO_DJVUSED();
        services::PROMPT_PATH_TO_DJVMCVT();
        services::PROMPT_PATH_TO_EMBEDBOOKMARKS();
        services::PROMPT_PATH_TO_JPDFBOOKMARKSE();
        services::PROMPT_PATH_TO_BROWSER_PLUG_PDF_DJVU();
    }
    // The help record comes from the pages shipped beside the executable,
    // whatever the start folder is called.
    services::PROMPT_PATH_TO_HELP_UV();

    f.deleted_pages_text.clear();
    f.not_numbered_pages_text.clear();
    services::state().option_block.first_page_shift_text.clear();
    services::state().option_block.catalog_file_text.clear();

    text::COLOR_PRINT_CONSOLE(0, text::kLightRedOnLightBlueHigh);
    text::CONSOLE_SIZE(10000, 180);
    text::COLOR_PRINT_CONSOLE(0, text::kBlackOnGrey);
}

void QUILLARY() {
    start_up();
    menu_loop();
}

}  // namespace quillary::frame
