// Fuzz target: job 4 applying a replacement table ("mask&replacement" lines)
// to one text, or to a folder's texts, through the job's entry with the
// answers a user gives: the table's and the texts' records (the lone-CR rule
// of both), the comment option, whole-word and anywhere replacement.
//
// Input: one settings byte, the table "@@" the first text "@@" the second.
// Settings bits: 0 replace anywhere (else in words); 1 keep the relative
// address in comments; 2 a group of files (both texts; else the first only).
//
// Properties: the job writes one line for every record of a text (nothing
// lost, nothing invented), no line longer than the room of a text line unless
// its record was (entries that feed one another, a&bb, b&cc, ..., would
// double a line at every entry), leaves the texts and the table as they were,
// and writes nothing for the table or the parameter file of the folder.
#include <algorithm>

#include "harness.hpp"
#include "text_jobs/address_replacement.hpp"
#include "text_jobs/text_job_files.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"

using namespace quillary;

namespace {

// Answers enough for every pause the texts' lines may raise (a mask at the
// start of a line, a line cut to three characters).
constexpr int kSpareAnswers = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned settings = data[0];
    const bool anywhere = (settings & 1) != 0;
    const bool comments = (settings & 2) != 0;
    const bool group = (settings & 4) != 0;
    const std::vector<std::string> parts = fuzz::split_files(data + 1, size - 1, 3);

    std::vector<std::string> answers;
    // Dialog 118: reading the table from a file is checked already.
    if (group) answers.push_back("1048");
    if (anywhere) answers.push_back("1076");
    answers.push_back("");
    answers.insert(answers.end(), {"", "tab.txt", comments ? "y" : "n"});
    if (group) answers.insert(answers.end(), {"", "index.txt", ""});
    else answers.insert(answers.end(), {"", "index.txt"});
    answers.resize(answers.size() + kSpareAnswers);

    fuzz::Run run(std::move(answers));
    const struct {
        const char* name;
        const std::string& bytes;
    } texts[] = {{"index.txt", parts[1]}, {"content.txt", parts[2]}};
    fuzz::write_file("tab.txt", parts[0]);
    for (const auto& t : texts) fuzz::write_file(t.name, t.bytes);
    fuzz::write_file("param_book.txt", parts[1]);
    fuzz::guarded([] { text_jobs::RAPLACE_WITH_TABLE(); });

    if (platform::read_file("tab.txt") != parts[0]) fuzz::fail("the table was changed");
    for (const auto& t : texts) {
        if (platform::read_file(t.name) != t.bytes) fuzz::fail("a text was changed");
        const std::string out = std::string("REPLACE/") + t.name;
        if (!platform::file_exists(out)) continue;
        const std::vector<std::string> records = text_jobs::read_text_records(t.name);
        const std::string written = platform::read_file(out);
        if (static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')) != records.size())
            fuzz::fail("the output's line count differs from the text's record count");
        // A processed line is written with one blank more in front.
        const std::vector<std::string> lines = fuzz::lines_of(written);
        for (std::size_t k = 0; k < records.size() && k < lines.size(); ++k)
            if (lines[k].size() > static_cast<std::size_t>(text::kTextLine) && lines[k].size() > records[k].size() + 1)
                fuzz::fail("a line grew past the room of a text line");
    }
    if (platform::file_exists("REPLACE/tab.txt")) fuzz::fail("the table was processed as a text");
    if (platform::file_exists("REPLACE/param_book.txt")) fuzz::fail("the parameter file was processed");
    return 0;
}
