// quillary: the program. Every run ends here: a normal end, a stop with its
// exit status, or an input/output error that names its file.

#include <exception>
#include <iostream>

#include "frame/quillary.hpp"
#include "platform/codepage.hpp"
#include "platform/signals.hpp"
#include "platform/stop.hpp"
#include "services/file_errors.hpp"

int main() {
    using namespace quillary;
    // Ctrl+C, kill and a closed terminal end a run without leaving its temporary files.
    platform::end_runs_cleanly_on_signals();
    try {
        frame::QUILLARY();
        return static_cast<int>(platform::ExitStatus::ok);
    } catch (const platform::Stop& stop) {
        return static_cast<int>(stop.status);
    } catch (const platform::FileError& e) {
        std::cout << std::flush;
        std::cerr << "quillary: " << platform::cp1251_to_utf8(services::file_error_message(e)) << std::endl;
        return static_cast<int>(platform::ExitStatus::error);
    } catch (const std::exception& e) {
        std::cout << std::flush;
        std::cerr << "quillary: " << e.what() << std::endl;
        return static_cast<int>(platform::ExitStatus::error);
    }
}
