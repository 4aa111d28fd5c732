#pragma once
// What every fuzz target shares: the fuzz input cut into parts, a run with
// the console kept in memory and the answers read from the input, inside a
// private work folder, with every area's values back at program start.
//
// An input is one or more parts separated by the line "@@" ("\n@@\n"): a
// target takes its files from the first parts and the answers to its pauses
// and questions, one per line, from the part after them. When the answers
// run out the program meets the end of input, as it would from a file.

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::platform {
class RecordingSink;
}

namespace quillary::fuzz {

// The parts of the input (at most `count`; the last part takes the rest).
// Missing parts are empty.
std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size, std::size_t count);

// The same parts taken as whole files: the separator's line feeds are its
// own, so a part may end without a line end or with a lone "\r" (an old
// Macintosh text, whose records "\r" ends; split_parts would add a "\n").
std::vector<std::string> split_files(const std::uint8_t* data, std::size_t size, std::size_t count);

// The lines of a text ("\n" ends a line, a "\r" before it is dropped).
std::vector<std::string> lines_of(std::string_view text);

// One run of a target. While it lives: the console goes to a recording sink
// (nothing is printed), the input channel reads `answers` (not a terminal, so
// a pause takes only an empty line), the current folder is the process's work
// folder, emptied first (its path is absolute, whatever TMPDIR says), and
// every area's values are at program start (again when the run ends, which
// also closes the files the areas keep open). At its end the current folder
// is again the one it began in, so that the paths the fuzzer was given keep
// naming the same files.
// No answer names a file outside the work folder: every "/" of an answer
// becomes "_" (a fuzzed answer could otherwise choose any file of the machine,
// and a job write beside it). What the program writes to std::cerr during
// the run is not printed either (both show with QUILLARY_FUZZ_SHOW=1).
// With QUILLARY_FUZZ_SHOW=1 in the environment the run's console is shown on
// standard error at its end (to check how far a seed input gets).
class Run {
public:
    explicit Run(std::vector<std::string> answers);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    platform::RecordingSink* console_ = nullptr;
    std::string start_folder_;  // the current folder before the run
    std::streambuf* error_stream_ = nullptr;  // std::cerr's, kept aside during the run
};

// Writes bytes to a file of the work folder.
void write_file(const std::string& name, std::string_view bytes);

// Reports a broken property of the program (prints `what`, removes the work
// folder, aborts: the fuzzer keeps the input). An exception that escapes a
// run removes the work folder too before the process ends.
[[noreturn]] void fail(const char* what);

// Calls f; a stop of the run (platform::Stop) and a reported file error
// (platform::FileError) end it as they end the program. Anything else
// escapes, and the fuzzer reports it.
template <class F>
void guarded(F&& f);

}  // namespace quillary::fuzz

#include "platform/stop.hpp"

namespace quillary::fuzz {
// Notes how a run ended (shown with QUILLARY_FUZZ_SHOW=1).
void ended(const char* how, const std::string& detail = {});
}  // namespace quillary::fuzz

template <class F>
void quillary::fuzz::guarded(F&& f) {
    try {
        f();
        ended("returned");
    } catch (const quillary::platform::Stop& stop) {
        ended("stopped, exit status", std::to_string(static_cast<int>(stop.status)));
    } catch (const quillary::platform::FileError& error) {
        ended("file error", error.path + ": " + error.what());
    }
}
