// Fuzz target: the book loop of the library catalog (job 6): a folder list
// (a part's list file, or the listing of the library folder the job writes
// into Folder_Library.txt), and for the first two folders it names their
// parameter files (scanned for the book file name, "shift=" and
// "path_index="), contents texts (title part, keyword search) and index.
// Every record the loop takes up is logged once, in order, with its listing
// position and without the "\r"s that end it (no folder name ends so); every
// book line links a book file its parameter file names.
//
// Input: the folder list "@@" param A "@@" contents A "@@" index A "@@"
// param B "@@" contents B "@@" options and answers. The options are the
// first line of the last part: "w" lists the library folder instead of
// reading the list as a part's list, "k" keyword mode, "i" searches the
// index too, "e" an empty base catalog; the other lines answer the pauses.
#include <algorithm>

#include "catalog/catalog_job.hpp"
#include "catalog/catalog_entries.hpp"
#include "catalog/search_page.hpp"
#include "catalog/state.hpp"
#include "catalog/book_list.hpp"
#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"
#include "harness.hpp"
#include "text/escape.hpp"
#include "platform/files.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

using namespace quillary;

namespace {

// A record that names a folder the target can make in the work folder.
bool usable_folder(const std::string& record) {
    return !record.empty() && record.size() <= 80 && record != "." && record != ".." &&
           record.find_first_of(std::string("/\n\0", 3)) == std::string::npos && !catalog::skipped_record(record);
}

// The book file name a parameter file gives: after the first "=" of the
// first line that holds the key, without trailing blanks.
std::string named_book(std::string_view param) {
    for (const std::string& line : fuzz::lines_of(param))
        if (line.find("file_name_book_djvu=") != std::string::npos)
            return std::string(text::used(std::string_view(line).substr(line.find('=') + 1)));
    return {};
}

// The folder a list record names: the record without the "\r"s that end it.
std::string folder_named(std::string record) {
    while (!record.empty() && record.back() == '\r') record.pop_back();
    return record;
}

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 7);
    std::vector<std::string> answers = fuzz::lines_of(parts[6]);
    const std::string options = answers.empty() ? std::string() : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    const bool listing = options.find('w') != std::string::npos;
    fuzz::Run run(std::move(answers));

    // The first two folders the list names get their files.
    std::vector<std::string> books;
    for (const std::string& record : fuzz::lines_of(parts[0])) {
        const std::string folder = folder_named(record);
        if (usable_folder(folder) && std::find(books.begin(), books.end(), folder) == books.end() && books.size() < 2)
            books.push_back(folder);
    }
    std::vector<std::string> book_names;
    fuzz::guarded([&] {
        for (std::size_t k = 0; k < books.size(); ++k) {
            const std::string& f = books[k];
            platform::make_dir(f);
            if (!parts[1 + 3 * k].empty()) platform::write_file(f + "/param_" + f + ".txt", parts[1 + 3 * k]);
            if (!parts[2 + 3 * k].empty()) platform::write_file(f + "/content_" + f + ".txt", parts[2 + 3 * k]);
            if (k == 0 && !parts[3].empty()) platform::write_file(f + "/index_" + f + ".txt", parts[3]);
            book_names.push_back(named_book(parts[1 + 3 * k]));
        }
    });

    catalog::CatalogJob& job = catalog::state().catalog_job;
    job.catalog_kind = catalog::CatalogKind::simple;
    job.keyword_mode = options.find('k') != std::string::npos ? 1 : 0;
    job.index_search = options.find('i') != std::string::npos ? 1 : 0;
    job.catalog_empty = options.find('e') != std::string::npos ? 1 : 0;
    job.catalog_date_line = "<h6>    Created:      01-Mar-27</h6>";
    classify::KeywordTable& keywords = classify::state().keyword_table;
    keywords.english_list =
        classify::load_keyword_list("keys.txt", {"optics;laser;\"lens\";fiber&optics;light(photon|optic);"});
    keywords.russian_list = classify::load_keyword_list("keys.txt", {"оптика;лазер;"});
    keywords.working_list = keywords.english_list;

    std::vector<std::string> list;
    bool complete = false;
    fuzz::guarded([&] {
        if (listing) {
            platform::write_file("Folder_Library.txt", platform::join_records(catalog::library_folders(".")));
            classify::state().catalog_part = {0, "Library"};
        } else {
            platform::write_file("Part.txt", parts[0]);
            classify::state().catalog_part = {1, "Part"};
            job.part_list_file = "Part.txt";
        }
        list = platform::read_lines(listing ? "Folder_Library.txt" : "Part.txt");
        catalog::set_catalog_title_lines();
        catalog::set_contents_names();
        catalog::set_search_page_names();
        platform::OutputFile page(job.search_page_htm);
        platform::OutputFile processed("Processed_folder.txt");
        catalog::search_page_head(page);
        catalog::write_catalog_head();
        catalog::CatalogRun r{page, processed};
        catalog::catalog_book_entries(r);
        catalog::search_page_tail(page);
        catalog::end_catalog_contents();
        page.close();
        processed.close();
        complete = true;
    });
    if (!complete) return 0;

    // Every record taken up is logged with its listing position.
    std::vector<std::string> logged;
    if (job.catalog_empty != 1)
        for (std::size_t k = 0; k < list.size(); ++k)
            if (const std::string folder = folder_named(list[k]); !catalog::skipped_record(folder))
                logged.push_back(" " + text::right_aligned(static_cast<long long>(k + 1), 5) + "  " + folder);
    if (platform::read_file("Processed_folder.txt") != platform::join_records(logged))
        fuzz::fail("the folders taken up are not the list's");

    // Every book line links a book its parameter file names, written as an address.
    const std::vector<std::string>& lines = job.catalog_contents;
    if (lines.empty() || lines.back() != "// @") fuzz::fail("the catalog does not end with its end mark");
    for (const std::string& line : lines) {
        if (line.rfind("* ", 0) != 0) continue;
        const bool linked = std::any_of(book_names.begin(), book_names.end(), [&](const std::string& name) {
            return ends_with(line, " href=\"" + text::contents_line_address(name) + "\"");
        });
        if (!linked) fuzz::fail("a book line links no book that a parameter file names");
    }
    return 0;
}
