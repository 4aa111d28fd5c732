#include "tools/extract_text.hpp"

#include <cstdio>

#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/process.hpp"
#include "platform/files.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/commands.hpp"

namespace quillary::tools {

using namespace quillary::literals;

std::string page_text_script(int first, int last) {
    std::string script;
    for (int page = first; page <= last; ++page) script += "select " + std::to_string(page) + "; print-pure-txt\n";
    return script;
}

PageTextRecords page_text_records(std::string_view dump) {
    PageTextRecords out;
    std::string record;
    auto finish = [&] {
        for (char& c : record)
            if (c == 31 || c == 29 || c == 11) c = ' ';
        out.lines.push_back(platform::utf8_to_cp1251(record, '?', &out.missing));
        record.clear();
    };
    for (std::size_t i = 0; i < dump.size(); ++i) {
        const char c = dump[i];
        if (c == '\n') {
            if (!record.empty() && record.back() == '\r') record.pop_back();
            finish();
        } else {
            record += c;
            // A page's text ends with a form feed and no line end: the next
            // page begins on a line of its own, as when each page was dumped
            // into a file of its own.
            if (c == '\f') finish();
        }
    }
    if (!record.empty()) finish();
    return out;
}

bool EXTRACT_TXT_FROM_DJVU(std::string_view djvused, std::string_view book, std::string_view name, int first,
                           int last) {
    // The text of an earlier run, perhaps corrected by hand since, is kept
    // as .old before it is replaced.
    if (last < first) {
        text::write_keeping_earlier(name, "");
        return true;
    }
    const std::vector<std::string> argv{std::string(djvused), std::string(book)};
    platform::RunOptions options;
    options.input = page_text_script(first, last);
    options.capture_output = true;
    options.capture_errors = true;
    const auto run = platform::run_program(argv, options);
    const PageTextRecords records = page_text_records(run.output);
    text::write_keeping_earlier(name, platform::join_records(records.lines));
    if (!records.missing.empty()) {
        text::say_whole(" " + std::string(name) + std::string(": символы без соответствия в windows-1251 заменены на \"?\": "_w) +
            platform::code_points(records.missing));
    }
    if (!run.ok()) {
        text::say_whole("Failed to extract text from Djvu  file");
        text::say_whole(" " + command_text(argv) + "  (select " + std::to_string(first) + "; print-pure-txt ... select " +
            std::to_string(last) + "; print-pure-txt)");
        if (!run.started) {
            text::say_whole(" " + std::string(argv[0]) + ": the program could not be started");
        } else {
            const std::string first_line = run.errors.substr(0, run.errors.find('\n'));
            text::say_whole(" exit status " + std::to_string(run.exit_status) + ": " + platform::utf8_to_cp1251(first_line));
        }
        return false;
    }
    return true;
}

bool EXTRACT_TXT_FROM_DJVU1(std::string_view name, int first, int last) {
    const std::string djvused = services::require_tool(services::Tool::djvused);
    return EXTRACT_TXT_FROM_DJVU(djvused, book_file(), name, first, last);
}

bool EXTRACT_TXT() {
    const auto& o = services::state().option_block;
    bool all = EXTRACT_TXT_FROM_DJVU1("TITLE.txt", o.title_page, o.title_page);
    all = EXTRACT_TXT_FROM_DJVU1("CONTENT.txt", o.contents_first_page, o.contents_last_page) && all;
    if (const params::DocumentType type = params::book().document_type;
        type != params::DocumentType::unset && type != params::DocumentType::contents_only)
        all = EXTRACT_TXT_FROM_DJVU1("INDEX.txt", o.index_first_page, o.index_last_page) && all;
    return all;
}

}  // namespace quillary::tools
