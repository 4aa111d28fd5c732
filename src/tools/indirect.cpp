#include "tools/indirect.hpp"

#include "services/tool_records.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "tools/commands.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;

void CONVERT_BUNDLED_TO_INDIRECT(std::string_view djvmcvt, std::string_view book, std::string_view folder) {
    state().indirect_folder = std::string(folder);
    const std::string book_file = unquote(book);
    const std::string target = unquote(folder);
    const std::vector<std::string> argv{services::program_path(djvmcvt), "-i", book_file, target, "directory.djvu"};

    empty_line();
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::say_whole(std::string(" Файл "_w) + book_file);
    text::say_whole("в эту папку будет записан  в indirect формате."_w);
    text::say_whole("Ждите ... Запущена программа  Djvmcvt. Идет запись. "_w);

    const auto run = platform::run_program(argv);
    if (!run.ok() || !platform::is_regular_file(target + "/directory.djvu")) {
        text::say_whole(" Ошибка  записи."_w);
        text::say_whole(" " + command_text(argv));
        text::say_whole(run.started ? " exit status " + std::to_string(run.exit_status)
                        : " " + argv[0] + ": the program could not be started");
        platform::pause("Error of the transformation of the file from format bundled to Indirect");
        throw platform::Stop{platform::ExitStatus::error};
    }
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    empty_line();
}

}  // namespace quillary::tools
