// Jobs 2 and 3: the one way a refusal before the first write ends the run.
#include "frame/job23_checks.hpp"

#include "frame/job23_detail.hpp"
#include "platform/stop.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::frame::job23 {

RefusalLine parameter_line(int record) {
    RefusalLine line(parameter_line_text(record));
    line.whole = true;
    return line;
}

void refuse(const std::vector<RefusalLine>& lines, std::string_view end) {
    refuse(
        [&lines] {
            for (const RefusalLine& line : lines) {
                if (line.whole) text::print_line(line.text);
                else text::say_used(line.text);
            }
        },
        end);
}

void refuse(const std::function<void()>& say, std::string_view end) {
    colour(text::kRefusalColour);
    say();
    if (!end.empty()) text::say_refusal_end(end);
    colour(text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::frame::job23
