// Jobs 2 and 3 as one road: set-up, generation, closing; and the working
// values of one interface build.
#include "frame/job23.hpp"

#include "frame/job23_close.hpp"
#include "frame/job23_generate.hpp"
#include "frame/job23_setup.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "text/console.hpp"

namespace quillary::frame {

using namespace quillary::literals;

InterfaceBuild& interface_build() {
    static InterfaceBuild b;
    return b;
}

void reset_interface_build() { interface_build() = InterfaceBuild{}; }

void interface_job() {
    try {
        interface_setup();
        choose_interface_texts();
    } catch (const platform::Stop& stop) {
        // A refusal says itself what the run has changed.
        if (stop.status != platform::ExitStatus::error)
            text::say_used(" Интерфейс не создан: ни одна страница не записана, указатель не изменен."_w);
        throw;
    }
    generate_interface_pages();
    close_interface_run();
}

}  // namespace quillary::frame
