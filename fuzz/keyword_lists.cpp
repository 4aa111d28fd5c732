// Fuzz target: the library's keyword files as the catalog job loads them
// (FORM_LIST_KEYWORD: the English, Russian and English+Russian files, their
// checks and messages, the printing of the lists), then the keyword search of
// a few books: the list chosen by each title's letters and the keyword lines
// built from the title and its text.
//
// Input: the English file "@@" the Russian file "@@" the mixed file "@@" the
// books (one a line: the title, "|", the text searched) "@@" the answers.
//
// Properties: a loaded list keeps every non-blank line of its file; the
// working list is always one of the loaded lists; a book's keyword lines
// begin with "KEYWORDS: " and go on with "--- " lines.
#include "classify/files.hpp"
#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"
#include "harness.hpp"
#include "text/buffer.hpp"

using namespace quillary;

namespace {

// The file's lines that are no blank, read as the program reads a keyword
// list (a line that is only what is left of another system's line end is blank).
std::size_t non_blank_records(const char* name) {
    std::size_t n = 0;
    for (const std::string& line : classify::read_user_records(name))
        if (text::used_length(line) > 0) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_files(data, size, 5);
    fuzz::Run run(fuzz::lines_of(parts[4]));
    const char* const names[] = {"english.txt", "russian.txt", "mixed.txt"};
    for (int f = 0; f < 3; ++f) fuzz::write_file(names[f], parts[static_cast<std::size_t>(f)]);
    classify::KeywordTable& table = classify::state().keyword_table;

    bool loaded = false;
    fuzz::guarded([&] {
        classify::FORM_LIST_KEYWORD();
        loaded = true;
    });
    if (!loaded) return 0;
    // The answers choose the files, so a list may come from any of the three.
    std::size_t counts[3];
    for (int f = 0; f < 3; ++f) counts[f] = non_blank_records(names[f]);
    for (const classify::KeywordList* list : {&table.english_list, &table.russian_list, &table.mixed_list}) {
        const std::size_t n = static_cast<std::size_t>(list->count());
        if (n != 0 && n != counts[0] && n != counts[1] && n != counts[2])
            fuzz::fail("a keyword list lost or gained lines");
        if (list->keys().size() != list->lines.size()) fuzz::fail("a keyword list's keys do not match its lines");
    }

    fuzz::guarded([&] {
        for (const std::string& book : fuzz::lines_of(parts[3])) {
            const std::size_t bar = book.find('|');
            const std::string title = book.substr(0, bar);
            classify::SELECT_LANGUAGE_KEYWORDS(title);
            const auto& working = table.working_list.lines;
            if (working != table.english_list.lines && working != table.russian_list.lines)
                fuzz::fail("the working list is none of the loaded lists");
            classify::start_book_keywords();
            std::string searched = title;
            classify::state().keyword_hits.place_mark = 't';
            classify::VERIFY_STRING_KEYWORD(searched);
            if (bar != std::string::npos) {
                std::string rest = book.substr(bar + 1);
                classify::state().keyword_hits.place_mark = 'c';
                classify::VERIFY_STRING_KEYWORD(rest);
            }
            const std::vector<std::string>& lines = classify::state().keyword_hits.keyword_lines;
            if (lines.empty()) fuzz::fail("no keyword line for a book");
            if (!lines[0].empty() && !lines[0].starts_with("KEYWORDS: "))
                fuzz::fail("a book's first keyword line does not begin with KEYWORDS:");
            for (std::size_t i = 1; i < lines.size(); ++i)
                if (!lines[i].starts_with("--- ")) fuzz::fail("a continuation keyword line does not begin with ---");
        }
    });
    return 0;
}
