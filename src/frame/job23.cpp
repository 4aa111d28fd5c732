// Jobs 2 and 3 as one road: set-up, generation, closing; and the working
// values of one interface build.
#include "frame/job23.hpp"

#include "frame/job23_close.hpp"
#include "frame/job23_generate.hpp"
#include "frame/job23_setup.hpp"

namespace quillary::frame {

InterfaceBuild& interface_build() {
    static InterfaceBuild b;
    return b;
}

void reset_interface_build() { interface_build() = InterfaceBuild{}; }

void interface_job() {
    interface_setup();
    generate_interface_pages();
    close_interface_run();
}

}  // namespace quillary::frame
