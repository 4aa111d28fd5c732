#include "classify/files.hpp"

#include "platform/stop.hpp"
#include "text/files.hpp"

namespace quillary::classify {

std::string choose_file_or_end() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const text::ChosenFile chosen = text::GET_NAME_FILE();
        // A Cancel returns the previous choice: it is never taken for this one.
        if (!chosen.cancelled && !chosen.path.empty()) return chosen.path;
    }
    throw platform::Stop{platform::ExitStatus::ok};
}

}  // namespace quillary::classify
