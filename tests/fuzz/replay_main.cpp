// Corpus replay: feeds every file of the given folders (or the given files)
// to a fuzz target's LLVMFuzzerTestOneInput, in name order, so that the
// normal build runs every input the fuzzing kept, and every crash once found
// stays fixed.
//
// Every path is made absolute before the first input, whatever a run does
// with the current folder. An input that cannot be read (a broken link, a
// link that loops) fails the replay (status 2) rather than being replayed as
// an empty one or ending it with an exception.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> read_input(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        const fs::path given = fs::absolute(argv[i], ec).lexically_normal();
        if (ec) {
            std::fprintf(stderr, "replay: %s: %s\n", argv[i], ec.message().c_str());
            return 2;
        }
        const fs::file_status status = fs::status(given, ec);
        if (fs::is_directory(status)) {
            // Every entry but a folder is an input: one that is no readable
            // file (a broken link, a link that loops) is reported below, not
            // passed over.
            fs::directory_iterator entry(given, ec);
            for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
                std::error_code kind;
                if (!entry->is_directory(kind)) files.push_back(entry->path());
            }
            if (ec) {
                std::fprintf(stderr, "replay: %s: cannot read (%s)\n", argv[i], ec.message().c_str());
                return 2;
            }
        } else if (fs::is_regular_file(status)) {
            files.push_back(given);
        } else if (status.type() == fs::file_type::not_found) {
            std::fprintf(stderr, "replay: %s: no such file or folder\n", argv[i]);
            return 2;
        } else {
            std::fprintf(stderr, "replay: %s: cannot read (%s)\n", argv[i],
                         ec ? ec.message().c_str() : "no file or folder");
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    for (const fs::path& file : files) {
        errno = 0;
        const std::optional<std::string> bytes = read_input(file);
        if (!bytes) {
            std::fprintf(stderr, "replay: %s: cannot read (%s)\n", file.string().c_str(),
                         errno != 0 ? std::strerror(errno) : "read error");
            return 2;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.string().c_str(), bytes->size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    }
    std::fprintf(stderr, "replay: %zu inputs, no failure\n", files.size());
    return 0;
}
