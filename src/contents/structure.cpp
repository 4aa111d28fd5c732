// The structuring run as a whole: the contents text is read, its passes run
// in order, and the structured copy is left in TEMP.
#include "contents/structure.hpp"

#include "contents/first_pass.hpp"
#include "contents/hints.hpp"
#include "contents/levels.hpp"
#include "contents/run.hpp"
#include "contents/number_tests.hpp"
#include "contents/writer.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

[[noreturn]] void stop_after_first_pass() {
    text::COLOR_PRINT_CONSOLE(0, text::kLightGreenOnLightRedHigh);
    text::say_cut(" Из-за обнаруженных ошибок программа завершит работу."_w, 73);
    text::say_cut(" Исправьте отмеченные ошибки. Запустите прорамму вновь."_w, 73);
    text::say_cut("   ");
    text::say_cut("Сейчас прежде чем делать STOP , ПРОЧТИТЕ ПРОТОКОЛ программы !  "_w);
    text::say_cut("   ");
    platform::pause(stop_prompt("Press Enter to stop", 78));
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace

std::string STRUCTURE_TO_CONTENT(std::string_view contents_path, PageListTask task) {
    StructureRun run;
    run.contents_path = std::string(contents_path);
    run.task = task;
    // A missing contents file is an error, never an empty contents.
    if (!platform::is_regular_file(contents_path)) throw platform::FileError(run.contents_path, platform::FileReason::no_such_file);
    run.records = platform::read_lines(contents_path);
    run.capacity = static_cast<int>(run.records.size()) + 10;
    run.copy_path = text::prepare_structured_copy_path(contents_path);
    run.out.open(run.copy_path);

    try {
        first_pass(run);
        if (run.structure_error == 1) stop_after_first_pass();
        assign_levels(run);
        close_page_hints(run);
        write_structured_copy(run);
    } catch (const platform::Stop&) {
        // The copy so far shows the user where the structuring stopped.
        run.out.close();
        throw;
    }
    return run.copy_path;
}

}  // namespace quillary::contents
