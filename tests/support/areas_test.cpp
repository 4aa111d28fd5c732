// The one reset of the fixtures and the fuzz harness: every area's values,
// changed here one by one, are back at program start after it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "catalog/state.hpp"
#include "classify/state.hpp"
#include "contents/state.hpp"
#include "editor/state.hpp"
#include "frame/job23.hpp"
#include "frame/state.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "services/state.hpp"
#include "platform/stop.hpp"
#include "subject_index/state.hpp"
#include "support/support.hpp"
#include "platform/file_writes.hpp"
#include "text/state.hpp"
#include "text_jobs/state.hpp"
#include "tools/state.hpp"

namespace quillary {
namespace {

struct AreaValue {
    const char* area;
    std::function<void()> change;
    std::function<bool()> fresh;
};

const AreaValue kValues[] = {
    {"text", [] { text::state().last_name_file.path = "a.djvu"; },
     [] { return text::state().last_name_file.path.empty(); }},
    {"params", [] { params::book().name_base = "book"; }, [] { return params::book().name_base.empty(); }},
    {"text_jobs", [] { text_jobs::state().split_volume_count = 3; },
     [] { return text_jobs::state().split_volume_count == 0; }},
    {"contents", [] { contents::state().corrected_line_starts = {"1."}; },
     [] { return contents::state().corrected_line_starts.empty(); }},
    {"subject_index", [] { subject_index::state().index_heading_page = 12; },
     [] { return subject_index::state().index_heading_page == 0; }},
    {"html", [] { html::state().content_pass = 2; }, [] { return html::state().content_pass == 1; }},
    {"tools", [] { tools::state().book_path = "\"a.djvu"; }, [] { return tools::state().book_path.empty(); }},
    {"editor", [] { editor::state().merge_question_count = 4; },
     [] { return editor::state().merge_question_count == 0; }},
    {"catalog", [] { catalog::state().autor_title_line.line_count = 4; },
     [] { return catalog::state().autor_title_line.line_count == 0; }},
    {"classify catalog part", [] { classify::state().catalog_part.flag = 1; },
     [] { return classify::state().catalog_part.flag == 0; }},
    {"classify", [] { classify::state().class_position = 5; }, [] { return classify::state().class_position == 0; }},
    {"services", [] { services::state().option_block.job = 3; }, [] { return services::state().option_block.job == 0; }},
    {"services outline composition", [] { services::state().bookmark_composition = 3; },
     [] { return services::state().bookmark_composition == 0; }},
    {"frame", [] { frame::state().message_text = "x"; }, [] { return frame::state().message_text.empty(); }},
    {"frame interface build", [] { frame::interface_build().book_name = "a.djvu"; },
     [] { return frame::interface_build().book_name.empty(); }},
    {"platform console attribute", [] { platform::console_attribute(0x1F); },
     [] { return platform::console_current_attribute() == 7; }},
    {"platform clock", [] { platform::set_fixed_time(0); },
     [] { return platform::today().year != 1970; }},
    {"platform swept folders",
     [] {
         platform::write_file("swept.txt", "x\n");  // sweeps the folder
         testing::write_bytes(".quillary-tmp-2147483646-aB3dE9", "x");
     },
     [] {
         platform::remove_dead_temporaries(".");
         return !platform::file_exists(".quillary-tmp-2147483646-aB3dE9");
     }},
    {"platform write faults", [] { platform::inject_fault(platform::FileStep::write, 1); },
     [] {
         try {
             platform::write_file("probe.txt", "x\n");
             return true;
         } catch (const platform::FileError&) {
             return false;
         }
     }},
};

TEST(ResetAllAreas, EveryAreaIsBackAtProgramStart) {
    testing::TempDir dir;
    testing::ConsoleCapture console;
    for (const AreaValue& v : kValues) {
        v.change();
        EXPECT_FALSE(v.fresh()) << v.area << ": the change did not take";
        v.change();
    }
    testing::reset_all_areas();
    for (const AreaValue& v : kValues) EXPECT_TRUE(v.fresh()) << v.area;
}

}  // namespace
}  // namespace quillary
