// Fuzz target: job 9 through its entry, started from the menu: the catalog's
// choice and pre-scan, the year bound question, the year search of every book
// line (four digits and a full stop before "href="), the blocks and their year
// groups, then the year catalog. The clock stands at June 2024.
//
// Input: the catalog "@@" the answers (the pauses, "catalog.txt" or
// "catalog.class.txt", which hold the same catalog, the keyword-list
// question, the oldest year of its own group).
//
// Property: every book line of the catalog is in the year catalog exactly
// as often as in the catalog (each book in one group of its block). A book
// line is its text up to its last character that is neither a blank nor a
// "\r" (a line end from another system, "\r  \n" or "\r\r\n", leaves them
// there), taken from the catalog file itself; the year catalog's lines are
// cut at "\n" alone, so a "\r" written at a line's end shows.
#include <map>

#include "classify/catalog_choice.hpp"
#include "classify/year_job.hpp"
#include "classify/state.hpp"
#include "harness.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"

using namespace quillary;

namespace {

using text::holds;

// A record the job takes for a book (the heads, links and end marks before).
bool book_line(std::string_view line, bool topic_classified) {
    if (!topic_classified && holds(line, "<h4>TABLE OF CONTENTS</h4>")) return false;
    if (holds(line, "}_") || holds(line, "{_") || holds(line, "*---") || holds(line, "// @")) return false;
    return holds(line, "href=");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_files(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    platform::set_fixed_time(1717243200);  // 2024-06-01
    // The same catalog under a plain and a topic-classified name.
    fuzz::write_file("catalog.txt", parts[0]);
    fuzz::write_file("catalog.class.txt", parts[0]);
    bool done = false;
    fuzz::guarded([&] {
        try {
            classify::YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();
        } catch (const platform::Stop& stop) {
            // Started from the menu, the job ends the run when it is done.
            done = stop.status == platform::ExitStatus::ok;
            throw;
        }
    });
    const classify::ClassifyState& s = classify::state();
    const std::string year_path = classify::derived_catalog_path(s.catalog_path, "year.txt");
    if (!done || !platform::file_exists(year_path)) return 0;

    std::map<std::string, int> books;
    for (const std::string& record : platform::read_lines(s.catalog_path)) {
        const std::string_view line = std::string_view(record).substr(0, record.find_last_not_of(" \r") + 1);
        if (book_line(line, s.class_position != 0)) ++books[" " + std::string(line)];
    }
    const std::string year_catalog = platform::read_file(year_path);
    for (std::size_t start = 0, end; start < year_catalog.size(); start = end + 1) {
        end = year_catalog.find('\n', start);
        if (end == std::string::npos) end = year_catalog.size();
        const auto it = books.find(year_catalog.substr(start, end - start));
        if (it != books.end()) --it->second;
    }
    for (const auto& [line, count] : books)
        if (count != 0) fuzz::fail("a book line of the catalog is not in the year catalog exactly once");
    return 0;
}
