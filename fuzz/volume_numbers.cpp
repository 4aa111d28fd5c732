// Fuzz target: job 5 through its entry: dialog 119 with a fuzzed ranges text
// (READ_LIST_RANGE) and the table questions, then the volume tagging of a
// folder's texts (an index and a contents text, the lone-CR rule of both).
//
// Input: the answers to the dialog and the table questions "@@" the index
// text "@@" the contents text. The folder's choice and the answers to the
// pauses of the texts' lines follow them.
//
// Properties: the job writes one line for every record of a text and only
// inserts volume tags: with control characters taken as blanks and blanks and
// commas left out, each written line is its record with Roman numerals
// inserted (unless a volume reaches page 10000, whose pages are renumbered),
// and none longer than the room of a text line after its written blank.
// The texts stay as they were; the parameter file is not processed.
#include <algorithm>

#include "harness.hpp"
#include "text_jobs/state.hpp"
#include "text_jobs/text_job_files.hpp"
#include "text_jobs/volume_numbers.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"

using namespace quillary;

namespace {

constexpr int kSpareAnswers = 200;

// The characters that tell a line: control characters, blanks and commas
// left out (the job blanks the first, moves the second, doubles no comma).
std::string telling(std::string_view line) {
    std::string out;
    for (const char c : line)
        if (static_cast<unsigned char>(c) > 32 && c != ',') out += c;
    return out;
}

bool roman(char c) { return c == 'I' || c == 'V' || c == 'X'; }

// True when `written` is `read` with Roman-numeral letters inserted.
bool only_tags_inserted(std::string_view read, std::string_view written) {
    std::size_t i = 0;
    for (const char c : written) {
        if (i < read.size() && c == read[i]) ++i;
        else if (!roman(c)) return false;
    }
    return i == read.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_files(data, size, 3);
    std::vector<std::string> answers = fuzz::lines_of(parts[0]);
    answers.insert(answers.end(), {"", "index_book.txt", ""});
    answers.resize(answers.size() + kSpareAnswers);

    fuzz::Run run(std::move(answers));
    const struct {
        const char* name;
        const std::string& bytes;
    } texts[] = {{"index_book.txt", parts[1]}, {"content_book.txt", parts[2]}};
    for (const auto& t : texts) fuzz::write_file(t.name, t.bytes);
    fuzz::write_file("param_book.txt", parts[1]);
    fuzz::guarded([] { text_jobs::INSERT_NUMBER_VOLUME(); });

    const text_jobs::TextJobsState& st = text_jobs::state();
    bool renumbered = false;
    for (int v = 0; v < st.split_volume_count && v < static_cast<int>(st.split_range_table.size()); ++v)
        renumbered = renumbered || st.split_range_table[static_cast<std::size_t>(v)].last >= 10000;
    for (const auto& t : texts) {
        if (platform::read_file(t.name) != t.bytes) fuzz::fail("a text was changed");
        const std::string out = std::string("vol/") + t.name;
        if (!platform::file_exists(out)) continue;
        const std::vector<std::string> records = text_jobs::read_text_records(t.name);
        const std::string written = platform::read_file(out);
        if (static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')) != records.size())
            fuzz::fail("the output's line count differs from the text's record count");
        const std::vector<std::string> lines = fuzz::lines_of(written);
        for (const std::string& line : lines)
            if (line.size() > static_cast<std::size_t>(text::kTextLine) + 1)
                fuzz::fail("a line grew past the room of a text line");
        if (renumbered) continue;
        for (std::size_t k = 0; k < records.size() && k < lines.size(); ++k)
            if (!only_tags_inserted(telling(records[k]), telling(lines[k])))
                fuzz::fail("a line changed beyond its volume tags");
    }
    if (platform::file_exists("vol/param_book.txt")) fuzz::fail("the parameter file was processed");
    return 0;
}
