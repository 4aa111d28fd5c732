// Fuzz target: job 7 through its entry: the topic keyword file (its
// pre-scan, the grouping and scope questions, the topic table's loading and
// checks, the keys' names and expressions) and the catalog (its choice and
// pre-scan, its book, heading and keyword lines), then the class catalog.
//
// Input: the topic keyword file "@@" the catalog "@@" the answers (the
// pauses, the two questions, "topics.txt", "catalog.txt", the keyword-list
// question).
//
// Property: no book is lost: every book line of the catalog is in the class
// catalog at least as often as in the catalog (once in grouping mode 1, in
// each group that takes it in mode 2, in the remainder when no key took it).
#include <map>

#include "classify/catalog_choice.hpp"
#include "classify/topic_job.hpp"
#include "classify/state.hpp"
#include "harness.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"

using namespace quillary;
using text::holds;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_files(data, size, 3);
    fuzz::Run run(fuzz::lines_of(parts[2]));
    fuzz::write_file("topics.txt", parts[0]);
    fuzz::write_file("catalog.txt", parts[1]);
    bool done = false;
    fuzz::guarded([&] {
        classify::CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
        done = true;
    });
    if (!done) return 0;

    const classify::ClassifyState& s = classify::state();
    std::map<std::string, int> books;
    for (const std::string& record : s.catalog_records) {
        const std::string_view line = text::used(record);
        if (!holds(line, "*---") && holds(line, "href=")) ++books[" " + std::string(line)];
    }
    const std::string class_path = classify::derived_catalog_path(s.catalog_path, "class.txt");
    for (const std::string& line : platform::read_lines(class_path)) {
        const auto it = books.find(line);
        if (it != books.end()) --it->second;
    }
    for (const auto& [line, missing] : books)
        if (missing > 0) fuzz::fail("a book line of the catalog is missing from the class catalog");
    return 0;
}
