#pragma once
// Helpers shared by the stages of jobs 2 and 3.

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/job23.hpp"
#include "services/print.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::frame::job23 {

using services::cat;

using namespace quillary::literals;

// A console line printed whole (wrapped at 78 characters when longer).

inline void colour(int attribute) { text::COLOR_PRINT_CONSOLE(0, attribute); }

// The notice before an Open-file prompt of the interface jobs.
inline void open_file_notice(std::string_view request) {
    text::say_used("   ");
    colour(text::kWarningColour);
    text::say_used("В н и м а н и е. Открылось окно \"ОТКРЫТЬ\""_w);
    text::say_used(request);
    text::say_used("   ");
    colour(text::kNormalColour);
}

// The contents text when the parameter file gives no path to it.
inline std::string default_contents_text() { return cat("content_", params::book().name_base, ".txt"); }

// A file chosen in the Open-file prompt (which asks again for a name that
// names no file). A Cancel ends the run (exit status 0) naming what was not
// chosen: an earlier choice of the prompt (the parameter file, say) must
// never be taken for this one.
inline std::string chosen_text(std::string_view what) {
    const text::ChosenFile chosen = text::GET_NAME_FILE();
    if (chosen.cancelled || chosen.path.empty()) {
        text::say_used(cat(" Не выбран "_w, what, ". Работа программы завершена."_w));
        throw platform::Stop{platform::ExitStatus::ok};
    }
    return chosen.path;
}

// The book's root name in a parameter file's name param_<root>.txt; "" for
// a name of another form.
inline std::string parameter_file_root(std::string_view path) {
    const std::string name = platform::name_of(path);
    if (!name.starts_with("param_") || !name.ends_with(".txt") || name.size() <= 10) return {};
    return name.substr(6, name.size() - 10);
}

// The parameter file, and its line when there is one, that a message is about.
inline std::string parameter_line_text(int record) {
    const std::string line = record > 0 ? cat(", строка "_w, text::num(record)) : std::string();
    return cat("Файл параметров "_w, interface_build().param_path, line, ":");
}
// That line as one record, so that a long path is never cut in the middle of a word.
inline void say_parameter_line(int record) { text::print_line(parameter_line_text(record)); }

}  // namespace quillary::frame::job23
