// Fuzz target: the contents editing of job 2 on a fuzzed table of contents,
// with fuzzed answers to its questions: control characters cleaned, dot
// leaders and running heads removed (DELETE_OTTOCHIJA), the interactive
// editor (EDIT_STRUCTURE_TO_CONTENT), then the structuring of what it wrote.
//
// Input: the contents text "@@" the answers.
//
// Property: no join of the editor writes a line past the room of a text
// line: every line it writes longer than the room is, but for its blanks,
// points, commas, angle brackets, grave accents and "* " marks, a line it
// read so (a line typed that long is written as typed).
#include <set>

#include "contents/structure.hpp"
#include "editor/control_symbols.hpp"
#include "editor/dot_leaders.hpp"
#include "editor/editor.hpp"
#include "harness.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"
#include "text/files.hpp"

using namespace quillary;

namespace {

// What tells a line apart whatever the editor's marks and blanks.
std::string telling(std::string_view line) {
    std::string out;
    for (const char c : line)
        if (std::string_view(" \t<>,.`*").find(c) == std::string_view::npos) out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    fuzz::write_file("content_book.txt", parts[0]);
    fuzz::write_file("param_book.txt", "bookmarks=1\nshift=2\n");
    std::set<std::string> long_lines_read;  // what the editor read longer than the room
    bool edited = false;
    fuzz::guarded([&] {
        params::store_generation_defaults();
        params::book().name_base = "book";
        const std::string path = "content_book.txt";
        editor::EDITING_CONTROLLING_SYMBOL_IN_FILE(path);
        const int records = text::NUMBER_OF_RECORDS_IN_FILE(path);
        editor::DELETE_OTTOCHIJA(path);
        for (const std::string& line : platform::read_lines(path))
            if (line.size() > static_cast<std::size_t>(text::kTextLine)) long_lines_read.insert(telling(line));
        edited = true;
        editor::EDIT_STRUCTURE_TO_CONTENT(path, records + 10);
        contents::STRUCTURE_TO_CONTENT(path);
    });
    if (edited && platform::file_exists("content_book.txt"))
        for (const std::string& line : platform::read_lines("content_book.txt"))
            if (line.size() > static_cast<std::size_t>(text::kTextLine) && !long_lines_read.contains(telling(line)))
                fuzz::fail("the contents editor wrote a line past the room of a text line");
    return 0;
}
